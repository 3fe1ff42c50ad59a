#pragma once
// Fits a top-level window to an outer size given with its frame, centred on the
// screen, as the old toolkit sized its windows, while Qt sizes the client area and
// learns the frame only once the window manager has drawn it. The window is fitted
// when it is first shown in its normal state (or first restored, when it was shown
// maximised), and again when the frame turns out to differ from the one the fit
// used, as long as the window still stands as the fit left it.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class TFrameExtentsWatch;

class TWindowFit : public QObject
{
    Q_OBJECT
public:
    TWindowFit(QWidget *window, QSize outerSize);

    // The window's showEvent and changeEvent pass on here, after the base class's.
    void WindowShown();
    void WindowStateChanged();

private:
    void Fit();
    QMargins FrameMargins() const;
    // The frame may have changed: refit a window that still stands as the last fit
    // left it, in its normal state.
    void RefitIfFrameChanged();

    QWidget *FWindow = nullptr;
    QSize FOuterSize;
    bool FFitted = false;
    // After the first restore the window manager may announce the restored window's
    // frame only after the window has been fitted with the maximised one's: a
    // changed frame then fits the window again.
    TFrameExtentsWatch *FFrameWatch = nullptr;
    QMargins FFittedFrame;  // the frame the last fit used
    QRect FFittedGeometry;  // the client rectangle it asked for
    QPoint FFittedOuterPos; // and the outer top left corner
};
