// What assistive technology reads from the card pictures and rings, and the
// keyboard's way through the main window and the popups: Tab, Space and Enter.

#include "accessibility.h"
#include "application.h"
#include "optionwords.h"
#include "template.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Registered so that QTest::addColumn and QFETCH can carry these two enums in the data rows of
// jumperStateInWords.
Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TOrientationType)

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test function, so every Iface call in any test goes through the
    // installed interfaces.
    void initTestCase();
    // Qt Test calls init before each test function and cleanup after it, so every test starts on a
    // main window of its own, with no popup open or pinned from an earlier test.
    void init();
    void cleanup();

    void switchReadsAsText_data();
    void switchReadsAsText();
    void jumperStateInWords_data();
    void jumperStateInWords();
    void jumpersReadAndActAsTheyAreClicked();
    void switchChildrenToggleAndFollowTheKeyboardMark();
    void ringPressOpensAndPinsItsPopup_data();
    void ringPressOpensAndPinsItsPopup();
    void popupsAreDescribedDialogsWithNamedControls_data();
    void popupsAreDescribedDialogsWithNamedControls();
    void tabGoesFromTheListThroughThePicturesWithoutResetting();
    void spaceActsOnTheFocusedPicture();
    void doneHandsTheFocusBackToTheRing();
    void focusFrameShowsOnlyOnTheFocusedPicture();
    void focusCueOnlyAfterTheKeyboardMovedTheFocus_data();
    void focusCueOnlyAfterTheKeyboardMovedTheFocus();
    void unusableAddressIsDescribedOnTheEditBox();

private:
    // Opens the ring's popup and waits for the keyboard to enter it; the result is the popup's
    // window, or null if the focus never arrived.
    QWidget *Open(TBoardHighlight *highlight);
    // Made in init and destroyed in cleanup, so no state carries from one test function to the
    // next.
    std::unique_ptr<TMainForm> form;
};

