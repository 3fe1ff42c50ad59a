// The address switch as the holder of an address: parsing and masking of the
// assigned text, the conversion error, the number of switches, and the switch
// changed by the mouse and by the keyboard.

#include "SetupCtrls.h"
#include "converterror.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>
#include <QTest>

// Drives TBaseAddress, the row of address switches, and the free helpers beside it through Qt
// Test. Each data-driven slot pairs a `_data` table with a body that builds a fresh switch,
// applies the row's settings and compares the stored text, the numeric value and the number of
// update requests taken before and after the call. The mask, parse, geometry and pixel-mapping
// helpers are checked directly. The mouse and keyboard tests show the widget, wait until it is
// exposed or active, send events and compare grabbed pictures. The metatype declaration lets
// TOrientationType travel through QTest data columns.
Q_DECLARE_METATYPE(TOrientationType)

class TestBaseAddress : public QObject
{
    Q_OBJECT

private slots:
    void newSwitchHoldsZeroWithSevenSwitches();
    void assignedTextIsParsedMaskedAndNormalised_data();
    void assignedTextIsParsedMaskedAndNormalised();
    void maskCoversBitsTenMinusNUpToNine_data();
    void maskCoversBitsTenMinusNUpToNine();
    void switchCountOutsideOneToTenIsRefused_data();
    void switchCountOutsideOneToTenIsRefused();
    void newSwitchCountMasksOnlyTheNextAssignment();
    void uprightPixelUndoesOrientedPixel();
    void leverClickFlipsTheSwitchUnderThePointer_data();
    void leverClickFlipsTheSwitchUnderThePointer();
    void switchWithoutClickableIgnoresClicks();
    void arrowsMoveTheMarkAndSpaceFlipsTheMarkedSwitch_data();
    void arrowsMoveTheMarkAndSpaceFlipsTheMarkedSwitch();
    void markSurroundsTheFocusedLeverOnScreenOnly();
};

// A default switch is 102 by 61 and holds 0 with seven switches, upright, OFF meaning 0 and
// LeftToRight false, which puts A9 on the right. The click and key tables below rely on these
// defaults, for example the slot positions at that size.
void TestBaseAddress::newSwitchHoldsZeroWithSevenSwitches()
{
    TBaseAddress sw;
    QCOMPARE(sw.size(), QSize(102, 61));
    QCOMPARE(sw.BaseAddressStr(), QStringLiteral("0"));
    QCOMPARE(sw.AddressValue(), 0);
    QCOMPARE(sw.NumSwitches(), 7);
    QCOMPARE(sw.Orientation(), otUp);
    QCOMPARE(sw.OnIsOne(), false);
    QCOMPARE(sw.LeftToRight(), false);
    QCOMPARE(sw.SwitchColor(), QColor(0xFF, 0xFF, 0xFF));
}

