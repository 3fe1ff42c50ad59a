// The card's option groups on the main window, driven as a user drives them: the
// relay mode, the interrupt level and the base address, each with its picture.

#include "application.h"
#include "pcresources.h"
#include "template.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Jumper k, for k from 1 to 11, carries the label IRQ_NUMBERS[k - 1].
const QStringList IRQ_NUMBERS = {"2", "3", "4", "5", "6", "7", "10", "11", "12", "14", "15"};

// Null entries are skipped, since the jumpers are still null at start-up, before the interrupt
// panel is built.
QStringList ClosedJumpers(const TMainForm &form)
{
    QStringList closed;
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k] && form.IRQJumpers[k]->Closed())
            closed << IRQ_NUMBERS[k - 1];
    }
    return closed;
}

// An unknown label gives indexOf -1, which maps to entry 0.
TTwoJumper *JumperLabelled(const TMainForm &form, const QString &number)
{
    return form.IRQJumpers[IRQ_NUMBERS.indexOf(number) + 1];
}

// The one line in the status bar of `popup`, whole: a line too long for the bar
// is shown shortened and whole in its tooltip.
QString StatusText(QWidget *popup)
{
    // Found by object name; a missing panel yields a marker string, so comparisons fail visibly
    // instead of dereferencing null.
    auto *panel = popup->findChild<QLabel *>("PopupStatusPanel");
    if (!panel)
        return QStringLiteral("<no status panel>");
    // A non-empty tooltip means the label shows a shortened line, so the tooltip holds the whole
    // text.
    return panel->toolTip().isEmpty() ? panel->text() : panel->toolTip();
}

// Levers of the base-address switch (61 x 102, turned clockwise: A3 at the top).
const QPoint LEVER_A9(40, 90);
// Clicks at these points toggle one bit of the address each: A9 flips 0x200 and A3 flips 0x8.
const QPoint LEVER_A3(40, 5);

// The jumper's picture as it stands on screen.
QImage Picture(QWidget *widget)
{
    // grab renders the widget as it is painted now, so two images differ when the drawing changed.
    return widget->grab().toImage();
}

} // namespace

class TestOptionGroups : public QObject
{
    Q_OBJECT
private slots:
    // init and cleanup run around every test function, so each test starts from a new main window.
    void init();
    void cleanup();

    void startUpState();
    void settingsMenuHoldsThreeEntriesInOrder();
    void choosingAnInterruptClosesOnlyItsJumper();
    void clickingJumpersChoosesTheirInterrupt();
    void typedTextThatNamesNoItem();
    void enteringTheInterruptPanelAgainResetsIt();
    void relayJumperCyclesWithItsList();
    void baseAddressFeedback_data();
    void baseAddressFeedback();
    void unusableAddressMarksTheEditUntilTheNextUsableText();
    void leverClickSetsTheAddressAsIfTyped();
    void statusBarHintFollowsEveryChange();
    void hintNamesWhatThisComputerUses();
    void addressTheSwitchCannotShowIsExplained_data();
    void addressTheSwitchCannotShowIsExplained();
    void everyHintFitsItsPopup_data();
    void everyHintFitsItsPopup();

private:
    // Opens and pins the popup of `highlight` as its menu entry does, and waits
    // until the popup is active with its panel entered.
    QWidget *Open(TBoardHighlight *highlight);

    std::unique_ptr<TMainForm> form;
};

void TestOptionGroups::init()
{
    // Each test gets a new main window at normal size, shown and active; the highlight images must
    // be ready before any popup is opened.
    form = std::make_unique<TMainForm>();
    form->resize(TMainForm::NormalOuterSize);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_VERIFY(form->EnableHighlight->ImagesReady());
}

void TestOptionGroups::cleanup()
{
    // Destroying the form after each test keeps popups and choices from reaching the next test.
    form.reset();
}

QWidget *TestOptionGroups::Open(TBoardHighlight *highlight)
{
    // The highlight is passed as its own sender, as a click on its menu entry would pass it.
    highlight->MenuItemClick(highlight);
    QWidget *popup = highlight->RadioPanel()->window();
    QWidget *panel = highlight->RadioPanel();
    // qWaitFor polls, for its default five seconds, until focus is on the panel or on a widget
    // inside it.
    const bool entered = QTest::qWaitFor([panel] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == panel || panel->isAncestorOf(focus));
    });
    // Null when the panel sits in the main form rather than a popup of its own, or when focus
    // never arrived; callers QVERIFY the result.
    return popup != form.get() && entered ? popup : nullptr;
}