namespace {

// Qt's lookup of the accessible interface for an object; it gives null where there is none, which
// the tests then dereference, so they only pass objects that have one.
QAccessibleInterface *Iface(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Dereferences without a null check, so callers pass only objects with an interface.
QString Name(QObject *object)
{
    return Iface(object)->text(QAccessible::Name);
}

} // namespace

void TestAccessibility::initTestCase()
{
    InstallAccessibleInterfaces();
}

void TestAccessibility::init()
{
    // Sized to the normal outer size and shown, then the test waits for the window to become
    // active and for the ring's images to be ready, so that grabs and focus checks later see the
    // finished window.
    form = std::make_unique<TMainForm>();
    form->resize(TMainForm::NormalOuterSize);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_VERIFY(form->EnableHighlight->ImagesReady());
}

void TestAccessibility::cleanup()
{
    form.reset();
}

QWidget *TestAccessibility::Open(TBoardHighlight *highlight)
{
    // Does what a click on the ring does; the ring passes itself as the sender.
    highlight->MenuItemClick(highlight);
    QWidget *panel = highlight->RadioPanel();
    // The focus moves into the panel only after the popup shows, so this polls for up to
    // qWaitFor's default five seconds rather than checking once.
    const bool entered = QTest::qWaitFor([panel] {
        QWidget *focus = QApplication::focusWidget();
        return focus && panel->isAncestorOf(focus);
    });
    // The panel's top-level window is the popup itself, which the callers query as a dialog.
    return entered ? panel->window() : nullptr;
}

void TestAccessibility::switchReadsAsText_data()
{
    // Rows give the hex address, the switch count, whether ON means a one bit, and the full text.
    // For example 200 is only bit 9 set: with ON meaning zero, A3 to A8 read ON and A9 OFF. 208
    // adds bit 3, so with ON meaning one A3 and A9 read ON. With five switches 3E0 sets bits 5 to
    // 9, all OFF.
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("switches");
    QTest::addColumn<bool>("onIsOne");
    QTest::addColumn<QString>("text");
    QTest::newRow("200: only A9 off")
        << "200" << 7 << false << "A3 ON, A4 ON, A5 ON, A6 ON, A7 ON, A8 ON, A9 OFF: address 200";
    QTest::newRow("300: A8 and A9 off")
        << "300" << 7 << false << "A3 ON, A4 ON, A5 ON, A6 ON, A7 ON, A8 OFF, A9 OFF: address 300";
    QTest::newRow("ON meaning one")
        << "208" << 7 << true
        << "A3 ON, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 OFF, A9 ON: address 208";
    QTest::newRow("five switches")
        << "3E0" << 5 << false << "A5 OFF, A6 OFF, A7 OFF, A8 OFF, A9 OFF: address 3E0";
}

void TestAccessibility::switchReadsAsText()
{
    QFETCH(QString, address);
    QFETCH(int, switches);
    QFETCH(bool, onIsOne);
    QFETCH(QString, text);
    TBaseAddress sw;
    sw.SetNumSwitches(switches);
    sw.SetOnIsOne(onIsOne);
    sw.SetBaseAddressStr(address);

    QAccessibleInterface *iface = Iface(&sw);
    QCOMPARE(iface->text(QAccessible::Name), QString("Address switch"));
    QCOMPARE(iface->text(QAccessible::Value), text);
    QCOMPARE(iface->textInterface()->text(0, -1), text);
    // One read-only check box per switch, from the lowest address bit, checked
    // exactly where the text says ON.
    QCOMPARE(iface->childCount(), switches);
    // The part before the colon, split on ", ", gives one "A3 ON"-style entry per switch in child
    // order, so entry i belongs to child i.
    const QStringList parts = text.section(':', 0, 0).split(", ");
    for (int i = 0; i < switches; ++i) {
        QAccessibleInterface *one = iface->child(i);
        QVERIFY(one);
        QCOMPARE(one->role(), QAccessible::CheckBox);
        QCOMPARE(one->text(QAccessible::Name), parts[i].section(' ', 0, 0));
        // Testing for " ON" with its space keeps "OFF" entries from matching.
        QCOMPARE(bool(one->state().checked), parts[i].endsWith(" ON"));
        QVERIFY(one->state().readOnly);
        QCOMPARE(one->parent(), iface);
        QCOMPARE(iface->indexOfChild(one), i);
    }
}

void TestAccessibility::jumperStateInWords_data()
{
    // The same cap reads differently by orientation: on the left, upright, it is "left and
    // middle", turned half round it is "right and middle", and a quarter turn names the top pin.
    QTest::addColumn<TJumperState>("state");
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QString>("words");
    QTest::newRow("left, upright") << jsLeft << otUp << "cap on left and middle pins";
    QTest::newRow("right, upright") << jsRight << otUp << "cap on middle and right pins";
    QTest::newRow("open") << jsOpen << otRight << "no cap, all pins open";
    QTest::newRow("left, half turn") << jsLeft << otDown << "cap on right and middle pins";
    QTest::newRow("left, turned clockwise") << jsLeft << otRight << "cap on top and middle pins";
    QTest::newRow("right, turned counter-clockwise")
        << jsRight << otLeft << "cap on middle and top pins";
}

void TestAccessibility::jumperStateInWords()
{
    QFETCH(TJumperState, state);
    QFETCH(TOrientationType, orientation);
    QFETCH(QString, words);
    // The free function and the jumper's Value text must agree for every row.
    QCOMPARE(JumperStateText(state, orientation), words);
    TThreeJumper jumper;
    jumper.SetOrientation(orientation);
    jumper.SetJumperState(state);
    QCOMPARE(Iface(&jumper)->text(QAccessible::Value), words);
}

void TestAccessibility::jumpersReadAndActAsTheyAreClicked()
{
    // A bare panel with its own jumpers, so the check does not depend on the main window; the
    // label's buddy link gives the two-pin jumper its name, "5" plus " jumper".
    QWidget panel;
    auto *two = new TTwoJumper(&panel);
    auto *label = new QLabel(QStringLiteral("5"), &panel);
    label->setBuddy(two);
    auto *three = new TThreeJumper(&panel);
    int clicks = 0;
    // Each accessible action must reach the same handler a click does; one toggle and one press
    // make the two clicks counted below.
    two->SetOnClick([&](QObject *) { ++clicks; });
    three->SetOnClick([&](QObject *) { ++clicks; });

    QAccessibleInterface *twoIface = Iface(two);
    QCOMPARE(twoIface->role(), QAccessible::CheckBox);
    QCOMPARE(twoIface->text(QAccessible::Name), QString("5 jumper"));
    QVERIFY(!twoIface->state().checked);
    twoIface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(two->Closed());
    QVERIFY(twoIface->state().checked);
    panel.show();
    // Each relation pairs an interface with its kind; the single Label relation must point back at
    // the buddy label.
    const auto labelled = twoIface->relations(QAccessible::Label);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), label);

    QAccessibleInterface *threeIface = Iface(three);
    QCOMPARE(threeIface->role(), QAccessible::Button);
    QCOMPARE(threeIface->text(QAccessible::Value), QString("no cap, all pins open"));
    // Press moves the three-pin jumper from open to its first cap state, the left one, and its
    // Value text follows.
    threeIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(three->JumperState(), jsLeft);
    QCOMPARE(threeIface->text(QAccessible::Value), QString("cap on left and middle pins"));
    QCOMPARE(clicks, 2);
}

