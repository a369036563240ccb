#pragma once

#include <string>

// The user-interface texts by number, shared by the core and the application.
// The texts are compiled in from res/strings/*.tsv (see res/README.md).
// An unknown number gives the empty text; no text in the table is empty.
std::u16string StringTableText(int id);
