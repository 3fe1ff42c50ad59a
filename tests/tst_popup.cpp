// The popup windows of the highlights: when they open, stay, close, where they stand
// and how they are laid out, and the guided tour through them.

#include "application.h"
#include "messages.h"
#include "template.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

namespace {

// The pointer leaves the popup window to `global`. The offscreen platform routes the
// pointer to the first window under it, so the popup's own leave is sent here.
void PointerOutOfPopup(TPopupForm *popup, const QPoint &global)
{
    PointerTo(global);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(popup, &leave);
}

// Counts top-level popup windows, hidden ones included, whose caption is exactly this one. Each
// bool adds 1 for a match. For example, two matching popups give 2.
int PopupsCaptioned(const QString &caption)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<TPopupForm *>(w) && w->windowTitle() == caption;
    return n;
}

// The real main window, shown, with every ring painted and its menu entry made.
struct Form
{
    TMainForm form;
    // Shown, and every ring has painted once (images and menu entries made).
    Form()
    {
        // A pointer left on a ring by the previous test would be over the new window
        // without ever having moved onto it.
        QCursor::setPos(QPoint(0, 0));
        QCoreApplication::processEvents();
        form.show();
        // Painted stays false if the window is never exposed, or if the rings' images are not
        // ready before qWaitFor's default timeout. Each test verifies it before touching the
        // rings.
        Painted = QTest::qWaitForWindowExposed(&form) &&
                  QTest::qWaitFor([this] { return form.EnableHighlight->ImagesReady(); });
    }
    bool Painted = false;
    QAction *Entry(const char *name)
    {
        // qobject_cast returns null when the component found under this name is not an action.
        return qobject_cast<QAction *>(Vcl::FindComponent(&form, QString::fromLatin1(name)));
    }
    // A place on the board, on the screen, that neither a ring nor a popup covers.
    QPoint Elsewhere() const
    {
        // Tries four fixed board-local points in order and returns the first whose global position
        // is on the primary screen and outside every popup's frame. Hidden popups count too,
        // because top-level widgets are not filtered by visibility. The rings themselves are
        // avoided only by the choice of the four points. If all four are covered, a null QPoint is
        // returned.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        for (QPoint p : {QPoint(20, 380), QPoint(580, 400), QPoint(400, 20), QPoint(20, 20)}) {
            const QPoint global = form.BoardImage1->mapToGlobal(p);
            bool covered = !screen.contains(global);
            for (QWidget *w : QApplication::topLevelWidgets())
                covered = covered ||
                          (qobject_cast<TPopupForm *>(w) && w->frameGeometry().contains(global));
            if (!covered)
                return global;
        }
        return {};
    }
};

// A board image in a main window of its own, with a small plain picture.
struct Board
{
    QMainWindow window;
    TBoardImage *board = nullptr;
    Board()
    {
        // The board is placed at (10, 20) and is not centred. popupWithoutPanel and
        // popupIsKeptOnTheScreen compute their expected positions from these 10 and 20.
        window.resize(500, 400);
        auto *client = new QWidget(&window);
        window.setCentralWidget(client);
        board = new TBoardImage(client);
        board->setObjectName(QStringLiteral("Board"));
        board->SetCenterOnForm(false);
        // The picture's height of 200 is the board height that popupWithoutPanel adds to its
        // expected y.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 60));
        board->Picture().SetGraphic(std::make_unique<TBitmapGraphic>(picture));
        board->move(10, 20);
        // The menu bar is the menu the board's rings make their entries in.
        // tourWithoutMenuLeavesThePopupOpen clears it to test a board without one.
        board->SetMenu(window.menuBar());
        window.menuBar()->addMenu(QStringLiteral("&Help"));
    }
    TBoardHighlight *Add(const QString &title, TRadioPanel *panel = nullptr)
    {
        auto *h = new TBoardHighlight(board);
        // The child count already includes the new ring, because the ring was created with the
        // board as parent. Successive rings therefore get distinct names as long as no child is
        // removed.
        h->setObjectName(QStringLiteral("Ring") + QString::number(board->children().size()));
        h->SetTitle(title);
        h->SetRadioPanel(panel);
        return h;
    }
    TRadioPanel *Panel(QRect designBounds)
    {
        // designBounds are in the coordinates of the window's client widget, the same place the
        // main window's panels start from before a popup takes them.
        auto *p = new TRadioPanel(window.centralWidget());
        p->setGeometry(designBounds);
        SetAnchors(p, Anchors(p)); // a hidden control's new place, as the main window does
        return p;
    }
    bool Show()
    {
        // As in Form, the pointer is parked at the origin first. A ring under a stale pointer
        // position would otherwise be over the new window without an enter.
        QCursor::setPos(QPoint(0, 0));
        QCoreApplication::processEvents();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        const auto rings = board->findChildren<TBoardHighlight *>();
        // Returns false on timeout, so callers can QVERIFY it. An empty board passes at once,
        // because all_of over no rings is true.
        return QTest::qWaitFor([&] {
            return std::all_of(rings.begin(), rings.end(),
                               [](TBoardHighlight *h) { return h->ImagesReady(); });
        });
    }
};

} // namespace

// Exercises the highlight rings and their popups in the real main window (Form) or in a minimal
// board window (Board). It covers hover, click, pin, close, layout, screen placement and the tour
// that Next and Previous drive.
class TestPopup : public QObject
{
    Q_OBJECT

private slots:
    void hoveringEitherIrqRingOpensOnePopup();
    void popupActivationBrightensTheGroup();
    void activationRunsThePopupsEventsThenThePanels();
    void pointerStates_data();
    void pointerStates();
    void reshownPopupIsNotPinnedUntilEntered();
    void clickingAgainAfterClosingShowsThePopupPinned();
    void closedWindowsKeepTheirNativeWindow_data();
    void closedWindowsKeepTheirNativeWindow();
    void captionTakenByAnotherWindowGivesNoPopup();
    void focusEntersThePanelOnceAtCreation();
    void captionSearchCountsOnlyTheProgramsWindows_data();
    void captionSearchCountsOnlyTheProgramsWindows();
    void disablingARingLeavesItsPopupEnabled_data();
    void disablingARingLeavesItsPopupEnabled();
    void menuMarkFollowsThePinnedStateAfterATitleChange();
    void doubleClickOnARingIsOneClick_data();
    void doubleClickOnARingIsOneClick();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void showingAgainDoesNotActivate();
    void deletedRingLeavesNoDanglingMenuHandler();
    void entryOfLinkedRingsWorksWhicheverRingOwnsThePopup();
    void popupBuiltWhileIdleIsTheOneBuiltAtTheFirstShowing_data();
    void popupBuiltWhileIdleIsTheOneBuiltAtTheFirstShowing();

