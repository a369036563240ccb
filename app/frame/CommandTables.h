#pragma once

#include <vector>

#include <QKeySequence>
#include <QString>

// The menu bar, toolbars and keys of the main frame, as tables the frame
// builds itself from. Id 0 in a list is a separator.
struct MenuItem {
    int id;  // 0: separator
    const char16_t* text;
};

struct Menu {
    const char16_t* title;
    std::vector<MenuItem> items;
};

struct KeyBinding {
    QKeySequence keys;
    int command;
};

namespace frame_id {
inline constexpr int kRecentFiles = 57616;
inline constexpr int kExit = 57665;
inline constexpr int kAbout = 57664;
inline constexpr int kHelpContents = 32920;
inline constexpr int kToggleToolbar = 59392;
inline constexpr int kToggleStatusBar = 59393;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kDelete = 57632;
inline constexpr int kFind = 57636;
inline constexpr int kReplace = 57641;
inline constexpr int kFindNext = 57640;
inline constexpr int kFont = 57696;
inline constexpr int kTraining = 32783;
inline constexpr int kSwitchPane = 32784;
inline constexpr int kProfiles = 32927;
inline constexpr int kBold = 32883;
inline constexpr int kItalic = 32884;
inline constexpr int kTextColour = 32885;
inline constexpr int kUnderline = 32886;
inline constexpr int kAlignLeft = 32887;
inline constexpr int kCentre = 32888;
inline constexpr int kAlignRight = 32889;
inline constexpr int kBullets = 32890;
inline constexpr int kCorrectionFontBox = 146;
inline constexpr int kEditorFontBox = 154;
}  // namespace frame_id

const std::vector<Menu>& MainMenuTable();
// Buttons of the standard toolbar and of the three pane toolbars (font boxes by their ids).
const std::vector<int>& StandardToolbarButtons();
const std::vector<int>& InkToolbarButtons();
const std::vector<int>& CorrectionToolbarButtons();
const std::vector<int>& EditorToolbarButtons();
const std::vector<KeyBinding>& KeyTable();
// The 16 sizes both font-size boxes offer, in points.
const std::vector<int>& FontSizeChoices();
// The menu text of a command without its mnemonic and key ("열기"), for tooltips.
QString PlainCommandText(int id);
