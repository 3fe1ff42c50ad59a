// The GRD-KTX setup program: shows the card and how to set its switch and jumpers.

#include "application.h"
#include "platformchoice.h"
#include "template.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    const TPlatformChoice platform = ApplyPlatformChoice();
    if (!platform.Error.isEmpty()) {
        std::fprintf(stderr, "grd-ktx-setup: %s\n", qPrintable(platform.Error));
        // Started from a desktop menu nobody reads the terminal: say it in a window too
        // where Wayland can show one, and never hang on an invisible one.
        qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
        QApplication app(argc, argv);
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QMessageBox::critical(nullptr, QStringLiteral("Setup"), platform.Error);
        return 1;
    }
    TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Setup"));
    // Desktops match the windows with the installed desktop entry and take its icon.
    app.setDesktopFileName(QStringLiteral("org.grdktx.Setup"));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("org.grdktx.Setup")));

    std::unique_ptr<TMainForm> form;
    try {
        form = std::make_unique<TMainForm>();
    } catch (const std::exception &error) {
        QMessageBox::critical(nullptr, QStringLiteral("Setup"),
                              QString::fromLocal8Bit(error.what()));
        return 1;
    }
    // Before the first show: the restored size, 831 x 645 outside, centred.
    form->resize(TMainForm::NormalOuterSize);
    form->showMaximized();
    return app.exec();
}