// Each row starts from a new switch, or from one holding `stored` when given.
void TestBaseAddress::assignedTextIsParsedMaskedAndNormalised_data()
{
    // `repaint` says whether the assignment must ask for exactly one update, and `error` is the
    // expected exception message, empty when nothing is thrown.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("repaint");
    QTest::addColumn<QString>("error");

    // clang-format off
    QTest::newRow("200") << "" << "200" << "200" << 0x200 << true << "";
    // Hex letters are accepted in either case and stored in upper case.
    QTest::newRow("lower case 3f8") << "" << "3f8" << "3F8" << 0x3F8 << true << "";
    QTest::newRow("0x300 drops the X") << "" << "0x300" << "300" << 0x300 << true << "";
    QTest::newRow("blanks dropped") << "" << " 2 0  0 " << "200" << 0x200 << true << "";
    // The dash is dropped and AB is left, which the seven-switch mask 0x3F8 cuts to 0xA8.
    QTest::newRow("a-b keeps both digits") << "" << "a-b" << "A8" << 0xA8 << true << "";
    // 0x1FF AND 0x3F8 = 0x1F8, because with seven switches only bits 3 to 9 survive.
    QTest::newRow("1FF loses bits below 3") << "" << "1FF" << "1F8" << 0x1F8 << true << "";
    QTest::newRow("FFFF loses bits above 9") << "" << "FFFF" << "3F8" << 0x3F8 << true << "";
    // All ones is -1 as a signed 32-bit value, and masking still yields 0x3F8.
    QTest::newRow("FFFFFFFF, negative as 32 bits")
        << "" << "FFFFFFFF" << "3F8" << 0x3F8 << true << "";
    // Starts from 200, so going to 0 is a real change and must repaint. Bit 31 lies outside the
    // mask.
    QTest::newRow("80000000 masks to 0") << "200" << "80000000" << "0" << 0 << true << "";
    QTest::newRow("7 masks to 0") << "200" << "7" << "0" << 0 << true << "";
    // This gives the same result as the row above, but a new switch already holds 0, so no update
    // is asked for. Updates follow only a change of the masked value.
    QTest::newRow("7 on a new switch: same value") << "" << "7" << "0" << 0 << false << "";
    QTest::newRow("empty text ignored") << "200" << "" << "200" << 0x200 << false << "";
    QTest::newRow("xyz ignored") << "200" << "xyz" << "200" << 0x200 << false << "";
    QTest::newRow("G ignored") << "" << "G" << "0" << 0 << false << "";
    // 0x207 masks to 0x200, which equals the stored value, so neither the text nor the update
    // count changes.
    QTest::newRow("207 masks to the stored 200") << "200" << "207" << "200" << 0x200 << false
                                                 << "";
    // Same value with a leading zero, so the stored text stays 200 rather than being rewritten as
    // 0200.
    QTest::newRow("0200 keeps the stored text") << "200" << "0200" << "200" << 0x200 << false
                                                << "";
    // 0x2F7 AND 0x3F8 = 0x2F0.
    QTest::newRow("2f7 after 200") << "200" << "2f7" << "2F0" << 0x2F0 << true << "";
    // Leading zeros do not count toward the digit limit: twelve characters with only three
    // significant digits still parse.
    QTest::newRow("twelve digits, leading zeros")
        << "" << "000000000200" << "200" << 0x200 << true << "";
    // 0x12345678 AND 0x3F8 keeps only the low 0x678 part, and 0x678 AND 0x3F8 = 0x278.
    QTest::newRow("eight significant digits") << "" << "0012345678" << "278" << 0x278 << true
                                              << "";
    // Nine significant digits do not fit 32 bits, so EConvertError is raised. Its message names
    // the blank-free digits after a '$', and the stored address is kept.
    QTest::newRow("nine digits fail") << "200" << "123456789" << "200" << 0x200 << false
                                      << "'$123456789' is not a valid integer value";
    QTest::newRow("nine digits with blanks fail")
        << "200" << "1 2345 6789" << "200" << 0x200 << false
        << "'$123456789' is not a valid integer value";
    // Only the x is dropped, so the message shows the 0 before it and the seven zeros after it
    // (eight zeros in all) followed by the nine digits.
    QTest::newRow("error names every remaining digit")
        << "" << "0x0000000123456789" << "0" << 0 << false
        << "'$00000000123456789' is not a valid integer value";
    // clang-format on
}

void TestBaseAddress::assignedTextIsParsedMaskedAndNormalised()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, value);
    QFETCH(bool, repaint);
    QFETCH(QString, error);

    TBaseAddress sw;
    if (!stored.isEmpty())
        sw.SetBaseAddressStr(stored);
    // Taken after the optional seeding assignment, so only the update requests of the tested
    // assignment are counted.
    const int before = sw.UpdateRequests();

    QString raised;
    try {
        sw.SetBaseAddressStr(text);
    } catch (const EConvertError &e) {
        raised = e.Message();
        // The exception's what() text must equal Message(), so a handler catching it as a
        // std::exception reads the same words.
        QCOMPARE(QString::fromStdString(e.what()), raised);
    }
    QCOMPARE(raised, error);
    QCOMPARE(sw.BaseAddressStr(), expected);
    QCOMPARE(sw.AddressValue(), value);
    // Checked twice: once as yes or no for a readable failure, then as an exact count, so a
    // doubled update request is caught too.
    QCOMPARE(sw.UpdateRequests() > before, repaint);
    QCOMPARE(sw.UpdateRequests() - before, repaint ? 1 : 0);
}

