#pragma once
// Which of Qt's platforms the program runs on. It places its own windows and reads
// the pointer's position outside them, which Wayland does not allow its clients; in a
// Wayland session it therefore runs on X11 through XWayland.

#include <QByteArray>
#include <QString>

struct TPlatformChoice
{
    QByteArray Platform; // value for QT_QPA_PLATFORM; empty: leave Qt's own choice
    QString Error;       // why the program cannot run here; empty when it can
};

// Decides from the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY (empty
// when unset). A platform the user chose is kept as it is; with neither display
// set there is nothing to open a window on.
TPlatformChoice ChoosePlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                               const QByteArray &x11Display);

// Reads the environment, sets QT_QPA_PLATFORM where needed and returns the choice.
// Must run before the application object is made.
TPlatformChoice ApplyPlatformChoice();

// While it lives, a window system that cannot be reached when the application
// object is made (a display that is gone, a refused connection) ends the program
// with a message naming the display and `program`, and exit status 1, where Qt
// would abort. Qt's own warnings about it still go out before.
class TPlatformStartGuard
{
public:
    explicit TPlatformStartGuard(const QString &program);
    ~TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard &) = delete;
    TPlatformStartGuard &operator=(const TPlatformStartGuard &) = delete;
};
