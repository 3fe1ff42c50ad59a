// The command line: what it accepts, what the program prints and writes for it with
// and without a display, and that --summary and --sheet give what the window gives
// for the same choices.

#include "commandline.h"
#include "settingsrecord.h"
#include "template.h"
#include "testsupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Holds the result of one run. Finished is false when the wait timed out; the other fields are
// read from QProcess in either case.
struct TRun
{
    bool Finished = false;
    QProcess::ExitStatus Status = QProcess::CrashExit;
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the built program with `arguments` in an environment without any display,
// plus `environment` ("NAME=value" entries). `asNobody` runs it as an ordinary
// user where the tests run as the superuser, whom no folder permission stops.
TRun RunProgram(const QStringList &arguments, const QStringList &environment = {},
                bool asNobody = false, const QString &outputFile = {})
{
    // Starts from the test's own environment and removes the display variables and any forced Qt
    // platform, so each row's environment list alone decides whether a display is offered.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Each entry splits at its first '=', and section from 1 keeps the rest whole: "DISPLAY=:4711"
    // sets DISPLAY to ":4711".
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(env);
    // Only a superuser parent drops privileges; otherwise the child keeps the test's own user.
    if (asNobody && geteuid() == 0) {
        process.setChildProcessModifier([] {
            // The modifier runs in the child before exec. The group is dropped first because after
            // setuid the process may no longer change it. Any failure ends the child with 126
            // before the program starts.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(126);
        });
    }
    // When a file is given, standard output goes there and Out stays empty.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(GRD_APP), arguments);
    TRun run;
    // Waits up to 120000 ms, two minutes. The exit status and output are read even after a
    // timeout.
    run.Finished = process.waitForFinished(120000);
    run.Status = process.exitStatus();
    run.ExitCode = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// This is the line --summary prints when no setting is given: the card settings test's
// start-values row plus a newline.
const QString DEFAULT_SUMMARY =
    QStringLiteral("GRD-KTX: base address 200 (SW1 levers 1-7: ON ON ON ON ON ON OFF), IRQ None "
                   "(no cap), relay Watchdog-Controlled (JP3 cap on pins 1-2)\n");

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void programRuns_data();
    void programRuns();
    void failedSheetKeepsTheOlderFile();
    void outputThatCannotBeWrittenFails_data();
    void outputThatCannotBeWrittenFails();
    void summaryEqualsCopySettings_data();
    void summaryEqualsCopySettings();
    void sheetEqualsTheWindowsSheet();

private:
    // Chooses settings in the window as a user does: "base:300", "irq:IRQ5",
    // "relay:Always Energized" open the group's popup and type the text.
    void Choose(TMainForm &form, const QStringList &steps);
};

void TestCommandLine::parsing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("irq");
    QTest::addColumn<int>("relay");
    QTest::addColumn<QString>("error"); // what the one line of a refusal begins with

    // The program name is prepended as argv[0], and the defaults are the first-entry values. irq
    // and relay are item indexes, not levels. In the list none, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14,
    // 15, --irq 15 is item 11, --irq 2 is item 1 and --irq 12 is item 9.
    auto row = [](const char *name, const QStringList &arguments, TCommandAction action,
                  int address = 0x200, int irq = 0, int relay = 0, const QString &error = {}) {
        QTest::newRow(name) << (QStringList{"grd-ktx-setup"} + arguments) << int(action) << address
                            << irq << relay << error;
    };
    row("nothing: the window", {}, caStart);
    row("help", {"--help"}, caHelp);
    // Help wins over the bad --irq 9 that follows it.
    row("help before a bad value", {"-h", "--irq", "9", "--summary"}, caHelp);
    row("version", {"-v"}, caVersion);
    row("summary takes the first-entry values", {"--summary"}, caOutput);
    // Relay item 1 is Energized. --sheet=a.pdf shows that a value may follow an equals sign.
    row("sheet and summary together", {"--sheet=a.pdf", "--summary", "--relay", "Energized"},
        caOutput, 0x200, 0, 1);
    row("lowest address, lower case", {"--summary", "--address", "100", "--irq", "none"}, caOutput,
        0x100);
    row("highest address in either case", {"--summary", "--address", "3f8", "--irq", "15"},
        caOutput, 0x3F8, 11, 0);
    row("leading zero", {"--summary", "--address", "02A8", "--irq", "2"}, caOutput, 0x2A8, 1);
    // A repeated option keeps its last value, here item 9 for IRQ 12.
    row("last value counts", {"--summary", "--irq", "3", "--irq", "12"}, caOutput, 0x200, 9);
    row("every relay mode", {"--summary", "--relay", "de-energized"}, caOutput, 0x200, 0, 2);

