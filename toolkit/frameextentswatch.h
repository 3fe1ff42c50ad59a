#pragma once
// Tells when the frame of a window may have changed. On X11 the window manager
// announces it in the window's _NET_FRAME_EXTENTS property, and Qt learns the new
// frame from it without sending any event; the window's Move and Resize events
// serve too, for window managers that announce nothing and other platforms.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

class TFrameExtentsWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Watches the top-level `window`. The watch ends with the window.
    explicit TFrameExtentsWatch(QWidget *window);
    ~TFrameExtentsWatch() override;

    // True where the window manager's announcement is watched (X11).
    bool WatchesWindowManager() const { return FAtom != 0; }

    // The window's state as the window manager announces it now (on X11 in the
    // window's _NET_WM_STATE, read from the server); Qt's own windowState() follows
    // only once it has handled the announcement, which may come after the frame's.
    // Elsewhere, and for a window not shown yet, the window's windowState().
    Qt::WindowStates AnnouncedState() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The frame may have changed; emitted once Qt knows the new frame (after Qt's own
    // handling of the window system's event).
    void FrameMayHaveChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Announce();

    QPointer<QWidget> FWindow;
    unsigned FAtom = 0; // the _NET_FRAME_EXTENTS atom; 0 when not on X11
    // _NET_WM_STATE and the states in it that are not the normal one.
    unsigned FStateAtom = 0;
    unsigned FMaximizedVert = 0, FMaximizedHorz = 0, FFullscreen = 0, FHidden = 0;
    bool FQueued = false;
};