void TestAccessibility::switchChildrenToggleAndFollowTheKeyboardMark()
{
    QVERIFY(Open(form->BaseHighlight));
    TBaseAddress *sw = form->BaseBA;
    QAccessibleInterface *iface = Iface(sw);
    // With the form's seven switches A3 to A9, child 6 is A9; while clickable it is neither
    // checked nor read-only and offers only the toggle action.
    QAccessibleInterface *a9 = iface->child(6);
    QCOMPARE(a9->text(QAccessible::Name), QString("A9"));
    QVERIFY(!a9->state().checked && !a9->state().readOnly);
    QCOMPARE(a9->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::toggleAction()});

    // Toggle does what a click on the A9 lever does. (The change events reach
    // only a listening screen reader: the AT-SPI test hears them.)
    a9->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The address, the edit box and the cleared feedback label all follow the toggle, and A9's
    // check box and the Value text read ON.
    QCOMPARE(sw->BaseAddressStr(), QString("0"));
    QCOMPARE(form->BaseEdit->text(), QString("0"));
    QVERIFY(form->BaseFeedbackLabel->text().isEmpty());
    QVERIFY(a9->state().checked);
    QVERIFY(iface->text(QAccessible::Value).endsWith("A9 ON: address 0"));

    // With the keyboard on the switch, the marked switch is the focused child.
    sw->setFocus(Qt::TabFocusReason);
    QVERIFY(sw->hasFocus());
    // The keyboard mark starts on the first switch, A3, which the interface reports as the focused
    // child; Down moves both the mark and the focused state to child 1.
    QCOMPARE(iface->focusChild(), iface->child(0));
    QVERIFY(iface->child(0)->state().focused);
    QTest::keyClick(sw, Qt::Key_Down);
    QCOMPARE(iface->focusChild(), iface->child(1));
    QVERIFY(iface->child(1)->state().focused && !iface->child(0)->state().focused);

    // A switch that is not clickable only shows: read-only, no action.
    sw->SetClickable(false);
    // Once not clickable, the switch drops its actions and focus state, a toggle leaves the
    // address at 0, and the focused child falls back to the switch itself.
    QVERIFY(a9->state().readOnly && !a9->state().focused);
    QVERIFY(a9->actionInterface()->actionNames().isEmpty());
    a9->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(sw->BaseAddressStr(), QString("0"));
    QCOMPARE(iface->focusChild(), iface);
}

void TestAccessibility::ringPressOpensAndPinsItsPopup_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Press action") << "action";
    QTest::newRow("Space") << "Space";
    QTest::newRow("Enter") << "Enter";
}

void TestAccessibility::ringPressOpensAndPinsItsPopup()
{
    QFETCH(QString, how);
    // The second ring of the IRQ group, chosen so the popup checked below is the group's shared
    // one, not one this ring made.
    TBoardHighlight *ring = form->IRQHighlight1;
    QAccessibleInterface *iface = Iface(ring);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QString("IRQ Level"));
    QCOMPARE(iface->text(QAccessible::Description), QString("opens its settings window"));
    QVERIFY(!iface->state().checked && !iface->state().pressed);

    if (how == "action") {
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        ring->setFocus(Qt::TabFocusReason);
        // setFocus may not take effect at once, so the test waits for it before sending the key.
        QTRY_VERIFY(ring->hasFocus());
        QTest::keyClick(ring, how == "Space" ? Qt::Key_Space : Qt::Key_Enter);
    }
    // The group's one popup, made by the ring lit first, is open and pinned, and
    // both rings read as pressed.
    TPopupForm *popup = ring->Popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(ring->Pinned());
    QVERIFY(iface->state().checked && iface->state().pressed);
    // The other ring of the same group reads checked as well, while the base address ring, in
    // another group, does not.
    QVERIFY(Iface(form->IRQHighlight0)->state().checked);
    QVERIFY(!Iface(form->BaseHighlight)->state().checked);

    // Done hides the popup and unpins it, so the ring reads neither checked nor pressed again.
    popup->DoneButton->click();
    QVERIFY(!popup->isVisible());
    QVERIFY(!iface->state().checked && !iface->state().pressed);
}