void TestOptionGroups::startUpState()
{
    // No item is chosen in either list at start, while the address edit starts at "200" and the
    // relay jumper at jsLeft.
    QCOMPARE(form->EnableBox->currentIndex(), -1);
    QCOMPARE(form->IRQBox->currentIndex(), -1);
    QCOMPARE(form->EnableBox->count(), 3);
    // Twelve items: "None" plus the eleven interrupt numbers.
    QCOMPARE(form->IRQBox->count(), 12);
    QCOMPARE(form->BaseEdit->text(), QString("200"));
    QCOMPARE(form->BaseFeedbackLabel->text(), QString());
    QCOMPARE(form->EnableJumper->JumperState(), jsLeft);
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("200"));
    // The interrupt jumpers do not exist yet, and the panel is hidden until its popup opens.
    QCOMPARE(form->IRQJumpers[1], nullptr);
    QVERIFY(!form->IRQPanel->isVisible());
    QCOMPARE(form->BaseBA->Orientation(), otRight);
    QCOMPARE(form->BaseBA->size(), QSize(61, 102));
}

void TestOptionGroups::settingsMenuHoldsThreeEntriesInOrder()
{
    QStringList bar;
    QMenu *settings = nullptr;
    // The top-level actions of MainMenu1 make the menu bar; the Settings submenu is reached
    // through its action's menu().
    for (QAction *action : form->MainMenu1->actions()) {
        bar << action->text();
        if (action->text() == "&Settings")
            settings = action->menu();
    }
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Settings", "&Help"}));
    QVERIFY(settings);
    QStringList entries;
    for (QAction *action : settings->actions())
        entries << action->text();
    QCOMPARE(entries, (QStringList{"&Base Address", "&IRQ Level", "Relay &Enabling"}));
}

void TestOptionGroups::choosingAnInterruptClosesOnlyItsJumper()
{
    // Opening the panel puts the list on "None" with every jumper open.
    QVERIFY(Open(form->IRQHighlight0));
    QCOMPARE(form->IRQBox->currentText(), QString("None"));
    QCOMPARE(ClosedJumpers(*form), QStringList());

    // Down four times from "None" with the keyboard: IRQ2, IRQ3, IRQ4, IRQ5.
    form->IRQBox->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form->IRQBox, Qt::Key_Down);
    QCOMPARE(form->IRQBox->currentText(), QString("IRQ5"));
    QCOMPARE(ClosedJumpers(*form), QStringList{"5"});

    // Four Up presses return to "None", which opens every jumper again.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form->IRQBox, Qt::Key_Up);
    QCOMPARE(form->IRQBox->currentText(), QString("None"));
    QCOMPARE(ClosedJumpers(*form), QStringList());
}

void TestOptionGroups::clickingJumpersChoosesTheirInterrupt()
{
    // A second highlight opens the same interrupt panel.
    QVERIFY(Open(form->IRQHighlight1));
    TypeInto(form->IRQBox->lineEdit(), "IRQ5");
    // Index 4 counts None, IRQ2, IRQ3, IRQ4, IRQ5.
    QCOMPARE(form->IRQBox->currentIndex(), 4);
    QCOMPARE(ClosedJumpers(*form), QStringList{"5"});

    TTwoJumper *twelve = JumperLabelled(*form, "12");
    QVERIFY(twelve->isVisible());
    // Clicking an open jumper chooses its interrupt and opens the one closed before, so at most
    // one stays closed.
    QTest::mouseClick(twelve, Qt::LeftButton);
    QCOMPARE(form->IRQBox->currentText(), QString("IRQ12"));
    QCOMPARE(ClosedJumpers(*form), QStringList{"12"});

    // Clicking the closed jumper opens it, and the list falls back to "None".
    QTest::mouseClick(twelve, Qt::LeftButton);
    QCOMPARE(form->IRQBox->currentText(), QString("None"));
    QCOMPARE(ClosedJumpers(*form), QStringList());
}

