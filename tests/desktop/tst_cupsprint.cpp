// The setup sheet through a real print queue: a CUPS scheduler of the test's own
// (its configuration, spool and logs in a scratch folder, reached through a socket
// there) with a cups-pdf queue, printed to through Qt's CUPS support as the Print
// Setup Sheet entry prints, and the printed PDF read back as text and as pixels.

#include "../testsupport.h"
#include "settingsoutput.h"
#include "settingsrecord.h"
#include "template.h"

#include <QDate>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString BACKEND = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString PPD = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
// cups-pdf reads a queue's own configuration from beside its shared one.
const QString CUPS_PDF_CONFIG = QStringLiteral("/etc/cups/cups-pdf-%1.conf");

constexpr int START_WAIT_MS = 30000;
constexpr int PRINT_WAIT_MS = 180000; // the queue converts the page; a busy machine is slow

QString Tail(const QString &path, int lines = 15)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no %1)").arg(path);
    const QStringList all = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    return all.mid(qMax(0, all.size() - lines)).join(QLatin1Char('\n'));
}

bool IsWhite(QRgb c)
{
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}
bool IsDark(QRgb c)
{
    return qGray(c) < 80;
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printedPageHoldsTheTextsAndPictures();

private:
    QString Path(const QString &name) const { return FDir.filePath(name); }

    QTemporaryDir FDir{QDir::tempPath() + QStringLiteral("/grd-cups-XXXXXX")};
    QProcess FScheduler;
    QString FQueue;
    QString FQueueConfig; // cups-pdf's configuration of the queue, removed at the end
};

