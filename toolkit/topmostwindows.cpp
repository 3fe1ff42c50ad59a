#include "topmostwindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

TTopMostWindows::TTopMostWindows(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

TTopMostWindows::~TTopMostWindows()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TTopMostWindows::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    if (type == QEvent::Show) {
        if (window->isModal())
            ModalShown(window);
        else if (Normalized())
            Normalize(window); // shown while a dialog is up: it stays below the dialog
    } else if (FModal.contains(window)) {
        ModalGone(window);
    }
    return false;
}

void TTopMostWindows::ModalShown(QWidget *dialog)
{
    if (FModal.contains(dialog))
        return;
    const bool first = FModal.isEmpty();
    FModal.append(dialog);
    // A dialog destroyed while shown says so too.
    connect(dialog, &QObject::destroyed, this, &TTopMostWindows::ModalGone);
    if (!first)
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && !window->isModal())
            Normalize(window);
    }
}

void TTopMostWindows::ModalGone(QObject *dialog)
{
    if (!FModal.removeOne(dialog))
        return;
    disconnect(dialog, &QObject::destroyed, this, &TTopMostWindows::ModalGone);
    if (FModal.isEmpty())
        Restore();
}

void TTopMostWindows::Normalize(QWidget *window)
{
    // The window system's flags change, not the widget's: the window is neither
    // hidden nor made anew, and the widget keeps the flags it goes back to.
    QWindow *handle = window->windowHandle();
    if (!handle || !(window->windowFlags() & Qt::WindowStaysOnTopHint) ||
        FNormalized.contains(window))
        return;
    handle->setFlags(window->windowFlags() & ~Qt::WindowStaysOnTopHint);
    FNormalized.append(window);
}

void TTopMostWindows::Restore()
{
    const auto normalized = std::exchange(FNormalized, {});
    for (const QPointer<QWidget> &window : normalized) {
        if (window && window->windowHandle())
            window->windowHandle()->setFlags(window->windowFlags());
    }
}