void TestOptionGroups::typedTextThatNamesNoItem()
{
    QVERIFY(Open(form->IRQHighlight0));
    // Matching is case-sensitive: "irq7" names no item, so the index becomes -1 and every
    // interrupt jumper opens.
    TypeInto(form->IRQBox->lineEdit(), "IRQ7");
    QCOMPARE(ClosedJumpers(*form), QStringList{"7"});
    TypeInto(form->IRQBox->lineEdit(), "irq7");
    QCOMPARE(form->IRQBox->currentIndex(), -1);
    QCOMPARE(form->IRQBox->currentText(), QString("irq7"));
    QCOMPARE(ClosedJumpers(*form), QStringList());

    QVERIFY(Open(form->EnableHighlight));
    // Unlike the interrupt group, text that names no relay item leaves the relay jumper where it
    // was.
    TypeInto(form->EnableBox->lineEdit(), "Always Energized");
    QCOMPARE(form->EnableJumper->JumperState(), jsRight);
    TypeInto(form->EnableBox->lineEdit(), "sometimes");
    QCOMPARE(form->EnableBox->currentIndex(), -1);
    QCOMPARE(form->EnableJumper->JumperState(), jsRight);
}

void TestOptionGroups::enteringTheInterruptPanelAgainResetsIt()
{
    QWidget *popup = Open(form->IRQHighlight0);
    QVERIFY(popup);
    TypeInto(form->IRQBox->lineEdit(), "IRQ10");
    QCOMPARE(ClosedJumpers(*form), QStringList{"10"});

    // Focus to the popup's text box and back into the list: a new entry.
    auto *memo = popup->findChild<QPlainTextEdit *>("StatusMemo");
    QVERIFY(memo);
    // Tab focus to the popup's text box and back counts as entering the panel again: the list
    // resets to "None" and every jumper opens, while the panel keeps its eleven jumpers.
    memo->setFocus(Qt::TabFocusReason);
    form->IRQBox->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->IRQBox->currentText(), QString("None"));
    QCOMPARE(ClosedJumpers(*form), QStringList());
    QCOMPARE(form->IRQPanel->findChildren<TTwoJumper *>().size(), 11);

    // Moving between controls inside the panel is no entry.
    TypeInto(form->IRQBox->lineEdit(), "IRQ3");
    QTest::mouseClick(JumperLabelled(*form, "14"), Qt::LeftButton);
    form->IRQBox->setFocus(Qt::MouseFocusReason);
    QCOMPARE(ClosedJumpers(*form), QStringList{"14"});
}

void TestOptionGroups::relayJumperCyclesWithItsList()
{
    QVERIFY(Open(form->EnableHighlight));
    QCOMPARE(form->EnableBox->currentText(), QString("Watchdog-Controlled"));
    QCOMPARE(form->EnableJumper->JumperState(), jsLeft);
    // Picture of the jsLeft state, to compare after one full cycle.
    const QImage left = Picture(form->EnableJumper);

    const QStringList texts = {"Always Energized", "Always De-Energized", "Watchdog-Controlled"};
    // Each click steps jsLeft, jsRight, jsOpen, jsLeft, and the list follows with the matching
    // item.
    const QList<TJumperState> states = {jsRight, jsOpen, jsLeft};
    QList<QImage> pictures;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form->EnableJumper, Qt::LeftButton);
        QCOMPARE(form->EnableBox->currentText(), texts[i]);
        QCOMPARE(form->EnableJumper->JumperState(), states[i]);
        pictures << Picture(form->EnableJumper);
    }
    // Right, open and left look different, and left looks as it did at the start.
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(pictures[1] != pictures[2]);
    // The same state drawn twice must give the same pixels.
    QCOMPARE(pictures[2], left);

    // The other way round: the list moves the jumper.
    form->EnableBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form->EnableBox, Qt::Key_Down);
    QTest::keyClick(form->EnableBox, Qt::Key_Down);
    QCOMPARE(form->EnableBox->currentText(), QString("Always De-Energized"));
    QCOMPARE(form->EnableJumper->JumperState(), jsOpen);
}

