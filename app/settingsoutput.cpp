#include "settingsoutput.h"

#include "application.h"
#include "settingsrecord.h"
#include "template.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int ENTRY_WAIT_MS = 10000; // how long a popup may take to give its panel the focus
constexpr int ENTRY_POLL_MS = 10;

bool FocusInside(const QWidget *panel)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == panel || panel->isAncestorOf(focus));
}

// Opens the popup of `highlight` as its Settings menu entry does and waits until
// its panel has been entered: entering resets the group, so a value set before
// would be lost.
bool EnterPanel(TBoardHighlight *highlight)
{
    highlight->MenuItemClick(highlight);
    const QWidget *panel = highlight->RadioPanel();
    const QDeadlineTimer deadline(ENTRY_WAIT_MS);
    while (!FocusInside(panel) && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(ENTRY_POLL_MS, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return FocusInside(panel);
}

// Qt's notes about the offscreen platform that stands in for a screen here (no
// raising of windows, no runtime folder) mean nothing to someone who asked for a
// line or a file; its errors still go out.
QtMessageHandler QtHandler = nullptr;

void KeepErrorsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && QtHandler)
        QtHandler(type, context, message);
}

void Print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

QString ChooseSettings(TMainForm &form, const TCommandLine &command)
{
    for (TBoardHighlight *highlight :
         {form.BaseHighlight, form.IRQHighlight0, form.EnableHighlight}) {
        if (!EnterPanel(highlight))
            return QStringLiteral("the %1 window did not open")
                .arg(TBoardHighlight::StripAmpersands(highlight->Title()));
    }
    // As typed into the edit box, and as chosen from the lists.
    form.BaseEdit->setText(QString::number(command.BaseAddress, 16).toUpper());
    form.BaseEditChange(form.BaseEdit);
    form.IRQBox->setCurrentIndex(command.IrqItem);
    form.IRQBoxChange(form.IRQBox);
    form.EnableBox->setCurrentIndex(command.RelayItem);
    form.EnableBoxChange(form.EnableBox);
    return {};
}

int RunWithoutWindow(const TCommandLine &command, int &argc, char **argv)
{
    // Nothing is shown: the offscreen platform needs no display, whatever the
    // session offers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QtHandler = qInstallMessageHandler(KeepErrorsOnly);
    // The program's own application object: the same fonts as the window.
    TApplication app(argc, argv);
    try {
        TMainForm form;
        // No help window and no supporter windows: nobody would see them, and the
        // help window would draw the focus from the popups.
        app.SetOnIdle(nullptr);
        const QString failure = ChooseSettings(form, command);
        if (!failure.isEmpty()) {
            Print(stderr, QStringLiteral("%1: %2\n").arg(ProgramName, failure));
            return EXIT_FAILED;
        }
        if (!command.SheetPath.isEmpty()) {
            const QString error = SaveSheetPdf(SettingsSheet(form, QDate::currentDate()),
                                               command.SheetPath, DefaultSheetPageSize());
            if (!error.isEmpty()) {
                Print(stderr,
                      QStringLiteral("%1: the setup sheet could not be saved as %2: %3\n")
                          .arg(ProgramName, QDir::toNativeSeparators(command.SheetPath),
                               QString(error).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                return EXIT_FAILED;
            }
        }
        if (command.Summary)
            return PrintOutput(SettingsSummary(form) + QLatin1Char('\n'));
    } catch (const std::exception &error) {
        Print(stderr,
              QStringLiteral("%1: %2\n").arg(ProgramName, QString::fromLocal8Bit(error.what())));
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

int PrintOutput(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (written)
        return EXIT_DONE;
    Print(stderr, QStringLiteral("%1: the output could not be written: %2\n")
                      .arg(ProgramName, QString::fromLocal8Bit(std::strerror(errno))));
    return EXIT_FAILED;
}
