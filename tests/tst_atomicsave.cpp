// Saving a whole file: it arrives complete or the older file stays byte for byte,
// whichever step fails, and no temporary file is left behind. Each system call is
// made to fail in turn; a small file system of the test's own runs out of space for
// real.

#include "atomicsave.h"
#include "smallfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

// Set by main before the tests run and left null until then; it points at an object on main's
// stack, which outlives QTest::qExec.
TSmallFilesystem *SmallFs = nullptr;

// The older file's content: every failing case must find exactly these bytes at the target
// afterwards.
const QByteArray OLDER = "%PDF-1.4 the older sheet, which must survive\n";

// Random content, so that a cut-short or shifted copy almost surely compares unequal to the data
// saved.
QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A file that cannot be opened reads as "<missing>", which differs from any content saved, the
// empty one too; fullDiskKeepsOlderFile compares with that marker when no file may exist.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Hidden and system entries are listed too, so that a leftover temporary with a leading dot still
// shows up and fails the comparison.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// True only if the open, the whole write and the flush all succeed; the first to fail stops the
// rest.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The system's calls, with the one named `step` failing with `error`. A failing
// "write" takes `accepted` bytes in all and then nothing more.
TFileCalls FailingAt(const QString &step, int error, qint64 accepted)
{
    // Every call stays the real one except the step named; a step name matched by no branch leaves
    // all calls real.
    const TFileCalls real = TFileCalls::System();
    TFileCalls calls = real;
    if (step == "create") {
        calls.Create = [error](const QByteArray &, int) -> std::FILE * {
            errno = error;
            return nullptr;
        };
    } else if (step == "write") {
        // The count is shared through a pointer, so it keeps adding up across calls and across
        // copies of the lambda.
        auto taken = std::make_shared<qint64>(0);
        calls.Write = [=](const char *data, std::size_t size, std::FILE *file) {
            // For example, with accepted 70000 and a first call of 150000 bytes: room is 70000,
            // 70000 bytes are written and errno is set; on the next call room is 0, so nothing is
            // written.
            const auto room = std::size_t(std::max<qint64>(0, accepted - *taken));
            const std::size_t written = room > 0 ? real.Write(data, std::min(size, room), file) : 0;
            *taken += qint64(written);
            // As fwrite does: a short count comes with the reason.
            if (written < size)
                errno = error;
            return written;
        };
    } else if (step == "flush") {
        calls.Flush = [error](std::FILE *) {
            errno = error;
            return EOF;
        };
    } else if (step == "sync") {
        calls.Sync = [error](std::FILE *) {
            errno = error;
            return -1;
        };
    } else if (step == "close") {
        calls.Close = [=](std::FILE *file) {
            real.Close(file); // a failing close still releases the file
            errno = error;
            return EOF;
        };
    } else if (step == "rename") {
        calls.Rename = [error](const QByteArray &, const QByteArray &) {
            errno = error;
            return -1;
        };
    }
    return calls;
}

} // namespace

class TestAtomicSave : public QObject
{
    Q_OBJECT
private slots:
    void failingStepKeepsOlderFileAndLeavesNoTemporary_data();
    void failingStepKeepsOlderFileAndLeavesNoTemporary();
    void savedFileHoldsEveryByte_data();
    void savedFileHoldsEveryByte();
    void folderIsNoTarget();
    void linkStaysAndItsFileIsReplaced();
    void fullDiskKeepsOlderFile_data();
    void fullDiskKeepsOlderFile();
};

void TestAtomicSave::failingStepKeepsOlderFileAndLeavesNoTemporary_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("accepted"); // bytes a failing write takes first

    QTest::newRow("temporary file not created") << "create" << EACCES << qint64(0);
    QTest::newRow("nothing written") << "write" << ENOSPC << qint64(0);
    // 70000 of the 150000 bytes reach the temporary file before the failure, so a partly written
    // temporary must be removed.
    QTest::newRow("short write") << "write" << ENOSPC << qint64(70000);
    QTest::newRow("failing flush") << "flush" << EIO << qint64(0);
    QTest::newRow("failing sync") << "sync" << EIO << qint64(0);
    QTest::newRow("failing close") << "close" << EDQUOT << qint64(0);
    QTest::newRow("failing rename") << "rename" << EACCES << qint64(0);
}

