// The setup supporter: the texts it builds, the help, support and header it puts
// on its main window, its timer, and the calibration cycle.

#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "helpform.h"
#include "messagebox.h"
#include "messages.h"
#include "setupsupporter.h"
#include "techform.h"
#include "testsupport.h"
#include "timerowner.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// This is the exact rich text expected for the main window's help with the series title, no
// multi-port note and no card list. Its last character is the closing brace, and the variants
// insert their paragraphs before it.
const QString MAIN_HELP_TEXT = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
    "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b Norvale GRD-KTX Series Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this "
    "product. You should have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
    "switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard "
    "and optional features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
    "actually controlling the hardware device. Run this settings program again once the card is "
    "installed. Repeat the {\\cf1 setup circles} (using the same settings) to configure this "
    "program, then perform the {\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
    "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
    "popup remain on-screen. You can have all or as many of these popups onscreen at the same "
    "time as you desire.\\par\\par\r\n"
    "}");

// This paragraph is expected only when MultiPort is set, and it stands before the card list
// sentence.
const QString NOTE_PARAGRAPH = QStringLiteral(
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
    "configuration options for each port are handled identically; this program only shows the "
    "setup once, but you need to perform this setup for each group of options on your "
    "device.\\par\\par\r\n");

QString CardsSentence(const QString &card)
{
    // The card name appears twice: once in the list's subject and once in the menu entry's title.
    return QStringLiteral("To see a list of ") + card +
           QStringLiteral(" cards installed, click \"Display ") + card +
           QStringLiteral(" Cards Installed\" under the File menu.\\par\\par\r\n");
}

// A board image that counts the tour's start messages it receives.
class TCountingBoard : public TBoardImage
{
public:
    using TBoardImage::TBoardImage;
    int Tours = 0;

protected:
    // Only tour messages whose two parameters are both zero are counted. Any other tour message is
    // still consumed, and every other event goes to the base class.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Type(WM_STARTTOUR)) {
            const auto *message = static_cast<TMessageEvent *>(event);
            if (message->WParam == 0 && message->LParam == 0)
                ++Tours;
            return true;
        }
        return TBoardImage::event(event);
    }
};

// A main window with a File menu and a client area, and its supporter.
struct TFixture
{
    QMainWindow Main;
    QMenu *File = nullptr;
    TSetupSupporter *Sup = nullptr;

    // The File menu starts with only Exit, so a test can see whether building adds an entry to it.
    TFixture()
    {
        Main.setCentralWidget(new QWidget);
        // The central widget gets a fixed width of 700, which the header's width is checked
        // against.
        Main.centralWidget()->resize(700, 500);
        File = Main.menuBar()->addMenu(QStringLiteral("&File"));
        File->addAction(QStringLiteral("&Exit"));
        // The supporter is a child of the main window and is deleted with it.
        Sup = new TSetupSupporter(&Main);
        Sup->SetCompanyName(QStringLiteral("Norvale"));
        Sup->SetCardNameA(QStringLiteral("GRD-KTX"));
        Sup->SetCardNameB(QStringLiteral("KTR810-L"));
        Sup->SetCallHow(QStringLiteral("at (555) 010-4470"));
    }
};

// Each call records the supporter's timer and calibration state at the moment the box was asked,
// so tests can check that a pass stopped before its box appeared.
struct TBoxCall
{
    QString Text;
    QString Caption;
    unsigned Flags;
    bool TimerActive;
    bool Calibrating;
};

// Answers message boxes without a window and records what they asked.
struct TBoxRecorder
{
    QList<TBoxCall> Calls;
    // Boxes are answered with this value; it defaults to Cancel.
    int Answer = IDCANCEL;

    explicit TBoxRecorder(TSetupSupporter *sup)
    {
        // The hook captures this recorder, so the recorder must outlive every box it answers; the
        // destructor removes the hook.
        SetMessageBoxHook([this, sup](const QString &text, const QString &caption, unsigned flags) {
            Calls.append({text, caption, flags, sup->TimerActive(), sup->Calibrating()});
            return Answer;
        });
    }
    ~TBoxRecorder() { SetMessageBoxHook(nullptr); }
};

// A calibration set-up: eight channels, displays with eight lines each.
struct TCalibrationFixture : TFixture
{
    QWidget Panel;
    QListWidget *List = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *Button = nullptr;
    QLabel *Hidden = nullptr;
    int StopClicks = 0;
    int StartClicks = 0;

    TCalibrationFixture()
    {
        List = new QListWidget(&Panel);
        Memo = new QPlainTextEdit(&Panel);
        // Each display starts with eight "old N" lines, so a test can see which lines a pass
        // rewrote and which it left.
        for (int line = 0; line < 8; ++line) {
            List->addItem(QStringLiteral("old %1").arg(line));
            Memo->appendPlainText(QStringLiteral("old %1").arg(line));
        }
        Button = new QPushButton(QStringLiteral("Stop"), &Panel);
        Hidden = new QLabel(&Panel);
        Panel.show();
        Sup->SetOnStartButtonClick([this](QObject *) { ++StartClicks; });
        // The list display gets the button, the label to hide and the stop handler; the memo
        // display gets none of them.
        Sup->AddChannelDisplay(List, Button, Hidden, [this](QObject *) { ++StopClicks; });
        Sup->AddChannelDisplay(Memo, nullptr, nullptr);
    }
};

} // namespace