void TestAccessibility::popupsAreDescribedDialogsWithNamedControls_data()
{
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Each row names a ring, the control that should take the first focus in its popup, and that
    // control's accessible name, all found by object name.
    QTest::newRow("base address") << "BaseHighlight"
                                  << "BaseEdit"
                                  << "Base address (hex)";
    QTest::newRow("interrupt level") << "IRQHighlight0"
                                     << "IRQBox"
                                     << "Interrupt level";
    QTest::newRow("relay mode") << "EnableHighlight"
                                << "EnableBox"
                                << "Relay mode";
}

void TestAccessibility::popupsAreDescribedDialogsWithNamedControls()
{
    QFETCH(QString, ring);
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto *highlight = form->findChild<TBoardHighlight *>(ring);
    QWidget *popup = Open(highlight);
    QVERIFY(popup);
    QAccessibleInterface *iface = Iface(popup);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), highlight->CaptionText());
    // The popup reads as a dialog named after the ring's caption, with the radio panel's lines,
    // joined by newlines, as its description.
    QCOMPARE(iface->text(QAccessible::Description), highlight->RadioPanel()->Lines().join('\n'));
    // The list or edit box, not a picture, takes the first focus.
    QWidget *first = popup->findChild<QWidget *>(control);
    // For a combo box the focus may sit on its inner line edit, so either the control or a child
    // of it passes.
    QVERIFY(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(first->accessibleName(), name);
    // An editable combo box's inner line edit must carry the same name, since that is where the
    // focus lands.
    if (auto *box = qobject_cast<QComboBox *>(first))
        QCOMPARE(Name(box->lineEdit()), name);
    // Checked on every row: the card photograph in the main window has its name as well.
    QCOMPARE(Name(form->BoardImage1), QString("Photograph of the GRD-KTX card"));
}

void TestAccessibility::tabGoesFromTheListThroughThePicturesWithoutResetting()
{
    QWidget *popup = Open(form->IRQHighlight0);
    QVERIFY(popup);
    // Index 4 is IRQ5; the change handler is called by hand after setting the index, so that the
    // choice takes effect as a user's would.
    form->IRQBox->setCurrentIndex(4); // IRQ5
    form->IRQBoxChange(form->IRQBox);

    QStringList order;
    // Eleven Tabs walk the jumper pictures in order; the list has no IRQ 8, 9 or 13 jumper.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(order, QStringList({"IRQ 2 jumper", "IRQ 3 jumper", "IRQ 4 jumper", "IRQ 5 jumper",
                                 "IRQ 6 jumper", "IRQ 7 jumper", "IRQ 10 jumper", "IRQ 11 jumper",
                                 "IRQ 12 jumper", "IRQ 14 jumper", "IRQ 15 jumper"}));
    // Moving inside the panel is no entry: IRQ5 stands.
    QCOMPARE(form->IRQBox->currentIndex(), 4);

    // Then the text and the buttons, in reading order; Tab from Done enters the
    // panel from outside, which resets the group as every entry does.
    const QStringList rest = {"StatusMemo", "PreviousButton", "NextButton", "DoneButton"};
    for (const QString &name : rest) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QCOMPARE(form->IRQBox->currentIndex(), 4);
    // The sixteenth Tab wraps from Done back into the panel from outside, which resets the list to
    // its first entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form->IRQPanel->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(form->IRQBox->currentIndex(), 0);
}

