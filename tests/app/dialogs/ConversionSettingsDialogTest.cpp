/*
 * Tests the global conversion settings dialog, the dialog for a single area, and
 * ConversionDialogs, which prepares the global one for a document. Values are put in a fake store
 * before a dialog is built, and the global dialog writes its own back when destroyed. PlayDialog
 * takes a lambda that receives the shown dialog and works its controls by object name. Languages
 * are plain indices, and a function passed in says which are installed, so results do not depend
 * on the machine. The geometry tests wait until the window is exposed, since the layout is settled
 * by then.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "app/dialogs/ConversionDialogs.h"
#include "app/dialogs/ConversionSettingsDialogs.h"
#include "app/files/ShellFolders.h"
#include "app/platform/UiText.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/Languages.h"
#include "support/ShellTestFolders.h"

namespace {

// Every language but traditional Chinese (13) and Brazilian Portuguese (21).
bool Installed(int index)
{
    return index != 13 && index != 21;
}

template <typename Widget>
Widget* Child(QWidget& dialog, const char* name)
{
    // A missing control is reported by name, but the null pointer is still returned, so a caller
    // that must not go on asserts on the result.
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

}  // namespace

class ConversionSettingsDialogTest : public ShellTestFolders {
protected:
    std::unique_ptr<ConversionSettingsDialog> Make(LanguageInstalledTest installed = Installed)
    {
        // Dialogs made in one test share this store, so a later one reads what an earlier one
        // wrote on destruction.
        return std::make_unique<ConversionSettingsDialog>(nullptr, settings, prompts, std::move(installed));
    }
    void Store(const char* name, int value) { settings.WriteInt(QStringLiteral("Settings"), QString::fromLatin1(name), value); }
    // The default of -99 is not a value the tests store, so it stands for a missing entry.
    int Stored(const char* name) { return settings.GetInt(QStringLiteral("Settings"), QString::fromLatin1(name), -99); }

    FakeSettingsStore settings;
    ScriptedPrompts prompts;
};

TEST_F(ConversionSettingsDialogTest, StoredValuesAreTakenOnlyWhenValid)
{
    struct Case {
        int language;
        int style;
        bool brazilInstalled;
        int expectedLanguage;
        int expectedStyle;
    };
    // Language and style are checked separately: with 21 not installed the language falls back to
    // 14 while style 1 stays. The installed test says yes to 22 and -1, so their fallback shows a
    // range check of its own. Bad styles do not share one fallback: 3 becomes 0 and 7 becomes 2.
    const Case cases[] = {
        {21, 1, true, 21, 1},
        {21, 1, false, 14, 1},
        {22, 3, true, 14, 0},
        {-1, 7, true, 14, 2},
        {13, 0, true, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The previous round's dialog wrote its own values when it was destroyed, so both entries
        // are set anew.
        Store("ConversionLanguage", c.language);
        Store("HandwritingStyle", c.style);
        auto dialog = Make([&c](int index) { return index != 13 && (index != 21 || c.brazilInstalled); });
        EXPECT_EQ(dialog->GetSettings().language, c.expectedLanguage);
        EXPECT_EQ(dialog->GetSettings().style, c.expectedStyle);
    }
}

TEST_F(ConversionSettingsDialogTest, WithoutKoreanTheFirstInstalledLanguageIsHeld)
{
    // 14 is not installed here, so the lowest installed index, 3, is taken and not 7.
    auto dialog = Make([](int index) { return index == 3 || index == 7; });
    EXPECT_EQ(dialog->Language(), 3);
}

TEST_F(ConversionSettingsDialogTest, DestructionWritesTheSevenValues)
{
    Store("ConvertMode", 1);
    Store("ConvertShape", 0);
    Store("ShowConversionDialog", 0);
    // Empties the store, so the dialog starts from its defaults and any value found later was
    // written by its destructor.
    settings.values.clear();
    Make().reset();
    for (const char* name : {"ConvertMode", "ConvertText", "ConvertShape", "ConvertDrawing", "ConversionLanguage",
                             "HandwritingStyle", "ShowConversionDialog"})
        EXPECT_NE(Stored(name), -99) << name;
    EXPECT_EQ(Stored("ConversionLanguage"), 14);
    EXPECT_EQ(Stored("HandwritingStyle"), 2);
}

TEST_F(ConversionSettingsDialogTest, ModeChoicesGiveTheirModes)
{
    Store("ConvertMode", 1);
    Store("ConvertText", 1);
    Store("ConvertShape", 1);
    Store("ConvertDrawing", 0);
    // The kinds count with ConvertMode 1 alone: text and shapes without drawings give 7. With the
    // other two values the mode is fixed, 8 for 0 and 5 for 2.
    EXPECT_EQ(Make()->GetSettings().mode, 7);
    Store("ConvertMode", 0);
    EXPECT_EQ(Make()->GetSettings().mode, 8);
    Store("ConvertMode", 2);
    EXPECT_EQ(Make()->GetSettings().mode, 5);
}

TEST_F(ConversionSettingsDialogTest, WithoutTheDialogFlagRunIfWantedShowsNothing)
{
    Store("ShowConversionDialog", 0);
    // A dialog that is not wanted answers true, just as if it had been accepted, so the conversion
    // can go ahead.
    EXPECT_TRUE(Make()->RunIfWanted());
    EXPECT_EQ(prompts.asked.size(), 0u);
}

TEST_F(ConversionSettingsDialogTest, AnEmptyPageListKeepsTheDialogOpenWithTheFocusInTheEdit)
{
    auto dialog = Make();
    // The first argument is the index of the current page, counted from 0, and the second is the
    // number of pages.
    dialog->SetPages(0, 10);
    prompts.PlayDialog([](QDialog& shown) {
        Child<QRadioButton>(shown, "pageList")->setChecked(true);
        QLineEdit* edit = Child<QLineEdit>(shown, "pageListText");
        // Nothing follows the separator, so the list is refused and accept must leave the dialog
        // open.
        edit->setText(QStringLiteral("2;"));
        shown.accept();
        EXPECT_TRUE(shown.isVisible());
        // No widget has the focus when the test's window is not active, so that case is let
        // through.
        EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == nullptr);
        edit->setText(QStringLiteral("2;4"));
        shown.accept();
    });
    EXPECT_TRUE(dialog->RunIfWanted());
    EXPECT_EQ(dialog->GetPageList(), (std::vector<int>{2, 4}));
}

TEST_F(ConversionSettingsDialogTest, CancelKeepsTheMembersButTheLanguage)
{
    auto dialog = Make();
    dialog->SetPages(0, 3);
    prompts.PlayDialog([](QDialog& shown) {
        Child<QRadioButton>(shown, "ignore")->click();
        Child<QRadioButton>(shown, "currentPage")->setChecked(true);
        QListWidget* languages = Child<QListWidget>(shown, "languages");
        for (int row = 0; row < languages->count(); ++row) {
            // Rows are looked up by the language index in their user data, since the row number
            // need not be the same.
            if (languages->item(row)->data(Qt::UserRole).toInt() == 2)
                languages->setCurrentRow(row);
        }
        shown.reject();
    });
    EXPECT_FALSE(dialog->RunIfWanted());
    // The click on ignore would have given mode 5 and the page choice a single page. Both are
    // dropped by reject, while the language takes effect as soon as its row is chosen.
    EXPECT_EQ(dialog->GetSettings().mode, 8);
    EXPECT_EQ(dialog->GetSettings().language, 2);
    EXPECT_EQ(dialog->GetPageList(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ConversionSettingsDialogTest, EnablingRulesFollowTheModeTheTextKindAndTheLanguage)
{
    auto dialog = Make();
    dialog->SetPages(0, 1);
    prompts.PlayDialog([](QDialog& shown) {
        QListWidget* languages = Child<QListWidget>(shown, "languages");
        QCheckBox* text = Child<QCheckBox>(shown, "kindText");
        QRadioButton* style = Child<QRadioButton>(shown, "style0");
        EXPECT_FALSE(Child<QWidget>(shown, "profiles")->isEnabled());
        // Korean: the language is on, the styles are not, nor the kinds.
        EXPECT_TRUE(languages->isEnabled());
        EXPECT_FALSE(style->isEnabled());
        EXPECT_FALSE(text->isEnabled());
        // click also emits clicked, as a user's press does, which setChecked does not.
        Child<QRadioButton>(shown, "graphicsAndText")->click();
        EXPECT_TRUE(text->isEnabled());
        EXPECT_TRUE(languages->isEnabled());  // the stored text kind is checked
        // The language matters for text alone, so it follows this box while graphics and text is
        // chosen.
        text->setChecked(false);
        EXPECT_FALSE(languages->isEnabled());
        text->setChecked(true);
        EXPECT_TRUE(languages->isEnabled());
        for (int row = 0; row < languages->count(); ++row) {
            // Language 0 has handwriting styles to choose from, unlike Korean, so the style
            // buttons come on.
            if (languages->item(row)->data(Qt::UserRole).toInt() == 0)
                languages->setCurrentRow(row);
        }
        EXPECT_TRUE(style->isEnabled());
        Child<QRadioButton>(shown, "ignore")->click();
        EXPECT_FALSE(languages->isEnabled());
        // Choosing ignore also clears the text kind, so both reasons for a language are gone.
        EXPECT_FALSE(text->isChecked());
        // Typing a page list chooses the list scope.
        QTest::keyClicks(Child<QLineEdit>(shown, "pageListText"), "1");
        // The radio button was not touched, so typing alone moved the scope. Key events emit
        // textEdited, which setText would not.
        EXPECT_TRUE(Child<QRadioButton>(shown, "pageList")->isChecked());
        shown.accept();
    });
    EXPECT_TRUE(dialog->RunIfWanted());
    EXPECT_EQ(dialog->GetSettings().mode, 5);
    EXPECT_EQ(dialog->GetSettings().language, 0);
    EXPECT_EQ(dialog->GetPageList(), (std::vector<int>{1}));
}

TEST_F(ConversionSettingsDialogTest, ActiveProfileIsUsableOnlyWhenItsFileExists)
{
    // The stored value's name and the profile's file name are both asked for by language, so two
    // languages are tried.
    for (const int language : {14, 0}) {
        SCOPED_TRACE(language);
        Store("ConversionLanguage", language);
        auto dialog = Make();
        const std::string_view valueName = ActiveProfileValueName(language);
        // A string_view need not end in a null character, so its length is passed along.
        const QString value = QString::fromLatin1(valueName.data(), static_cast<qsizetype>(valueName.size()));
        EXPECT_TRUE(dialog->IsActiveProfileUsable());  // none active
        settings.WriteString(QStringLiteral("Data"), value, QStringLiteral("Mine"));
        EXPECT_EQ(dialog->ActiveProfileName(), QStringLiteral("Mine"));
        // A name is active now but its file does not exist yet.
        EXPECT_FALSE(dialog->IsActiveProfileUsable());
        const QString folder = ProfilesFolder(false) + QStringLiteral("/Mine");
        // mkpath also succeeds when the folder is already there, as in the second round.
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QLatin1Char('/') + QString::fromStdU16String(TrainedProfileFileName(language)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The file is empty, so its existence alone decides.
        EXPECT_TRUE(dialog->IsActiveProfileUsable());
        dialog->ForgetActiveProfile();
        EXPECT_EQ(dialog->ActiveProfileName(), QString());
    }
}

TEST(AreaSettingsDialog, SetFromAreaShowsTheKindsOfTheMode)
{
    struct Case {
        int mode;
        bool text, shapes, drawings;
    };
    // Mode 6 stands for shapes alone and mode 1 for text with drawings. After accept the three
    // boxes must turn back into the same number.
    const Case cases[] = {{6, false, true, false}, {1, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AreaSettingsDialog dialog(nullptr, Installed);
        dialog.SetFromArea(AreaSettings(c.mode, 0, 1));
        dialog.show();
        EXPECT_EQ(Child<QCheckBox>(dialog, "kindText")->isChecked(), c.text);
        EXPECT_EQ(Child<QCheckBox>(dialog, "kindShapes")->isChecked(), c.shapes);
        EXPECT_EQ(Child<QCheckBox>(dialog, "kindDrawings")->isChecked(), c.drawings);
        EXPECT_TRUE(Child<QRadioButton>(dialog, "graphicsAndText")->isChecked());
        dialog.accept();
        EXPECT_EQ(dialog.GetSettings().mode, c.mode);
        EXPECT_EQ(dialog.GetSettings().language, 0);
        EXPECT_EQ(dialog.GetSettings().style, 1);
    }
}

TEST_F(ConversionSettingsDialogTest, ALoadedDocumentConvertsAllPagesInItsLanguage)
{
    ConversionDialogs dialogs(nullptr, settings, prompts, Installed);
    // Set to the current page first, so the full list below proves that loading a document puts
    // the scope back to all pages.
    dialogs.Global().SetPageScope(PageScope::Current);
    dialogs.PrepareForLoadedDocument(1, 3, 2);
    EXPECT_EQ(dialogs.Global().GetPageList(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dialogs.Global().GetSettings().language, 2);
    dialogs.PrepareForLoadedDocument(0, 1, 13);  // not installed: kept
    EXPECT_EQ(dialogs.Global().GetSettings().language, 2);
}

TEST_F(ConversionSettingsDialogTest, TheSettingsCommandKeepsWhatTheDialogChose)
{
    ConversionDialogs dialogs(nullptr, settings, prompts, Installed);
    prompts.PlayDialog([](QDialog& shown) {
        Child<QRadioButton>(shown, "currentPage")->setChecked(true);
        shown.accept();
    });
    dialogs.RunGlobalSettings(prompts, 2, 4);
    // The current page has index 2, which is number 3 in the list.
    EXPECT_EQ(dialogs.Global().GetPageList(), (std::vector<int>{3}));
    // Read while dialogs is still alive, so the value does not wait for its destruction to reach
    // the store.
    EXPECT_EQ(settings.GetInt(QStringLiteral("Settings"), QStringLiteral("ConvertMode"), -1), 0);
}

namespace {

// The style picture shows one style a row, top to bottom: each style radio
// must stand beside its own row.
void ExpectStyleRadiosBesideTheirRows(QWidget& dialog)
{
    auto* picture = Child<QLabel>(dialog, "stylePicture");
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().size(), QSize(96, 78));
    // Takes the picture to start at the top left of the label's contents and maps that point into
    // the dialog, so it can be compared with the buttons.
    const QRect shown(picture->mapTo(&dialog, picture->contentsRect().topLeft()), picture->pixmap().size());
    const char* names[3] = {"style0", "style1", "style2"};
    for (int style = 0; style < 3; ++style) {
        auto* radio = Child<QRadioButton>(dialog, names[style]);
        const QRect at(radio->mapTo(&dialog, QPoint(0, 0)), radio->size());
        // The picture is 78 high, so a row takes 26, and the rows start 0, 26 and 52 below its
        // top.
        const int rowTop = shown.top() + style * shown.height() / 3;
        EXPECT_GE(at.center().y(), rowTop) << names[style];
        EXPECT_LT(at.center().y(), rowTop + shown.height() / 3) << names[style];
        // The whole button must lie to the left of the picture.
        EXPECT_LT(at.right(), shown.left()) << names[style];
    }
}

}  // namespace

TEST_F(ConversionSettingsDialogTest, TheGlobalDialogShowsItsIconsAndTheStylePicture)
{
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    auto* icon = Child<QLabel>(*dialog, "notForAreasIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    // The icon stands at the start of the line it marks.
    QLabel* note = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // The note is found by its text, as this label is not looked up by an object name.
        if (label->text() == UiText(60807))
            note = label;
    }
    ASSERT_NE(note, nullptr);
    const QRect iconAt(icon->mapTo(dialog.get(), QPoint(0, 0)), icon->size());
    const QRect noteAt(note->mapTo(dialog.get(), QPoint(0, 0)), note->size());
    EXPECT_LT(iconAt.right(), noteAt.left());
    // It is enough that the middle of the note lies within the height of the icon; their tops may
    // differ.
    EXPECT_TRUE(iconAt.top() <= noteAt.center().y() && noteAt.center().y() <= iconAt.bottom());

    ExpectStyleRadiosBesideTheirRows(*dialog);
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_EQ(dialog->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16)}));
    dialog->reject();
}

TEST(AreaSettingsDialog, ShowsTheStylePictureButNotTheGlobalNote)
{
    AreaSettingsDialog dialog(nullptr, Installed);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectStyleRadiosBesideTheirRows(dialog);
    // Looked up directly, because Child would report a failure for the very absence that is wanted
    // here.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("notForAreasIcon")), nullptr);
    dialog.reject();
}
