// Every input kept for the fuzz targets (tests/fuzz/<target>/ seeds and
// tests/fuzz/regressions/<target>/ inputs that once broke something) goes through
// the same rules the fuzzers check, so a fault found once stays fixed in the
// ordinary and sanitizer builds.

#include "fuzz/fuzzchecks.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The rules of one fuzz target: empty when the input keeps them all, else what broke.
using TInputCheck = QString (*)(const QByteArray &data);
Q_DECLARE_METATYPE(TInputCheck)

class TestFuzzCorpus : public QObject
{
    Q_OBJECT
private slots:
    void keptInputsKeepEveryRule_data();
    void keptInputsKeepEveryRule();
};

void TestFuzzCorpus::keptInputsKeepEveryRule_data()
{
    QTest::addColumn<TInputCheck>("check");
    QTest::addColumn<QString>("path");

    const QDir fuzz(QStringLiteral(GRD_SOURCE_DIR "/tests/fuzz"));
    int seeds = 0;
    const std::pair<QString, TInputCheck> targets[] = {
        {QStringLiteral("baseaddress"), grdfuzz::CheckBaseAddressInput},
        {QStringLiteral("rtfreader"), grdfuzz::CheckRtfInput},
        {QStringLiteral("jpeg"), grdfuzz::CheckJpegInput},
    };
    for (const auto &[target, check] : targets) {
        for (const QString &folder : {target, QStringLiteral("regressions/") + target}) {
            const QDir dir(fuzz.filePath(folder));
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                QTest::newRow(qPrintable(folder + QLatin1Char('/') + name))
                    << check << dir.filePath(name);
                if (folder == target)
                    ++seeds;
            }
        }
    }
    // The seed folders are committed; finding none means the path is wrong.
    QVERIFY(seeds > 0);
}

void TestFuzzCorpus::keptInputsKeepEveryRule()
{
    QFETCH(TInputCheck, check);
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString broken = check(file.readAll());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
