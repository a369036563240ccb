#pragma once

#include <string>

#include <QString>

// The candidate menu's text of a label "score<TAB>kind" as the content layer
// delivers it: the score (8-bit text), a tab, then the kind's display name, so
// the menu shows the name in its right-hand column. An unknown kind, or a
// label without a tab, shows "?".
QString CandidateMenuText(const std::string& label);