    // Values outside 100 to 3F8, off the switch's steps, with a 0x prefix or too long to fit all
    // get this one message, which quotes the value as given.
    const QString badAddress = QStringLiteral("--address %1: the accepted values are 100 to 3F8");
    row("address between steps", {"--summary", "--address", "2F3"}, caError, 0, 0, 0,
        badAddress.arg("2F3"));
    row("address below the switch", {"--summary", "--address", "F8"}, caError, 0, 0, 0,
        badAddress.arg("F8"));
    row("address above the switch", {"--summary", "--address", "400"}, caError, 0, 0, 0,
        badAddress.arg("400"));
    row("address with a prefix", {"--summary", "--address", "0x300"}, caError, 0, 0, 0,
        badAddress.arg("0x300"));
    row("address that overflows", {"--summary", "--address", "100000000000300"}, caError, 0, 0, 0,
        badAddress.arg("100000000000300"));
    row("interrupt the card has no jumper for", {"--summary", "--irq", "9"}, caError, 0, 0, 0,
        "--irq 9: the accepted values are none, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14 and 15");
    // Only the bare number is accepted; the list's spelling IRQ5 is refused.
    row("interrupt written as the list shows it", {"--summary", "--irq", "IRQ5"}, caError, 0, 0, 0,
        "--irq IRQ5: the accepted values are none");
    row("relay mode unknown", {"--sheet", "a.pdf", "--relay", "on"}, caError, 0, 0, 0,
        "--relay on: the accepted values are watchdog, energized and de-energized");
    // A trailing --sheet has no value, and --sheet= with an empty name is refused as well.
    row("sheet without a file", {"--summary", "--sheet"}, caError, 0, 0, 0,
        "--sheet needs a value; the value is the name of the PDF file");
    row("sheet with an empty name", {"--sheet="}, caError, 0, 0, 0, "--sheet needs a value");
    row("value on a switch option", {"--summary=yes"}, caError, 0, 0, 0,
        "Unexpected value after '--summary'; the options are");
    row("unknown long option", {"--summary", "--display", ":0"}, caError, 0, 0, 0,
        "unknown option '--display'; the options are --help, --version, --summary");
    row("unknown short option", {"-x"}, caError, 0, 0, 0, "unknown option '-x'");
    row("stray argument", {"--summary", "sheet.pdf"}, caError, 0, 0, 0,
        "unexpected argument 'sheet.pdf'");
    // A setting alone gives no output action, so it is refused rather than starting the window.
    row("a setting with nothing to give it to", {"--irq", "5"}, caError, 0, 0, 0,
        "--irq sets a value for --summary or --sheet");
}

void TestCommandLine::parsing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(int, address);
    QFETCH(int, irq);
    QFETCH(int, relay);
    QFETCH(QString, error);

    // Only parsing is tested here, without running the program. Refusals must start with the row's
    // text and stay on one line, and the values are checked only for caOutput.
    const TCommandLine command = ParseCommandLine(arguments);
    QCOMPARE(int(command.Action), action);
    if (action == caError) {
        QVERIFY2(command.Error.startsWith(error), qPrintable(command.Error));
        QVERIFY(!command.Error.contains(QLatin1Char('\n')));
        return;
    }
    QVERIFY(command.Error.isEmpty());
    if (action == caOutput) {
        QCOMPARE(command.BaseAddress, address);
        QCOMPARE(command.IrqItem, irq);
        QCOMPARE(command.RelayItem, relay);
    }
}