class TestSetupSupporter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Texts.
    void helpTextOfTheMainWindowIsExact();
    void helpTextVariants_data();
    void helpTextVariants();
    void supportAndHeaderTexts();
    void scaledClientSize_data();
    void scaledClientSize();

    // Build.
    void initialValues();
    void idleHandlerRemovesItselfAndBuildsOnce();
    void buildsHeaderAndWindows();
    void helpWindowFollowsItsAnchors();
    void helpWindowOpensCentredOverTheMainWindow();
    void startSendsTheTourToTheFirstDirectBoardImage();
    void startWithoutBoardImageOnlyHides();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void firstTickShowsTheHelpAndStopsTheTimer();
    void refusedTimerIsReported();
    void errorInATickGoesToTheErrorDisplay();
    void passDoesNotRunInsideAnotherPass();
    void buildRunsOnce();

    // Calibration.
    void passWritesEveryChannelLine();
    void flagSharedAcrossChannels();
    void totalFailureAnswers_data();
    void totalFailureAnswers();
    void noChannelsMeansTotalFailure();
    void emptyDisplayListStillDecides();
    void unassignedHandlerEndsTheCycle();
    void unchangedButtonsWhenChangeButtonsIsFalse();
    void helpPendingTickComesBeforeThePass();
    void putChannelLineLeavesMissingLinesAlone();
    void channelDisplaysAreCapped();
};

void TestSetupSupporter::init()
{
    // Timer refusal and the error display are static or application-wide, so they are reset so
    // that no earlier test's setting carries over.
    TTimerOwner::SetRefuseTimers(false);
    TApplication::Instance()->SetErrorDisplay(nullptr);
}

void TestSetupSupporter::cleanup()
{
    TTimerOwner::SetRefuseTimers(false);
    SetMessageBoxHook(nullptr);
    TApplication::Instance()->SetErrorDisplay(nullptr);
}

void TestSetupSupporter::helpTextOfTheMainWindowIsExact()
{
    // The arguments are the company, the card name, whether the title says Series, whether the
    // card is multi-port, and whether the card list sentence is added.
    const QString text = TSetupSupporter::HelpText(QStringLiteral("Norvale"),
                                                   QStringLiteral("GRD-KTX"), true, false, false);
    QCOMPARE(text, MAIN_HELP_TEXT);
}

void TestSetupSupporter::helpTextVariants_data()
{
    QTest::addColumn<bool>("useB");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("multiPort");
    QTest::addColumn<bool>("listsCards");
    QTest::addColumn<QString>("expected");

    const QString tail = QStringLiteral("}");
    // Dropping the closing brace leaves the place where the optional paragraphs go.
    const QString withoutTail = MAIN_HELP_TEXT.chopped(1);
    QTest::newRow("multi-port note before the closing brace")
        << false << true << true << false << withoutTail + NOTE_PARAGRAPH + tail;
    QTest::newRow("card list sentence")
        << false << true << false << true
        << withoutTail + CardsSentence(QStringLiteral("GRD-KTX")) + tail;
    QTest::newRow("note stands before the card list sentence")
        << false << true << true << true
        << withoutTail + NOTE_PARAGRAPH + CardsSentence(QStringLiteral("GRD-KTX")) + tail;
    QString noSeries = MAIN_HELP_TEXT;
    // Without Series, only that word is dropped from the title; the rest of the text stays exactly
    // the same.
    noSeries.replace(QStringLiteral("GRD-KTX Series Settings"), QStringLiteral("GRD-KTX Settings"));
    QTest::newRow("without Series") << false << false << false << false << noSeries;
    QString nameB = withoutTail + CardsSentence(QStringLiteral("KTR810-L")) + tail;
    // With card name B, the title and the card list sentence both use B, while the company name is
    // unchanged.
    nameB.replace(QStringLiteral("{\\b Norvale GRD-KTX Series"),
                  QStringLiteral("{\\b Norvale KTR810-L Series"));
    QTest::newRow("card name B everywhere") << true << true << false << true << nameB;
}

void TestSetupSupporter::helpTextVariants()
{
    QFETCH(bool, useB);
    QFETCH(bool, series);
    QFETCH(bool, multiPort);
    QFETCH(bool, listsCards);
    QFETCH(QString, expected);

    // Through the supporter as its build would see it.
    TFixture f;
    f.Sup->SetUseCardNameB(useB);
    f.Sup->SetbSeries(series);
    f.Sup->SetMultiPort(multiPort);
    // Any handler, even one returning an empty text, counts as listing cards, since bool() only
    // tests that a function is assigned.
    if (listsCards)
        f.Sup->SetOnGetCardString([](QObject *, int) { return QString(); });
    const QString text =
        TSetupSupporter::HelpText(f.Sup->CompanyName(), f.Sup->CardName(), f.Sup->bSeries(),
                                  f.Sup->MultiPort(), bool(f.Sup->OnGetCardString()));
    QCOMPARE(text, expected);
}