    void baseAddressPopupLayout();
    void popupWithoutPanel();
    void popupIsKeptOnTheScreen_data();
    void popupIsKeptOnTheScreen();
    void onScreenPosition_data();
    void onScreenPosition();
    void enlargingKeepsTheLayoutAnchored();

    void tourStartsPinnedAtTheFirstRing();
    void tourWalksTheSettingsMenuBothWays();
    void tourInAOneEntryGroupReopensTheSamePopup();
    void tourSkipsEntriesWithoutHandler();
    void tourWithoutMenuLeavesThePopupOpen();
};

// Hovering one ring of a linked group lights every ring in the group. Only the hovered ring gets a
// popup, and the group's panel is reparented into it.
void TestPopup::hoveringEitherIrqRingOpensOnePopup()
{
    Form f;
    QVERIFY(f.Painted);
    PointerTo(CentreOf(f.form.IRQHighlight1));
    QVERIFY(f.form.IRQHighlight1->Lit());
    QVERIFY(f.form.IRQHighlight0->Lit());
    QVERIFY(!f.form.BaseHighlight->Lit());
    QCOMPARE(PopupsCaptioned(QStringLiteral("IRQ Level")), 1);
    TPopupForm *popup = f.form.IRQHighlight1->Popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(f.form.IRQHighlight0->Popup() == nullptr);
    QCOMPARE(f.form.IRQPanel->parentWidget(), popup);

    // Over the other ring of the group: still the one popup.
    PointerTo(f.Elsewhere());
    // The pointer went through Elsewhere first, which hides the popup, as the end of this test
    // shows. The second ring then shows the same window again rather than building another, so the
    // count stays 1.
    PointerTo(CentreOf(f.form.IRQHighlight0));
    QCOMPARE(PopupsCaptioned(QStringLiteral("IRQ Level")), 1);
    QVERIFY(popup->isVisible());

    PointerTo(f.Elsewhere());
    QVERIFY(!popup->isVisible());
    QVERIFY(!f.form.IRQHighlight0->Lit());
    QVERIFY(!f.form.IRQHighlight1->Lit());
}

void TestPopup::popupActivationBrightensTheGroup()
{
    Form f;
    QVERIFY(f.Painted);
    PointerTo(CentreOf(f.form.IRQHighlight0));
    TPopupForm *popup = f.form.IRQHighlight0->Popup();
    QVERIFY(popup);
    // Window activation is asynchronous, hence QTRY. Both rings of the group report an active
    // popup, and the other ring shows its bright image.
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_VERIFY(f.form.IRQHighlight0->PopupActive());
    QVERIFY(f.form.IRQHighlight1->PopupActive());
    QCOMPARE(f.form.IRQHighlight1->CurrentImage(), f.form.IRQHighlight1->BrightImage());
    QVERIFY(!f.form.BaseHighlight->PopupActive());
    // The focus went into the panel (it has no controls yet, so the panel itself).
    QTRY_VERIFY(f.form.IRQPanel->hasFocus() ||
                f.form.IRQPanel->isAncestorOf(QApplication::focusWidget()));

    // Activating the main window deactivates the popup, and the group falls back to the medium
    // image, not the dark one, while the pointer is still on the ring.
    f.form.activateWindow();
    QTRY_VERIFY(!f.form.IRQHighlight0->PopupActive());
    QVERIFY(!f.form.IRQHighlight1->PopupActive());
    QCOMPARE(f.form.IRQHighlight1->CurrentImage(), f.form.IRQHighlight1->MediumImage());
}

void TestPopup::activationRunsThePopupsEventsThenThePanels()
{
    Board b;
    TRadioPanel *panel = b.Panel(QRect(320, 30, 150, 60));
    TBoardHighlight *ring = b.Add(QStringLiteral("&Events"), panel);
    QStringList calls;
    // Builds a handler that logs its label, whether the sender is the popup, and whether the ring
    // is bright at the moment of the call. The expectations therefore also fix the order between
    // the ring's brightening and the events.
    auto record = [&](const char *what) {
        return [&calls, ring, what](QObject *sender) {
            calls << QStringLiteral("%1 from %2, ring %3")
                         .arg(QLatin1String(what),
                              sender == ring->Popup() ? QStringLiteral("popup")
                                                      : QStringLiteral("other"),
                              ring->PopupActive() ? QStringLiteral("bright")
                                                  : QStringLiteral("dim"));
        };
    };
    panel->SetOnActivate(record("panel active"));
    panel->SetOnDeactivate(record("panel inactive"));
    QVERIFY(b.Show());
    // Called directly instead of moving the pointer, so the test does not depend on where the
    // board lies on screen.
    ring->MouseEnter(0);
    TPopupForm *popup = ring->Popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isActiveWindow());
    b.window.activateWindow();
    QTRY_VERIFY(!popup->isActiveWindow());
    // The panel's handlers receive the popup as sender. On activation the ring is already bright;
    // on deactivation it is already dim.
    QCOMPARE(calls, QStringList({"panel active from popup, ring bright",
                                 "panel inactive from popup, ring dim"}));

    // The popup's own events run first, and the panel's still run after them.
    calls.clear();
    popup->SetOnActivate(record("popup active"));
    popup->SetOnDeactivate(record("popup inactive"));
    popup->activateWindow();
    QTRY_VERIFY(popup->isActiveWindow());
    b.window.activateWindow();
    QTRY_VERIFY(!popup->isActiveWindow());
    QCOMPARE(calls,
             QStringList(
                 {"popup active from popup, ring bright", "panel active from popup, ring bright",
                  "popup inactive from popup, ring dim", "panel inactive from popup, ring dim"}));
}

