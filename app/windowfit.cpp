#include "windowfit.h"

#include "frameextentswatch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

TWindowFit::TWindowFit(QWidget *window, QSize outerSize)
    : QObject(window), FWindow(window), FOuterSize(outerSize)
{
    FFrameWatch = new TFrameExtentsWatch(window);
    connect(FFrameWatch, &TFrameExtentsWatch::FrameMayHaveChanged, this,
            &TWindowFit::RefitIfFrameChanged);
}

void TWindowFit::Fit()
{
    const QMargins frame = FrameMargins();
    const QSize client(FOuterSize.width() - frame.left() - frame.right(),
                       FOuterSize.height() - frame.top() - frame.bottom());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint outerTopLeft(screen.x() + (screen.width() - FOuterSize.width()) / 2,
                              screen.y() + (screen.height() - FOuterSize.height()) / 2);
    FFittedFrame = frame;
    FFittedGeometry = QRect(outerTopLeft + QPoint(frame.left(), frame.top()), client);
    FFittedOuterPos = outerTopLeft;
    FWindow->setGeometry(FFittedGeometry);
    FFitted = true;
}

QMargins TWindowFit::FrameMargins() const
{
    const QRect inner = FWindow->geometry();
    const QRect outer = FWindow->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void TWindowFit::RefitIfFrameChanged()
{
    if (!FFitted || FrameMargins() == FFittedFrame)
        return;
    // A window the user has moved or resized since is left where it is; so is one
    // on its way to another state, whose new size or frame may come before Qt
    // learns the state (the window manager is asked: it has set the state by now).
    const QRect now = FWindow->geometry();
    if (now.size() != FFittedGeometry.size() ||
        (now.topLeft() != FFittedGeometry.topLeft() &&
         FWindow->frameGeometry().topLeft() != FFittedOuterPos))
        return;
    if (FWindow->windowState() != Qt::WindowNoState ||
        FFrameWatch->AnnouncedState() != Qt::WindowNoState)
        return;
    Fit();
}

void TWindowFit::WindowShown()
{
    if (!FFitted && !(FWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        Fit();
}

void TWindowFit::WindowStateChanged()
{
    // The first restore of a window shown maximised: fit it once Qt has handled the
    // restore, unless it is maximised again by then. Should the frame change after
    // that, RefitIfFrameChanged fits it again.
    if (!FFitted && FWindow->windowState() == Qt::WindowNoState && FWindow->isVisible()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!FFitted && FWindow->windowState() == Qt::WindowNoState &&
                    FFrameWatch->AnnouncedState() == Qt::WindowNoState)
                    Fit();
            },
            Qt::QueuedConnection);
    }
}