void TestAccessibility::spaceActsOnTheFocusedPicture()
{
    QVERIFY(Open(form->IRQHighlight0));
    TTwoJumper *ten = form->IRQJumpers[7];
    ten->setFocus(Qt::TabFocusReason);
    // Space closes the focused jumper, and the list follows to IRQ10.
    QTest::keyClick(ten, Qt::Key_Space);
    QVERIFY(ten->Closed());
    QCOMPARE(form->IRQBox->currentText(), QString("IRQ10"));

    QVERIFY(Open(form->EnableHighlight));
    form->EnableJumper->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->EnableJumper, Qt::Key_Space);
    // Space moves the three-pin jumper to its right-hand cap, and the relay mode list follows.
    QCOMPARE(form->EnableJumper->JumperState(), jsRight);
    QCOMPARE(form->EnableBox->currentText(), QString("Always Energized"));

    // On the switch, turned with A3 at the top, the mark starts on A3; Down moves it
    // on, and Space flips the marked switch as a click on its lever does.
    QVERIFY(Open(form->BaseHighlight));
    form->BaseBA->setFocus(Qt::TabFocusReason);
    QVERIFY(form->BaseBA->hasFocus());
    // Space flips A3, bit 3 (hex 8), giving 208; six Downs move the mark from A3 to A9, and Space
    // there clears bit 9 (hex 200), leaving 8.
    QTest::keyClick(form->BaseBA, Qt::Key_Space);
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("208"));
    QCOMPARE(form->BaseEdit->text(), QString("208"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(form->BaseBA, Qt::Key_Down);
    QTest::keyClick(form->BaseBA, Qt::Key_Space);
    QCOMPARE(form->BaseEdit->text(), QString("8"));
    QVERIFY(form->BaseFeedbackLabel->text().isEmpty());
    // Moving inside the panel is no entry: the address stands.
    form->BaseEdit->setFocus(Qt::TabFocusReason);
    // Focus moving into the edit box does not reapply the box's text, so the switch keeps 8.
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("8"));
}

void TestAccessibility::doneHandsTheFocusBackToTheRing()
{
    QWidget *popup = Open(form->EnableHighlight);
    QVERIFY(popup);
    auto *done = popup->findChild<QPushButton *>("DoneButton");
    done->setFocus(Qt::TabFocusReason);
    // Return on the focused Done button closes the popup; the main window must become active again
    // with the focus back on the ring that opened it.
    QTest::keyClick(done, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QTRY_VERIFY(form->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), form->EnableHighlight);
}

void TestAccessibility::focusFrameShowsOnlyOnTheFocusedPicture()
{
    QVERIFY(Open(form->EnableHighlight));
    TThreeJumper *jp3 = form->EnableJumper;
    // The picture before it has focus; every other grab is compared with it.
    const QImage plain = jp3->grab().toImage();
    form->EnableBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(jp3->hasFocus());
    const QImage framed = jp3->grab().toImage();
    // The frame lies on the edge only; inside, the picture is untouched.
    QVERIFY(plain != framed);
    // Only the outermost pixel row and column may differ; everything inside them must match the
    // plain picture exactly.
    const QRect inside = jp3->rect().adjusted(1, 1, -1, -1);
    QCOMPARE(framed.copy(inside), plain.copy(inside));
    for (int x = 0; x < framed.width(); ++x) {
        // Alpha is masked off, so each pixel of the top edge must be pure black or pure white.
        const QRgb edge = framed.pixel(x, 0) & 0xFFFFFF;
        QVERIFY2(edge == 0 || edge == 0xFFFFFF, qPrintable(QString::number(x)));
    }
    form->EnableBox->setFocus(Qt::TabFocusReason);
    // Once the focus leaves, the frame must go, so the picture returns to the plain one.
    QTRY_COMPARE(jp3->grab().toImage(), plain);
}

void TestAccessibility::focusCueOnlyAfterTheKeyboardMovedTheFocus_data()
{
    // The control, the one before it in the Tab order, and how a mouse user gives
    // it the focus: activating its window (the window hands the focus on) or a click.
    QTest::addColumn<QString>("control");
    // The focus reason is kept as an int and cast back to Qt::FocusReason in the test; four
    // controls times two reasons give eight rows.
    QTest::addColumn<int>("mouseReason");
    for (const char *control : {"ring", "switch", "jumper", "IRQ jumper"}) {
        QTest::addRow("%s, window activated", control)
            << QString(control) << int(Qt::ActiveWindowFocusReason);
        QTest::addRow("%s, clicked", control) << QString(control) << int(Qt::MouseFocusReason);
    }
}