void TestBaseAddress::maskCoversBitsTenMinusNUpToNine_data()
{
    // For n switches the mask covers bits 10-n through 9. Five switches give bits 5 to 9, 0x3E0,
    // and ten reach bit 0, 0x3FF.
    QTest::addColumn<int>("switches");
    QTest::addColumn<int>("mask");
    QTest::newRow("1 switch: A9 only") << 1 << 0x200;
    QTest::newRow("5 switches") << 5 << 0x3E0;
    QTest::newRow("7 switches") << 7 << 0x3F8;
    QTest::newRow("10 switches reach bit 0") << 10 << 0x3FF;
}

void TestBaseAddress::maskCoversBitsTenMinusNUpToNine()
{
    QFETCH(int, switches);
    QFETCH(int, mask);
    QCOMPARE(SwitchMask(switches), mask);
    // Parsing all ones returns exactly the mask.
    QCOMPARE(ParseBaseAddress("FFFFFFFF", switches), std::optional<int>(mask));
    // Text without a hex digit gives an empty optional, not zero.
    QCOMPARE(ParseBaseAddress("-", switches), std::optional<int>());
}

void TestBaseAddress::switchCountOutsideOneToTenIsRefused_data()
{
    QTest::addColumn<int>("switches");
    QTest::newRow("0 would divide by zero") << 0;
    QTest::newRow("11 would reach bit -1") << 11;
    QTest::newRow("negative") << -1;
    QTest::newRow("255") << 255;
}

void TestBaseAddress::switchCountOutsideOneToTenIsRefused()
{
    QFETCH(int, switches);
    TBaseAddress sw;
    sw.SetBaseAddressStr("200");
    const int before = sw.UpdateRequests();
    // A count outside 1 to 10 throws std::invalid_argument and leaves both the switch count and
    // the update-request count unchanged.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sw.SetNumSwitches(switches));
    QCOMPARE(sw.NumSwitches(), 7);
    QCOMPARE(sw.UpdateRequests(), before);
    // The free parse and geometry helpers apply the same 1-to-10 rule to their count argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseBaseAddress("200", switches));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SwitchGeometry(102, 61, switches, 11));

    // Still a whole picture afterwards.
    const QImage image = sw.grab().toImage();
    QCOMPARE(image.size(), QSize(102, 61));
}

void TestBaseAddress::newSwitchCountMasksOnlyTheNextAssignment()
{
    TBaseAddress sw;
    sw.SetBaseAddressStr("3F8");
    int before = sw.UpdateRequests();
    // Changing the count asks for one update but does not re-mask the stored address: 3F8 stays,
    // although five switches would cut it to 3E0.
    sw.SetNumSwitches(5);
    QCOMPARE(sw.UpdateRequests(), before + 1);
    QCOMPARE(sw.BaseAddressStr(), QStringLiteral("3F8"));
    QCOMPARE(sw.AddressValue(), 0x3F8);

    // The new mask takes effect at the next assignment: 0x3F8 AND 0x3E0 = 0x3E0.
    sw.SetBaseAddressStr("3F8");
    QCOMPARE(sw.BaseAddressStr(), QStringLiteral("3E0"));
    QCOMPARE(sw.AddressValue(), 0x3E0);

    before = sw.UpdateRequests();
    // Setting the count the switch already has asks for no update.
    sw.SetNumSwitches(5);
    QCOMPARE(sw.UpdateRequests(), before);
}

