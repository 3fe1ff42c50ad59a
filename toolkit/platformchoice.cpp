/*
 * Picks the Qt platform plugin before the application object exists and turns a failed start into
 * a readable message. ChoosePlatform decides from the three environment values alone and returns a
 * platform to force, an error text, or neither. ApplyPlatformChoice reads the environment and
 * writes QT_QPA_PLATFORM only when a platform was chosen. TPlatformStartGuard installs a message
 * handler for its lifetime that turns Qt's fatal message into one line on stderr and ends the
 * process.
 */
#include "platformchoice.h"

#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace {

const char *const HOW_TO_RUN =
    "Start it in a desktop session, over SSH with X forwarding (ssh -X), or in a virtual X "
    "server (xvfb-run).";

// Shared by the guard and the handler; the handler passes every non-fatal message on to the
// handler that was installed before.
QtMessageHandler PreviousHandler = nullptr;
QByteArray GuardedProgram;

void EndOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (PreviousHandler)
            PreviousHandler(type, context, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(
        stderr, "%s: the window system could not be reached (DISPLAY=%s, WAYLAND_DISPLAY=%s). %s\n",
        GuardedProgram.constData(), display.constData(), wayland.constData(), HOW_TO_RUN);
    std::fflush(stderr);
    // Inside Qt's half-made application object nothing may run any more.
    _exit(1);
}

} // namespace

TPlatformChoice ChoosePlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                               const QByteArray &x11Display)
{
    // A platform named by the user wins: nothing is forced and no error is given.
    if (!qpaPlatform.isEmpty())
        return {};
    if (waylandDisplay.isEmpty()) {
        if (!x11Display.isEmpty())
            return {};
        return {{},
                QStringLiteral("there is no display to open the window on: neither DISPLAY nor "
                               "WAYLAND_DISPLAY is set. ") +
                    QLatin1String(HOW_TO_RUN)};
    }
    // Wayland with an X display as well: xcb is forced, so the program runs through XWayland.
    if (!x11Display.isEmpty())
        return {QByteArrayLiteral("xcb"), {}};
    return {{},
            QStringLiteral(
                "This program cannot run in a Wayland session without XWayland.\n\n"
                "It opens its option windows beside the card picture and follows the pointer "
                "between the picture and those windows; Wayland lets no program place its own "
                "windows or see the pointer outside them. Through XWayland it can: install "
                "XWayland (Debian package xwayland) or log in to an X11 session, and start "
                "the program again.")};
}

TPlatformChoice ApplyPlatformChoice()
{
    TPlatformChoice choice =
        ChoosePlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!choice.Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.Platform);
    return choice;
}

TPlatformStartGuard::TPlatformStartGuard(const QString &program)
{
    GuardedProgram = program.toLocal8Bit();
    PreviousHandler = qInstallMessageHandler(EndOnFatal);
}

TPlatformStartGuard::~TPlatformStartGuard()
{
    qInstallMessageHandler(PreviousHandler);
    PreviousHandler = nullptr;
}
