/*
 * Holds the fixed tables of the main window's commands: menus, toolbars, key bindings and font
 * sizes. Each table is a constant built on the first call and returned by reference, so the
 * references stay valid while the program runs. The tables share command ids, and an id is what
 * ties a menu entry, a button and a key together. PlainCommandText goes from an id back to a
 * readable name, using the menu labels first and a small list of its own after that.
 */
#include "app/frame/CommandTables.h"

#include "app/document/CommandIds.h"

using namespace frame_id;

// An item with id 0 and a null text separates groups, so code that walks the items must test the
// text before using it. In a label, "(&N)" marks the mnemonic and the part after the tab names the
// key. That key name is only text: the bindings stand separately in KeyTable, so changing a
// shortcut means looking at both places.
const std::vector<Menu>& MainMenuTable()
{
    static const std::vector<Menu> menus = {
        {u"파일(&F)",
         {{command::kNew, u"새로 만들기(&N)\tCtrl+N"},
          {command::kOpen, u"열기(&O)...\tCtrl+O"},
          {command::kSave, u"저장(&S)\tCtrl+S"},
          {command::kSaveAs, u"다른 이름으로 저장(&A)..."},
          {0, nullptr},
          {command::kPrint, u"인쇄(&P)...\tCtrl+P"},
          {command::kPrintPreview, u"인쇄 미리 보기(&V)"},
          {command::kPrintSetup, u"인쇄 설정(&R)..."},
          {0, nullptr},
          {kRecentFiles, u"최근에 사용한 파일"},
          {0, nullptr},
          {kExit, u"끝내기(&X)"}}},
        {u"편집(&E)",
         {{command::kUndo, u"실행 취소(&U)\tCtrl+Z"},
          {command::kRedo, u"다시 실행 (&R)\tCtrl+Y"},
          {0, nullptr},
          {kCut, u"잘라내기(&T)\tCtrl+X"},
          {command::kCopy, u"복사(&C)\tCtrl+C"},
          {kPaste, u"붙여넣기(&P)\tCtrl+V"},
          {kDelete, u"삭제(&D)\tDel"},
          {0, nullptr},
          {command::kSelectAll, u"모두 선택(&A)\tCtrl+A"},
          {command::kInvertSelection, u"선택 영역 반전(&I)\tCtrl+I"},
          {0, nullptr},
          {command::kPreferences, u"기본 설정(&F)..."}}},
        {u"보기(&V)",
         {{command::kEnlarge, u"확대(&I)"},
          {command::kReduce, u"축소(&O)"},
          {command::kFitPage, u"페이지 크기 조정(&A)"},
          {0, nullptr},
          {kToggleToolbar, u"표준 도구 모음(&T)"},
          {0, nullptr},
          {kToggleStatusBar, u"상태 표시줄(&S)"}}},
        {u"페이지(&P)",
         {{command::kInsertPage, u"새 페이지 삽입(&I)"},
          {command::kRemovePage, u"제거(&R)"},
          {0, nullptr},
          {command::kRotate, u"90° 회전(&T) "},
          {0, nullptr},
          {command::kFirstPage, u"첫 페이지(&F)\tHome"},
          {command::kPreviousPage, u"이전 페이지(&P)\tPrior"},
          {command::kNextPage, u"다음 페이지(&N)\tNext"},
          {command::kLastPage, u"마지막 페이지(&L)\tEnd"}}},
        {u"변환(&C)",
         {{command::kInkEditor, u"잉크 편집기(&I)"},
          {0, nullptr},
          {command::kAddAreaTool, u"변환 영역 추가(&A)"},
          {command::kRemoveAreaTool, u"변환 영역 제거(&R)"},
          {0, nullptr},
          {command::kPersonalDictionary, u"개인 단어장 편집(&E)..."},
          {kTraining, u"인식 훈련(&T)"},
          {kProfiles, u"인식 프로필(&P)..."},
          {command::kGlobalSettings, u"전체 변환 설정(&G)..."},
          {0, nullptr},
          {command::kStart, u"시작(&S)\tF5"},
          {command::kCancelConversion, u"취소(&C)\tEsc"}}},
        {u"수정(&O)",
         {{kFont, u"글꼴(&F)..."},
          {0, nullptr},
          {command::kAlternativeShape, u"대체 도형 선택(&A)"},
          {command::kEditText, u"텍스트 편집(&T)"},
          {command::kTextSelector, u"텍스트 선택기(&S)"},
          {0, nullptr},
          {command::kMailExport, u"메일로 내보내기(&M)"},
          {command::kWordExport, u"문서로 내보내기(&D)"},
          {command::kTextExport, u"텍스트로 내보내기(&X)"}}},
        {u"도움말(&H)",
         {{kHelpContents, u"목차(&C)"}, {0, nullptr}, {kAbout, u"Quillora Tavlo Trel 정보(&A)..."}}},
    };
    return menus;
}