void TestSetupSupporter::supportAndHeaderTexts()
{
    // The company name appears twice, and the call-how text comes straight after "You can call us
    // ".
    QCOMPARE(TSetupSupporter::SupportText(QStringLiteral("Norvale"), QStringLiteral("at 555")),
             QStringLiteral(
                 "There are several ways to get technical support. First and fastest is to skim "
                 "the relevant sections of the manual. However, some questions require personal "
                 "assistance, and Norvale stands ready to provide that help. You can call us at "
                 "555 for any of your product questions.\r\n\r\nIn order to provide the best and "
                 "fastest support possible, we ask that you be at your computer when you call, "
                 "and have the Norvale product manual and Software Master CD at hand."));
    const QString card = QStringLiteral("GRD-KTX");
    // The third argument says whether a card was found: true gives the program title and false
    // gives a "No ... Found" line, each with or without Series.
    QCOMPARE(TSetupSupporter::HeaderText(card, true, true),
             QStringLiteral("GRD-KTX Series Settings Program"));
    QCOMPARE(TSetupSupporter::HeaderText(card, false, true),
             QStringLiteral("GRD-KTX Settings Program"));
    QCOMPARE(TSetupSupporter::HeaderText(card, true, false),
             QStringLiteral("No GRD-KTX Series Card Found"));
    QCOMPARE(TSetupSupporter::HeaderText(card, false, false), QStringLiteral("No GRD-KTX Found"));
}

void TestSetupSupporter::scaledClientSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    // The width ratio to 800 scales both sides. For example, 1366 / 800 = 1.7075 turns 305 x 138
    // into 521 x 236, although the height ratio is only 1.28. For 1024 x 768, 1.28 gives 390 x
    // 177.
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(390, 177);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(732, 331);
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize(521, 236);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(488, 221);
    // The size never drops below 305 x 138, as the rows below also show for a low screen and for
    // an unknown screen size.
    QTest::newRow("800x600 never shrinks") << QSize(800, 600) << QSize(305, 138);
    QTest::newRow("640x480 never shrinks") << QSize(640, 480) << QSize(305, 138);
    QTest::newRow("wide but low") << QSize(4000, 450) << QSize(305, 138);
    QTest::newRow("no screen size") << QSize(0, 0) << QSize(305, 138);
}

void TestSetupSupporter::scaledClientSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    QCOMPARE(THelpForm::ScaledClientSize(QSize(305, 138), screen), client);
}

void TestSetupSupporter::initialValues()
{
    QWidget owner;
    TSetupSupporter sup(&owner);
    QCOMPARE(sup.CompanyName(), QString());
    QCOMPARE(sup.CardNameA(), QString());
    QCOMPARE(sup.CardNameB(), QString());
    QCOMPARE(sup.UseCardNameB(), false);
    QCOMPARE(sup.CallHow(), QString());
    QCOMPARE(sup.MultiPort(), false);
    QCOMPARE(sup.Channels(), quint8(8));
    QCOMPARE(sup.ChangeButtons(), true);
    QCOMPARE(sup.bSeries(), true);
    QVERIFY(!sup.OnBeginCalib() && !sup.OnGetCardString() && !sup.OnGetCalibString() &&
            !sup.OnStopButtonClick() && !sup.OnStartButtonClick());
    QVERIFY(!sup.HelpPending() && !sup.Calibrating() && !sup.TimerActive());
    // Nothing is built until BuildWindows runs, so all the window pointers start out null.
    QVERIFY(!sup.HeaderLabel() && !sup.HelpForm() && !sup.TechForm() && !sup.PCIForm());
    QVERIFY(sup.ChannelDisplays().isEmpty());
    // Published as properties, so a stored description could set them.
    QVERIFY(sup.setProperty("Channels", QVariant::fromValue(quint8(3))));
    QCOMPARE(sup.Channels(), quint8(3));
    // Storing a begin handler does not start anything.
    sup.SetOnBeginCalib([](QObject *) {});
    QVERIFY(!sup.TimerActive());
}

void TestSetupSupporter::idleHandlerRemovesItselfAndBuildsOnce()
{
    TFixture f;
    TApplication *app = TApplication::Instance();
    int calls = 0;
    // The handler is wrapped to count calls. After its first call, ApplicationIdle removes itself
    // from the application.
    app->SetOnIdle([&](QObject *sender, bool &done) {
        ++calls;
        f.Sup->ApplicationIdle(sender, done);
    });
    f.Main.show();
    QVERIFY(RunLoopUntil([&] { return f.Sup->HelpForm() != nullptr; }));
    // By the time the help form exists, the application no longer has an idle handler.
    QVERIFY(!app->OnIdle());
    // Letting further idle moments pass checks that nothing builds a second time.
    RunLoopUntil([] { return false; }, 5); // more idle moments
    QCOMPARE(calls, 1);
    QCOMPARE(f.Main.findChildren<THelpForm *>().size(), 1);
}

