#pragma once

#include <QDialog>
#include <QPointer>

#include "ink/ProgressCallbacks.h"

class QProgressBar;

// "진행": the modeless progress window of a run on the user-interface thread
// (the rich-text conversion). While it lives it disables its parent, when the
// parent was enabled (and only then enables it again), and refuses every close
// request to the parent's window, which a window manager still delivers to a
// disabled window. "취소" and Esc only mark the run cancelled; the window stays
// until its owner destroys it.
class ProgressDialog final : public QDialog, public ProgressCallback {
public:
    explicit ProgressDialog(QWidget* parent);
    ~ProgressDialog() override;

    void Show();

    // Shows done of total, lets the window system's waiting events run, and
    // answers false once the user has cancelled.
    bool Report(int done, int total) override;

    void reject() override;

    bool IsCancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> parent_;
    QPointer<QWidget> guardedWindow_;
    bool disabledParent_ = false;
    bool cancelled_ = false;
    QProgressBar* bar_;
};
