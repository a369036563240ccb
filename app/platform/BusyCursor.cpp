/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction, but only if it pushed
 * one.
 */
#include "app/platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (active_) {
        QGuiApplication::restoreOverrideCursor();
    }
}