void TestSetupSupporter::buildsHeaderAndWindows()
{
    TFixture f;
    f.Main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Main));
    f.Sup->BuildWindows();

    QLabel *header = f.Sup->HeaderLabel();
    QVERIFY(header);
    QCOMPARE(header->objectName(), QStringLiteral("HeaderLabel"));
    QCOMPARE(header->parentWidget(), f.Main.centralWidget());
    QCOMPARE(header->text(), QStringLiteral("GRD-KTX Series Settings Program"));
    // The header is placed at the top left of the central widget and fills its width.
    QCOMPARE(header->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(header->width(), f.Main.centralWidget()->width());
    QVERIFY(header->alignment() & Qt::AlignHCenter);
    QCOMPARE(header->font().pixelSize(), 24);
    QVERIFY(header->font().bold());
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::black));
    const int before = f.Main.centralWidget()->width();
    f.Main.resize(f.Main.width() + 150, f.Main.height());
    QTRY_COMPARE(f.Main.centralWidget()->width(), before + 150);
    // The header follows the central widget's width after a resize, without a further build.
    QCOMPARE(header->width(), before + 150); // keeps the full width

    THelpForm *help = f.Sup->HelpForm();
    QVERIFY(help && !help->isVisible());
    QCOMPARE(help->objectName(), QStringLiteral("HelpForm"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Instructions for Settings utility"));
    QCOMPARE(help->parentWidget(), &f.Main);
    QVERIFY(help->isWindow() && (help->windowFlags() & Qt::WindowStaysOnTopHint));
    // The offscreen screen is 800 x 600: the window keeps its built size.
    QCOMPARE(help->size(), QSize(305, 138));
    QCOMPARE(help->HelpRich->objectName(), QStringLiteral("HelpRich"));
    // The text box starts below the 24-pixel label and is 73 pixels high, which brings it to 97.
    // The button sits from 105 to 130, 8 pixels above the window's bottom edge at 138.
    QCOMPARE(help->HelpRich->geometry(), QRect(0, 24, 305, 73));
    QVERIFY(help->HelpRich->isReadOnly());
    QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(0xDD, 0xDD, 0xDD));
    QVERIFY(help->HelpRich->toPlainText().startsWith(
        QStringLiteral("Norvale GRD-KTX Series Settings Program\n")));
    QCOMPARE(help->HelpLabel->objectName(), QStringLiteral("HelpLabel"));
    QCOMPARE(help->HelpLabel->text(), QStringLiteral("How to use this program"));
    QCOMPARE(help->HelpLabel->font().pixelSize(), 16);
    QVERIFY(help->HelpLabel->font().bold());
    QCOMPARE(help->HelpLabel->y(), 0);
    QVERIFY(help->HelpLabel->height() <= 24);
    QCOMPARE(help->StartButton->objectName(), QStringLiteral("StartButton"));
    QCOMPARE(help->StartButton->text(), QStringLiteral("Start"));
    QCOMPARE(help->StartButton->geometry(), QRect(66, 105, 173, 25));
    QVERIFY(help->StartButton->isDefault());

    TTechForm *tech = f.Sup->TechForm();
    QVERIFY(tech && !tech->isVisible());
    QCOMPARE(tech->objectName(), QStringLiteral("TechForm"));
    QCOMPARE(tech->windowTitle(), QStringLiteral("Technical Support"));
    QVERIFY(tech->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(tech->size(), QSize(305, 122));
    QCOMPARE(tech->TechMemo->objectName(), QStringLiteral("TechMemo"));
    // The memo is 89 pixels high, and the Close button from 97 to 122 fills the window down to its
    // 122-pixel bottom edge.
    QCOMPARE(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
    QVERIFY(tech->TechMemo->isReadOnly());
    QCOMPARE(tech->TechMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(
        tech->TechMemo->toPlainText(),
        TSetupSupporter::SupportText(QStringLiteral("Norvale"), QStringLiteral("at (555) 010-4470"))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(tech->CloseButton->objectName(), QStringLiteral("CloseButton"));
    QCOMPARE(tech->CloseButton->text(), QStringLiteral("Close"));
    QCOMPARE(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));

    // No card texts asked for: no installed-cards window, no menu entry.
    QVERIFY(!f.Sup->PCIForm());
    QCOMPARE(f.File->actions().size(), 1);
    // Building leaves the timer armed with the help pending, so its first tick opens the help.
    QVERIFY(f.Sup->HelpPending());
    QVERIFY(f.Sup->TimerActive());

    // Close hides the window holding the button, and keeps it.
    tech->show();
    QVERIFY(QTest::qWaitForWindowExposed(tech));
    QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
    QVERIFY(!tech->isVisible());
    QCOMPARE(f.Sup->TechForm(), tech);
}

void TestSetupSupporter::helpWindowFollowsItsAnchors()
{
    TFixture f;
    f.Sup->BuildWindows();
    THelpForm *help = f.Sup->HelpForm();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->resize(390, 177);
    // Growing the window from 305 x 138 to 390 x 177 adds 85 to the width and 39 to the height, so
    // the text box becomes 390 by 73 + 39 = 112.
    QTRY_COMPARE(help->HelpRich->geometry(), QRect(0, 24, 390, 112));
    // The button keeps its distance to the bottom and stays centred.
    QCOMPARE(help->StartButton->y(), 177 - 138 + 105);
    // This is (390 - 173) / 2 = 108, allowing one pixel for rounding.
    QVERIFY(qAbs(help->StartButton->x() - (390 - 173) / 2) <= 1);
    QCOMPARE(help->HelpLabel->width(), 390);
}

void TestSetupSupporter::helpWindowOpensCentredOverTheMainWindow()
{
    TFixture f;
    f.Main.setGeometry(40, 30, 700, 500);
    f.Main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Main));
    f.Sup->BuildWindows();
    THelpForm *help = f.Sup->HelpForm();
    const QRect main = f.Main.frameGeometry();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QPoint centre = help->frameGeometry().center();
    // The centre may be one pixel off in each direction, allowing for rounding of odd frame sizes.
    QVERIFY2(qAbs(centre.x() - main.center().x()) <= 1 && qAbs(centre.y() - main.center().y()) <= 1,
             qPrintable(QStringLiteral("help centre %1,%2, main centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(main.center().x())
                            .arg(main.center().y())));
    // Later showings leave it where the user put it.
    help->hide();
    help->move(10, 10);
    help->show();
    QCOMPARE(help->pos(), QPoint(10, 10));
}

void TestSetupSupporter::startSendsTheTourToTheFirstDirectBoardImage()
{
    TFixture f;
    QWidget *client = f.Main.centralWidget();
    auto *inner = new QWidget(client); // holds a board image that is no direct child
    auto *nested = new TCountingBoard(inner);
    // A plain label comes before the first board image, to show that only board images are looked
    // for.
    new QLabel(client);
    auto *first = new TCountingBoard(client);
    auto *second = new TCountingBoard(client);
    f.Sup->BuildWindows();
    THelpForm *help = f.Sup->HelpForm();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));

    QTest::mouseClick(help->StartButton, Qt::LeftButton);
    QVERIFY(!help->isVisible());
    // Only the first board image that is a direct child of the client area gets the tour; the
    // later one and the nested one get none.
    QCOMPARE(first->Tours, 1);
    QCOMPARE(second->Tours, 0);
    QCOMPARE(nested->Tours, 0);
}