void TestCommandLine::programRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // on top of one without any display
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // a pattern the whole standard output matches
    QTest::addColumn<QString>("err");  // a pattern the whole standard error matches
    QTest::addColumn<bool>("written"); // whether sheet.pdf exists afterwards

    // These are regular expressions matched later against all of standard error, so dots and
    // brackets are escaped and each line ends in \n.
    const QString noDisplay = QStringLiteral(
        "grd-ktx-setup: there is no display to open the window on: neither DISPLAY nor "
        "WAYLAND_DISPLAY is set\\. Start it in a desktop session, over SSH with X forwarding "
        "\\(ssh -X\\), or in a virtual X server \\(xvfb-run\\)\\.\\n--summary and --sheet need no "
        "display; see grd-ktx-setup --help\\.\\n");
    // Qt's own warnings may come first.
    const QString unreachable = QStringLiteral(
        "(.*\\n)*grd-ktx-setup: the window system could not be reached \\(DISPLAY=%1, "
        "WAYLAND_DISPLAY=\\)\\. Start it in a desktop session, over SSH with X forwarding "
        "\\(ssh -X\\), or in a virtual X server \\(xvfb-run\\)\\.\\n");
    // Matches a one-line refusal: the program prefix, the row's start, then anything up to a
    // single newline.
    const QString oneLine = QStringLiteral("grd-ktx-setup: %1[^\\n]*\\n");
    // The summary is escaped so its brackets match literally.
    const QString summary = QRegularExpression::escape(DEFAULT_SUMMARY);

    // Without a display the window cannot open: exit code 1 and nothing on standard output.
    QTest::newRow("no option, no display")
        << QStringList{} << QStringList{} << 1 << "" << noDisplay << false;
    // DISPLAY names a server that cannot be reached, and the message must quote that value.
    QTest::newRow("no option, the display is gone") << QStringList{} << QStringList{"DISPLAY=:4711"}
                                                    << 1 << "" << unreachable.arg(":4711") << false;
    // A forced xcb platform without DISPLAY fills the message's DISPLAY with an empty value.
    QTest::newRow("no option, the user's platform cannot start")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << "" << unreachable.arg("")
        << false;
    QTest::newRow("help without a display")
        << QStringList{"--help"} << QStringList{} << 0
        << "Usage: grd-ktx-setup \\[OPTION\\]\\.\\.\\.\\n(.*\\n)*  -h, --help .*\\n(.*\\n)*"
        << "" << false;
    QTest::newRow("version without a display")
        << QStringList{"-v"} << QStringList{} << 0
        << QStringLiteral("grd-ktx-setup %1\\n").arg(QRegularExpression::escape(GRD_VERSION)) << ""
        << false;
    QTest::newRow("version with a display that is gone")
        << QStringList{"--version"} << QStringList{"DISPLAY=:4711"} << 0
        << QStringLiteral("grd-ktx-setup %1\\n").arg(QRegularExpression::escape(GRD_VERSION)) << ""
        << false;
    // --summary succeeds with exit code 0 with no display, and also with a platform that cannot
    // start.
    QTest::newRow("summary without a display")
        << QStringList{"--summary"} << QStringList{} << 0 << summary << "" << false;
    QTest::newRow("summary with the user's platform that cannot start")
        << QStringList{"--summary"} << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:4711"} << 0
        << summary << "" << false;
    QTest::newRow("summary with settings")
        << QStringList{"--summary", "--address", "3e0", "--irq", "10", "--relay", "energized"}
        << QStringList{} << 0
        << QRegularExpression::escape(
               "GRD-KTX: base address 3E0 (SW1 levers 1-7: ON ON OFF OFF OFF OFF OFF), IRQ10 "
               "(cap on pins labelled 10), relay Always Energized (JP3 cap on pins 2-3)\n")
        << "" << false;
    // The sheet is written with no display, and nothing is printed.
    QTest::newRow("sheet without a display")
        << QStringList{"--sheet", "sheet.pdf", "--irq", "7"} << QStringList{} << 0 << ""
        << "" << true;
    QTest::newRow("sheet and summary") << QStringList{"--sheet", "sheet.pdf", "--summary"}
                                       << QStringList{} << 0 << summary << "" << true;
    // Refusals exit with 2 and write no sheet. The address is quoted as typed, in lower case.
    QTest::newRow("bad address") << QStringList{"--sheet", "sheet.pdf", "--address", "2f3"}
                                 << QStringList{} << 2 << ""
                                 << oneLine.arg("--address 2f3: the accepted values are 100 to 3F8")
                                 << false;
    QTest::newRow("bad interrupt")
        << QStringList{"--sheet", "sheet.pdf", "--irq", "1"} << QStringList{} << 2 << ""
        << oneLine.arg("--irq 1: the accepted values are none, 2") << false;
    QTest::newRow("bad relay mode")
        << QStringList{"--sheet", "sheet.pdf", "--relay", "off"} << QStringList{} << 2 << ""
        << oneLine.arg("--relay off: the accepted values are watchdog") << false;
    QTest::newRow("sheet without a file")
        << QStringList{"--summary", "--sheet"} << QStringList{} << 2 << ""
        << oneLine.arg("--sheet needs a value") << false;
    // An unknown option is refused with 2 even when a display is set.
    QTest::newRow("unknown option with a display")
        << QStringList{"--sheet", "sheet.pdf", "--fullscreen"} << QStringList{"DISPLAY=:4711"} << 2
        << "" << oneLine.arg("unknown option '--fullscreen'; the options are") << false;
}