// A 0 is not a command but stands between groups, as in the menus. Each command here also has a
// menu entry, so PlainCommandText takes its name from there.
const std::vector<int>& StandardToolbarButtons()
{
    static const std::vector<int> buttons = {command::kNew,       command::kOpen,         command::kSave,
                                             0,                   command::kCopy,         0,
                                             command::kUndo,      command::kRedo,         0,
                                             command::kEnlarge,   command::kReduce,       command::kFitPage,
                                             0,                   command::kRotate,       0,
                                             command::kFirstPage, command::kPreviousPage, command::kNextPage,
                                             command::kLastPage};
    return buttons;
}

// The last button carries kStartOrCancel, a single id where the menu has separate entries for
// starting and cancelling. As no menu item uses that id, its name comes from the list inside
// PlainCommandText.
const std::vector<int>& InkToolbarButtons()
{
    static const std::vector<int> buttons = {command::kInkEditor,          0,
                                             command::kAddAreaTool,        command::kRemoveAreaTool,
                                             0,                            command::kPersonalDictionary,
                                             kProfiles,                    command::kGlobalSettings,
                                             0,                            command::kStartOrCancel};
    return buttons;
}

// kCorrectionFontBox stands among the button ids but has no label in the menus or in
// PlainCommandText, which would return its number as text. Code that fills the toolbar has to
// treat this id separately.
const std::vector<int>& CorrectionToolbarButtons()
{
    static const std::vector<int> buttons = {command::kAlternativeShape, 0,
                                             command::kEditText,         kCorrectionFontBox,
                                             0,                          command::kTextSelector,
                                             0,                          command::kMailExport,
                                             command::kWordExport,       command::kTextExport};
    return buttons;
}

// The formatting commands have no menu entry, so a new one added here also needs a row in
// PlainCommandText's own list. The three exports at the end share their ids with the correction
// toolbar and the menu. kEditorFontBox, like the other font box, has no label.
const std::vector<int>& EditorToolbarButtons()
{
    static const std::vector<int> buttons = {kEditorFontBox, 0,           kBold,   kItalic,
                                             kUnderline,     kTextColour, 0,       kAlignLeft,
                                             kCentre,        kAlignRight, 0,       kBullets,
                                             0,              command::kMailExport, command::kWordExport,
                                             command::kTextExport};
    return buttons;
}