void TestSetupSupporter::startWithoutBoardImageOnlyHides()
{
    TFixture f;
    f.Sup->BuildWindows();
    THelpForm *help = f.Sup->HelpForm();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // The slot is called directly, with no board image to send the tour to; it still hides the
    // window, which is kept for later use.
    help->StartButtonClick(help->StartButton);
    QVERIFY(!help->isVisible());
    QCOMPARE(f.Sup->HelpForm(), help);
}

void TestSetupSupporter::keysPressTheButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onButton"); // the focus is on the button, else in the text
    // In the help window, Enter, keypad Enter and Esc all start the tour. In the support window,
    // Esc closes it, and Enter only works through the focused Close button.
    QTest::newRow("Enter starts") << QStringLiteral("HelpForm") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter starts")
        << QStringLiteral("HelpForm") << int(Qt::Key_Enter) << false;
    QTest::newRow("Esc starts") << QStringLiteral("HelpForm") << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc closes support")
        << QStringLiteral("TechForm") << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter presses the focused Close")
        << QStringLiteral("TechForm") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter presses the focused Close")
        << QStringLiteral("TechForm") << int(Qt::Key_Enter) << true;
}

void TestSetupSupporter::keysPressTheButtons()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(bool, onButton);
    TFixture f;
    auto *board = new TCountingBoard(f.Main.centralWidget());
    f.Sup->BuildWindows();
    QWidget *form = window == QStringLiteral("HelpForm") ? static_cast<QWidget *>(f.Sup->HelpForm())
                                                         : f.Sup->TechForm();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The key reaches the window wherever its focus is, also in the text box.
    QWidget *text = f.Sup->HelpForm() == form ? static_cast<QWidget *>(f.Sup->HelpForm()->HelpRich)
                                              : f.Sup->TechForm()->TechMemo;
    if (onButton)
        f.Sup->TechForm()->CloseButton->setFocus();
    else
        text->setFocus();
    // The key goes to whatever widget holds the focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!form->isVisible());
    // Only the help window's keys start the tour; closing the support window sends none.
    QCOMPARE(board->Tours, form == f.Sup->HelpForm() ? 1 : 0);
}

void TestSetupSupporter::firstTickShowsTheHelpAndStopsTheTimer()
{
    TFixture f;
    f.Main.show();
    f.Sup->BuildWindows();
    QVERIFY(f.Sup->TimerActive());
    // The real timer fires about 100 ms later.
    QTRY_VERIFY(f.Sup->HelpForm()->isVisible());
    // The first tick both clears the pending help and stops the timer.
    QVERIFY(!f.Sup->HelpPending());
    QVERIFY(!f.Sup->TimerActive());
    // Further ticks change nothing: the help is shown once.
    f.Sup->HelpForm()->hide();
    // A direct tick after that neither shows the help again nor starts anything.
    f.Sup->TimerTick();
    QVERIFY(!f.Sup->HelpForm()->isVisible());
}

