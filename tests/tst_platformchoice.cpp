// The platform the program asks Qt for: X11 through XWayland in a Wayland session,
// a clear refusal where there is no display or no X in a Wayland session, and the user's own
// choice untouched.

#include "platformchoice.h"

#include <QtTest>

// Checks ChoosePlatform through a table of inputs passed in directly, and ApplyPlatformChoice
// against the real process environment.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void waylandSessionsRunOnX11_data()
    {
        // The three inputs follow the order of ChoosePlatform's parameters and correspond to
        // QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY, the variables the environment test below
        // sets.
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        // The expected platform; an empty value means the program names none and leaves the choice
        // to Qt or to the user's setting.
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("reason"); // what a refusal names

        // Both a Wayland socket and an X display are present, so X11 is chosen through XWayland.
        QTest::newRow("wayland session with xwayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb")
            << false << QStringList{};
        QTest::newRow("wayland session without x")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray() << true
            << QStringList{"XWayland"};
        QTest::newRow("x11 session") << QByteArray() << QByteArray() << QByteArray(":0")
                                     << QByteArray() << false << QStringList{};
        QTest::newRow("no display at all")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << true
            << QStringList{"DISPLAY", "ssh -X", "xvfb-run"};
        // When the user has set a platform, ChoosePlatform returns an empty platform and no error,
        // even with no display of any kind.
        QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
            << false << QStringList{};
        QTest::newRow("user chose xcb without any display")
            << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray() << false
            << QStringList{};
        QTest::newRow("user chose offscreen without x")
            << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray() << QByteArray()
            << false << QStringList{};
    }

    void waylandSessionsRunOnX11()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        QFETCH(bool, refused);
        QFETCH(QStringList, reason);

        const TPlatformChoice choice = ChoosePlatform(qpa, wayland, display);
        QCOMPARE(choice.Platform, platform);
        // A non-empty Error is taken to mean refusal. A refusal must also leave Platform empty,
        // and each listed word must appear in the message; QVERIFY2 prints the whole message when
        // a word is missing.
        QCOMPARE(!choice.Error.isEmpty(), refused);
        if (refused) {
            QVERIFY(choice.Platform.isEmpty());
            for (const QString &word : reason)
                QVERIFY2(choice.Error.contains(word), qPrintable(choice.Error));
        }
    }

    void applyingSetsTheEnvironmentOnlyWhenNeeded()
    {
        // These calls change the process environment for every later test in the run. Both
        // displays are set and no platform is chosen, so "xcb" is written.
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qputenv("DISPLAY", ":9");
        qunsetenv("QT_QPA_PLATFORM");
        QVERIFY(ApplyPlatformChoice().Error.isEmpty());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));

        // A platform the user has already set survives a second application.
        qputenv("QT_QPA_PLATFORM", "wayland");
        ApplyPlatformChoice();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
    }
};

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
