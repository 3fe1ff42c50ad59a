#include "startup.h"

#include "accessibility.h"
#include "application.h"

#include <QIcon>

void PrepareApplication(TApplication &app)
{
    app.setApplicationName(QStringLiteral("Setup"));
    // Desktops match the windows with the installed desktop entry and take its icon.
    app.setDesktopFileName(QStringLiteral("org.grdktx.Setup"));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("org.grdktx.Setup")));
    InstallAccessibleInterfaces();
}
