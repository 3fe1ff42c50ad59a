// The setup sheet on a disk that fills up while it is written, saved from the File
// menu's entry or printed into a file: the user is told where and why, the older
// file stays byte for byte, and nothing half-written is left.

#include "messagebox.h"
#include "settingsrecord.h"
#include "setupsheet.h"
#include "smallfs.h"
#include "template.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <stdexcept>

namespace {

// Set in main to the small filesystem created there, before the application; tests use it for the
// mount path and its free space.
TSmallFilesystem *SmallFs = nullptr;

// Returns "<missing>" when the file cannot be opened, so a comparison shows a missing file
// readably.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

} // namespace

// Each row writes the sheet once where there is room, to learn its size, then again onto a
// filesystem left with room for half of it.
class TestSaveSheet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fullDiskTellsWhyAndKeepsOlderFile_data();
    void fullDiskTellsWhyAndKeepsOlderFile();

private:
    // Saves or prints the sheet to `path`; returns the message the user is shown,
    // empty when none.
    QString SaveOrPrint(bool print, const QString &path);

    std::unique_ptr<TMainForm> form;
};

void TestSaveSheet::init()
{
    form = std::make_unique<TMainForm>();
    // Both paths point nowhere, so whatever the form reads from them is the same on every machine.
    form->IoPortsPath = form->InterruptsPath = QStringLiteral("/nonexistent");
    form->resize(TMainForm::NormalOuterSize);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Waits until the images are ready, so both writes draw the same sheet and the sizes can be
    // compared.
    QTRY_VERIFY(form->EnableHighlight->ImagesReady());
}

void TestSaveSheet::cleanup()
{
    SetMessageBoxHook({});
    form.reset();
}

QString TestSaveSheet::SaveOrPrint(bool print, const QString &path)
{
    QStringList shown;
    if (print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // PrintSheet reports a failure by throwing runtime_error; its text is taken as the message
        // the user would see.
        try {
            PrintSheet(SettingsSheet(*form, QDate::currentDate()), printer);
        } catch (const std::runtime_error &error) {
            shown << QString::fromLocal8Bit(error.what());
        }
    } else {
        // Records every box. Error boxes are answered IDOK and any other box IDCANCEL.
        SetMessageBoxHook([&](const QString &text, const QString &, unsigned flags) {
            shown << text;
            return (flags & MB_ICONERROR) ? IDOK : IDCANCEL;
        });
        const bool saved = form->SaveSetupSheet(path);
        SetMessageBoxHook({});
        // A successful save must show nothing and a failed one must show a message. Any other
        // combination returns a marker naming both, which fails every comparison.
        if (saved == !shown.isEmpty())
            return QStringLiteral("<saved says %1, %2 messages>").arg(saved).arg(shown.size());
    }
    // Several messages are joined with a separator, so an extra box is visible in the result.
    return shown.join(QStringLiteral("\n--\n"));
}

void TestSaveSheet::fullDiskTellsWhyAndKeepsOlderFile_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("older");
    QTest::newRow("save over an older sheet") << false << true;
    QTest::newRow("save a new sheet") << false << false;
    QTest::newRow("print to file over an older file") << true << true;
    QTest::newRow("print to a new file") << true << false;
}

void TestSaveSheet::fullDiskTellsWhyAndKeepsOlderFile()
{
    QFETCH(bool, print);
    QFETCH(bool, older);
    // The test is skipped when no small filesystem could be set up; WhyNot gives the reason.
    if (SmallFs->Path().isEmpty())
        QSKIP(qPrintable(SmallFs->WhyNot()));

    // How large the file is when there is room.
    QTemporaryDir roomy;
    QVERIFY(roomy.isValid());
    QCOMPARE(SaveOrPrint(print, roomy.filePath("sheet.pdf")), QString());
    const qint64 size = QFileInfo(roomy.filePath("sheet.pdf")).size();
    QVERIFY(size > 16384);

    // Room for half of it.
    const QString folder = SmallFs->Path() + "/documents";
    const QString path = folder + "/sheet.pdf";
    // Random bytes, so any partial overwrite of the older file changes its contents.
    QByteArray olderBytes(100000, Qt::Uninitialized);
    for (char &c : olderBytes)
        c = char(QRandomGenerator::global()->bounded(256));
    // Free room is half the sheet plus, when there is an older file, its 100000 bytes and 4096
    // more. For a 40000-byte sheet: 20000 + 100000 + 4096 = 124096 bytes.
    QVERIFY(SmallFs->LeaveFree(size / 2 + (older ? olderBytes.size() + 4096 : 0)));
    QVERIFY(QDir().mkpath(folder));
    if (older) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(olderBytes), olderBytes.size());
    }
    // Confirms the whole sheet really cannot fit once the older file is written.
    QVERIFY(SmallFs->Available() < size);

    const QString message = SaveOrPrint(print, path);

    // Saving and printing must both give exactly the message SheetSaveMessage builds from the path
    // and the system's text for ENOSPC.
    QCOMPARE(message, SheetSaveMessage(path, qt_error_string(ENOSPC)));
    // Hidden entries are listed too, so a leftover temporary file would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             older ? QStringList{"sheet.pdf"} : QStringList{});
    QCOMPARE(Contents(path), older ? olderBytes : QByteArray("<missing>"));
}

int main(int argc, char **argv)
{
    // Before anything else starts a thread.
    TSmallFilesystem smallFs(4 * 1024 * 1024);
    SmallFs = &smallFs;
    TApplication app(argc, argv);
    TestSaveSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savesheet.moc"
