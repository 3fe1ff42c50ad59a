// The GRD-KTX setup program: shows the card and how to set its switch and jumpers.

#include "application.h"
#include "commandline.h"
#include "platformchoice.h"
#include "settingsoutput.h"
#include "startup.h"
#include "template.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // The command line is read before anything connects to a window system, so that
    // what needs no window works without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLine command = ParseCommandLine(arguments);
    switch (command.Action) {
    case caError:
        std::fprintf(stderr, "%s: %s\n", qPrintable(ProgramName), qPrintable(command.Error));
        return EXIT_USAGE;
    case caHelp:
    case caVersion:
        return PrintOutput(command.Output);
    case caOutput:
        return RunWithoutWindow(command, argc, argv);
    case caStart:
        break;
    }

    const TPlatformChoice platform = ApplyPlatformChoice();
    if (!platform.Error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(ProgramName), qPrintable(platform.Error));
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "--summary and --sheet need no display; see %s --help.\n",
                         qPrintable(ProgramName));
            return EXIT_FAILED;
        }
        // Started from a desktop menu nobody reads the terminal: say it in a window too
        // where Wayland can show one, and never hang on an invisible one.
        qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
        QApplication app(argc, argv);
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QMessageBox::critical(nullptr, QStringLiteral("Setup"), platform.Error);
        return EXIT_FAILED;
    }
    std::optional<TPlatformStartGuard> guard(std::in_place, ProgramName);
    TApplication app(argc, argv);
    guard.reset();
    PrepareApplication(app);

    std::unique_ptr<TMainForm> form;
    try {
        form = std::make_unique<TMainForm>();
    } catch (const std::exception &error) {
        QMessageBox::critical(nullptr, QStringLiteral("Setup"),
                              QString::fromLocal8Bit(error.what()));
        return EXIT_FAILED;
    }
    // Before the first show: the restored size, 831 x 645 outside, centred.
    form->resize(TMainForm::NormalOuterSize);
    form->showMaximized();
    return app.exec();
}
