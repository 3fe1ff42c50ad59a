// The card's settings model: its change signal, its words, and the main window
// keeping it equal to what the panels show along every handler's path.

#include "cardwords.h"
#include "template.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace CardFacts;

namespace {

// What the main window's panels show, as settings: the address on the switch, the
// level of the closed interrupt jumper (-1 for none) and the relay mode of JP3's cap.
struct TShown
{
    // Shown always overwrites Address from the switch. Level keeps -1 when no jumper it scans is
    // closed, and Mode is always taken from JP3.
    int Address = -1;
    int Level = -1;
    TRelayMode Mode = rmWatchdog;
};

// Reads the panels rather than the model, so the test can compare the two: the switch's address,
// the level of a closed interrupt jumper, and the mode that RelayModeOfCap gives for JP3's jumper
// state.
TShown Shown(const TMainForm &form)
{
    TShown shown;
    shown.Address = form.BaseBA->AddressValue();
    // Scans jumper slots 1 to 11 and skips empty ones. Each closed jumper overwrites Level, so if
    // several were closed the highest slot would win.
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k] && form.IRQJumpers[k]->Closed())
            shown.Level = IrqLevel(k);
    }
    shown.Mode = RelayModeOfCap(form.EnableJumper->JumperState());
    return shown;
}

} // namespace

// QtTest runs each _data slot to fill rows, then runs the slot of the same name without the suffix
// once per row.
class TestCardSettings : public QObject
{
    Q_OBJECT
private slots:
    void groupsStartNotEntered();
    void changeIsSignalledOnlyForANewValue();
    void summaryOfSettings_data();
    void summaryOfSettings();
    void everyHandlerLeavesTheModelAsThePanelsShow_data();
    void everyHandlerLeavesTheModelAsThePanelsShow();
};

void TestCardSettings::groupsStartNotEntered()
{
    // A fresh model has entered no group, so each getter tests false. The address words read
    // NotSetText, and the other three texts are empty.
    const TCardSettings settings;
    QVERIFY(!settings.BaseAddress() && !settings.IrqLevel() && !settings.RelayMode());
    QCOMPARE(BaseAddressValue(settings), NotSetText);
    QCOMPARE(LeverPositions(settings), QString());
    QCOMPARE(IrqCap(settings), QString());
    QCOMPARE(RelayCap(settings), QString());
}

void TestCardSettings::changeIsSignalledOnlyForANewValue()
{
    TCardSettings settings;
    // The spy counts every emission of Changed, so each count below is the number of calls that
    // stored a new value.
    QSignalSpy changed(&settings, &TCardSettings::Changed);
    settings.SetBaseAddress(0x200); // entering the group is a change
    settings.SetBaseAddress(0x200);
    settings.SetIrqLevel(-1);
    settings.SetIrqLevel(-5); // any negative level is none
    settings.SetRelayMode(rmEnergized);
    settings.SetRelayMode(rmEnergized);
    // The count is three: the first address, the first none and the first mode each enter their
    // group. The repeated address and mode signal nothing, and -5 counts as the same none as -1.
    QCOMPARE(changed.count(), 3);
    // Going from none to a real level is a new value, and the getter returns 12 as given.
    settings.SetIrqLevel(12);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(settings.IrqLevel(), 12);
}

void TestCardSettings::summaryOfSettings_data()
{
    QTest::addColumn<int>("address"); // -1: not entered
    QTest::addColumn<int>("level");   // -2: not entered
    QTest::addColumn<int>("mode");    // -1: not entered
    QTest::addColumn<QString>("line");
    QTest::newRow("nothing entered")
        << -1 << -2 << -1 << "GRD-KTX: base address not set, IRQ not set, relay not set";
    QTest::newRow("start values")
        << 0x200 << -1 << int(rmWatchdog)
        << "GRD-KTX: base address 200 (SW1 levers 1-7: ON ON ON ON ON ON OFF), IRQ None (no "
           "cap), relay Watchdog-Controlled (JP3 cap on pins 1-2)";
    QTest::newRow("high interrupt, relay released")
        << 0x3E0 << 15 << int(rmDeEnergized)
        << "GRD-KTX: base address 3E0 (SW1 levers 1-7: ON ON OFF OFF OFF OFF OFF), IRQ15 (cap on "
           "pins labelled 15), relay Always De-Energized (JP3 no cap)";
}

void TestCardSettings::summaryOfSettings()
{
    QFETCH(int, address);
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(QString, line);
    TCardSettings settings;
    if (address >= 0)
        settings.SetBaseAddress(address);
    // Level -1 is a valid input meaning none, so only -2 leaves the group unentered. This is why
    // the start-values row prints IRQ None (no cap).
    if (level >= -1)
        settings.SetIrqLevel(level);
    if (mode >= 0)
        settings.SetRelayMode(TRelayMode(mode));
    QCOMPARE(SettingsSummary(settings, CARD_NAME), line);
}