void TestSetupSupporter::refusedTimerIsReported()
{
    TFixture f;
    // From here on, timer requests fail, so the supporter's build cannot arm its timer.
    TTimerOwner::SetRefuseTimers(true);
    QStringList errors;
    TApplication::Instance()->SetErrorDisplay([&](const QString &message) { errors << message; });
    TApplication::Instance()->SetOnIdle(
        [&](QObject *sender, bool &done) { f.Sup->ApplicationIdle(sender, done); });
    f.Main.show();
    QVERIFY(RunLoopUntil([&] { return !errors.isEmpty(); }));
    // The refused timer is reported once, through the application's error display, with this exact
    // text.
    QCOMPARE(errors, QStringList{QStringLiteral("Not enough timers available")});
    // Everything exists, the header is set, but the help does not open by itself.
    QCOMPARE(f.Sup->HeaderLabel()->text(), QStringLiteral("GRD-KTX Series Settings Program"));
    QVERIFY(f.Sup->TechForm());
    QVERIFY(!f.Sup->TimerActive());
    QVERIFY(!f.Sup->HelpForm()->isVisible());
}

void TestSetupSupporter::errorInATickGoesToTheErrorDisplay()
{
    TFixture f;
    QStringList errors;
    bool armedWhileShown = true;
    TApplication::Instance()->SetErrorDisplay([&](const QString &message) {
        errors << message;
        // This records whether the cycle was still running when the error display was entered.
        armedWhileShown = f.Sup->TimerActive() || f.Sup->Calibrating();
        // The display is modal: ticks that arrive while it is up start nothing.
        QEventLoop loop;
        // The modal display is kept up for three timer intervals, so any tick still armed would
        // arrive while it is shown.
        QTimer::singleShot(3 * TSetupSupporter::TimerInterval, &loop, &QEventLoop::quit);
        loop.exec();
    });
    f.Sup->SetOnGetCalibString(
        [](QObject *, quint8, bool &) -> QString { throw std::runtime_error("reading failed"); });
    f.Sup->StartCalibration();
    auto *timer = f.Sup->findChild<TTimerOwner *>();
    QVERIFY(timer && timer->Active());
    QTimerEvent tick(1);
    // The timer event is delivered to the timer owner synchronously, so the tick's pass and its
    // error run before sendEvent returns.
    QCoreApplication::sendEvent(timer, &tick);
    QCOMPARE(errors, QStringList{QStringLiteral("reading failed")});
    // The failed pass ended the cycle before the error was shown.
    QVERIFY(!armedWhileShown);
    QVERIFY(!f.Sup->Calibrating() && !f.Sup->TimerActive());
}

void TestSetupSupporter::passDoesNotRunInsideAnotherPass()
{
    TFixture f;
    int passes = 0;
    f.Sup->SetOnBeginCalib([&](QObject *) {
        ++passes;
        // This tick comes from inside the pass's own begin handler and must not start a nested
        // pass.
        f.Sup->TimerTick(); // a tick arriving while the owner's handler runs
    });
    f.Sup->SetOnGetCalibString([](QObject *, quint8, bool &itsAllBad) {
        itsAllBad = false;
        return QString();
    });
    f.Sup->StartCalibration();
    f.Sup->TimerTick();
    // The inner tick added no pass. The next outer tick runs pass 2, which shows that the guard is
    // released once a pass ends.
    QCOMPARE(passes, 1);
    f.Sup->TimerTick();
    QCOMPARE(passes, 2);
}

void TestSetupSupporter::buildRunsOnce()
{
    TFixture f;
    f.Sup->BuildWindows();
    THelpForm *help = f.Sup->HelpForm();
    f.Sup->BuildWindows();
    QCOMPARE(f.Sup->HelpForm(), help);
    // The only label in the client area is the header, so it was built once.
    QCOMPARE(f.Main.centralWidget()->findChildren<QLabel *>().size(), 1);
    QCOMPARE(f.Main.findChildren<THelpForm *>().size(), 1);
}

