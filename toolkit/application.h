#pragma once
// The application object: Qt's QApplication with the two services the setup
// classes expect of their toolkit: a default error display for exceptions that
// escape an event handler, and an idle hook run when the event queue is empty.

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>

class QWindow;
#include <exception>
#include <functional>

// Called with the application as sender; the handler may set `done`.
using TIdleEvent = std::function<void(QObject *sender, bool &done)>;

class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    static TApplication *Instance();

    // The idle hook. Assigning an empty function removes it; a handler may do so
    // while it runs.
    const TIdleEvent &OnIdle() const { return FOnIdle; }
    void SetOnIdle(TIdleEvent handler) { FOnIdle = std::move(handler); }

    // Shows the message of `error` in a message box (or hands it to the display
    // installed by SetErrorDisplay); the event loop goes on.
    void HandleException(const std::exception &error);
    // The same for anything else thrown; call it only inside a catch block. A thrown
    // string is shown as it is, anything else as UNKNOWN_ERROR_MESSAGE.
    void HandleUnknownException();
    void ShowErrorMessage(const QString &message);

    // Tests replace the message box so that they need not close it.
    using TErrorDisplay = std::function<void(const QString &message)>;
    void SetErrorDisplay(TErrorDisplay display) { FErrorDisplay = std::move(display); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void Idle();
    bool FirstPaintPending();

    TIdleEvent FOnIdle;
    TErrorDisplay FErrorDisplay;
    bool FInIdle = false;
    void ForgetWindow(const QWindow *window);

    QSet<const QWindow *> FExposedOnce; // windows that have had their first expose
    // When each window still waiting for its first expose was first seen waiting, in
    // ms of FClock; a window that waits longer cannot be exposed (minimised, on
    // another workspace) and holds the idle work back no more.
    QHash<const QWindow *, qint64> FWaitingSince;
    QElapsedTimer FClock;
    QTimer FWakeUp; // ends the wait for a window that never gets exposed
};

// The message shown for an error that carries none.
inline constexpr const char *UNKNOWN_ERROR_MESSAGE = "An unknown error occurred.";

// Runs `action`; an exception it throws goes to the default error display.
void RunGuarded(const std::function<void()> &action);
