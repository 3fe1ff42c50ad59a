// Entry events of containers: focus moving in from outside enters, focus moving
// inside does not, and a window coming back to the front is no new entry.

#include "focusentry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

// Every test builds its own window and fixture, so entry counts start at zero and no focus state
// carries over from one test to the next.
class TestFocusEntry : public QObject
{
    Q_OBJECT
private slots:
    void entersOnlyFromOutside();
    void reactivatingTheWindowIsNoEntry();
    void firstFocusByActivationEnters();
    void glancingAtAPopupIsNoEntry_data();
    void glancingAtAPopupIsNoEntry();
    void handlerMayRemoveOtherContainers();
};

namespace {

// A window with an edit outside the watched panel and, inside it, two edits and an editable combo
// box. The panel's handler counts its runs in entries.
struct Fixture
{
    QWidget window;
    QLineEdit *outside;
    QWidget *panel;
    QLineEdit *first;
    QLineEdit *second;
    QComboBox *list;
    int entries = 0;

    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        outside = new QLineEdit(&window);
        panel = new QWidget(&window);
        auto *inner = new QVBoxLayout(panel);
        first = new QLineEdit(panel);
        second = new QLineEdit(panel);
        inner->addWidget(first);
        inner->addWidget(second);
        list = new QComboBox(panel);
        list->setEditable(true);
        list->addItems({QStringLiteral("None"), QStringLiteral("IRQ5"), QStringLiteral("IRQ7")});
        inner->addWidget(list);
        layout->addWidget(outside);
        layout->addWidget(panel);
        // The handler captures this, so it relies on the fixture living as long as its window,
        // which is a member and goes with it.
        SetOnEnter(panel, [this] { ++entries; });
    }
};

} // namespace

void TestFocusEntry::entersOnlyFromOutside()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Focus is parked outside first so the next move comes from outside. Showing the window may
    // already have focused something, which is why the count is read into before rather than
    // assumed to be zero.
    f.outside->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.outside->hasFocus());
    const int before = f.entries;
    f.first->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.entries, before + 1);
    // A move between two children of the panel, with a different reason, is not an entry: the
    // count stays at before + 1.
    f.second->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.entries, before + 1);
    // Leaving for the outside edit and coming back to a different child of the panel counts as a
    // second entry.
    f.outside->setFocus(Qt::TabFocusReason);
    f.second->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.entries, before + 2);
}

void TestFocusEntry::reactivatingTheWindowIsNoEntry()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.outside->setFocus(Qt::TabFocusReason);
    f.first->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.entries, 1);

    // Another top-level window takes the activation while first keeps the focus inside f.window.
    // When f.window comes back, first regains focus through the activation, and that must not
    // count.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Restoring focus on activation goes through the event loop, so the check waits for it.
    QTRY_VERIFY(f.first->hasFocus());
    QCOMPARE(f.entries, 1);
}

void TestFocusEntry::firstFocusByActivationEnters()
{
    Fixture f;
    // Focus set before the window is shown arrives with the activation.
    f.first->setFocus();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTRY_VERIFY(f.first->hasFocus());
    // Unlike a reactivation, the panel held no focus before, so the first focus that arrives with
    // the activation counts once.
    QCOMPARE(f.entries, 1);
}

namespace {
// The pop-up window that holds the focus now, if any.
QWidget *FocusedPopup()
{
    // The pop-up window itself is returned, not the focus widget, and only when the focus widget's
    // top level is a Qt::Popup. With no focus widget the result is null.
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window()->windowType() == Qt::Popup ? focus->window() : nullptr;
}
} // namespace

void TestFocusEntry::glancingAtAPopupIsNoEntry_data()
{
    // popup picks "list" (the combo box's drop-down) or "menu" (the first edit's context menu).
    // close picks how that pop-up goes away.
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("close");
    QTest::newRow("list closed by Esc") << "list"
                                        << "escape";
    QTest::newRow("item chosen from the list") << "list"
                                               << "choose";
    QTest::newRow("list closed by a click elsewhere") << "list"
                                                      << "hide";
    QTest::newRow("context menu of the edit box closed by Esc") << "menu"
                                                                << "escape";
}

void TestFocusEntry::glancingAtAPopupIsNoEntry()
{
    QFETCH(QString, popup);
    QFETCH(QString, close);
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.outside->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.outside->hasFocus());
    // The control is the panel child that opens the pop-up: the combo box for list rows, the first
    // edit for the menu row.
    QWidget *control = popup == "list" ? static_cast<QWidget *>(f.list) : f.first;
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.entries, 1);

    int chosen = -1;
    // chosen stays -1 unless an item is activated. The window is the connection's context, so the
    // connection ends with the fixture.
    connect(f.list, &QComboBox::activated, &f.window, [&](int index) { chosen = index; });
    if (popup == "list") {
        f.list->showPopup();
        QTRY_VERIFY(f.list->view()->isVisible());
    } else {
        // A keyboard-reason context menu event at local (5, 5), with its global position mapped
        // from the edit. The check waits until a QMenu is the active pop-up.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    f.first->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(f.first, &menuEvent);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    }
    QWidget *open = QApplication::activePopupWidget();
    QVERIFY(open);
    if (close == "escape") {
        // Esc goes to the focused widget inside the pop-up when the pop-up holds focus, and
        // otherwise to the pop-up window itself.
        QTest::keyClick(FocusedPopup() ? QApplication::focusWidget() : open, Qt::Key_Escape);
    } else if (close == "choose") {
        // From the current index 0 ("None"), Down moves to index 1 and Return activates it, so
        // chosen must become 1.
        QTest::keyClick(f.list->view(), Qt::Key_Down);
        QTest::keyClick(f.list->view(), Qt::Key_Return);
        QCOMPARE(chosen, 1);
    } else {
        // The list closes without a choice, as it would after a click elsewhere.
        f.list->hidePopup();
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Focus may return to the control or to a child of it, such as the editable combo box's line
    // edit. Either way the closed pop-up gives no new entry.
    QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(f.entries, 1);
    // Leaving the panel and coming back is still an entry.
    f.outside->setFocus(Qt::TabFocusReason);
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.entries, 2);
}

void TestFocusEntry::handlerMayRemoveOtherContainers()
{
    // Nested containers whose handlers each stop watching the other: whichever runs
    // first, the other is no longer called.
    QWidget window;
    // outer contains inner, which contains the edit. Both containers are entered by the same focus
    // move.
    auto *outer = new QWidget(&window);
    auto *inner = new QWidget(outer);
    auto *edit = new QLineEdit(inner);
    auto *elsewhere = new QLineEdit(&window);
    // The outside edit is moved down so that it does not lie over the nested containers.
    elsewhere->move(0, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(elsewhere->hasFocus());
    int calls = 0;
    // Each handler clears the other's handler by passing nullptr. Whichever runs first, calls must
    // end at exactly 1.
    SetOnEnter(outer, [&] {
        ++calls;
        SetOnEnter(inner, nullptr);
    });
    SetOnEnter(inner, [&] {
        ++calls;
        SetOnEnter(outer, nullptr);
    });
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(calls, 1);
}

QTEST_MAIN(TestFocusEntry)
#include "tst_focusentry.moc"
