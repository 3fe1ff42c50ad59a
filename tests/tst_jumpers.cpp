// The jumpers as controls: their defaults, what a click does to them, the
// three-pin jumper's open-state rule, and which property changes repaint.

#include "SetupCtrls.h"

#include <QTest>

namespace {

// Records every OnClick with the state the handler saw.
struct TClickLog
{
    // Handler arguments in call order, so the test can check that OnClick passes the clicked
    // control itself as sender.
    QList<QObject *> senders;
    // Kept as int so the list compares directly with a QList<int> built from true/false literals,
    // since Closed() converts to 0 or 1.
    QList<int> states;
};

// Makers of the pictures a data row is about, as its column of that type.
using TJumperMaker = TJumperPicture *(*)(QWidget *parent);
using TPictureMaker = TOrientedPicture *(*)();

// Captureless free functions, so each converts to TJumperMaker and can travel through a QTest data
// column.
TJumperPicture *MakeTwoPin(QWidget *parent)
{
    return new TTwoJumper(parent);
}

TJumperPicture *MakeThreePin(QWidget *parent)
{
    return new TThreeJumper(parent);
}

// Parentless makers: the caller owns the result, which settersRepaintOnlyOnChange holds in a
// unique_ptr.
TOrientedPicture *MakeTwoPinPicture()
{
    return new TTwoJumper;
}

TOrientedPicture *MakeThreePinPicture()
{
    return new TThreeJumper;
}

// The address switch comes back as a TOrientedPicture, so it shares the repaint rows with both
// jumpers.
TOrientedPicture *MakeSwitchPicture()
{
    return new TBaseAddress;
}

} // namespace

// QTest::addColumn and QFETCH need these function-pointer types known to the meta-type system,
// otherwise the data functions do not compile.
Q_DECLARE_METATYPE(TJumperMaker)
Q_DECLARE_METATYPE(TPictureMaker)

class TestJumpers : public QObject
{
    Q_OBJECT

private slots:
    void newJumpersHaveTheirDefaults();
    void twoJumperClickTogglesThenReportsNewState();
    // Each _data slot fills the rows that QTest feeds to the slot of the same name without the
    // suffix, and the test function runs once per row.
    void threeJumperClicksStepTheCap_data();
    void threeJumperClicksStepTheCap();
    void forbiddingOpenMovesOnlyAnOpenCap_data();
    void forbiddingOpenMovesOnlyAnOpenCap();
    void openIsRefusedSilentlyWhileForbidden();
    void threeJumperNeverActsAsARadioButton();
    void onlyALeftPressAndReleaseOverTheJumperClicks_data();
    void onlyALeftPressAndReleaseOverTheJumperClicks();
    void valuesOutsideTheEnumerationsAreRefused();
    void settersRepaintOnlyOnChange_data();
    void settersRepaintOnlyOnChange();
};

