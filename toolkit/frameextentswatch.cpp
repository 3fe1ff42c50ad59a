/*
 * Watches one top-level window and emits FrameMayHaveChanged after its frame may have moved or
 * resized. On X11 it installs an application-wide native filter for PropertyNotify of the frame
 * atom on this window. On every platform an ordinary filter on the window reacts to Move and
 * Resize. Both paths go through Announce, which queues one call so that the signal follows Qt's
 * own handling. AnnouncedState reads _NET_WM_STATE straight from the server.
 */
#include "frameextentswatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Null when there is no application object or it does not run on the X11 platform, which turns
// every X11 part off.
xcb_connection_t *X11Connection()
{
    if (auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

// The atoms of `names`, 0 for one the server does not give; all are asked for
// before the first answer is read, so that start-up waits for the server once.
template <std::size_t N>
std::array<unsigned, N> InternAtoms(xcb_connection_t *connection,
                                    const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    std::array<unsigned, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        if (xcb_intern_atom_reply_t *reply =
                xcb_intern_atom_reply(connection, cookies[i], nullptr)) {
            atoms[i] = reply->atom;
            std::free(reply);
        }
    }
    return atoms;
}

} // namespace

TFrameExtentsWatch::TFrameExtentsWatch(QWidget *window) : QObject(window), FWindow(window)
{
    if (xcb_connection_t *connection = X11Connection()) {
        const auto atoms = InternAtoms<6>(
            connection,
            {"_NET_FRAME_EXTENTS", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
             "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN"});
        FAtom = atoms[0];
        FStateAtom = atoms[1];
        FMaximizedVert = atoms[2];
        FMaximizedHorz = atoms[3];
        FFullscreen = atoms[4];
        FHidden = atoms[5];
    }
    // Without the frame atom no native filter is installed, and the destructor's check skips
    // removing it.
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
    // Falls back to Qt's own state off X11, before the native window exists, and while the window
    // is hidden.
    xcb_connection_t *connection = FStateAtom ? X11Connection() : nullptr;
    if (!connection || !FWindow->testAttribute(Qt::WA_WState_Created) || !FWindow->isVisible())
        return FWindow->windowState();
    // Asks for at most 64 atoms of type ATOM, since the length counts 32-bit units, without
    // deleting the property.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(FWindow->winId()), FStateAtom, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return FWindow->windowState();
    Qt::WindowStates state = Qt::WindowNoState;
    // A property of another format or type, or none at all, yields no state.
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
        // Either direction is enough, so a window maximized only vertically reports
        // WindowMaximized.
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
    // Clearing the top bit, which marks events sent by another client, lets such property
    // notifications through as well.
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
    // Returns the base result, so Move and Resize still reach the window.
    if (watched == FWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Announce();
    return QObject::eventFilter(watched, event);
}

void TFrameExtentsWatch::Announce()
{
    // Queued: the filter sees the event before Qt has taken the new frame from it.
    if (FQueued)
        return;
    // Triggers that arrive before the queued call runs collapse into one signal, so a Move and a
    // Resize together emit once.
    FQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before emitting, so a change caused by a connected slot queues a fresh
            // announcement.
            FQueued = false;
            if (FWindow)
                emit FrameMayHaveChanged();
        },
        Qt::QueuedConnection);
}
