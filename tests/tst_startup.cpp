// What the program prepares on its application object before the first window: the
// screen reader's interfaces of the drawn controls come from that preparation, so
// that no program built from these libraries can start without them.

#include "application.h"
#include "baseaddress.h"
#include "startup.h"

#include <QAccessible>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void preparationGivesTheControlsTheirInterfaces();
};

void TestStartup::preparationGivesTheControlsTheirInterfaces()
{
    // Before it, Qt reads the switch as any widget: no value, no switches.
    {
        TBaseAddress plain;
        plain.SetBaseAddressStr(QStringLiteral("200"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&plain);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Client);
        QVERIFY(!iface->textInterface());
        QCOMPARE(iface->childCount(), 0);
    }

    PrepareApplication(*TApplication::Instance());
    TBaseAddress sw;
    sw.SetBaseAddressStr(QStringLiteral("200"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&sw);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->text(QAccessible::Value),
             QString("A3 ON, A4 ON, A5 ON, A6 ON, A7 ON, A8 ON, A9 OFF: address 200"));
    QVERIFY(iface->textInterface());
    QCOMPARE(iface->childCount(), 7);
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