void TestAtomicSave::failingStepKeepsOlderFileAndLeavesNoTemporary()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QFETCH(qint64, accepted);
    // 150000 bytes, more than the 70000 a short write takes, so that row really stops partway.
    const QByteArray data = RandomBytes(150000);

    // Each failure runs with an older file, which must stay unchanged, and without one, where the
    // folder must end up empty.
    for (const bool older : {true, false}) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("sheet.pdf");
        if (older)
            QVERIFY(WriteFile(path, OLDER));

        const QString reason = SaveAtomically(path, data, FailingAt(step, error, accepted));

        // The reason given is Qt's text for the injected errno, so it is the failing step's error
        // that gets reported.
        QCOMPARE(reason, qt_error_string(error));
        QCOMPARE(Entries(dir.path()), older ? QStringList{"sheet.pdf"} : QStringList{});
        if (older)
            QCOMPARE(Contents(path), OLDER);
    }
}

void TestAtomicSave::savedFileHoldsEveryByte_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("perWrite");   // most bytes one write takes; 0 for all
    QTest::addColumn<int>("takenNames"); // temporary names found taken first

    QTest::newRow("new file") << qsizetype(150000) << false << 0 << 0;
    QTest::newRow("older file replaced") << qsizetype(150000) << true << 0 << 0;
    QTest::newRow("empty content") << qsizetype(0) << true << 0 << 0;
    QTest::newRow("writes take a little at a time") << qsizetype(150000) << true << 4093 << 0;
    QTest::newRow("taken temporary names passed over") << qsizetype(1000) << true << 0 << 3;
}

void TestAtomicSave::savedFileHoldsEveryByte()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, older);
    QFETCH(int, perWrite);
    QFETCH(int, takenNames);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    if (older) {
        QVERIFY(WriteFile(path, OLDER));
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }

    const TFileCalls real = TFileCalls::System();
    TFileCalls calls = real;
    QSet<QByteArray> names;
    // Counts down the names still to refuse with EEXIST. Because names is a set, a temporary name
    // tried twice would show up as too few names at the size check.
    auto taken = std::make_shared<int>(takenNames);
    calls.Create = [&, taken](const QByteArray &name, int mode) -> std::FILE * {
        names << name;
        if (*taken > 0) {
            --*taken;
            errno = EEXIST;
            return nullptr;
        }
        return real.Create(name, mode);
    };
    // With perWrite 4093, saving 150000 bytes takes 37 writes (36 of 4093 and one of 2652), so the
    // save must keep writing the rest after each short count.
    if (perWrite > 0) {
        calls.Write = [&](const char *data, std::size_t bytes, std::FILE *file) {
            return real.Write(data, std::min(bytes, std::size_t(perWrite)), file);
        };
    }
    const QByteArray data = RandomBytes(size);

    QCOMPARE(SaveAtomically(path, data, calls), QString());

    QCOMPARE(Contents(path), data);
    QCOMPARE(Entries(dir.path()), QStringList{"sheet.pdf"});
    QCOMPARE(names.size(), takenNames + 1);
    // Every temporary name lies in the target's own folder.
    for (const QByteArray &name : names)
        QCOMPARE(QFileInfo(QFile::decodeName(name)).absolutePath(), QFileInfo(path).absolutePath());
    if (older) {
        // The older file's permissions carry over to the new one.
        struct stat status = {};
        // Masking with 07777 keeps only the permission bits; 0640 is the owner read and write and
        // group read set on the older file above.
        QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }
}

