// The platform the program asks Qt for: X11 through XWayland in a Wayland session,
// a clear refusal where there is no X at all, and the user's own choice untouched.

#include "platformchoice.h"

#include <QtTest>

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void waylandSessionsRunOnX11_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("refused");

        QTest::newRow("wayland session with xwayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb")
            << false;
        QTest::newRow("wayland session without x")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray() << true;
        QTest::newRow("x11 session")
            << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray() << false;
        QTest::newRow("no display at all: qt says so")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                            << QByteArray(":0") << QByteArray() << false;
        QTest::newRow("user chose offscreen without x")
            << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray() << QByteArray()
            << false;
    }

    void waylandSessionsRunOnX11()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        QFETCH(bool, refused);

        const TPlatformChoice choice = ChoosePlatform(qpa, wayland, display);
        QCOMPARE(choice.Platform, platform);
        QCOMPARE(!choice.Error.isEmpty(), refused);
        if (refused) {
            QVERIFY(choice.Platform.isEmpty());
            QVERIFY(choice.Error.contains(QLatin1String("XWayland")));
        }
    }

    void applyingSetsTheEnvironmentOnlyWhenNeeded()
    {
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qputenv("DISPLAY", ":9");
        qunsetenv("QT_QPA_PLATFORM");
        QVERIFY(ApplyPlatformChoice().Error.isEmpty());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));

        qputenv("QT_QPA_PLATFORM", "wayland");
        ApplyPlatformChoice();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
    }
};

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