void TestOptionGroups::baseAddressFeedback_data()
{
    // typed holds the texts entered one after another; switchShows is the address the switch keeps
    // after masking; label is the feedback text, empty when the switch shows exactly what was
    // typed.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("switchShows");
    QTest::addColumn<QString>("label");

    QTest::newRow("200") << QStringList{"200"} << "200"
                         << "";
    QTest::newRow("blanks around") << QStringList{" 200 "} << "200"
                                   << "";
    QTest::newRow("2f0 after 200") << QStringList{"200", "2f0"} << "2F0"
                                   << "";
    // 0x2F3 loses its low three bits on the switch: 0x2F3 & 0x3F8 = 0x2F0, which the label then
    // names.
    QTest::newRow("2F3") << QStringList{"2F3"} << "2F0"
                         << "2F0";
    QTest::newRow("2f7") << QStringList{"2f7"} << "2F0"
                         << "2F0";
    // A leading zero still masks to 200, but the text differs from what the switch shows, so the
    // label names it.
    QTest::newRow("0200") << QStringList{"0200"} << "200"
                          << "200";
    QTest::newRow("400: bit 10 is not on the switch") << QStringList{"400"} << "0"
                                                      << "0";
    // Only bits 3 to 9 reach the switch, so FFFFFFFF keeps 0x3F8.
    QTest::newRow("FFFFFFFF") << QStringList{"FFFFFFFF"} << "3F8"
                              << "3F8";
    // Text with no hex digit leaves the switch at the previous 200, and the label names it.
    QTest::newRow("x") << QStringList{"x"} << "200"
                       << "200";
    QTest::newRow("empty") << QStringList{""} << "200"
                           << "200";
    QTest::newRow("3F8") << QStringList{"3F8"} << "3F8"
                         << "";
}

void TestOptionGroups::baseAddressFeedback()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, switchShows);
    QFETCH(QString, label);
    QVERIFY(Open(form->BaseHighlight));
    for (const QString &text : typed)
        TypeInto(form->BaseEdit, text);
    QCOMPARE(form->BaseBA->BaseAddressStr(), switchShows);
    QCOMPARE(form->BaseFeedbackLabel->text(), label);
    // The edit keeps the normal window colour in every row, feedback or not; only unusable text
    // changes it, as the next test shows.
    QCOMPARE(form->BaseEdit->palette().color(QPalette::Base), Vcl::WindowColor());
}

void TestOptionGroups::unusableAddressMarksTheEditUntilTheNextUsableText()
{
    QVERIFY(Open(form->BaseHighlight));
    TypeInto(form->BaseEdit, "2F3");
    QCOMPARE(form->BaseFeedbackLabel->text(), QString("2F0"));
    const QImage before = Picture(form->BaseBA);

    // The ninth significant digit makes the text unusable.
    form->BaseEdit->setText("12345678");
    QTest::keyClick(form->BaseEdit, Qt::Key_9);
    QCOMPARE(form->BaseEdit->text(), QString("123456789"));
    // Unusable text gives the edit the panel's colour, while the switch, its picture and the label
    // keep the last usable value.
    QCOMPARE(form->BaseEdit->palette().color(QPalette::Base), form->BasePanel->Color());
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("2F0"));
    QCOMPARE(form->BaseFeedbackLabel->text(), QString("2F0"));
    QCOMPARE(Picture(form->BaseBA), before);

    QTest::keyClick(form->BaseEdit, Qt::Key_Backspace); // "12345678": usable again
    QCOMPARE(form->BaseEdit->palette().color(QPalette::Base), Vcl::WindowColor());
    // 0x12345678 & 0x3F8 = 0x278.
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("278"));
    QCOMPARE(form->BaseFeedbackLabel->text(), QString("278"));
}

