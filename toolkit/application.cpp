#include "application.h"

#include "fonts.h"
#include "topmostwindows.h"

#include <QAbstractEventDispatcher>
#include <QMessageBox>
#include <QWindow>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    RegisterFontSubstitutions();
    // The program's modal dialogs are never covered by its stay-on-top windows.
    new TTopMostWindows(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TApplication::Idle);
    FClock.start();
    FWakeUp.setSingleShot(true); // its timeout only wakes the loop, which then idles again
}

TApplication::~TApplication() = default;

TApplication *TApplication::Instance()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

namespace {
constexpr qint64 FIRST_EXPOSE_WAIT_MS = 2000; // longer than any first expose takes
} // namespace

bool TApplication::FirstPaintPending()
{
    // A window shown but never exposed has its first paint still to come, unless it
    // cannot be exposed: minimised, or still unexposed after a while (a window on
    // another workspace looks like any other to Qt).
    const qint64 now = FClock.elapsed();
    qint64 wait = -1;
    const auto windows = topLevelWidgets();
    for (const QWidget *widget : windows) {
        const QWindow *handle = widget->windowHandle();
        if (!widget->isVisible() || !handle || FExposedOnce.contains(handle) ||
            widget->isMinimized())
            continue;
        auto since = FWaitingSince.find(handle);
        if (since == FWaitingSince.end()) {
            since = FWaitingSince.insert(handle, now);
            connect(handle, &QObject::destroyed, this, [this, handle] { ForgetWindow(handle); });
        }
        const qint64 left = since.value() + FIRST_EXPOSE_WAIT_MS - now;
        if (left > 0)
            wait = wait < 0 ? left : std::min(wait, left);
    }
    if (wait < 0)
        return false;
    FWakeUp.start(int(wait));
    return true;
}

void TApplication::ForgetWindow(const QWindow *window)
{
    FExposedOnce.remove(window);
    FWaitingSince.remove(window);
}

void TApplication::Idle()
{
    // Paint messages came before idle time on the old platform: a window's first
    // paint is not held up by the idle work, which may build further windows.
    if (!FOnIdle || FInIdle || FirstPaintPending())
        return;
    // The handler may replace or clear the hook while it runs, which would destroy
    // the function object being called; call a copy.
    const TIdleEvent handler = FOnIdle;
    bool done = true;
    FInIdle = true;
    try {
        handler(this, done);
    } catch (const std::exception &error) {
        FInIdle = false;
        HandleException(error);
        return;
    } catch (...) {
        FInIdle = false;
        HandleUnknownException();
        return;
    }
    FInIdle = false;
}

void TApplication::HandleException(const std::exception &error)
{
    ShowErrorMessage(QString::fromLocal8Bit(error.what()));
}

void TApplication::HandleUnknownException()
{
    // Called inside a catch block: rethrow to learn what the exception can tell.
    QString message = QString::fromLatin1(UNKNOWN_ERROR_MESSAGE);
    try {
        throw;
    } catch (const QString &text) {
        message = text;
    } catch (const char *text) {
        if (text)
            message = QString::fromLocal8Bit(text);
    } catch (...) {
    }
    ShowErrorMessage(message);
}

void TApplication::ShowErrorMessage(const QString &message)
{
    if (FErrorDisplay) {
        FErrorDisplay(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText); // errors quote paths and the system's words
    box.exec();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::Expose && receiver->isWindowType() &&
        static_cast<QWindow *>(receiver)->isExposed()) {
        const auto *window = static_cast<QWindow *>(receiver);
        if (!FExposedOnce.contains(window)) {
            FExposedOnce.insert(window);
            if (!FWaitingSince.contains(window))
                connect(window, &QObject::destroyed, this,
                        [this, window] { ForgetWindow(window); });
            FWaitingSince.remove(window);
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        HandleException(error);
    } catch (...) {
        HandleUnknownException();
    }
    return false;
}

void RunGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        if (TApplication *app = TApplication::Instance())
            app->HandleException(error);
        else
            qWarning("%s", error.what());
    } catch (...) {
        if (TApplication *app = TApplication::Instance())
            app->HandleUnknownException();
        else
            qWarning("%s", UNKNOWN_ERROR_MESSAGE);
    }
}