void TestCardSettings::everyHandlerLeavesTheModelAsThePanelsShow_data()
{
    // Each row runs one handler's path after the three groups were entered.
    QTest::addColumn<QString>("path");
    // Each name is matched by an if branch below. "entering only" has no branch, so it checks the
    // state right after the three groups were entered.
    for (const char *path : {"entering only", "address typed", "address masked", "address unusable",
                             "lever clicked", "interrupt chosen", "interrupt jumper clicked",
                             "interrupt jumper opened", "interrupt text naming no item",
                             "relay chosen", "relay jumper clicked", "relay text naming no item",
                             "relay panel entered again", "interrupt panel entered again"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestCardSettings::everyHandlerLeavesTheModelAsThePanelsShow()
{
    QFETCH(QString, path);
    TMainForm form;
    // The window is shown and made active because the loop below waits for keyboard focus, which
    // only an active window receives.
    form.resize(TMainForm::NormalOuterSize);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!form.Settings->BaseAddress() && !form.Settings->IrqLevel() &&
            !form.Settings->RelayMode());
    // Opening each group's popup through its highlight and waiting until focus is in the popup's
    // radio panel enters the group. All three groups are therefore entered before any path runs.
    for (TBoardHighlight *ring : {form.BaseHighlight, form.IRQHighlight0, form.EnableHighlight}) {
        ring->MenuItemClick(ring);
        QWidget *panel = ring->RadioPanel();
        QVERIFY(QTest::qWaitFor([panel] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == panel || panel->isAncestorOf(focus));
        }));
    }

    if (path == "address typed") {
        TypeInto(form.BaseEdit, "3e0");
    } else if (path == "address masked") {
        TypeInto(form.BaseEdit, "2F3");
    } else if (path == "address unusable") {
        TypeInto(form.BaseEdit, "300");
        // After setText the handler is run by hand. The nine-digit text is no address, so the
        // switch must still hold the 0x300 typed before.
        form.BaseEdit->setText("123456789"); // more digits than an address has
        form.BaseEditChange(form.BaseEdit);
        QCOMPARE(form.BaseBA->AddressValue(), 0x300);
    } else if (path == "lever clicked") {
        form.BaseBA->FlipSwitch(0);
    } else if (path == "interrupt chosen") {
        // Selects the item for IRQ 11 and runs the box's change handler directly.
        form.IRQBox->setCurrentIndex(IrqItem(11));
        form.IRQBoxChange(form.IRQBox);
    } else if (path == "interrupt jumper clicked") {
        // One click closes the jumper of IRQ 5's item. The next row clicks twice to open it again,
        // which leaves Level at -1 in Shown.
        QTest::mouseClick(form.IRQJumpers[IrqItem(5)], Qt::LeftButton);
    } else if (path == "interrupt jumper opened") {
        QTest::mouseClick(form.IRQJumpers[IrqItem(5)], Qt::LeftButton);
        QTest::mouseClick(form.IRQJumpers[IrqItem(5)], Qt::LeftButton);
    } else if (path == "interrupt text naming no item") {
        QTest::mouseClick(form.IRQJumpers[IrqItem(7)], Qt::LeftButton);
        // The list spells items without a space, as IRQ7, so this text names no item while jumper
        // 7 is closed.
        TypeInto(form.IRQBox->lineEdit(), "IRQ 7");
    } else if (path == "relay chosen") {
        // The relay box's index is the TRelayMode value itself.
        form.EnableBox->setCurrentIndex(rmDeEnergized);
        form.EnableBoxChange(form.EnableBox);
    } else if (path == "relay jumper clicked") {
        QTest::mouseClick(form.EnableJumper, Qt::LeftButton);
    } else if (path == "relay text naming no item") {
        QTest::mouseClick(form.EnableJumper, Qt::LeftButton);
        // "Always" begins two items, Always Energized and Always De-Energized, so it names
        // neither.
        TypeInto(form.EnableBox->lineEdit(), "Always");
    } else if (path == "relay panel entered again") {
        QTest::mouseClick(form.EnableJumper, Qt::LeftButton);
        // The panel's enter handler runs again after the jumper changed the cap, and the model
        // must still agree with the panel afterwards.
        form.EnablePanelEnter(form.EnablePanel);
    } else if (path == "interrupt panel entered again") {
        QTest::mouseClick(form.IRQJumpers[IrqItem(3)], Qt::LeftButton);
        form.IRQPanelEnter(form.IRQPanel);
    }

    // All three groups are compared after every path, not only the group the path touched.
    const TShown shown = Shown(form);
    QCOMPARE(form.Settings->BaseAddress(), shown.Address);
    QCOMPARE(form.Settings->IrqLevel(), shown.Level);
    QCOMPARE(form.Settings->RelayMode(), shown.Mode);
}

GRD_TEST_MAIN(TestCardSettings)
#include "tst_cardsettings.moc"