// One row binds one key sequence, and a command may have several rows: copying has Ctrl+C and
// Ctrl+Insert, undoing has Ctrl+Z and Alt+Backspace. Modifiers are part of a sequence, so
// Ctrl+Shift+B needs its own row beside Ctrl+B. A new row must not repeat a sequence already in
// the table, or one key would stand for two commands.
const std::vector<KeyBinding>& KeyTable()
{
    using K = QKeySequence;
    static const std::vector<KeyBinding> keys = {
        {K(Qt::CTRL | Qt::Key_A), command::kSelectAll},
        {K(Qt::CTRL | Qt::Key_B), kBold},
        {K(Qt::CTRL | Qt::SHIFT | Qt::Key_B), kBold},
        {K(Qt::CTRL | Qt::Key_C), command::kCopy},
        {K(Qt::CTRL | Qt::Key_Insert), command::kCopy},
        {K(Qt::CTRL | Qt::Key_E), kCentre},
        {K(Qt::CTRL | Qt::Key_F), kFind},
        {K(Qt::CTRL | Qt::Key_H), kReplace},
        {K(Qt::CTRL | Qt::Key_I), kItalic},
        {K(Qt::CTRL | Qt::SHIFT | Qt::Key_I), kItalic},
        {K(Qt::CTRL | Qt::Key_L), kAlignLeft},
        {K(Qt::CTRL | Qt::Key_N), command::kNew},
        {K(Qt::CTRL | Qt::Key_O), command::kOpen},
        {K(Qt::CTRL | Qt::Key_P), command::kPrint},
        {K(Qt::CTRL | Qt::Key_R), kAlignRight},
        {K(Qt::CTRL | Qt::Key_S), command::kSave},
        {K(Qt::CTRL | Qt::Key_U), kUnderline},
        {K(Qt::CTRL | Qt::SHIFT | Qt::Key_U), kUnderline},
        {K(Qt::CTRL | Qt::Key_V), kPaste},
        {K(Qt::SHIFT | Qt::Key_Insert), kPaste},
        {K(Qt::CTRL | Qt::Key_X), kCut},
        {K(Qt::SHIFT | Qt::Key_Delete), kCut},
        {K(Qt::CTRL | Qt::Key_Y), command::kRedo},
        {K(Qt::CTRL | Qt::Key_Z), command::kUndo},
        {K(Qt::ALT | Qt::Key_Backspace), command::kUndo},
        {K(Qt::Key_Escape), command::kCancelConversion},
        {K(Qt::Key_F3), kFindNext},
        {K(Qt::Key_F5), command::kStartOrCancel},
        {K(Qt::Key_F6), kNextPane},
        {K(Qt::SHIFT | Qt::Key_F6), kPreviousPane},
        {K(Qt::Key_PageDown), command::kNextPage},
        {K(Qt::Key_PageUp), command::kPreviousPage},
        {K(Qt::CTRL | Qt::Key_Tab), kSwitchPane},
    };
    return keys;
}

// Sizes in ascending order, in steps that widen from 1 to 24. The element type is int, so a half
// size cannot be listed.
const std::vector<int>& FontSizeChoices()
{
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// Returns the first match in menu order, and the result is never empty for an unknown id, because
// the id's digits are the last resort.
QString PlainCommandText(int id)
{
    for (const Menu& menu : MainMenuTable()) {
        for (const MenuItem& item : menu.items) {
            // The null test skips separators, so asking for id 0 falls through to the end and
            // gives "0".
            if (item.id == id && item.text != nullptr) {
                QString text = QString::fromUtf16(item.text);
                // The steps build on each other. "다시 실행 (&R)\tCtrl+Y" first loses the tab and the
                // key name, then everything from "(&" on, and finally the blank that was left at
                // the end.
                text = text.section(u'\t', 0, 0);
                const qsizetype mnemonic = text.indexOf(u"(&");
                if (mnemonic >= 0) {
                    // Cutting here, not just removing the mnemonic, also drops the "..." that
                    // follows it: "열기(&O)..." becomes "열기".
                    text.truncate(mnemonic);
                }
                // This catches a label whose "&" stands inside a word instead of in parentheses.
                return text.remove(u'&').trimmed();
            }
        }
    }
    // Commands reached only by buttons or keys.
    static const std::vector<std::pair<int, const char16_t*>> buttonTexts = {
        {kBold, u"굵게"},
        {kItalic, u"기울임꼴"},
        {kUnderline, u"밑줄"},
        {kTextColour, u"텍스트 색"},
        {kAlignLeft, u"왼쪽 맞춤"},
        {kCentre, u"가운데 맞춤"},
        {kAlignRight, u"오른쪽 맞춤"},
        {kBullets, u"글머리 기호"},
        {command::kStartOrCancel, u"시작"},
        {command::kIchitaroExport, u"Ichitaro"},
        {command::kNetaExport, u"Neta-no-Tane"},
    };
    // These texts hold no mnemonic and no key name, so they are returned without any trimming.
    for (const auto& [buttonId, text] : buttonTexts) {
        if (buttonId == id) {
            return QString::fromUtf16(text);
        }
    }
    return QString::number(id);
}