void TestBaseAddress::uprightPixelUndoesOrientedPixel()
{
    const int W = 5, H = 3;
    // For every orientation and every pixel of a 5 by 3 picture, OrientedPixel followed by
    // UprightPixel must return the start point, so the two mappings are exact inverses on that
    // grid.
    for (TOrientationType o : {otUp, otDown, otLeft, otRight}) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const QPoint on = OrientedPixel(o, x, y, W, H);
                QCOMPARE(UprightPixel(o, on.x(), on.y(), W, H), QPoint(x, y));
            }
        }
    }
}

// The upright switch is 102 x 61 with its seven slots at x 3, 17, 31, 45, 59, 73
// and 87, each 12 wide, from y 13 to 35 (exclusive); the labels start at y 38.
void TestBaseAddress::leverClickFlipsTheSwitchUnderThePointer_data()
{
    // Each row sets orientation, LeftToRight and OnIsOne, clicks at a point in widget coordinates
    // and expects the address text to go from `before` to `after`. Equal texts mean a miss.
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<bool>("onIsOne");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("up: right-hand switch is A9") << otUp << false << false << QPoint(90, 20) << "200" << "0";
    // x 10 lies in the first slot, A3, and flipping bit 3 turns 0x200 into 0x208.
    QTest::newRow("up: left-hand switch is A3") << otUp << false << false << QPoint(10, 30) << "200" << "208";
    // (14, 34) is the slot's last column (3 + 12 - 1) and its last row (35 is exclusive), so the
    // slot's edges count as inside.
    QTest::newRow("up: slot's last pixels") << otUp << false << false << QPoint(14, 34) << "3F8" << "3F0";
    // With OnIsOne the clicked lever still toggles bit 9, here from 0 to 0x200.
    QTest::newRow("up, ON means 1: the same bit flips") << otUp << false << true << QPoint(90, 20) << "0" << "200";
    QTest::newRow("up, highest on the left: left is A9") << otUp << true << false << QPoint(5, 20) << "200" << "0";
    QTest::newRow("up, highest on the left: right is A3") << otUp << true << true << QPoint(92, 20) << "200" << "208";
    // Down puts A9 on the left of the screen. The picture sits in a widget of the default upright
    // size.
    QTest::newRow("down: left on screen is A9") << otDown << false << false << QPoint(10, 40) << "200" << "0";
    // Turned orientations use a 61 by 102 widget. For otRight the slots run top to bottom, with A9
    // at the bottom.
    QTest::newRow("right: bottom switch is A9") << otRight << false << false << QPoint(40, 90) << "200" << "0";
    QTest::newRow("right: top switch is A3") << otRight << false << false << QPoint(40, 5) << "0" << "8";
    // 0x2A0 loses bit 9 and keeps bits 5 and 7, leaving A0.
    QTest::newRow("right, highest on the left: top is A9") << otRight << true << false << QPoint(40, 5) << "2A0" << "A0";
    QTest::newRow("left: top switch is A9") << otLeft << false << false << QPoint(20, 11) << "200" << "0";
    QTest::newRow("left: bottom switch is A3") << otLeft << false << true << QPoint(20, 93) << "200" << "208";
    // x 15 falls in the gap between the slots at 3 to 14 and 17 to 28. A miss changes nothing and
    // emits nothing.
    QTest::newRow("between two slots") << otUp << false << false << QPoint(15, 20) << "200" << "200";
    QTest::newRow("left of the first slot") << otUp << false << false << QPoint(2, 20) << "200" << "200";
    // y 35 is the first row below the slots.
    QTest::newRow("below the slots") << otUp << false << false << QPoint(10, 35) << "200" << "200";
    QTest::newRow("on the ON mark") << otUp << false << false << QPoint(5, 5) << "200" << "200";
    QTest::newRow("on the labels") << otUp << false << false << QPoint(10, 45) << "200" << "200";
    QTest::newRow("right: on the labels") << otRight << false << false << QPoint(15, 90) << "200" << "200";
    QTest::newRow("right: on the ON mark") << otRight << false << false << QPoint(57, 2) << "200" << "200";
    // clang-format on
}