void TestPopup::pointerStates_data()
{
    // Steps: r = pointer onto the ring, c = click the ring, p = pointer into the
    // popup, m = pointer onto a button of the popup (leaving the memo), o = pointer
    // out of the popup, e = pointer elsewhere on the board, d = Done.
    QTest::addColumn<QString>("steps");
    // open means the popup exists and is visible. pinned is read even when the popup is closed:
    // the "entered, then out" and "done" rows show that pinning survives the popup's closing.
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("entered");
    QTest::newRow("dark") << "" << false << false << false << false;
    QTest::newRow("lit") << "r" << true << true << false << false;
    QTest::newRow("left elsewhere") << "re" << false << false << false << false;
    // Entering the popup pins it, so moving inside it keeps it open. Leaving it after entering
    // closes it but leaves the ring pinned.
    QTest::newRow("left into popup") << "rp" << true << true << true << true;
    QTest::newRow("moving inside the popup") << "rpm" << true << true << true << true;
    QTest::newRow("entered, then out") << "rpo" << false << false << true << false;
    QTest::newRow("clicked") << "rc" << true << true << true << false;
    // A click pins the popup, so leaving the ring, or entering and leaving the popup, keeps it
    // open. Done closes it.
    QTest::newRow("clicked, left elsewhere") << "rce" << true << true << true << false;
    QTest::newRow("clicked, in and out of popup") << "rcpo" << true << true << true << false;
    QTest::newRow("done") << "rcd" << false << false << true << false;
}

void TestPopup::pointerStates()
{
    QFETCH(QString, steps);
    QFETCH(bool, open);
    QFETCH(bool, lit);
    QFETCH(bool, pinned);
    QFETCH(bool, entered);
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.BaseHighlight;
    QAction *entry = f.Entry("BaseAddress1");
    for (QChar step : steps) {
        // Fetched at each step because the 'r' step creates the popup. Every row that uses p, m, o
        // or d starts with r, so the pointer is never dereferenced while null.
        TPopupForm *popup = ring->Popup();
        switch (step.toLatin1()) {
        case 'r':
            PointerTo(CentreOf(ring));
            break;
        case 'c':
            QTest::mouseClick(ring, Qt::LeftButton);
            break;
        case 'p':
            PointerTo(popup->frameGeometry().topLeft() + QPoint(1, 1));
            break;
        case 'm':
            // The pointer moves onto Done. Leaves are then sent by hand, first to the memo and
            // then to the popup itself. The row expects this popup leave, with the pointer still
            // inside, not to count as leaving.
            PointerTo(CentreOf(popup->DoneButton));
            {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(popup->StatusMemo, &leave);
                QCoreApplication::sendEvent(popup, &leave);
            }
            break;
        case 'o':
            // The right edge is outside the window.
            PointerOutOfPopup(popup, QPoint(popup->frameGeometry().right() + 1,
                                            popup->frameGeometry().center().y()));
            PointerTo(f.Elsewhere());
            break;
        case 'e':
            PointerTo(f.Elsewhere());
            break;
        case 'd':
            popup->DoneButton->click();
            break;
        }
    }
    TPopupForm *popup = ring->Popup();
    QCOMPARE(popup && popup->isVisible(), open);
    QCOMPARE(ring->Lit(), lit);
    QCOMPARE(ring->Pinned(), pinned);
    // With no popup, entered reads false.
    QCOMPARE(popup && popup->EnteredByMouse(), entered);
    // The menu entry's mark shows a pinned, open popup.
    QCOMPARE(entry->isChecked(), open && pinned);
}

// After a click and Done, the pinned state is kept while the popup is closed. The next hover shows
// the popup unpinned, so leaving the ring closes it again and the menu mark stays off.
void TestPopup::reshownPopupIsNotPinnedUntilEntered()
{
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.EnableHighlight;
    PointerTo(CentreOf(ring));
    QTest::mouseClick(ring, Qt::LeftButton);
    PointerTo(f.Elsewhere());
    ring->Popup()->DoneButton->click();
    QVERIFY(!ring->Lit());
    QVERIFY(ring->Pinned()); // kept until the popup is shown again

    PointerTo(CentreOf(ring));
    QVERIFY(ring->Popup()->isVisible());
    QVERIFY(!ring->Pinned());
    QVERIFY(!f.Entry("RelayEnabling1")->isChecked());
    PointerTo(f.Elsewhere());
    QVERIFY(!ring->Popup()->isVisible());
}

void TestPopup::clickingAgainAfterClosingShowsThePopupPinned()
{
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.BaseHighlight;
    PointerTo(CentreOf(ring));
    // Closing while the pointer stays on the ring unlights it without a leave. A click on the same
    // ring must then reopen the popup, pinned and marked in the menu.
    ring->Popup()->close(); // closed from the keyboard while the pointer stays on the ring
    QVERIFY(!ring->Lit());
    QTest::mouseClick(ring, Qt::LeftButton);
    QVERIFY(ring->Popup()->isVisible());
    QVERIFY(ring->Lit());
    QVERIFY(ring->Pinned());
    QVERIFY(f.Entry("BaseAddress1")->isChecked());
}

// Closing a popup, or the help or support window, only hides it: shown again it still
// has the native window of its first showing (Qt destroys it on an accepted close).
void TestPopup::closedWindowsKeepTheirNativeWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("popup, close()") << "popup"
                                    << "close";
    QTest::newRow("popup, window manager") << "popup"
                                           << "manager";
    QTest::newRow("popup, pointer leaves") << "popup"
                                           << "leave";
    QTest::newRow("popup, Done") << "popup"
                                 << "done";
    QTest::newRow("help window, close()") << "help"
                                          << "close";
    QTest::newRow("help window, window manager") << "help"
                                                 << "manager";
    QTest::newRow("support window, window manager") << "tech"
                                                    << "manager";
    QTest::newRow("support window, Close button") << "tech"
                                                  << "button";
}

void TestPopup::closedWindowsKeepTheirNativeWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, closedBy);
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.EnableHighlight;
    std::function<void()> show;
    QWidget *w = nullptr;
    if (window == "popup") {
        show = [&] { PointerTo(CentreOf(ring)); };
        // The popup must be shown once before Popup() returns it. The other windows are built on
        // demand by BuildWindows before they are fetched.
        show();
        w = ring->Popup();
    } else {
        f.form.SetSup->BuildWindows();
        w = window == "help" ? static_cast<QWidget *>(f.form.SetSup->HelpForm())
                             : static_cast<QWidget *>(f.form.SetSup->TechForm());
        show = [w] { w->show(); };
        show();
    }
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    // The native id and QWindow of the first showing are recorded. Two rounds check that a second
    // close and show keeps them as well.
    const WId id = w->winId();
    const QWindow *handle = w->windowHandle();

    for (int round = 0; round < 2; ++round) {
        if (closedBy == "close") {
            w->close();
        } else if (closedBy == "manager") {
            w->windowHandle()->close(); // what the platform does for the frame's close box
        } else if (closedBy == "leave") {
            PointerOutOfPopup(ring->Popup(), f.Elsewhere());
        } else if (closedBy == "done") {
            ring->Popup()->DoneButton->click();
        } else {
            // The remaining closedBy value, "button", is used only with the support window, which
            // has a CloseButton child.
            w->findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
        }
        QVERIFY(w->isHidden());
        // Closing by any route must still unlight the ring, the same as the program's own close
        // path.
        if (window == "popup")
            QVERIFY(!ring->Lit()); // the rules of a closed popup still ran
        if (closedBy == "leave")
            PointerTo(f.Elsewhere());
        show();
        QVERIFY(w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowHandle(), handle);
        QCOMPARE(w->winId(), id);
    }
}