void TestCupsPrint::initTestCase()
{
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFileInfo::exists(BACKEND) ||
        !QFileInfo::exists(PPD) || QStandardPaths::findExecutable("lpstat").isEmpty())
        QSKIP("CUPS with a PDF printer is not installed (Debian packages cups, cups-client, "
              "printer-driver-cups-pdf)");
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("pdftoppm and pdftotext are missing (Debian package poppler-utils)");
    // The cups-pdf backend runs only as the superuser, and only the superuser may add
    // its queue's configuration.
    if (geteuid() != 0)
        QSKIP("a cups-pdf queue needs the superuser: cups-pdf runs only as root");
    QFile apparmor(QStringLiteral("/sys/kernel/security/apparmor/profiles"));
    if (apparmor.open(QIODevice::ReadOnly) &&
        apparmor.readAll().contains("/usr/lib/cups/backend/cups-pdf (enforce)"))
        QSKIP("AppArmor confines cups-pdf to its system configuration and output folders");

    QVERIFY(FDir.isValid());
    // The filters run as the scheduler's own user and read the spooled page.
    QVERIFY(QFile::setPermissions(
        FDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                         QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    for (const char *folder : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "pdfspool"})
        QVERIFY(QDir(FDir.path()).mkpath(QString::fromLatin1(folder)));
    const QString socket = Path("cups.sock");
    auto write = [](const QString &path, const QString &text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    };
    QVERIFY(write(Path("etc/cupsd.conf"),
                  QStringLiteral("LogLevel info\n"
                                 "Listen %1\n"
                                 "Browsing No\n"
                                 "WebInterface No\n"
                                 "DefaultAuthType None\n"
                                 "PreserveJobFiles Yes\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "  </Limit>\n</Policy>\n")
                      .arg(socket)));
    QVERIFY(write(Path("etc/cups-files.conf"), QStringLiteral("ServerRoot %1/etc\n"
                                                              "RequestRoot %1/spool\n"
                                                              "TempDir %1/spool/tmp\n"
                                                              "CacheDir %1/cache\n"
                                                              "StateDir %1/state\n"
                                                              "AccessLog %1/log/access_log\n"
                                                              "ErrorLog %1/log/error_log\n"
                                                              "PageLog %1/log/page_log\n"
                                                              "SystemGroup root\n")
                                                   .arg(FDir.path())));

    FScheduler.setProcessChannelMode(QProcess::MergedChannels);
    FScheduler.start(cupsd,
                     {"-f", "-c", Path("etc/cupsd.conf"), "-s", Path("etc/cups-files.conf")});
    if (!FScheduler.waitForStarted())
        QSKIP(qPrintable("cupsd could not be started: " + FScheduler.errorString()));
    // Every CUPS client from here on, Qt's print support included, asks this scheduler.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    bool running = false;
    for (int waited = 0; waited < START_WAIT_MS && !running; waited += 200) {
        if (FScheduler.state() != QProcess::Running)
            break;
        QTest::qWait(200);
        running = QFileInfo::exists(socket) && Run("lpstat", {"-r"}).contains("is running");
    }
    if (!running)
        QSKIP(qPrintable("cupsd did not start: " + QString::fromLocal8Bit(FScheduler.readAll()) +
                         Tail(Path("log/error_log"))));

    FQueue = QStringLiteral("grd-ktx-test-%1").arg(getpid());
    FQueueConfig = CUPS_PDF_CONFIG.arg(FQueue);
    QVERIFY(write(FQueueConfig, QStringLiteral("Out %1/out\n"
                                               "AnonDirName %1/out\n"
                                               "Spool %1/pdfspool\n"
                                               "Grp root\n"
                                               "Log %1/log\n")
                                    .arg(FDir.path())));
    bool added = false;
    const QString said =
        Run(lpadmin, {"-p", FQueue, "-E", "-v", "cups-pdf:/" + FQueue, "-P", PPD}, &added);
    QVERIFY2(added, qPrintable(said + Tail(Path("log/error_log"))));
}

void TestCupsPrint::cleanupTestCase()
{
    if (!FQueueConfig.isEmpty())
        QFile::remove(FQueueConfig);
    if (FScheduler.state() != QProcess::NotRunning) {
        FScheduler.terminate();
        if (!FScheduler.waitForFinished(15000)) {
            FScheduler.kill();
            FScheduler.waitForFinished(5000);
        }
    }
}

// Debian's cups-pdf driver takes PostScript: the page goes from Qt's PDF to
// PostScript and back to PDF, and on the way its fonts lose what text their glyphs
// stand for. The words are therefore read from the document the queue received and
// kept, and the page cups-pdf made is read as pixels.
void TestCupsPrint::printedPageHoldsTheTextsAndPictures()
{
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(FQueue),
             qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));

    TMainForm form;
    form.resize(TMainForm::NormalOuterSize);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(CloseHelpWindowWhenShown(form.SetSup));
    TCommandLine choice;
    choice.BaseAddress = 0x2F8;
    choice.IrqItem = 7; // IRQ10
    choice.RelayItem = 1;
    QCOMPARE(ChooseSettings(form, choice), QString());
    const TSetupSheet sheet = SettingsSheet(form, QDate::currentDate());

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(FQueue);
    QCOMPARE(printer.printerName(), FQueue);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setDocName(QStringLiteral("GRD-KTX setup sheet"));
    PrintSheet(sheet, printer);

    // cups-pdf writes the page into the queue's output folder when the job is done.
    QString printed;
    QVERIFY2(RunLoopUntil(
                 [&] {
                     const QDir out(Path("out"));
                     const QStringList pdfs = out.entryList({"*.pdf"}, QDir::Files);
                     if (pdfs.isEmpty())
                         return false;
                     bool complete = false;
                     printed = out.filePath(pdfs.first());
                     Run("pdfinfo", {printed}, &complete);
                     return complete;
                 },
                 PRINT_WAIT_MS / 20),
             qPrintable("nothing printed:\n" + Tail(Path("log/error_log"), 30)));

    const QStringList received = QDir(Path("spool")).entryList({"d*-001"}, QDir::Files);
    QCOMPARE(received.size(), 1);
    const QString text = Run("pdftotext", {Path("spool/" + received.first()), "-"}).simplified();
    for (const char *expected : {"GRD-KTX Series Settings Program", "Base Address", "2F8 hex",
                                 "IRQ Level", "IRQ10", "Relay Enabling", "Always Energized"})
        QVERIFY2(text.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 not in: %2").arg(expected, text)));
    // The printed page carries the words as glyphs of embedded fonts.
    QVERIFY2(Run("pdffonts", {printed}).count(QLatin1String(" yes ")) >= 2,
             qPrintable(Run("pdffonts", {printed})));

    Run("pdftoppm", {"-r", "100", "-png", "-singlefile", printed, Path("page")});
    const QImage page(Path("page.png"));
    QVERIFY(!page.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS)));
    QVERIFY(page.save(QStringLiteral(GRD_SCREENSHOTS "/cups-printed-page.png")));

    // Where the page's parts should be, as fractions of the sheet the queue printed.
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRectPoints();
    QVERIFY2(qAbs(paper.width() / paper.height() - qreal(page.width()) / page.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    const int resolution = printer.resolution();
    const QRect area = layout.paintRectPixels(resolution);
    const TSheetLayout places = SheetLayout(sheet, area.size(), resolution);
    const QRect full = layout.fullRectPixels(resolution);
    auto onPage = [&](const QRect &r) {
        const qreal k = qreal(page.width()) / full.width();
        return QRectF((r.x() + area.x()) * k, (r.y() + area.y()) * k, r.width() * k, r.height() * k)
            .toAlignedRect()
            .intersected(page.rect());
    };

    // The photograph: nearly every pixel coloured, and many colours, not a flat fill.
    const QRect photo = onPage(places.Photo).adjusted(3, 3, -3, -3);
    QVERIFY(photo.width() > 100 && photo.height() > 50);
    int white = 0;
    QSet<QRgb> colours;
    for (int y = photo.top(); y <= photo.bottom(); ++y) {
        for (int x = photo.left(); x <= photo.right(); ++x) {
            const QRgb c = page.pixel(x, y);
            white += IsWhite(c);
            colours.insert(c & 0xF0F0F0);
        }
    }
    const int pixels = photo.width() * photo.height();
    QVERIFY2(white < pixels / 10, qPrintable(QStringLiteral("%1 of %2").arg(white).arg(pixels)));
    QVERIFY2(colours.size() > 200, qPrintable(QString::number(colours.size())));

    // Each option's picture: the switch and jumpers with their dark outlines and labels.
    QCOMPARE(places.Options.size(), 3);
    for (const TSheetOptionPlace &option : places.Options) {
        const QRect picture = onPage(option.Picture);
        QVERIFY(!picture.isEmpty());
        int dark = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y) {
            for (int x = picture.left(); x <= picture.right(); ++x)
                dark += IsDark(page.pixel(x, y));
        }
        QVERIFY2(dark > picture.width() * picture.height() / 50,
                 qPrintable(QStringLiteral("%1 dark pixels in %2 x %3")
                                .arg(dark)
                                .arg(picture.width())
                                .arg(picture.height())));
    }
}

GRD_TEST_MAIN(TestCupsPrint)

#include "tst_cupsprint.moc"