void TestBaseAddress::leverClickFlipsTheSwitchUnderThePointer()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(bool, leftToRight);
    QFETCH(bool, onIsOne);
    QFETCH(QPoint, click);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TBaseAddress sw;
    // Turned orientations get the swapped size before the orientation is set, so the rotated
    // picture fills the widget.
    if (IsTurned(orientation))
        sw.resize(61, 102);
    sw.SetOrientation(orientation);
    sw.SetLeftToRight(leftToRight);
    sw.SetOnIsOne(onIsOne);
    sw.SetBaseAddressStr(before);
    // Clicks are honoured only with Clickable on; the next test covers the off state.
    sw.SetClickable(true);
    QObject *reported = nullptr;
    int clicks = 0;
    // The lambda records the sender, so the signal is checked to come from this very switch, and
    // it counts emissions.
    connect(&sw, &TBaseAddress::SwitchClicked, this, [&] {
        reported = sender();
        ++clicks;
    });
    sw.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sw));
    // Picture taken before the click. It must differ afterwards exactly when the address changed.
    const QImage picture = sw.grab().toImage();

    QTest::mouseClick(&sw, Qt::LeftButton, {}, click);
    QCOMPARE(sw.BaseAddressStr(), after);
    const bool changed = before != after;
    QCOMPARE(clicks, changed ? 1 : 0);
    QCOMPARE(reported, changed ? &sw : nullptr);
    QCOMPARE(sw.grab().toImage() != picture, changed);
}

void TestBaseAddress::switchWithoutClickableIgnoresClicks()
{
    QWidget parent;
    int parentPresses = 0;
    struct PressCounter : QObject
    {
        int *count;
        explicit PressCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*count;
            return false;
        }
    } counter(&parentPresses);
    // The filter sees every press the parent receives, so a press the switch leaves unaccepted
    // shows up in the count.
    parent.installEventFilter(&counter);
    auto *sw = new TBaseAddress(&parent);
    sw->SetBaseAddressStr("200");
    bool fired = false;
    connect(sw, &TBaseAddress::SwitchClicked, this, [&] { fired = true; });
    // Clickable is off on a new switch.
    QCOMPARE(sw->Clickable(), false);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(90, 20));
    QCOMPARE(sw->BaseAddressStr(), QStringLiteral("200"));
    QVERIFY(!fired);
    QCOMPARE(parentPresses, 1); // the press goes on to the parent, as before

    // Focusable, but the keys change nothing.
    sw->setFocus(Qt::TabFocusReason);
    QVERIFY(sw->hasFocus());
    // With Clickable off the arrow keys must not move the mark and Space must not flip a switch.
    const int marked = sw->FocusedSwitch();
    QTest::keyClick(sw, Qt::Key_Right);
    QTest::keyClick(sw, Qt::Key_Space);
    QCOMPARE(sw->FocusedSwitch(), marked);
    QCOMPARE(sw->BaseAddressStr(), QStringLiteral("200"));
    QVERIFY(!fired);
}