void TestPopup::captionTakenByAnotherWindowGivesNoPopup()
{
    Form f;
    QVERIFY(f.Painted);
    // The main window is captioned "Setup" and has tag 0, the ordinal of htOptions.
    auto *setup = new TBoardHighlight(f.form.BoardImage1);
    // The title "&Setup" and htOptions match the main window's caption and tag, so the check for
    // an existing window of that caption and kind finds the main window and refuses a popup.
    setup->SetTitle(QStringLiteral("&Setup"));
    setup->SetHighlightType(htOptions);
    setup->MouseEnter(0);
    QVERIFY(setup->Lit());
    QVERIFY(setup->Popup() == nullptr);
    // The same caption with another kind does get one.
    setup->Unlight();
    setup->SetHighlightType(htCalibration);
    setup->MouseEnter(0);
    QVERIFY(setup->Popup() != nullptr);
}

namespace {
// Records the reasons of the focus arriving in a panel from outside it.
struct EntryRecorder : QObject
{
    // The panel whose entries are recorded; a widget counts as inside when it is the panel or one
    // of its descendants.
    QWidget *Panel;
    // One reason for each time the focus moved from outside the panel to inside it.
    QList<Qt::FocusReason> Entries;
    explicit EntryRecorder(QWidget *panel) : Panel(panel)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            const auto inside = [this](QWidget *w) {
                return w && (w == Panel || Panel->isAncestorOf(w));
            };
            // The reason comes from the latest FocusIn the filter saw, so the recording depends on
            // that event reaching the filter before focusChanged is emitted for the same change.
            if (inside(now) && !inside(old))
                Entries << LastReason;
        });
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            LastReason = static_cast<QFocusEvent *>(event)->reason();
        // Returning false lets every event through unchanged; the filter only watches.
        return false;
    }
    // The reason of the most recent FocusIn anywhere in the application, or OtherFocusReason
    // before any arrives.
    Qt::FocusReason LastReason = Qt::OtherFocusReason;
};
} // namespace

void TestPopup::focusEntersThePanelOnceAtCreation()
{
    Form f;
    QVERIFY(f.Painted);
    EntryRecorder recorder(f.form.EnablePanel);
    PointerTo(CentreOf(f.form.EnableHighlight));
    // The first showing moves the focus into the panel exactly once.
    QTRY_COMPARE(recorder.Entries.size(), 1);
    // A real entry, not the focus handed back when a window is activated.
    QVERIFY(recorder.Entries.first() != Qt::ActiveWindowFocusReason);

    // Shown again: no focus is moved into the panel by the program.
    PointerTo(f.Elsewhere());
    QVERIFY(!f.form.EnableHighlight->Popup()->isVisible());
    f.form.activateWindow();
    QTRY_VERIFY(f.form.isActiveWindow());
    PointerTo(CentreOf(f.form.EnableHighlight));
    // Gives any late focus moves time to arrive. After the first entry, only entries handed back
    // by window activation are allowed.
    QTest::qWait(50);
    for (int i = 1; i < recorder.Entries.size(); ++i)
        QCOMPARE(recorder.Entries.at(i), Qt::ActiveWindowFocusReason);
}

void TestPopup::captionSearchCountsOnlyTheProgramsWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("a menu") << "menu";
    QTest::newRow("a drop-down list") << "list";
    QTest::newRow("a message box") << "message";
}

void TestPopup::captionSearchCountsOnlyTheProgramsWindows()
{
    QFETCH(QString, window);
    Form f;
    QVERIFY(f.Painted);
    // Qt's own windows have an empty caption and tag 0, the ordinal of htOptions.
    std::unique_ptr<QWidget> qtWindow;
    if (window == "menu") {
        // The menu is never shown, while the message box is. The combo box's list is a separate
        // window owned by the combo, which the form owns, so qtWindow stays empty for that case.
        qtWindow = std::make_unique<QMenu>();
    } else if (window == "list") {
        auto *combo = new QComboBox(&f.form);
        combo->addItem(QStringLiteral("None"));
        QVERIFY(combo->view()->window() != &f.form); // its list lives in a window of its own
    } else {
        qtWindow = std::make_unique<QMessageBox>();
        qtWindow->show();
    }
    // Untitled with htOptions: an empty caption and tag 0 are the same as the Qt windows' own. The
    // popup still appears, so windows that are not the program's forms are not counted.
    auto *untitled = new TBoardHighlight(f.form.BoardImage1);
    untitled->SetHighlightType(htOptions);
    untitled->MouseEnter(0);
    QVERIFY(untitled->Popup() != nullptr);
}

void TestPopup::disablingARingLeavesItsPopupEnabled_data()
{
    QTest::addColumn<bool>("beforeThePopupIsMade");
    QTest::newRow("ring disabled before its popup is made") << true;
    QTest::newRow("ring disabled while its popup is open") << false;
}

void TestPopup::disablingARingLeavesItsPopupEnabled()
{
    QFETCH(bool, beforeThePopupIsMade);
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.EnableHighlight;
    // The ring is disabled either before MouseEnter builds the popup or after. In both orders the
    // popup, its Done button and the reparented panel and its box must stay enabled.
    if (beforeThePopupIsMade)
        ring->setEnabled(false);
    ring->MouseEnter(0);
    if (!beforeThePopupIsMade)
        ring->setEnabled(false);
    QVERIFY(!ring->isEnabled());
    TPopupForm *popup = ring->Popup();
    QVERIFY(popup);
    QVERIFY(popup->isEnabled());
    QVERIFY(popup->DoneButton->isEnabled());
    QVERIFY(f.form.EnablePanel->isEnabled());
    QVERIFY(f.form.EnableBox->isEnabled());
}

