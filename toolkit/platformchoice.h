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
// when unset). A platform the user chose is kept as it is.
TPlatformChoice ChoosePlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                               const QByteArray &x11Display);

// Reads the environment, sets QT_QPA_PLATFORM where needed and returns the choice.
// Must run before the application object is made.
TPlatformChoice ApplyPlatformChoice();
