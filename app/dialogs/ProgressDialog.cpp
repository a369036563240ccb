/*
 * Ties a progress window's lifetime to a lock on its parent: the constructor disables the parent
 * and filters its window's events, and the destructor undoes both. The running job calls Report,
 * which handles waiting events; there a press of the cancel button reaches reject, which sets the
 * flag that Report returns.
 */
#include "app/dialogs/ProgressDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent), parent_(parent)
{
    setWindowTitle(UiText(kTextProgressCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setMinimumWidth(400);
    layout->addWidget(bar_);
    auto* cancel = new QPushButton(UiText(kTextButtonCancel), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &ProgressDialog::reject);

    if (parent != nullptr) {
        if (parent->isEnabled()) {
            parent->setEnabled(false);
            disabledParent_ = true;
        }
        // Close requests go to the top-level window, which need not be the parent itself, so the
        // filter sits there.
        guardedWindow_ = parent->window();
        guardedWindow_->installEventFilter(this);
    }
    // Disabling the parent disables its children; this window stays usable.
    setEnabled(true);
}

ProgressDialog::~ProgressDialog()
{
    // Both pointers are QPointers and turn null if their widget was destroyed first, so each step
    // is skipped then.
    if (guardedWindow_ != nullptr) {
        guardedWindow_->removeEventFilter(this);
    }
    if (disabledParent_ && parent_ != nullptr) {
        parent_->setEnabled(true);
    }
}

void ProgressDialog::Show()
{
    show();
    raise();
}

bool ProgressDialog::Report(int done, int total)
{
    // Set on each call, so total may change during a run; with 0, Qt shows a busy indicator
    // instead of a share.
    bar_->setRange(0, total);
    bar_->setValue(done);
    // Runs before the flag is read, so a cancel handled in this batch already counts in this
    // answer.
    QCoreApplication::processEvents();
    return !cancelled_;
}

void ProgressDialog::reject()
{
    // QDialog::reject is not called, because it would hide the window while the job is still
    // running.
    cancelled_ = true;
}

bool ProgressDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == guardedWindow_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