void TestPopup::menuMarkFollowsThePinnedStateAfterATitleChange()
{
    Form f;
    QVERIFY(f.Painted);
    QAction *entry = f.Entry("RelayEnabling1");
    // The entry keeps its caption; the highlight no longer finds it by its title.
    f.form.EnableHighlight->SetTitle(QStringLiteral("&Relay"));
    // The entry still toggles the popup after the title no longer matches its caption, and
    // DoneClick still clears its mark.
    entry->trigger();
    QVERIFY(f.form.EnableHighlight->Popup() && f.form.EnableHighlight->Popup()->isVisible());
    f.form.EnableHighlight->DoneClick();
    QVERIFY(!f.form.EnableHighlight->Popup()->isVisible());
    QVERIFY(!entry->isChecked());
}

void TestPopup::doubleClickOnARingIsOneClick_data()
{
    QTest::addColumn<bool>("twice");
    QTest::newRow("click") << false;
    QTest::newRow("double click") << true;
}

void TestPopup::doubleClickOnARingIsOneClick()
{
    QFETCH(bool, twice);
    Form f;
    QVERIFY(f.Painted);
    TBoardHighlight *ring = f.form.BaseHighlight;
    int clicks = 0;
    ring->SetOnClick([&](QObject *) { ++clicks; });
    const QPointF at = QRectF(ring->rect()).center();
    // Events are sent straight to the ring, bypassing the platform, so the exact sequence is under
    // test control. Only the release carries no held button.
    const auto send = [&](QEvent::Type type) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, ring->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(ring, &event);
    };
    // What Qt delivers for one click and for a double click.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (twice) {
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
    // The extra press, double-click and release of the second click add nothing, so a double click
    // counts as one click.
    QCOMPARE(clicks, 1);
}

void TestPopup::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("open");
    QTest::newRow("Enter on Done") << "DoneButton" << int(Qt::Key_Return) << "";
    // The tour order is Base Address, IRQ Level, Relay Enabling. From IRQ Level, Next opens Relay
    // Enabling and Previous opens Base Address; Done leaves nothing open.
    QTest::newRow("keypad Enter on Next") << "NextButton" << int(Qt::Key_Enter) << "Relay Enabling";
    QTest::newRow("Enter on Previous") << "PreviousButton" << int(Qt::Key_Return) << "Base Address";
}

void TestPopup::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, open);
    Form f;
    QVERIFY(f.Painted);
    // The menu entry opens the popup pinned, so it stays open while the focus and key events are
    // driven.
    f.Entry("IRQLevel1")->trigger();
    TPopupForm *popup = f.form.IRQHighlight0->Popup();
    QVERIFY(popup && popup->isVisible());
    auto *pushButton = popup->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    popup->activateWindow();
    // The popup must be the active window for the key to go to the button.
    QVERIFY(QTest::qWaitForWindowActive(popup));
    pushButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pushButton, Qt::Key(key));
    QCOMPARE(VisiblePopups(), open);
}

void TestPopup::showingAgainDoesNotActivate()
{
    Form f;
    QVERIFY(f.Painted);
    PointerTo(CentreOf(f.form.EnableHighlight));
    TPopupForm *popup = f.form.EnableHighlight->Popup();
    QVERIFY(popup);
    // The first showing takes the focus into the panel.
    QTRY_VERIFY(popup->isActiveWindow());
    // The first showing activates the popup. Only a showing after it is hidden sets
    // WA_ShowWithoutActivating.
    QVERIFY(!popup->testAttribute(Qt::WA_ShowWithoutActivating));
    PointerTo(f.Elsewhere());
    QVERIFY(!popup->isVisible());
    f.form.activateWindow();
    QTRY_VERIFY(f.form.isActiveWindow());
    // Shown again by hovering: the window is asked not to take the focus, which a
    // window manager that activates every new window honours.
    PointerTo(CentreOf(f.form.EnableHighlight));
    QVERIFY(popup->isVisible());
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestPopup::deletedRingLeavesNoDanglingMenuHandler()
{
    Form f;
    QVERIFY(f.Painted);
    QAction *irq = f.Entry("IRQLevel1");
    PointerTo(CentreOf(f.form.IRQHighlight0)); // IRQHighlight0 made the entry and the popup
    PointerTo(f.Elsewhere());
    // Deleting the ring that owns both the entry's handler and the popup takes the group's panel
    // with it.
    delete f.form.IRQHighlight0;
    irq->trigger(); // its handler is gone: nothing happens
    QCOMPARE(VisiblePopups(), QString());
    // The tour steps over the entry that lost its handler.
    f.Entry("BaseAddress1")->trigger();
    // The tour moves from Base Address past the dead IRQ entry straight to Relay Enabling.
    f.form.BaseHighlight->Popup()->NextButton->click();
    QCOMPARE(VisiblePopups(), QStringLiteral("Relay Enabling"));
    // The remaining IRQ ring still opens a popup of its own (its panel went with the
    // deleted ring's popup).
    PointerTo(f.Elsewhere());
    // Relay Enabling is closed first, so the later VisiblePopups check sees only the IRQ popup.
    f.form.EnableHighlight->DoneClick();
    PointerTo(CentreOf(f.form.IRQHighlight1));
    QCOMPARE(VisiblePopups(), QStringLiteral("IRQ Level"));
}

void TestPopup::entryOfLinkedRingsWorksWhicheverRingOwnsThePopup()
{
    Form f;
    QVERIFY(f.Painted);
    QAction *irq = f.Entry("IRQLevel1");
    // The entry was made by IRQHighlight0, which painted first; hovering
    // IRQHighlight1 first makes that one the popup's owner.
    PointerTo(CentreOf(f.form.IRQHighlight1));
    PointerTo(f.Elsewhere());
    QVERIFY(f.form.IRQHighlight1->Popup() && !f.form.IRQHighlight0->Popup());

    // Triggering the entry made by IRQHighlight0 toggles the popup owned by IRQHighlight1. The
    // first trigger pins and marks it; the second closes it and unlights both rings.
    irq->trigger();
    QCOMPARE(VisiblePopups(), QStringLiteral("IRQ Level"));
    QVERIFY(f.form.IRQHighlight1->Pinned());
    QVERIFY(irq->isChecked());
    irq->trigger();
    QCOMPARE(VisiblePopups(), QString());
    QVERIFY(!irq->isChecked());
    QVERIFY(!f.form.IRQHighlight0->Lit() && !f.form.IRQHighlight1->Lit());
}

namespace {

// What a shown popup looks like: its caption, tag, places and sizes, the panel's
// parent and place and the memo's text.
QStringList PopupLooks(const TPopupForm *popup, const QWidget *panel)
{
    // Collects a shown popup's state as strings, so two popups can be compared with one QCOMPARE
    // that reports a readable difference. A control whose parent is not the popup is marked
    // "elsewhere".
    QStringList looks{popup->windowTitle(), QString::number(Vcl::Tag(popup)),
                      popup->StatusMemo->toPlainText()};
    auto rect = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    looks << rect(popup->geometry()) << rect(QRect(QPoint(), popup->minimumSize()));
    for (const QWidget *w : {panel, static_cast<const QWidget *>(popup->StatusMemo),
                             static_cast<const QWidget *>(popup->PreviousButton),
                             static_cast<const QWidget *>(popup->NextButton),
                             static_cast<const QWidget *>(popup->DoneButton),
                             static_cast<const QWidget *>(popup->PopupStatus)})
        looks << w->objectName() + QLatin1Char(' ') + rect(w->geometry()) +
                     (w->parentWidget() == popup ? QString() : QStringLiteral(" elsewhere"));
    // The order in which Tab goes round the window's controls, from the panel on.
    QStringList tabs;
    // Walks Qt's focus chain once round from the panel back to it, keeping only widgets that
    // accept Tab. This assumes the panel lies on a closed chain.
    for (const QWidget *w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            tabs << w->objectName() + QLatin1Char('/') + w->metaObject()->className();
    }
    looks << tabs.join(QLatin1Char(' '));
    return looks;
}

// Top-level popups that exist but are not visible; used below to find the windows built ahead of
// time.
QList<TPopupForm *> HiddenPopups()
{
    QList<TPopupForm *> popups;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *popup = qobject_cast<TPopupForm *>(w); popup && !popup->isVisible())
            popups << popup;
    }
    return popups;
}

} // namespace

