#pragma once
// Helpers the in-process benchmarks share.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

// Handles events until `done` answers true; false when `timeoutMs` passed first.
inline bool RunUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The same, but the event loop waits for events between them as a program's own loop
// does, so that what the program does when it is idle (when the loop is about to
// wait) runs as well; RunUntil never lets the loop wait.
inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}

// Watches every event of the application (install it with installEventFilter on the
// application) and calls `finished` right after a window has completely handled an
// expose or an update request (Qt paints the window's widgets and flushes them to the
// window system inside that handling) once `painted` answers true. The event is
// handled here, through the application's notify, so that nothing else runs between
// the completed paint and `finished`.
class TPaintDoneWatcher : public QObject
{
public:
    TPaintDoneWatcher(std::function<bool()> painted, std::function<void()> finished)
        : FPainted(std::move(painted)), FFinished(std::move(finished))
    {}

    void SetArmed(bool armed) { FArmed = armed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!FArmed || FInside ||
            (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        FInside = true;
        QCoreApplication::instance()->notify(watched, event);
        FInside = false;
        if (FArmed && FPainted()) {
            FArmed = false;
            FFinished();
        }
        return true;
    }

private:
    std::function<bool()> FPainted;
    std::function<void()> FFinished;
    bool FArmed = true;
    bool FInside = false;
};

// Sets `seen` once the object it is installed on receives a paint event.
class TPaintSeen : public QObject
{
public:
    explicit TPaintSeen(bool &seen) : FSeen(seen) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            FSeen = true;
        return false;
    }

private:
    bool &FSeen;
};
