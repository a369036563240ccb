/*
 * Opens real message boxes through the Qt prompts and answers them from a timer, since the call
 * that shows a box does not return until it is closed. Each case in the table names the buttons,
 * the click or Esc, and the answer expected.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/platform/UserPrompts.h"

namespace {

// Plays the user of the one Qt message box the prompt opens: `act` runs on it
// once it is up. A second timer closes whatever is still open, so a fault can
// never leave the test waiting.
UserPrompts::Answer AnswerBox(UserPrompts::Buttons buttons, const std::function<void(QMessageBox&)>& act,
                              QStringList* captions)
{
    // Set up before the prompt opens, because afterwards only the box's own event loop runs and it
    // is what fires the timer.
    QTimer player;
    player.setInterval(10);
    QObject::connect(&player, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet; the next tick, 10 ms later, looks again.
        if (box == nullptr) {
            return;
        }
        // Stopped before acting, so that events handled during the click cannot run the action a
        // second time.
        player.stop();
        // The captions are taken while the box is still open, as the action ends it.
        for (QAbstractButton* button : box->buttons()) {
            captions->append(button->text());
        }
        act(*box);
    });
    player.start();
    QTimer::singleShot(5000, [] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the message box was left open";
            open->close();
        }
    });
    QtUserPrompts prompts;
    return prompts.Message(nullptr, QStringLiteral("text"), buttons, UserPrompts::Icon::Warning);
}

// Needs the exact caption and gives nullptr if no button has it; the caller then clicks nothing
// and the five-second timer closes the box and reports the failure.
QAbstractButton* ButtonNamed(QMessageBox& box, const QString& caption)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}

TEST(QtUserPrompts, MessageBoxButtonsAreOursAndAnswerAsClicked)
{
    // Esc takes the mildest answer the box offers: Cancel with three buttons, No for Yes and No,
    // and Ok when that is the only one.
    const struct {
        UserPrompts::Buttons buttons;
        const char16_t* click;  // nullptr: Esc
        UserPrompts::Answer answer;
        int buttonCount;
    } cases[] = {
        {UserPrompts::Buttons::YesNoCancel, u"예", UserPrompts::Answer::Yes, 3},
        {UserPrompts::Buttons::YesNoCancel, u"아니요", UserPrompts::Answer::No, 3},
        {UserPrompts::Buttons::YesNoCancel, nullptr, UserPrompts::Answer::Cancel, 3},
        {UserPrompts::Buttons::YesNo, nullptr, UserPrompts::Answer::No, 2},
        {UserPrompts::Buttons::OkCancel, u"확인", UserPrompts::Answer::Ok, 2},
        {UserPrompts::Buttons::Ok, nullptr, UserPrompts::Answer::Ok, 1},
    };
    for (const auto& c : cases) {
        QStringList captions;
        const UserPrompts::Answer answer = AnswerBox(
            c.buttons,
            [&c](QMessageBox& box) {
                if (c.click == nullptr) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                } else if (QAbstractButton* button = ButtonNamed(box, QString::fromUtf16(c.click))) {
                    button->click();
                }
            },
            &captions);
        EXPECT_EQ(answer, c.answer) << captions.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(captions.size(), c.buttonCount);
        // The captions must be the Korean ones listed here, whatever texts Qt has for its standard
        // buttons.
        for (const QString& caption : captions) {
            EXPECT_TRUE(QStringList({QStringLiteral("예"), QStringLiteral("아니요"), QStringLiteral("취소"),
                                     QStringLiteral("확인")})
                            .contains(caption))
                << caption.toStdString();
        }
    }
}

} // namespace