void TestPopup::popupBuiltWhileIdleIsTheOneBuiltAtTheFirstShowing_data()
{
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("panelName");
    QTest::addColumn<int>("anchors"); // the panel's anchors in the popup
    QTest::newRow("base address") << "BaseHighlight"
                                  << "BasePanel" << int(DefaultAnchors);
    // Narrower than the smallest popup: the popup widens, and the panel with it.
    QTest::newRow("base address anchored right and bottom")
        << "BaseHighlight"
        << "BasePanel" << int(TAnchors(akRight) | akBottom);
    QTest::newRow("second ring of the IRQ group") << "IRQHighlight1"
                                                  << "IRQPanel" << int(DefaultAnchors);
    QTest::newRow("relay enabling, anchored all round") << "EnableHighlight"
                                                        << "EnablePanel" << int(AllAnchors);
}

void TestPopup::popupBuiltWhileIdleIsTheOneBuiltAtTheFirstShowing()
{
    QFETCH(QString, ring);
    QFETCH(QString, panelName);
    QFETCH(int, anchors);
    // Both lambdas look the ring and panel up by object name in whichever form they are given.
    // panelOf also sets the panel's final anchors on each call, before the popup is built and
    // again when its looks are taken.
    auto ringOf = [&](TMainForm &form) { return form.findChild<TBoardHighlight *>(ring); };
    auto panelOf = [&](TMainForm &form) {
        auto *panel = form.findChild<TRadioPanel *>(panelName);
        panel->SetFinalAnchors(TAnchors::fromInt(anchors));
        return panel;
    };

    // Without idle moments the popup is built when it is first shown.
    QStringList builtWhenShown;
    {
        Form f;
        QVERIFY(f.Painted);
        // With the idle handler removed, nothing is built ahead, so the popup is built at the
        // hover and its looks serve as the reference.
        TApplication::Instance()->SetOnIdle(nullptr);
        panelOf(f.form);
        PointerTo(CentreOf(ringOf(f.form)));
        TPopupForm *popup = ringOf(f.form)->Popup();
        QVERIFY(popup && popup->isVisible());
        // The form goes out of scope at the end of this block, so the second Form starts with no
        // popups.
        builtWhenShown = PopupLooks(popup, panelOf(f.form));
    }

    // With them, every group's window is built after the supporter's windows, hidden,
    // with its native window, while the panels stay where they were laid out.
    Form f;
    QVERIFY(f.Painted);
    panelOf(f.form);
    // One hidden window is expected per group (Base Address, IRQ Level, Relay Enabling), made
    // after the help window has appeared.
    QVERIFY(RunLoopUntil([&] {
        return f.form.SetSup->HelpForm() && f.form.SetSup->HelpForm()->isVisible() &&
               HiddenPopups().size() == 3;
    }));
    f.form.SetSup->HelpForm()->hide();
    TPopupForm *ahead = nullptr;
    for (TPopupForm *popup : HiddenPopups()) {
        // Each pre-built popup already has a native window, no caption yet, and an owner ring that
        // does not yet return it from Popup().
        QVERIFY(popup->internalWinId() != 0);
        QVERIFY(popup->windowTitle().isEmpty());
        QVERIFY(OwnerRing(popup) && !OwnerRing(popup)->Popup());
        // The window made for the group that the ring under test belongs to is the one it is
        // expected to take.
        if (OwnerRing(popup)->LinkedHighlights().contains(ringOf(f.form)))
            ahead = popup;
    }
    QVERIFY(ahead);
    // Until a popup is shown, every panel stays in the main window's client area where it was laid
    // out.
    for (TRadioPanel *panel : {f.form.BasePanel, f.form.IRQPanel, f.form.EnablePanel})
        QCOMPARE(panel->parentWidget(), f.form.Client());

    // The ring lit first takes the window: it shows as a window built then would.
    PointerTo(CentreOf(ringOf(f.form)));
    QCOMPARE(ringOf(f.form)->Popup(), ahead);
    // Hovering transfers ownership to the ring that was lit, even when the window was made for
    // another ring of the same group, as in the IRQHighlight1 row.
    QCOMPARE(OwnerRing(ahead), ringOf(f.form));
    QVERIFY(ahead->isVisible());
    QCOMPARE(PopupLooks(ahead, panelOf(f.form)), builtWhenShown);
    // Exactly one popup carries the caption, so the window built ahead was reused instead of a
    // second one being built.
    QCOMPARE(PopupsCaptioned(ahead->windowTitle()), 1);
}

