#include "platformchoice.h"

#include <QtGlobal>

TPlatformChoice ChoosePlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                               const QByteArray &x11Display)
{
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return {};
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