void TestAccessibility::focusCueOnlyAfterTheKeyboardMovedTheFocus()
{
    QFETCH(QString, control);
    QFETCH(int, mouseReason);
    // Each target is paired with the control before it, so that one Tab from `before` lands on the
    // target.
    QWidget *target = nullptr, *before = nullptr;
    if (control == "ring") {
        target = form->BaseHighlight;
        before = form->Client();
    } else if (control == "switch") {
        QVERIFY(Open(form->BaseHighlight));
        target = form->BaseBA;
        before = form->BaseEdit;
    } else if (control == "jumper") {
        QVERIFY(Open(form->EnableHighlight));
        target = form->EnableJumper;
        before = form->EnableBox;
    } else {
        QVERIFY(Open(form->IRQHighlight0));
        target = form->IRQJumpers[1];
        before = form->IRQBox;
    }
    QWidget *window = target->window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    before->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!target->hasFocus());
    const QImage plain = target->grab().toImage();

    // GIVEN focus that came by the mouse, THEN the control looks as without it.
    target->setFocus(Qt::FocusReason(mouseReason));
    QTRY_VERIFY(target->hasFocus());
    QCOMPARE(target->grab().toImage(), plain);
    // Qt sets this attribute on a window once the keyboard has moved the focus in it; the
    // mouse-given focus must leave it unset and show no frame.
    QVERIFY(!window->testAttribute(Qt::WA_KeyboardFocusChange));

    // WHEN Tab brings the focus, THEN the frame shows on the edge (on the switch,
    // with the mark round its first lever), the picture inside the edge untouched
    // elsewhere.
    before->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!target->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(target->hasFocus());
    const QImage framed = target->grab().toImage();
    QVERIFY(framed != plain);
    // Every pixel that differs from the plain picture is added as a one-pixel rectangle, then
    // compared with the region allowed to change.
    QRegion changed;
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x)
            if (framed.pixel(x, y) != plain.pixel(x, y))
                changed += QRect(x, y, 1, 1);
    const QRect inside = target->rect().adjusted(1, 1, -1, -1);
    // The allowed region is the one-pixel edge; on the switch it also takes the one-pixel ring
    // round the marked lever's rectangle.
    QRegion allowed = QRegion(target->rect()).subtracted(inside);
    if (control == "switch") {
        const QRect lever = form->BaseBA->SwitchRect(form->BaseBA->FocusedSwitch());
        allowed += QRegion(lever.adjusted(-1, -1, 1, 1)).subtracted(lever);
    }
    QVERIFY(changed.subtracted(allowed).isEmpty());
    for (int x = 0; x < framed.width(); ++x) {
        const QRgb edge = framed.pixel(x, 0) & 0xFFFFFF;
        QVERIFY2(edge == 0 || edge == 0xFFFFFF, qPrintable(QString::number(x)));
    }

    // Once the keyboard has been used in the window, focus given by the mouse shows
    // too: the user knows where the keyboard goes.
    before->setFocus(Qt::MouseFocusReason);
    target->setFocus(Qt::FocusReason(mouseReason));
    QTRY_COMPARE(target->grab().toImage(), framed);
}

void TestAccessibility::unusableAddressIsDescribedOnTheEditBox()
{
    QVERIFY(Open(form->BaseHighlight));
    QLineEdit *edit = form->BaseEdit;
    edit->selectAll();
    // Typing replaces the selection; 2F3 keeps only the bits the switches hold, A3 to A9 (hex
    // 3F8), so the switch shows 2F3 & 3F8 = 2F0.
    QTest::keyClicks(edit, "2F3");
    QCOMPARE(edit->accessibleDescription(), QString("Address switch set to 2F0"));
    edit->selectAll();
    // Each keystroke re-reads the growing text; nine significant digits are refused, so the switch
    // keeps the last usable value, 12345678, whose bits A3 to A9 give 678 & 3F8 = 278.
    QTest::keyClicks(edit, "123456789");
    QCOMPARE(edit->accessibleDescription(), QString("Unusable address; the switch keeps 278"));
    edit->selectAll();
    // 300 fits the switches exactly, so the edit box needs no description.
    QTest::keyClicks(edit, "300");
    QCOMPARE(edit->accessibleDescription(), QString());
}

// Runs the tests under the program's own TApplication rather than a plain QApplication.
int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
