#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A file name of the longest length file systems take (255 bytes), ending in
// the extension. The file itself can be made, but a save into it cannot make
// its temporary beside it, whose name is longer: the save fails the way it does
// in a read-only folder, whatever the rights of the process (root's too).
inline std::string NameWithoutRoomForATemporary(std::string_view extension)
{
    constexpr std::size_t kLongestFileName = 255;
    std::string name(kLongestFileName - extension.size(), 'n');
    name += extension;
    return name;
}