void TestOptionGroups::leverClickSetsTheAddressAsIfTyped()
{
    QVERIFY(Open(form->BaseHighlight));
    QVERIFY(form->BaseBA->Clickable());
    TypeInto(form->BaseEdit, "2f3");
    QCOMPARE(form->BaseFeedbackLabel->text(), QString("2F0"));
    // Unusable text marks the edit box; a lever click makes it usable again.
    form->BaseEdit->setText("12345678"); // the switch still shows 2F0
    QTest::keyClick(form->BaseEdit, Qt::Key_9);
    QCOMPARE(form->BaseEdit->palette().color(QPalette::Base), form->BasePanel->Color());
    const QImage before = Picture(form->BaseBA);

    // Lever A9 flips bit 9 of 0x2F0, giving 0xF0. The value is written into the edit as if typed,
    // which clears the label and the unusable marking.
    QTest::mouseClick(form->BaseBA, Qt::LeftButton, {}, LEVER_A9);
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("F0"));
    QCOMPARE(form->BaseEdit->text(), QString("F0"));
    QCOMPARE(form->BaseFeedbackLabel->text(), QString());
    QCOMPARE(form->BaseEdit->palette().color(QPalette::Base), Vcl::WindowColor());
    QVERIFY(Picture(form->BaseBA) != before);

    // Lever A3 flips bit 3: 0xF0 becomes 0xF8.
    QTest::mouseClick(form->BaseBA, Qt::LeftButton, {}, LEVER_A3);
    QCOMPARE(form->BaseEdit->text(), QString("F8"));
    // Typing goes on from the clicked address: of "F" the switch keeps bit 3.
    form->BaseEdit->setFocus(Qt::MouseFocusReason);
    // end(false) puts the cursor after the last digit without selecting, so Backspace removes the
    // "8" and leaves "F", and 0xF & 0x3F8 = 0x8.
    form->BaseEdit->end(false);
    QTest::keyClick(form->BaseEdit, Qt::Key_Backspace);
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("8"));
    QCOMPARE(form->BaseFeedbackLabel->text(), QString("8"));
}

void TestOptionGroups::statusBarHintFollowsEveryChange()
{
    // With both files unreadable, the hints fall back to their texts for most PCs.
    form->IoPortsPath = QStringLiteral("/nonexistent/ioports");
    form->InterruptsPath = QStringLiteral("/nonexistent/interrupts");

    QWidget *base = Open(form->BaseHighlight);
    QVERIFY(base);
    // Kept to check that longer hints never resize the popup.
    const QSize baseSize = base->size();
    QCOMPARE(StatusText(base), QString("200-207: game port, most PCs"));
    TypeInto(form->BaseEdit, "3F8");
    QCOMPARE(StatusText(base), QString("3F8-3FF: COM1 on most PCs"));
    // From 3F8 the A9 lever clears bit 9: 0x3F8 becomes 0x1F8.
    QTest::mouseClick(form->BaseBA, Qt::LeftButton, {}, LEVER_A9);
    QCOMPARE(StatusText(base), QString("1F8-1FF: free on most PCs"));
    TypeInto(form->BaseEdit, "x"); // no address: the switch stays, the line says why
    QCOMPARE(StatusText(base), QString("Hex digits only, 100-3F8"));
    TypeInto(form->BaseEdit, "1F8");
    QCOMPARE(base->size(), baseSize);

    QWidget *irq = Open(form->IRQHighlight0);
    QVERIFY(irq);
    QCOMPARE(StatusText(irq), QString()); // "None"
    TypeInto(form->IRQBox->lineEdit(), "IRQ7");
    QCOMPARE(StatusText(irq), QString("IRQ7: LPT1 on most PCs"));
    // Clicking jumper 4 while IRQ7 is chosen updates the hint as the list does.
    QTest::mouseClick(JumperLabelled(*form, "4"), Qt::LeftButton);
    QCOMPARE(StatusText(irq), QString("IRQ4: used by COM1 and COM3 on most PCs"));
    form->IRQBox->setFocus(Qt::MouseFocusReason);
    // Down from IRQ4 goes to IRQ5.
    QTest::keyClick(form->IRQBox, Qt::Key_Down);
    QCOMPARE(StatusText(irq), QString("IRQ5: used by LPT2 or a sound card on most PCs"));
    QTest::mouseClick(JumperLabelled(*form, "11"), Qt::LeftButton);
    QCOMPARE(StatusText(irq), QString("IRQ11: usually free"));
    // Text that names no item leaves the line empty.
    TypeInto(form->IRQBox->lineEdit(), "irq7");
    QCOMPARE(StatusText(irq), QString());

    QWidget *relay = Open(form->EnableHighlight);
    QVERIFY(relay);
    QCOMPARE(StatusText(relay), QString("Relay switches when the watchdog times out"));
    QTest::mouseClick(form->EnableJumper, Qt::LeftButton);
    // One click from jsLeft gives jsRight, shown in the list as "Always Energized".
    QCOMPARE(StatusText(relay), QString("Relay stays energized; watchdog ignored"));
    // Unmatched relay text empties the line although the jumper keeps jsRight.
    TypeInto(form->EnableBox->lineEdit(), "sometimes");
    QCOMPARE(StatusText(relay), QString());

    // Each popup keeps its own line.
    QCOMPARE(StatusText(base), QString("1F8-1FF: free on most PCs"));
}

