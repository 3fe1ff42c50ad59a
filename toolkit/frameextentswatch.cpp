#include "frameextentswatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *X11Connection()
{
    if (auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

unsigned InternAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const unsigned atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

TFrameExtentsWatch::TFrameExtentsWatch(QWidget *window, std::function<void()> changed)
    : QObject(window), FWindow(window), FChanged(std::move(changed))
{
    if (xcb_connection_t *connection = X11Connection()) {
        FAtom = InternAtom(connection, "_NET_FRAME_EXTENTS");
        FStateAtom = InternAtom(connection, "_NET_WM_STATE");
        FMaximizedVert = InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
        FMaximizedHorz = InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
        FFullscreen = InternAtom(connection, "_NET_WM_STATE_FULLSCREEN");
        FHidden = InternAtom(connection, "_NET_WM_STATE_HIDDEN");
    }
    if (FAtom)
        QCoreApplication::instance()->installNativeEventFilter(this);
    // Window managers that announce no frame, and other platforms, still move or
    // resize the window when its frame changes.
    window->installEventFilter(this);
}

TFrameExtentsWatch::~TFrameExtentsWatch()
{
    if (FAtom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

Qt::WindowStates TFrameExtentsWatch::AnnouncedState() const
{
    if (!FWindow)
        return Qt::WindowNoState;
    xcb_connection_t *connection = FStateAtom ? X11Connection() : nullptr;
    if (!connection || !FWindow->testAttribute(Qt::WA_WState_Created) || !FWindow->isVisible())
        return FWindow->windowState();
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(FWindow->winId()), FStateAtom, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return FWindow->windowState();
    Qt::WindowStates state = Qt::WindowNoState;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        bool vertical = false, horizontal = false;
        for (int i = 0; i < count; ++i) {
            vertical = vertical || atoms[i] == FMaximizedVert;
            horizontal = horizontal || atoms[i] == FMaximizedHorz;
            if (atoms[i] == FFullscreen)
                state |= Qt::WindowFullScreen;
            if (atoms[i] == FHidden)
                state |= Qt::WindowMinimized;
        }
        if (vertical || horizontal)
            state |= Qt::WindowMaximized;
    }
    std::free(reply);
    return state;
}

bool TFrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !FWindow)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    // Only a window that exists has a window id; asking for one would create it.
    if (property->atom == FAtom && FWindow->testAttribute(Qt::WA_WState_Created) &&
        property->window == FWindow->winId())
        Announce();
    return false; // Qt reads the new frame from the same event
}

bool TFrameExtentsWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Announce();
    return QObject::eventFilter(watched, event);
}

void TFrameExtentsWatch::Announce()
{
    // Queued: the filter sees the event before Qt has taken the new frame from it.
    if (FQueued)
        return;
    FQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FQueued = false;
            if (FWindow && FChanged)
                FChanged();
        },
        Qt::QueuedConnection);
}