void TestSetupSupporter::passWritesEveryChannelLine()
{
    TCalibrationFixture f;
    QStringList order;
    QList<QObject *> senders;
    bool hiddenBeforeChannels = true;
    f.Sup->SetOnBeginCalib([&](QObject *sender) {
        senders << sender;
        order << QStringLiteral("begin");
    });
    f.Sup->SetOnGetCalibString([&](QObject *sender, quint8 channel, bool &itsAllBad) {
        senders << sender;
        // The hidden label must already be hidden when each channel is read.
        hiddenBeforeChannels = hiddenBeforeChannels && f.Hidden->isHidden();
        order << QString::number(channel);
        itsAllBad = false;
        // Each answer becomes a line "Channel N<tab>text"; for example, channel 3 gives "Channel
        // 3\t30 mV".
        return QStringLiteral("%1 mV").arg(channel * 10);
    });
    TBoxRecorder boxes(f.Sup);
    f.Sup->StartCalibration();
    QVERIFY(f.Sup->TimerActive());
    f.Sup->TimerTick();
    QCOMPARE(order, QString("begin 0 1 2 3 4 5 6 7").split(' '));
    // The begin call and the eight channel reads, nine calls in all, each pass the supporter as
    // sender.
    QCOMPARE(senders, QList<QObject *>(9, f.Sup));
    QVERIFY(hiddenBeforeChannels);
    for (int channel = 0; channel < 8; ++channel) {
        const QString line = QStringLiteral("Channel %1\t%2 mV").arg(channel).arg(channel * 10);
        QCOMPARE(f.List->item(channel)->text(), line);
        QCOMPARE(f.Memo->document()->findBlockByNumber(channel).text(), line);
    }
    // The lines were rewritten in place, so the counts stay at eight with none appended.
    QCOMPARE(f.List->count(), 8);
    QCOMPARE(f.Memo->document()->blockCount(), 8);
    // Clearing the flag told the pass that at least one channel worked, so no failure box appears.
    QVERIFY(boxes.Calls.isEmpty());
    QVERIFY(f.Sup->Calibrating() && f.Sup->TimerActive());
    // While the cycle runs the channel button does what its owner gave it.
    f.Button->click();
    QCOMPARE(f.StopClicks, 1);
    QCOMPARE(f.StartClicks, 0);
}

void TestSetupSupporter::flagSharedAcrossChannels()
{
    TCalibrationFixture f;
    QList<bool> seen;
    f.Sup->SetOnGetCalibString([&](QObject *, quint8 channel, bool &itsAllBad) {
        // The value is recorded before channel 2 clears it, so channels 0 to 2 see true and
        // channels 3 to 7 see false. The flag is one value for the whole pass, not reset for each
        // channel.
        seen << itsAllBad;
        if (channel == 2)
            itsAllBad = false;
        return QString();
    });
    TBoxRecorder boxes(f.Sup);
    f.Sup->StartCalibration();
    f.Sup->TimerTick();
    QCOMPARE(seen, (QList<bool>{true, true, true, false, false, false, false, false}));
    QVERIFY(boxes.Calls.isEmpty());
    QVERIFY(f.Sup->Calibrating());
    // An empty answer is still written after the tab.
    QCOMPARE(f.List->item(0)->text(), QStringLiteral("Channel 0\t"));
}

void TestSetupSupporter::totalFailureAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("running");
    QTest::newRow("Retry keeps the cycle") << int(IDRETRY) << true;
    QTest::newRow("Cancel ends the cycle") << int(IDCANCEL) << false;
}

void TestSetupSupporter::totalFailureAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, running);
    TCalibrationFixture f;
    // This handler never clears the flag, so every pass counts as a total failure.
    f.Sup->SetOnGetCalibString([](QObject *, quint8, bool &) { return QStringLiteral("bad"); });
    TBoxRecorder boxes(f.Sup);
    boxes.Answer = answer;
    f.Sup->StartCalibration();
    f.Sup->TimerTick();

    QCOMPARE(boxes.Calls.size(), 1);
    const TBoxCall &box = boxes.Calls.first();
    QCOMPARE(box.Text, QStringLiteral("Total A/D failure. The card may not be installed, or it may "
                                      "be installed at a different base address."));
    QCOMPARE(box.Caption, QStringLiteral("Total A/D failure"));
    QCOMPARE(box.Flags, 0x50135u);
    QVERIFY(!box.TimerActive && !box.Calibrating); // no pass runs while the box is up
    // The channel lines are written before the failure box is asked.
    QCOMPARE(f.List->item(7)->text(), QStringLiteral("Channel 7\tbad"));

    QCOMPARE(f.Sup->Calibrating(), running);
    QCOMPARE(f.Sup->TimerActive(), running);
    // After Cancel, the cycle's end turns the button into Start and gives it the start handler;
    // after Retry, it stays Stop with the stop handler.
    QCOMPARE(f.Button->text(), running ? QStringLiteral("Stop") : QStringLiteral("Start"));
    f.Button->click();
    QCOMPARE(f.StopClicks, running ? 1 : 0);
    QCOMPARE(f.StartClicks, running ? 0 : 1);
}

void TestSetupSupporter::noChannelsMeansTotalFailure()
{
    TCalibrationFixture f;
    // With no channels, nothing is read and the flag stays set, so the pass counts as a total
    // failure and no line changes.
    f.Sup->SetChannels(0);
    int calls = 0;
    f.Sup->SetOnGetCalibString([&](QObject *, quint8, bool &itsAllBad) {
        ++calls;
        itsAllBad = false;
        return QString();
    });
    TBoxRecorder boxes(f.Sup);
    f.Sup->StartCalibration();
    f.Sup->TimerTick();
    QCOMPARE(calls, 0);
    QCOMPARE(f.List->item(0)->text(), QStringLiteral("old 0"));
    QCOMPARE(boxes.Calls.size(), 1);
    QCOMPARE(boxes.Calls.first().Caption, QStringLiteral("Total A/D failure"));
    QVERIFY(!f.Sup->Calibrating());
}

