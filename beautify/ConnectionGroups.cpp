/*
 * Builds one connection record and appends it to the end of a group without checking for
 * duplicates.
 */
#include "beautify/ConnectionGroups.h"

void AddConnectionRecord(double position, std::int32_t item, ConnectionGroup* group, char anchor, std::string_view kind)
{
    ConnectionRecord record;
    record.kind.Assign(kind);
    record.item = item;
    record.anchor = anchor;
    record.position = position;
    group->push_back(record);
}