void TestCommandLine::programRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sheet = dir.filePath("sheet.pdf");
    // The bare name sheet.pdf becomes a path in the temporary folder. No file is then written in
    // the working directory, and written can be checked there.
    arguments.replaceInStrings(QRegularExpression("^sheet\\.pdf$"), sheet);

    const TRun run = RunProgram(arguments, environment);
    QVERIFY(run.Finished);
    // Ended by itself, never by Qt's abort.
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, exitCode);
    // anchoredPattern makes the pattern match the whole output, not just a part of it.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(run.Out).hasMatch(),
             qPrintable(run.Out));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(run.Err).hasMatch(),
             qPrintable(run.Err));
    QCOMPARE(QFileInfo::exists(sheet), written);
    if (written) {
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A written sheet must begin with the PDF header bytes %PDF-.
        QVERIFY(file.read(5) == "%PDF-");
    }
}

// Makes saving fail in a folder that cannot be written, then checks that the older file there is
// unchanged, nothing else is left beside it, and no summary follows.
void TestCommandLine::failedSheetKeepsTheOlderFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open to the ordinary user the program runs as, except for writing.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    // locked receives an older sheet while it is still writable.
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    const QString path = dir.filePath("locked/sheet.pdf");
    {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older sheet");
    }
    // locked loses every write bit, so neither its owner nor the ordinary user can create or
    // replace files in it.
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));

    // asNobody matters only when the tests run as the superuser.
    const TRun run = RunProgram({"--sheet", path, "--summary"}, {}, true);
    // Write permission is given back before any check, so a failing check cannot leave locked the
    // folder that QTemporaryDir must remove.
    QFile::setPermissions(dir.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QString()); // no summary after a failed sheet
    const QString expected =
        QStringLiteral("grd-ktx-setup: the setup sheet could not be saved as %1: ").arg(path);
    QVERIFY2(run.Err.contains(expected), qPrintable(run.Err));
    // Some reason must follow the path in the message.
    QVERIFY2(!run.Err.section(expected, 1).trimmed().isEmpty(), qPrintable(run.Err));
    // Hidden files are listed too, so a leftover temporary file beside the sheet would show.
    QCOMPARE(QDir(dir.filePath("locked")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"sheet.pdf"});
    QFile older(path);
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older sheet"));
}

void TestCommandLine::outputThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("version") << QStringList{"--version"};
    QTest::newRow("summary") << QStringList{"--summary"};
}

// A full disk is no success.
void TestCommandLine::outputThatCannotBeWrittenFails()
{
    QFETCH(QStringList, arguments);
    // /dev/full can be opened, but every write to it fails for lack of space. Where it is absent,
    // the row is skipped.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("this system has no /dev/full");
    // Standard output goes to /dev/full, so printing the version or summary fails, and the program
    // must report this with exit code 1.
    const TRun run = RunProgram(arguments, {}, false, "/dev/full");
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Err.startsWith("grd-ktx-setup: the output could not be written: "),
             qPrintable(run.Err));
}

void TestCommandLine::Choose(TMainForm &form, const QStringList &steps)
{
    for (const QString &step : steps) {
        // A step is group:text split at the first colon. Any group other than base or irq is taken
        // as relay.
        const QString group = step.section(QLatin1Char(':'), 0, 0);
        TBoardHighlight *highlight = group == "base"  ? form.BaseHighlight
                                     : group == "irq" ? form.IRQHighlight0
                                                      : form.EnableHighlight;
        QLineEdit *edit = group == "base"  ? form.BaseEdit
                          : group == "irq" ? form.IRQBox->lineEdit()
                                           : form.EnableBox->lineEdit();
        QWidget *panel = highlight->RadioPanel();
        // The popup opens through the highlight's menu handler. The wait ends once focus is in its
        // radio panel or a child of it.
        highlight->MenuItemClick(highlight);
        QVERIFY2(RunLoopUntil([panel] {
                     QWidget *focus = QApplication::focusWidget();
                     return focus && (focus == panel || panel->isAncestorOf(focus));
                 }),
                 qPrintable(step));
        const QString text = step.section(QLatin1Char(':'), 1);
        // An empty text, as in base:, only opens the popup, which enters the group with its start
        // value.
        if (!text.isEmpty())
            TypeInto(edit, text);
    }
}