void TestOptionGroups::hintNamesWhatThisComputerUses()
{
    // The directory and the files written into it are removed when the QTemporaryDir is destroyed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QVERIFY in the lambda returns only from the lambda, so a failed open is recorded and the
    // test goes on.
    auto write = [&](const char *name, const char *text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The text follows the layout of the kernel's ioports and interrupts listings: a range or
    // number, then the name of whoever holds it.
    write("ioports", "0000-0cf7 : PCI Bus 0000:00\n  03f8-03ff : serial\n"
                     "  0300-0307 : a device whose name is far too long for the bar\n");
    write("interrupts", "   CPU0\n  4:   310   IO-APIC   4-edge   ttyS0\n");
    form->IoPortsPath = dir.filePath("ioports");
    form->InterruptsPath = dir.filePath("interrupts");

    QWidget *base = Open(form->BaseHighlight);
    QVERIFY(base);
    TypeInto(form->BaseEdit, "3F8");
    // A range found in the file names its owner, in place of the text for most PCs.
    QCOMPARE(StatusText(base), QString("3F8-3FF: used here by serial"));
    TypeInto(form->BaseEdit, "3F0");
    // 3F0 is not in the file, so the text for most PCs stays.
    QCOMPARE(StatusText(base), QString("3F0-3F7: floppy on most PCs"));
    TypeInto(form->BaseEdit, "300");
    auto *line = base->findChild<QLabel *>("PopupStatusPanel");
    // The long name is shortened to end in an ellipsis, U+2026; the tooltip keeps the whole line,
    // and the shown text fits the label's width.
    QVERIFY(line->text().endsWith(QChar(0x2026)));
    QCOMPARE(line->toolTip(),
             QString("300-307: used here by a device whose name is far too long for the bar"));
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());

    QWidget *irq = Open(form->IRQHighlight1);
    QVERIFY(irq);
    TypeInto(form->IRQBox->lineEdit(), "IRQ4");
    QCOMPARE(StatusText(irq), QString("IRQ4: used here by ttyS0"));
}

void TestOptionGroups::addressTheSwitchCannotShowIsExplained_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("explained");
    QTest::addColumn<QString>("switchShows"); // the masking stays as it was

    QTest::newRow("2A0: on the switch") << "2A0" << false << "2A0";
    QTest::newRow("3f8 with blanks around: on the switch") << " 3f8 " << false << "3F8";
    QTest::newRow("100: lowest") << "100" << false << "100";
    // explained means the line names the switch's range, 100-3F8; 0x400 & 0x3F8 = 0, so the switch
    // shows 0.
    QTest::newRow("400: above the range") << "400" << true << "0";
    QTest::newRow("50: below the range") << "50" << true << "50";
    QTest::newRow("F8: just below the range") << "F8" << true << "F8";
    QTest::newRow("2F3: not a multiple of 8") << "2F3" << true << "2F0";
    // Only "30" is taken as the address, so the switch shows 0x30.
    QTest::newRow("30G: not a hex digit") << "30G" << true << "30";
    // 0xABC & 0x3F8 = 0x2B8.
    QTest::newRow("ABC") << "ABC" << true << "2B8";
    QTest::newRow("x: no digit") << "x" << true << "200";
    QTest::newRow("empty") << "" << true << "200";
    // Typed one key at a time: the switch keeps what the first eight digits set.
    QTest::newRow("nine digits: unusable") << "123456789" << true << "278";
    QTest::newRow("twenty digits") << "FFFFFFFFFFFFFFFFFFFF" << true << "3F8";
}

