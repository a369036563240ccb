/*
 * Shows a picture window at start-up and takes it down by timer or by input. ShowSplashScreen
 * creates the window and records it in Splash::current, which IsSplashShown reads and which blocks
 * a second one. The timer and the application-wide event filter both lead to End, which clears the
 * record, has the frame repainted and closes the window.
 */
#include "app/dialogs/SplashScreen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include "app/files/PathText.h"
#include "ink/FileUtilities.h"

namespace {

constexpr int kSplashMilliseconds = 1000;

bool splashEnabled = true;

// The splash window: ends itself on its timer or on the first press anywhere in
// the application, which it swallows.
class Splash final : public QSplashScreen {
public:
    Splash(const QPixmap& picture, QWidget* frame) : QSplashScreen(picture), frame_(frame)
    {
        // Nothing else deletes the window: close() in End frees it.
        setAttribute(Qt::WA_DeleteOnClose);
        setCursor(Qt::ArrowCursor);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centre minus half the picture gives the top-left corner: on a 1920 x 1080 screen at
            // the origin, a 400 x 300 picture goes to (959 - 199, 539 - 149) = (760, 390).
            move(screen->geometry().center() - rect().center());
        }
        qApp->installEventFilter(this);
        // With this as context object, Qt drops the call if the window is destroyed before the
        // time is up.
        QTimer::singleShot(kSplashMilliseconds, this, [this] { End(); });
    }

    ~Splash() override
    {
        qApp->removeEventFilter(this);
        // End has usually cleared the record already, and by the time of the deferred deletion it
        // may name a newer splash, which must stay recorded.
        if (current == this) {
            current = nullptr;
        }
    }

    void End()
    {
        // A press and the timer can both arrive before the window is deleted; the second one does
        // nothing.
        if (ending_) {
            return;
        }
        ending_ = true;
        current = nullptr;
        qApp->removeEventFilter(this);
        hide();
        if (frame_ != nullptr) {
            frame_->update();
        }
        close();
    }

    static Splash* current;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Keeps the press from firing a shortcut before it arrives.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            End();
            return true;
        default:
            return QSplashScreen::eventFilter(watched, event);
        }
    }

private:
    QPointer<QWidget> frame_;
    bool ending_ = false;
};

Splash* Splash::current = nullptr;

} // namespace

void EnableSplash(bool enabled)
{
    // Affects later calls of ShowSplashScreen only; a splash already on the screen runs to its
    // end.
    splashEnabled = enabled;
}

bool IsSplashShown()
{
    return Splash::current != nullptr;
}

void ShowSplashScreen(QWidget* frame)
{
    if (!splashEnabled || Splash::current != nullptr) {
        return;
    }
    const std::filesystem::path file = ProgramFilePath("Setup.bmp");
    QPixmap picture;
    if (file.empty() || !picture.load(FromPath(file))) {
        return;
    }
    Splash::current = new Splash(picture, frame);
    Splash::current->show();
    // Paints at once instead of waiting for the event loop, which may not be running yet during
    // start-up.
    Splash::current->repaint();
}