// Both jumpers share colours, orientation and border defaults; they differ in size (34 against 43
// wide) and in their state property, Closed against JumperState.
void TestJumpers::newJumpersHaveTheirDefaults()
{
    TTwoJumper two;
    QCOMPARE(two.size(), QSize(34, 18));
    QCOMPARE(two.Closed(), false);
    QCOMPARE(two.Orientation(), otUp);
    QCOMPARE(two.BorderStyle(), bsSingle);
    QCOMPARE(two.BaseColor(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(two.PinColor(), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(two.JumperColor(), QColor(0x80, 0x00, 0x00));
    // The default handler is empty, so converting it to bool gives false.
    QVERIFY(!two.OnClick());
    // SwapPending and PaintedOnce are checked only on the two-pin jumper: a fresh one has nothing
    // pending and has not painted yet.
    QVERIFY(!two.SwapPending());
    QVERIFY(!two.PaintedOnce());

    TThreeJumper three;
    QCOMPARE(three.size(), QSize(43, 18));
    QCOMPARE(three.JumperState(), jsOpen);
    QCOMPARE(three.AllowOpen(), true);
    QCOMPARE(three.Orientation(), otUp);
    QCOMPARE(three.BorderStyle(), bsSingle);
    QCOMPARE(three.BaseColor(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(three.PinColor(), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(three.JumperColor(), QColor(0x80, 0x00, 0x00));
    QVERIFY(!three.OnClick());
}

// The toggle happens before the handler runs, so the first click on a new, open jumper already
// reports true.
void TestJumpers::twoJumperClickTogglesThenReportsNewState()
{
    QWidget parent;
    auto *jumper = new TTwoJumper(&parent);
    TClickLog log;
    jumper->SetOnClick([&](QObject *sender) {
        log.senders << sender;
        // Reading Closed() through the sender shows what the handler sees at call time, which is
        // the state after the click.
        log.states << static_cast<TTwoJumper *>(sender)->Closed();
    });
    jumper->Click();
    jumper->Click();
    jumper->Click();
    QCOMPARE(log.senders, (QList<QObject *>{jumper, jumper, jumper}));
    // Three clicks from open give closed, open, closed.
    QCOMPARE(log.states, (QList<int>{true, false, true}));
    QCOMPARE(jumper->Closed(), true);

    // Without a handler a click still toggles.
    jumper->SetOnClick({});
    jumper->Click();
    QCOMPARE(jumper->Closed(), false);
}

// With open allowed the cap cycles jsOpen, jsLeft, jsRight, jsOpen; with open forbidden jsOpen is
// skipped and the cap alternates jsLeft and jsRight.
void TestJumpers::threeJumperClicksStepTheCap_data()
{
    QTest::addColumn<bool>("allowOpen");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("seen"); // the state OnClick sees after each click
    QTest::newRow("open allowed, from jsOpen")
        << true << int(jsOpen) << QList<int>{jsLeft, jsRight, jsOpen, jsLeft};
    QTest::newRow("open forbidden, from jsLeft")
        << false << int(jsLeft) << QList<int>{jsRight, jsLeft, jsRight};
}

void TestJumpers::threeJumperClicksStepTheCap()
{
    QFETCH(bool, allowOpen);
    QFETCH(int, start);
    QFETCH(QList<int>, seen);
    TThreeJumper jumper;
    // The state is set while open is still allowed: a jsOpen start set after SetAllowOpen(false)
    // would be refused without notice (see openIsRefusedSilentlyWhileForbidden).
    jumper.SetJumperState(TJumperState(start));
    jumper.SetAllowOpen(allowOpen);
    QCOMPARE(jumper.JumperState(), TJumperState(start));

    QList<int> states;
    jumper.SetOnClick([&](QObject *sender) {
        // QCOMPARE returns only from the lambda, so a failure here is recorded while the loop
        // keeps clicking.
        QCOMPARE(sender, &jumper);
        states << static_cast<TThreeJumper *>(sender)->JumperState();
    });
    // One click per expected entry, so the two lists must match in length as well as in content.
    for (int i = 0; i < seen.size(); ++i)
        jumper.Click();
    QCOMPARE(states, seen);
}

// Forbidding open moves only a cap standing on jsOpen, and always to jsLeft; a cap on either side
// stays where it is.
void TestJumpers::forbiddingOpenMovesOnlyAnOpenCap_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("after");
    QTest::newRow("jsOpen moves to jsLeft") << int(jsOpen) << int(jsLeft);
    QTest::newRow("jsLeft stays") << int(jsLeft) << int(jsLeft);
    QTest::newRow("jsRight stays") << int(jsRight) << int(jsRight);
}

void TestJumpers::forbiddingOpenMovesOnlyAnOpenCap()
{
    QFETCH(int, state);
    QFETCH(int, after);
    TThreeJumper jumper;
    jumper.SetJumperState(TJumperState(state));
    // Read after SetJumperState, so the count measures SetAllowOpen alone.
    const int before = jumper.UpdateRequests();
    jumper.SetAllowOpen(false);
    QCOMPARE(jumper.JumperState(), TJumperState(after));
    QCOMPARE(jumper.AllowOpen(), false);
    // Exactly one repaint request in every row: when the cap moves from jsOpen to jsLeft, the
    // state change and the flag change together still ask for only one.
    QCOMPARE(jumper.UpdateRequests(), before + 1);

    // Allowing it again leaves the cap where it is.
    jumper.SetAllowOpen(true);
    QCOMPARE(jumper.JumperState(), TJumperState(after));
}

// While open is forbidden, SetJumperState(jsOpen) throws nothing, keeps the state and asks for no
// repaint.
void TestJumpers::openIsRefusedSilentlyWhileForbidden()
{
    TThreeJumper jumper;
    jumper.SetJumperState(jsRight);
    jumper.SetAllowOpen(false);
    const int before = jumper.UpdateRequests();
    jumper.SetJumperState(jsOpen);
    QCOMPARE(jumper.JumperState(), jsRight);
    QCOMPARE(jumper.UpdateRequests(), before);

    // A permitted state still changes and repaints once, so the refusal applies only to jsOpen.
    jumper.SetJumperState(jsLeft);
    QCOMPARE(jumper.JumperState(), jsLeft);
    QCOMPARE(jumper.UpdateRequests(), before + 1);
}

// The parent panel has radio behaviour on and a closed two-pin sibling; a click on the three-pin
// jumper must neither open the sibling nor fire OnRadioChange.
void TestJumpers::threeJumperNeverActsAsARadioButton()
{
    TRadioPanel panel;
    panel.SetRadioEnabled(true);
    auto *two = new TTwoJumper(&panel);
    // Closing the sibling first makes any radio reaction visible, because a radio group would open
    // it.
    two->SetClosed(true);
    auto *three = new TThreeJumper(&panel);
    int radioChanges = 0;
    panel.SetOnRadioChange([&](QObject *) { ++radioChanges; });

    three->Click();
    // From the default jsOpen, with open allowed, one click steps to jsLeft.
    QCOMPARE(three->JumperState(), jsLeft);
    QCOMPARE(two->Closed(), true);
    QCOMPARE(radioChanges, 0);
}

// Gestures as a user makes them on a shown window.
void TestJumpers::onlyALeftPressAndReleaseOverTheJumperClicks_data()
{
    // Both jumper kinds are crossed with four gestures; only a plain left press and release over
    // the jumper counts as one click.
    QTest::addColumn<TJumperMaker>("make");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    const std::pair<const char *, TJumperMaker> kinds[] = {{"two-pin", MakeTwoPin},
                                                           {"three-pin", MakeThreePin}};
    for (const auto &[kind, make] : kinds) {
        QTest::addRow("%s left click", kind) << make << "left" << 1;
        QTest::addRow("%s right click", kind) << make << "right" << 0;
        QTest::addRow("%s released outside", kind) << make << "dragged off" << 0;
        QTest::addRow("%s pressed outside, released over it", kind) << make << "dragged on" << 0;
    }
}

void TestJumpers::onlyALeftPressAndReleaseOverTheJumperClicks()
{
    QFETCH(TJumperMaker, make);
    QFETCH(QString, gesture);
    QFETCH(int, clicks);

    // The window is shown and exposed so the synthesized mouse events reach widgets that are on
    // screen.
    QWidget window;
    window.resize(120, 60);
    int seen = 0;
    // The window owns the jumper. At (10,10) the jumper covers at most x 10..52 and y 10..27, so
    // window point (100,50) lies outside it for either kind.
    TJumperPicture *picture = make(&window);
    picture->SetOnClick([&](QObject *) { ++seen; });
    picture->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // (5,5) falls inside both jumpers, the smaller being 34 x 18.
    const QPoint inside(5, 5);
    const QPoint outsideInWindow(100, 50);
    if (gesture == "left") {
        QTest::mouseClick(picture, Qt::LeftButton, {}, inside);
    } else if (gesture == "right") {
        QTest::mouseClick(picture, Qt::RightButton, {}, inside);
    } else if (gesture == "dragged off") {
        // The pressed jumper keeps the mouse: the release reaches it, outside its rect.
        const QPoint off = picture->mapFrom(&window, outsideInWindow);
        QTest::mousePress(picture, Qt::LeftButton, {}, inside);
        QTest::mouseMove(picture, off);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, off);
    } else {
        // The press lands on the window, so the jumper never saw a press and a release alone must
        // not click it.
        QTest::mousePress(&window, Qt::LeftButton, {}, outsideInWindow);
        QTest::mouseMove(&window, picture->geometry().center());
        QTest::mouseRelease(picture, Qt::LeftButton, {}, inside);
    }
    QCOMPARE(seen, clicks);
}

// Out-of-range enumeration values throw std::invalid_argument and leave the state, the
// orientation, the pending swap and the repaint count as they were.
void TestJumpers::valuesOutsideTheEnumerationsAreRefused()
{
    TThreeJumper jumper;
    jumper.SetJumperState(jsRight);
    const int before = jumper.UpdateRequests();
    // The test treats 3 and -1 as outside TJumperState and 4 as outside TOrientationType.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, jumper.SetJumperState(TJumperState(3)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, jumper.SetJumperState(TJumperState(-1)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, jumper.SetOrientation(TOrientationType(4)));
    QCOMPARE(jumper.JumperState(), jsRight);
    QCOMPARE(jumper.Orientation(), otUp);
    // A rejected SetOrientation must not leave a swap pending.
    QCOMPARE(jumper.SwapPending(), false);
    QCOMPARE(jumper.UpdateRequests(), before);
}

// Each row assigns a property its present value (no repaint) and then a new one
// (exactly one repaint).
void TestJumpers::settersRepaintOnlyOnChange_data()
{
    // Properties are read and written by name through QObject's property system, so each name must
    // be a declared property of its picture.
    QTest::addColumn<TPictureMaker>("make");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("other");
    // Each "other" value must differ from the default; the test checks this with present != other
    // before relying on it.
    const QColor blue(Qt::blue);
    const std::pair<const char *, TPictureMaker> jumpers[] = {{"two-pin", MakeTwoPinPicture},
                                                              {"three-pin", MakeThreePinPicture}};
    for (const auto &[kind, make] : jumpers) {
        QTest::addRow("%s BaseColor", kind) << make << QByteArray("BaseColor") << QVariant(blue);
        QTest::addRow("%s PinColor", kind) << make << QByteArray("PinColor") << QVariant(blue);
        QTest::addRow("%s JumperColor", kind)
            << make << QByteArray("JumperColor") << QVariant(blue);
        QTest::addRow("%s BorderStyle", kind)
            << make << QByteArray("BorderStyle") << QVariant::fromValue(bsNone);
        QTest::addRow("%s Orientation", kind)
            << make << QByteArray("Orientation") << QVariant::fromValue(otDown);
    }
    QTest::newRow("two-pin Closed") << &MakeTwoPinPicture << QByteArray("Closed") << QVariant(true);
    QTest::newRow("three-pin JumperState")
        << &MakeThreePinPicture << QByteArray("JumperState") << QVariant::fromValue(jsRight);
    QTest::newRow("three-pin AllowOpen")
        << &MakeThreePinPicture << QByteArray("AllowOpen") << QVariant(false);
    // The switch-only properties are tried only on TBaseAddress.
    QTest::newRow("switch NumSwitches")
        << &MakeSwitchPicture << QByteArray("NumSwitches") << QVariant(5);
    QTest::newRow("switch OnIsOne")
        << &MakeSwitchPicture << QByteArray("OnIsOne") << QVariant(true);
    QTest::newRow("switch LeftToRight")
        << &MakeSwitchPicture << QByteArray("LeftToRight") << QVariant(true);
    QTest::newRow("switch SwitchColor")
        << &MakeSwitchPicture << QByteArray("SwitchColor") << QVariant(blue);
    QTest::newRow("switch Orientation")
        << &MakeSwitchPicture << QByteArray("Orientation") << QVariant::fromValue(otLeft);
}

void TestJumpers::settersRepaintOnlyOnChange()
{
    QFETCH(TPictureMaker, make);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, other);
    // make() returns a parentless picture, so the unique_ptr owns and deletes it.
    const std::unique_ptr<TOrientedPicture> picture(make());

    // Writing back the value just read checks that an assignment which changes nothing asks for no
    // repaint.
    const QVariant present = picture->property(property.constData());
    QVERIFY(present.isValid());
    QVERIFY(present != other);
    const int before = picture->UpdateRequests();
    // setProperty returns true only for a declared property; for an unknown name it would create a
    // dynamic property and return false.
    QVERIFY(picture->setProperty(property.constData(), present));
    QCOMPARE(picture->UpdateRequests(), before);
    QVERIFY(picture->setProperty(property.constData(), other));
    // Reading the value back confirms that the QVariant converted to the property's type,
    // enumerations included.
    QCOMPARE(picture->property(property.constData()), other);
    QCOMPARE(picture->UpdateRequests(), before + 1);
}

QTEST_MAIN(TestJumpers)
#include "tst_jumpers.moc"