void TestAtomicSave::folderIsNoTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder sits at the target path: the save must fail with EISDIR and leave the folder as it
    // was, with nothing beside it.
    QVERIFY(QDir(dir.path()).mkdir("sheet.pdf"));
    QCOMPARE(SaveAtomically(dir.filePath("sheet.pdf"), "new"), qt_error_string(EISDIR));
    QCOMPARE(Entries(dir.path()), QStringList{"sheet.pdf"});
    QVERIFY(QFileInfo(dir.filePath("sheet.pdf")).isDir());
}

void TestAtomicSave::linkStaysAndItsFileIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sheets"));
    const QString file = dir.filePath("sheets/sheet.pdf");
    const QString link = dir.filePath("latest.pdf");
    QVERIFY(WriteFile(file, OLDER));
    // latest.pdf links to sheets/sheet.pdf. After the save the link must still be a link, the file
    // it names holds the new bytes, and neither folder holds a leftover temporary.
    QVERIFY(QFile::link(file, link));

    QCOMPARE(SaveAtomically(link, "new sheet"), QString());

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Contents(file), QByteArray("new sheet"));
    QCOMPARE(Entries(dir.filePath("sheets")), QStringList{"sheet.pdf"});
    QCOMPARE(Entries(dir.path()), (QStringList{"latest.pdf", "sheets"}));
}

void TestAtomicSave::fullDiskKeepsOlderFile_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("saved");

    // 150,000 bytes to save: a write takes what fits, the next one fails.
    QTest::newRow("older file, the disk fills up") << true << qint64(72 * 1024) << false;
    // 72 KiB is 73728 bytes and 52 KiB is 53248, both below the 150000 to save; 160 KiB is 163840,
    // which leaves room.
    QTest::newRow("new file on a nearly full disk") << false << qint64(52 * 1024) << false;
    QTest::newRow("room enough") << true << qint64(160 * 1024) << true;
}

void TestAtomicSave::fullDiskKeepsOlderFile()
{
    QFETCH(bool, older);
    QFETCH(qint64, free);
    QFETCH(bool, saved);
    // Without the small file system the test is skipped, and WhyNot supplies the reason.
    if (SmallFs->Path().isEmpty())
        QSKIP(qPrintable(SmallFs->WhyNot()));
    const QString folder = SmallFs->Path() + "/documents";
    const QString path = folder + "/sheet.pdf";
    const QByteArray olderBytes = RandomBytes(130000);
    // With an older file, its 130000 bytes plus 4096 more are left free on top, so that about
    // `free` bytes remain once it is written; the check below allows 8192 either way.
    QVERIFY(SmallFs->LeaveFree(free + (older ? 130000 + 4096 : 0)));
    QVERIFY(QDir().mkpath(folder));
    if (older)
        QVERIFY(WriteFile(path, olderBytes));
    QVERIFY2(qAbs(SmallFs->Available() - free) < 8192,
             qPrintable(QString::number(SmallFs->Available())));
    const qint64 available = SmallFs->Available();
    const QByteArray data = RandomBytes(150000);

    const QString reason = SaveAtomically(path, data);

    if (saved) {
        QCOMPARE(reason, QString());
        QCOMPARE(Contents(path), data);
    } else {
        QCOMPARE(reason, qt_error_string(ENOSPC));
        QCOMPARE(Contents(path), older ? olderBytes : QByteArray("<missing>"));
        // Free space is back where it was before the save, so no space stayed taken by a temporary
        // after the failure.
        QCOMPARE(SmallFs->Available(), available);
    }
    QCOMPARE(Entries(folder), older || saved ? QStringList{"sheet.pdf"} : QStringList{});
}

int main(int argc, char **argv)
{
    // Before anything else starts a thread.
    TSmallFilesystem smallFs(1024 * 1024);
    // Every test reaches the small file system through this pointer.
    SmallFs = &smallFs;
    QCoreApplication app(argc, argv);
    TestAtomicSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomicsave.moc"