void TestPopup::baseAddressPopupLayout()
{
    Form f;
    QVERIFY(f.Painted);
    const QPoint boardAt = f.form.BoardImage1->pos();
    f.form.BaseHighlight->MouseEnter(0);
    TPopupForm *popup = f.form.BaseHighlight->Popup();
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("Base Address"));
    QCOMPARE(Vcl::Tag(popup), int(htSettings));
    QVERIFY(popup->windowFlags() & Qt::Tool);
    QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(popup->isWindow());
    QCOMPARE(OwnerRing(popup), f.form.BaseHighlight);

    // 161 x 225 (116 + 58 + 51) for the panel, widened to the smallest outer width;
    // the sizes are outer sizes, the client area is smaller by the frame.
    const QSize frame = popup->FrameExtra();
    const int cw = 194 - frame.width();
    QCOMPARE(popup->frameGeometry().size(), QSize(194, 225 + frame.height()));
    QCOMPARE(popup->size(), QSize(cw, 225));
    QCOMPARE(popup->minimumSize(), QSize(cw, 225));
    QCOMPARE(f.form.BasePanel->geometry(), QRect(0, 0, 161, 116));
    QVERIFY(f.form.BasePanel->isVisible());
    QVERIFY(f.form.BasePanel->InPopup());
    // The memo and the buttons keep 6-pixel margins: memo width cw − 12, Previous at x 6, Done at
    // cw − 6 − 58 = cw − 64.
    QCOMPARE(popup->StatusMemo->geometry(), QRect(6, 117, cw - 12, 58));
    QVERIFY(popup->StatusMemo->isReadOnly());
    QCOMPARE(popup->StatusMemo->toPlainText(), f.form.BasePanel->Lines().join('\n'));
    QCOMPARE(popup->PreviousButton->geometry(), QRect(6, 181, 58, 25));
    // Next is centred in the client width, allowing 1 pixel for integer rounding.
    QVERIFY(qAbs(popup->NextButton->x() - (cw - 58) / 2) <= 1);
    QCOMPARE(popup->NextButton->geometry().size(), QSize(58, 25));
    QCOMPARE(popup->DoneButton->geometry(), QRect(cw - 64, 181, 58, 25));
    QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 206, cw, 19));
    QCOMPARE(popup->PopupStatus->objectName(), QStringLiteral("PopupStatus"));
    QCOMPARE(popup->PreviousButton->text(), QStringLiteral("Previous"));
    QCOMPARE(popup->NextButton->text(), QStringLiteral("Next"));
    QCOMPARE(popup->DoneButton->text(), QStringLiteral("Done"));

    // Where the panel was laid out beside the board, moved with the board.
    const QPoint wanted = boardAt - QPoint(f.form.BoardImage1->DesignLeft() - 574,
                                           f.form.BoardImage1->DesignTop() - 264);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(popup->pos(),
             TPopupForm::OnScreenPosition(QRect(wanted, popup->frameGeometry().size()), screen));
}

void TestPopup::popupWithoutPanel()
{
    Board b;
    TBoardHighlight *ring = b.Add(QStringLiteral("&Notes"));
    QVERIFY(b.Show());
    ring->MouseEnter(0);
    TPopupForm *popup = ring->Popup();
    QVERIFY(popup);
    // Without a panel the popup holds only the memo, buttons and status bar at the smallest width.
    QCOMPARE(popup->frameGeometry().size(), QSize(194, 141));
    // Left-aligned with the board, 38 below its bottom edge (the board is 200 high).
    QCOMPARE(popup->pos(), QPoint(10, 20 + 200 + 38));
    QCOMPARE(popup->StatusMemo->height(), 58);
    QCOMPARE(popup->StatusMemo->geometry().bottom() + 1 + 6, popup->DoneButton->y());
    QVERIFY(popup->StatusMemo->toPlainText().isEmpty());
    // With no panel to take the focus, it goes to Done.
    QTRY_COMPARE(QApplication::focusWidget(), popup->DoneButton);
}

void TestPopup::popupIsKeptOnTheScreen_data()
{
    QTest::addColumn<int>("panelLeft");
    QTest::addColumn<QString>("expect");
    QTest::newRow("past the right edge") << 5000 << "right";
    QTest::newRow("negative left") << -3000 << "zero";
    QTest::newRow("fits") << 120 << "unchanged";
}

void TestPopup::popupIsKeptOnTheScreen()
{
    QFETCH(int, panelLeft);
    QFETCH(QString, expect);
    Board b;
    // panelLeft places the panel far past the right edge, far to the left, or at an ordinary
    // place; the top is always 30.
    TRadioPanel *panel = b.Panel(QRect(panelLeft, 30, 150, 60));
    TBoardHighlight *ring = b.Add(QStringLiteral("&Wide"), panel);
    QVERIFY(b.Show());
    ring->MouseEnter(0);
    TPopupForm *popup = ring->Popup();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    if (expect == "right")
        QCOMPARE(popup->frameGeometry().right() + 1, screenWidth);
    else if (expect == "zero")
        QCOMPARE(popup->x(), 0);
    else
        QCOMPARE(popup->x(), 10 - (b.board->DesignLeft() - panelLeft));
    QCOMPARE(popup->y(), 20 - (b.board->DesignTop() - 30));
}

void TestPopup::onScreenPosition_data()
{
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("inside") << QRect(100, 100, 200, 100) << QPoint(100, 100);
    QTest::newRow("right edge exactly") << QRect(600, 0, 200, 100) << QPoint(600, 0);
    // The screen is 800 by 600. 650 + 200 = 850 exceeds 800, so x becomes 800 − 200 = 600.
    QTest::newRow("past right") << QRect(650, 0, 200, 100) << QPoint(600, 0);
    QTest::newRow("negative left and top") << QRect(-20, -5, 200, 100) << QPoint(0, 0);
    QTest::newRow("past bottom") << QRect(0, 550, 200, 100) << QPoint(0, 500);
    // Too wide: x = 800 − 900 = −100. Keeping the right edge on screen wins over the clamp of the
    // left edge to 0.
    QTest::newRow("wider than the screen") << QRect(100, 0, 900, 100) << QPoint(-100, 0);
}

void TestPopup::onScreenPosition()
{
    QFETCH(QRect, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(TPopupForm::OnScreenPosition(outer, QSize(800, 600)), expected);
}

void TestPopup::enlargingKeepsTheLayoutAnchored()
{
    Form f;
    QVERIFY(f.Painted);
    f.form.BaseHighlight->MouseEnter(0);
    TPopupForm *popup = f.form.BaseHighlight->Popup();
    // The client grows by 100 in each direction from 194 by 225, so bottom-anchored parts move
    // down 100 and right-anchored parts move right 100.
    popup->resize(294, 325);
    QCOMPARE(f.form.BasePanel->geometry(), QRect(0, 0, 161, 116));
    // The memo stretches: 294 − 12 = 282 wide, 58 + 100 = 158 high. The panel keeps its size.
    QCOMPARE(popup->StatusMemo->geometry(), QRect(6, 117, 282, 158));
    QCOMPARE(popup->PreviousButton->geometry(), QRect(6, 281, 58, 25));
    QCOMPARE(popup->DoneButton->geometry(), QRect(230, 281, 58, 25));
    QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 306, 294, 19));
    // Anchored to the bottom only: the centre keeps its share of the width.
    QCOMPARE(popup->NextButton->x(), int(std::lround((68 + 58 / 2.0) * 294 / 194 - 58 / 2.0)));
}