void TestCommandLine::summaryEqualsCopySettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("steps");
    // Opening each popup without typing must give the same line as --summary with no settings.
    QTest::newRow("nothing chosen") << QStringList{} << QStringList{"base:", "irq:", "relay:"};
    QTest::newRow("every group chosen")
        << QStringList{"--address", "2a8", "--irq", "14", "--relay", "de-energized"}
        << QStringList{"base:2A8", "irq:IRQ14", "relay:Always De-Energized"};
    QTest::newRow("one group chosen")
        << QStringList{"--irq", "4"} << QStringList{"base:", "irq:IRQ4", "relay:"};
}

void TestCommandLine::summaryEqualsCopySettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, steps);
    TMainForm form;
    form.resize(TMainForm::NormalOuterSize);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(CloseHelpWindowWhenShown(form.SetSup));
    Choose(form, steps);
    // The clipboard is cleared first so that text left from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    form.CopySettings1->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    // Checks that the copy holds a summary line before comparing.
    QVERIFY(copied.startsWith("GRD-KTX: base address "));

    const TRun run = RunProgram(QStringList{"--summary"} + arguments);
    QCOMPARE(run.ExitCode, 0);
    // The program prints the same line plus a newline.
    QCOMPARE(run.Out, copied + QLatin1Char('\n'));
}

void TestCommandLine::sheetEqualsTheWindowsSheet()
{
    TMainForm form;
    // The hints in the popups' status bars read this computer's ports and interrupts
    // in the window and in the program alike.
    form.resize(TMainForm::NormalOuterSize);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(CloseHelpWindowWhenShown(form.SetSup));
    // These are the same choices the command line below passes: address 300, IRQ 5, Always
    // Energized.
    Choose(form, {"base:300", "irq:IRQ5", "relay:Always Energized"});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(form.SaveSetupSheet(dir.filePath("window.pdf")));
    const TRun run = RunProgram({"--sheet", dir.filePath("program.pdf"), "--address", "300",
                                 "--irq", "5", "--relay", "energized"});
    QCOMPARE(run.ExitCode, 0);

    QImage pages[2];
    QString texts[2];
    for (int k = 0; k < 2; ++k) {
        const QString name = k == 0 ? "window" : "program";
        // pdftotext with -layout keeps the page's spacing, so changes in position show in the text
        // too; - sends the text to standard output.
        texts[k] = Run("pdftotext", {"-layout", dir.filePath(name + ".pdf"), "-"});
        // pdftoppm renders at 75 dpi, and with -singlefile it writes name.png without a page
        // number.
        Run("pdftoppm",
            {"-r", "75", "-png", "-singlefile", dir.filePath(name + ".pdf"), dir.filePath(name)});
        pages[k] = QImage(dir.filePath(name + ".png"));
        QVERIFY2(!pages[k].isNull(), qPrintable(name));
    }
    // The program's text must hold the chosen values, so two sheets that both lack them cannot
    // pass as equal.
    QVERIFY2(texts[1].contains("300 hex") && texts[1].contains("IRQ5") &&
                 texts[1].contains("Always Energized"),
             qPrintable(texts[1]));
    QCOMPARE(texts[1], texts[0]);
    QCOMPARE(pages[1].size(), pages[0].size());
    // The loop grows differing to the bounding box of all differing pixels; joining the empty
    // start rectangle with the first pixel's rectangle yields that pixel's rectangle.
    QRect differing;
    for (int y = 0; y < pages[0].height(); ++y) {
        for (int x = 0; x < pages[0].width(); ++x) {
            if (pages[0].pixel(x, y) != pages[1].pixel(x, y))
                differing |= QRect(x, y, 1, 1);
        }
    }
    // The failure message reports that box in 75 dpi pixels.
    QVERIFY2(differing.isEmpty(),
             qPrintable(QStringLiteral("pages differ in %1,%2 %3 x %4 (75 dpi)")
                            .arg(differing.x())
                            .arg(differing.y())
                            .arg(differing.width())
                            .arg(differing.height())));
}

GRD_TEST_MAIN(TestCommandLine)

#include "tst_commandline.moc"