// The switch masks what it cannot show; the status line says why, naming the
// switch's range, in place of the hint about the address.
void TestOptionGroups::addressTheSwitchCannotShowIsExplained()
{
    QFETCH(QString, typed);
    QFETCH(bool, explained);
    QFETCH(QString, switchShows);
    // The chained assignment points both paths at the same missing file.
    form->IoPortsPath = form->InterruptsPath = QStringLiteral("/nonexistent");
    QWidget *base = Open(form->BaseHighlight);
    QVERIFY(base);
    TypeInto(form->BaseEdit, typed);
    // The edit keeps the text as typed, blanks included.
    QCOMPARE(form->BaseEdit->text(), typed);
    QCOMPARE(form->BaseBA->BaseAddressStr(), switchShows);
    const QString line = StatusText(base);
    QCOMPARE(line.contains("100-3F8"), explained);
    if (!explained)
        QCOMPARE(line, PortHint(switchShows.toInt(nullptr, 16), {}));
}

void TestOptionGroups::everyHintFitsItsPopup_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("base address: every address of the switch and every note") << "base";
    QTest::newRow("interrupt: every item") << "irq";
    QTest::newRow("relay: every item") << "relay";
}

// Every line the tables give, in the status bar of its popup at the popup's own font,
// shows whole: no ellipsis, no tooltip holding the rest.
void TestOptionGroups::everyHintFitsItsPopup()
{
    QFETCH(QString, group);
    form->IoPortsPath = form->InterruptsPath = QStringLiteral("/nonexistent");
    TBoardHighlight *highlight = group == "base"  ? form->BaseHighlight
                                 : group == "irq" ? form->IRQHighlight0
                                                  : form->EnableHighlight;
    QWidget *popup = Open(highlight);
    QVERIFY(popup);
    auto *line = popup->findChild<QLabel *>("PopupStatusPanel");
    QVERIFY(line);
    // Offscreen there is no frame; on a desktop the popup's outer width holds the
    // window manager's frame too (xfwm4's is 5 pixels a side): the lines must fit a
    // client narrower by a frame of up to 7 pixels a side.
    const int lineWidth = line->width();
    // The minimum size is dropped so the popup can shrink by two frames of 7 pixels; QTRY then
    // waits until the layout has narrowed the line.
    popup->setMinimumSize(0, 0);
    popup->resize(popup->width() - 2 * 7, popup->height());
    QTRY_VERIFY(line->width() <= lineWidth - 2 * 7);
    QStringList typed;
    if (group == "base") {
        // 0x100 to 0x3F8 in steps of 8 gives 96 addresses; the four notes after them bring the
        // count to 100 texts.
        for (int base = 0x100; base <= 0x3F8; base += 8)
            typed << QString::number(base, 16).toUpper();
        typed << "400"
              << "2F3"
              << "x"
              << "";
    } else {
        // The interrupt and relay groups try every item their list holds.
        QComboBox *box = group == "irq" ? form->IRQBox : form->EnableBox;
        for (int i = 0; i < box->count(); ++i)
            typed << box->itemText(i);
    }
    QLineEdit *edit = group == "base"  ? form->BaseEdit
                      : group == "irq" ? form->IRQBox->lineEdit()
                                       : form->EnableBox->lineEdit();
    int shown = 0;
    QStringList tooLong;
    for (const QString &text : typed) {
        TypeInto(edit, text);
        const QString hint = StatusText(popup);
        // A non-empty hint adds one, so empty lines can be counted below.
        shown += !hint.isEmpty();
        const int width = line->fontMetrics().horizontalAdvance(hint);
        // A line fails to fit if it has a tooltip, if its text differs from the hint because it
        // was shortened, or if it is wider than the label's contents.
        if (!line->toolTip().isEmpty() || line->text() != hint ||
            width > line->contentsRect().width())
            tooLong << QStringLiteral("\"%1\" (%2 pixels)").arg(hint).arg(width);
    }
    // Every line that fails is collected first, so one run names them all.
    QVERIFY2(tooLong.isEmpty(),
             qPrintable(QStringLiteral("longer than the %1 pixels of the bar: %2")
                            .arg(line->contentsRect().width())
                            .arg(tooLong.join(", "))));
    // At most one text may leave the line empty: "None" in the interrupt list.
    QVERIFY(shown >= typed.size() - 1); // only "None" has no line
}

GRD_TEST_MAIN(TestOptionGroups)

#include "tst_optiongroups.moc"