void TestPopup::tourStartsPinnedAtTheFirstRing()
{
    Form f;
    QVERIFY(f.Painted);
    // The tour is started by a message event sent straight to the board, which opens the first
    // ring's popup pinned and marks its entry.
    TMessageEvent start(WM_STARTTOUR);
    QCoreApplication::sendEvent(f.form.BoardImage1, &start);
    TPopupForm *popup = f.form.BaseHighlight->Popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(f.form.BaseHighlight->Pinned());
    QVERIFY(f.Entry("BaseAddress1")->isChecked());
    // Pinned: the pointer elsewhere does not close it.
    PointerTo(f.Elsewhere());
    QVERIFY(popup->isVisible());
}

void TestPopup::tourWalksTheSettingsMenuBothWays()
{
    Form f;
    QVERIFY(f.Painted);
    TMessageEvent start(WM_STARTTOUR);
    QCoreApplication::sendEvent(f.form.BoardImage1, &start);
    auto visible = VisiblePopups;
    // Clicks the named button in the first visible popup found; only one popup is expected to be
    // open during the tour.
    auto press = [&](const char *button) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TPopupForm *>(w) && w->isVisible()) {
                w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
                return;
            }
        }
    };
    QCOMPARE(visible(), QStringLiteral("Base Address"));
    press("NextButton");
    QCOMPARE(visible(), QStringLiteral("IRQ Level"));
    QVERIFY(!f.Entry("BaseAddress1")->isChecked());
    QVERIFY(f.Entry("IRQLevel1")->isChecked());
    QVERIFY(f.form.IRQHighlight0->Lit() && f.form.IRQHighlight1->Lit());
    QVERIFY(!f.form.BaseHighlight->Lit());
    press("NextButton");
    QCOMPARE(visible(), QStringLiteral("Relay Enabling"));
    // Next from the last entry wraps to the first, and Previous from the first wraps to the last.
    press("NextButton");
    QCOMPARE(visible(), QStringLiteral("Base Address"));
    QVERIFY(f.form.BaseHighlight->Pinned());
    press("PreviousButton");
    QCOMPARE(visible(), QStringLiteral("Relay Enabling"));
    press("PreviousButton");
    QCOMPARE(visible(), QStringLiteral("IRQ Level"));
    // Done ends the tour: no popup is open, and the IRQ entry and rings are cleared.
    press("DoneButton");
    QCOMPARE(visible(), QString());
    QVERIFY(!f.Entry("IRQLevel1")->isChecked());
    QVERIFY(!f.form.IRQHighlight0->Lit());
}

void TestPopup::tourInAOneEntryGroupReopensTheSamePopup()
{
    Board b;
    TBoardHighlight *ring = b.Add(QStringLiteral("&Only"), b.Panel(QRect(100, 30, 150, 60)));
    QVERIFY(b.Show());
    // SetFirst makes this ring the one the tour starts at.
    b.board->SetFirst(ring);
    TMessageEvent start(WM_STARTTOUR);
    QCoreApplication::sendEvent(b.board, &start);
    TPopupForm *popup = ring->Popup();
    QVERIFY(popup->isVisible());
    popup->move(popup->pos() + QPoint(7, 3)); // a user's move is kept
    const QPoint movedTo = popup->pos();
    // With only one entry in the group, Next reopens the same window, still pinned, lit and
    // marked, at the position the user moved it to.
    popup->NextButton->click();
    QCOMPARE(ring->Popup(), popup);
    QVERIFY(popup->isVisible());
    QVERIFY(ring->Pinned());
    QVERIFY(ring->Lit());
    QVERIFY(ring->MenuEntry()->isChecked());
    QCOMPARE(popup->pos(), movedTo);
    popup->PreviousButton->click();
    QVERIFY(popup->isVisible());
}

void TestPopup::tourSkipsEntriesWithoutHandler()
{
    Form f;
    QVERIFY(f.Painted);
    // The group menu is the third entry of the main menu bar.
    QMenu *settings = f.form.MainMenu1->actions().at(2)->menu();
    // Someone else's entries: between the first two and at the end.
    settings->insertAction(settings->actions().at(1),
                           new QAction(QStringLiteral("Foreign"), &f.form));
    settings->addAction(new QAction(QStringLiteral("Last foreign"), &f.form));
    // Opens Base Address as its menu entry would. Next skips "Foreign" to reach IRQ Level;
    // Previous wraps past "Last foreign" to Relay Enabling.
    f.form.BaseHighlight->MenuItemClick(f.form.BaseHighlight);
    f.form.BaseHighlight->Popup()->NextButton->click();
    QCOMPARE(VisiblePopups(), QStringLiteral("IRQ Level"));
    f.form.IRQHighlight0->DoneClick();
    f.form.BaseHighlight->MenuItemClick(f.form.BaseHighlight);
    f.form.BaseHighlight->Popup()->PreviousButton->click();
    QCOMPARE(VisiblePopups(), QStringLiteral("Relay Enabling"));
}

void TestPopup::tourWithoutMenuLeavesThePopupOpen()
{
    Board b;
    b.board->SetMenu(nullptr);
    TBoardHighlight *ring = b.Add(QStringLiteral("&Alone"));
    QVERIFY(b.Show());
    // Without a menu there is nothing to step to, so Next and Previous leave the popup open.
    ring->MenuItemClick(ring);
    ring->Popup()->NextButton->click();
    QVERIFY(ring->Popup()->isVisible());
    ring->Popup()->PreviousButton->click();
    QVERIFY(ring->Popup()->isVisible());
    // A title missing from the group menu: the same.
    Board c;
    TBoardHighlight *other = c.Add(QStringLiteral("&Renamed"));
    QVERIFY(c.Show());
    // After the rename the title no longer matches any menu entry, and Next again leaves the popup
    // open.
    other->SetTitle(QStringLiteral("&New name"));
    other->MenuItemClick(other);
    other->Popup()->NextButton->click();
    QVERIFY(other->Popup()->isVisible());
}

GRD_TEST_MAIN(TestPopup)

#include "tst_popup.moc"