void TestSetupSupporter::emptyDisplayListStillDecides()
{
    TFixture f;
    int calls = 0;
    f.Sup->SetOnGetCalibString([&](QObject *, quint8, bool &) {
        ++calls;
        return QStringLiteral("x");
    });
    TBoxRecorder boxes(f.Sup);
    f.Sup->StartCalibration();
    f.Sup->TimerTick();
    // With no displays, the default eight channels are still read and the failure is still
    // decided.
    QCOMPARE(calls, 8);
    QCOMPARE(boxes.Calls.size(), 1);
    QVERIFY(!f.Sup->Calibrating());
}

void TestSetupSupporter::unassignedHandlerEndsTheCycle()
{
    TCalibrationFixture f;
    int begun = 0;
    f.Sup->SetOnBeginCalib([&](QObject *) { ++begun; });
    TBoxRecorder boxes(f.Sup);
    f.Sup->StartCalibration();
    f.Sup->TimerTick();
    // The begin handler runs before the missing channel handler is found.
    QCOMPARE(begun, 1);
    QCOMPARE(boxes.Calls.size(), 1);
    const TBoxCall &box = boxes.Calls.first();
    QCOMPARE(box.Text,
             QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(box.Caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(box.Flags, 0x50030u);
    QVERIFY(!box.TimerActive);
    QVERIFY(!f.Sup->Calibrating() && !f.Sup->TimerActive());
    // The label stays shown because the pass ended before anything was hidden.
    QVERIFY(!f.Hidden->isHidden()); // the pass ended before hiding anything
    QCOMPARE(f.Button->text(), QStringLiteral("Start"));
}

void TestSetupSupporter::unchangedButtonsWhenChangeButtonsIsFalse()
{
    TCalibrationFixture f;
    f.Sup->SetChangeButtons(false);
    f.Sup->StartCalibration();
    f.Sup->EndCalibration();
    QVERIFY(!f.Sup->Calibrating() && !f.Sup->TimerActive());
    // With ChangeButtons false, ending the cycle leaves the button's text and its stop handler as
    // they were.
    QCOMPARE(f.Button->text(), QStringLiteral("Stop"));
    f.Button->click();
    QCOMPARE(f.StopClicks, 1);
    QCOMPARE(f.StartClicks, 0);
}

void TestSetupSupporter::helpPendingTickComesBeforeThePass()
{
    TCalibrationFixture f;
    int calls = 0;
    f.Sup->SetOnGetCalibString([&](QObject *, quint8, bool &itsAllBad) {
        ++calls;
        itsAllBad = false;
        return QString();
    });
    f.Sup->BuildWindows();
    f.Sup->StartCalibration();
    // The build left the help pending, and starting the calibration does not clear it.
    QVERIFY(f.Sup->HelpPending());
    f.Sup->TimerTick();
    QVERIFY(f.Sup->HelpForm()->isVisible());
    // The first tick only shows the help; no channel is read in it.
    QCOMPARE(calls, 0);
    QVERIFY(!f.Sup->HelpPending());
    QVERIFY(f.Sup->TimerActive()); // still armed for the cycle
    f.Sup->TimerTick();
    // The second tick runs the first pass, reading all eight channels.
    QCOMPARE(calls, 8);
}

void TestSetupSupporter::putChannelLineLeavesMissingLinesAlone()
{
    TCalibrationFixture f;
    f.Sup->PutChannelLine(0, QStringLiteral("zero"));
    // Channel 200 is past both displays' eight lines, so nothing is written and no line is added.
    f.Sup->PutChannelLine(200, QStringLiteral("none"));
    QCOMPARE(f.List->item(0)->text(), QStringLiteral("Channel 0\tzero"));
    QCOMPARE(f.List->count(), 8);
    QCOMPARE(f.Memo->document()->blockCount(), 8);
    QCOMPARE(f.Memo->document()->findBlockByNumber(0).text(), QStringLiteral("Channel 0\tzero"));
    QCOMPARE(f.Memo->document()->findBlockByNumber(1).text(), QStringLiteral("old 1"));
}

void TestSetupSupporter::channelDisplaysAreCapped()
{
    TFixture f;
    QListWidget list;
    // The same list is added every time, so duplicate displays are accepted up to the cap.
    for (int n = 0; n < TSetupSupporter::MaxChannelDisplays; ++n)
        QVERIFY(f.Sup->AddChannelDisplay(&list, nullptr, nullptr));
    QVERIFY(!f.Sup->AddChannelDisplay(&list, nullptr, nullptr));
    // Only the additions before the refused one are kept, which is 256 displays.
    QCOMPARE(f.Sup->ChannelDisplays().size(), 256);
}

GRD_TEST_MAIN(TestSetupSupporter)

#include "tst_setupsupporter.moc"