// Keys are a space-separated list of Left, Right, Up and Down; `marked` is the label
// of the switch the mark ends on, and Space then flips it in the address 200.
void TestBaseAddress::arrowsMoveTheMarkAndSpaceFlipsTheMarkedSwitch_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("up: the mark starts on the left") << otUp << false << "" << "A3" << "208";
    QTest::newRow("up: Right twice") << otUp << false << "Right Right" << "A5" << "220";
    QTest::newRow("up: Left at the left end stays") << otUp << false << "Left Left" << "A3" << "208";
    // Eight presses from A3 would run past A9, so the mark stops on the last slot and Space clears
    // bit 9.
    QTest::newRow("up: Right past the right end stays") << otUp << false << "Right Right Right Right Right Right Right Right" << "A9" << "0";
    // Arrows across the row are ignored, so only Right counts: A3 moves to A4, and 0x200 | 0x10 =
    // 0x210.
    QTest::newRow("up: Up and Down cross the row and do nothing") << otUp << false << "Down Up Right" << "A4" << "210";
    // With the highest bit on the left, index 0 is A9, and two steps right reach A7: 0x200 | 0x80
    // = 0x280.
    QTest::newRow("up, highest on the left: Right twice") << otUp << true << "Right Right" << "A7" << "280";
    QTest::newRow("down: the mark starts on the left, on A9") << otDown << false << "" << "A9" << "0";
    // Down starts the mark on A9 at the screen's left, and Right moves it to A8: 0x200 | 0x100 =
    // 0x300.
    QTest::newRow("down: Right goes to A8") << otDown << false << "Right" << "A8" << "300";
    QTest::newRow("down: Right then Left comes back") << otDown << false << "Right Left" << "A9" << "0";
    QTest::newRow("right: the mark starts at the top, on A3") << otRight << false << "" << "A3" << "208";
    // Turned sideways, the row runs top to bottom, so Down steps from A3 to A6: 0x200 | 0x40 =
    // 0x240.
    QTest::newRow("right: Down three times") << otRight << false << "Down Down Down" << "A6" << "240";
    QTest::newRow("right: Left and Right cross the row") << otRight << false << "Left Right Down" << "A4" << "210";
    QTest::newRow("right: Up at the top stays") << otRight << false << "Up" << "A3" << "208";
    QTest::newRow("left: the mark starts at the top, on A9") << otLeft << false << "" << "A9" << "0";
    QTest::newRow("left: Down goes to A8") << otLeft << false << "Down" << "A8" << "300";
    // In the left orientation with the highest bit on the left, the top is A3, and two Downs reach
    // A5: 0x200 | 0x20 = 0x220.
    QTest::newRow("left, highest on the left: Down twice") << otLeft << true << "Down Down" << "A5" << "220";
    // clang-format on
}

void TestBaseAddress::arrowsMoveTheMarkAndSpaceFlipsTheMarkedSwitch()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(bool, leftToRight);
    QFETCH(QString, keys);
    QFETCH(QString, marked);
    QFETCH(QString, after);

    TBaseAddress sw;
    if (IsTurned(orientation))
        sw.resize(61, 102);
    sw.SetOrientation(orientation);
    sw.SetLeftToRight(leftToRight);
    sw.SetBaseAddressStr("200");
    sw.SetClickable(true);
    int clicks = 0;
    connect(&sw, &TBaseAddress::SwitchClicked, this, [&] { ++clicks; });
    sw.show();
    // Waits for an active window, not just an exposed one, because key clicks go to the focus
    // widget and need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&sw));
    sw.setFocus(Qt::TabFocusReason);
    QVERIFY(sw.hasFocus());

    const QHash<QString, Qt::Key> arrows = {{"Left", Qt::Key_Left},
                                            {"Right", Qt::Key_Right},
                                            {"Up", Qt::Key_Up},
                                            {"Down", Qt::Key_Down}};
    for (const QString &key : keys.split(' ', Qt::SkipEmptyParts)) {
        const QRect before = sw.SwitchRect(sw.FocusedSwitch());
        QTest::keyClick(&sw, arrows.value(key));
        const QRect now = sw.SwitchRect(sw.FocusedSwitch());
        // A move goes to the slot right next to the old one on screen (the slots are
        // 14 pixels apart), the way the arrow points.
        if (now != before) {
            const QPoint step = now.center() - before.center();
            const QPoint way = key == "Left"    ? QPoint(-1, 0)
                               : key == "Right" ? QPoint(1, 0)
                               : key == "Up"    ? QPoint(0, -1)
                                                : QPoint(0, 1);
            // A dot product of 14 with the arrow's unit vector and a Manhattan length of 14
            // together rule out diagonal, backward or longer jumps.
            QCOMPARE(QPoint::dotProduct(step, way), 14);
            QCOMPARE(step.manhattanLength(), 14);
        }
    }
    // SwitchBit turns the mark's index into a bit number from the count and LeftToRight. For
    // example, index 0 of seven with LeftToRight false is bit 3.
    const int bit = SwitchBit(sw.FocusedSwitch(), sw.NumSwitches(), leftToRight);
    QCOMPARE(QStringLiteral("A%1").arg(bit), marked);
    // Moving the mark alone emits no SwitchClicked.
    QCOMPARE(clicks, 0);

    QTest::keyClick(&sw, Qt::Key_Space);
    QCOMPARE(sw.BaseAddressStr(), after);
    QCOMPARE(clicks, 1);
    // Space again flips it back; a held key's repeats do nothing.
    QTest::keyClick(&sw, Qt::Key_Space);
    QCOMPARE(sw.BaseAddressStr(), QStringLiteral("200"));
    // The final true marks this press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&sw, &repeat);
    QCOMPARE(sw.BaseAddressStr(), QStringLiteral("200"));
    // Two real Space presses give two clicks, and the repeat adds none.
    QCOMPARE(clicks, 2);
}

// The mark is a one-pixel ring just outside the marked slot, with the focus frame on
// the picture's edge; the off-screen pictures never show either.
void TestBaseAddress::markSurroundsTheFocusedLeverOnScreenOnly()
{
    QWidget window;
    // A second focusable widget takes the focus first, so the switch can gain it later by Tab and
    // show the keyboard mark.
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto *sw = new TBaseAddress(&window);
    sw->move(10, 10);
    sw->resize(61, 102);
    // Sideways, so the slots are stacked and Down moves the mark to the next slot.
    sw->SetOrientation(otRight);
    sw->SetBaseAddressStr("200");
    sw->SetClickable(true);
    window.resize(100, 140);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // `plain` is the unfocused on-screen picture. `uprightPlain` is the unrotated bitmap, which
    // must stay free of the mark.
    const QImage plain = sw->grab().toImage();
    const QImage uprightPlain = sw->UprightBitmap();

    // Pixels that differ from the unfocused picture, outside the edge frame.
    const auto changedInside = [&] {
        const QImage now = sw->grab().toImage();
        QRegion changed;
        for (int y = 1; y < now.height() - 1; ++y)
            for (int x = 1; x < now.width() - 1; ++x)
                if (now.pixel(x, y) != plain.pixel(x, y))
                    changed += QRect(x, y, 1, 1);
        return changed;
    };
    const auto ringAround = [&](int index) {
        // The ring is the one-pixel band between the slot grown by one pixel on each side and the
        // slot itself.
        const QRect outer = sw->SwitchRect(index).adjusted(-1, -1, 1, 1);
        return QRegion(outer).subtracted(outer.adjusted(1, 1, -1, -1));
    };

    // The mark is a keyboard cue: it shows once Tab has brought the focus.
    QTest::keyClick(other, Qt::Key_Tab);
    QTRY_VERIFY(sw->hasFocus());
    QVERIFY(!changedInside().isEmpty());
    // Every changed pixel inside the edge frame must lie on the ring around slot 0.
    QVERIFY(changedInside().subtracted(ringAround(0)).isEmpty());
    QTest::keyClick(sw, Qt::Key_Down);
    QVERIFY(!changedInside().isEmpty());
    // After Down the changed pixels move to the ring around slot 1.
    QVERIFY(changedInside().subtracted(ringAround(1)).isEmpty());
    QCOMPARE(sw->UprightBitmap(), uprightPlain);

    other->setFocus();
    // Retried, because the repaint after losing focus arrives through the event loop.
    QTRY_COMPARE(sw->grab().toImage(), plain);
}

QTEST_MAIN(TestBaseAddress)
#include "tst_baseaddress.moc"
