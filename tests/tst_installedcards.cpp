// The installed-cards window, fed by the driver library. Each run stands in one
// situation of the library, named by GRD_FAKE_DRIVER ("complete", "incomplete",
// or unset for no library) with FAKE_DEDIDO_CARDS cards reported by the fake.

#include "ZIZERIRAV.h"
#include "application.h"
#include "pciform.h"
#include "setupsupporter.h"
#include "testsupport.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Cards the library reports in this run; 0 when it is missing or incomplete.
int ReportedCards()
{
    // Only the complete fake yields cards. Without a library, or with the incomplete one, the
    // count is zero.
    if (qgetenv("GRD_FAKE_DRIVER") != "complete")
        return 0;
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and qMax
    // turns negatives into 0. For example, "3" gives 3 and "-2" gives 0.
    return qMax(0, qEnvironmentVariableIntValue("FAKE_DEDIDO_CARDS"));
}

// A main window with Edit and File menus and a supporter parented to it. Asked records every index
// the supporter asks a card text for.
struct TFixture
{
    QMainWindow Main;
    QMenu *File = nullptr;
    TSetupSupporter *Sup = nullptr;
    QList<int> Asked;

    explicit TFixture(const QString &fileCaption = QStringLiteral("&File"))
    {
        Main.setCentralWidget(new QWidget);
        // Edit is added before File, so the File menu is not the menu bar's first menu.
        Main.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Copy"));
        File = Main.menuBar()->addMenu(fileCaption);
        // File starts with two entries. The installed-cards entry, when added, makes three and
        // goes in front of Open.
        File->addAction(QStringLiteral("&Open"));
        File->addAction(QStringLiteral("E&xit"));
        Sup = new TSetupSupporter(&Main);
        Sup->SetCompanyName(QStringLiteral("Norvale"));
        Sup->SetCardNameA(QStringLiteral("GRD-KTX"));
        Sup->SetCardNameB(QStringLiteral("KTR810-L"));
    }

    // Card texts by index; missing indices give an empty text.
    void Answer(const QStringList &texts)
    {
        Sup->SetOnGetCardString([this, texts](QObject *sender, int index) {
            // A sender other than the supporter is logged as -1000, so a wrong sender shows up in
            // the comparison of Asked.
            Asked << (sender == Sup ? index : -1000);
            // Indices past the end of the list get an empty text, the same as an empty row.
            return index < texts.size() ? texts[index] : QString();
        });
    }
};

} // namespace

class TestInstalledCards : public QObject
{
    Q_OBJECT
private slots:
    void listsTheCardsTheDriverReports_data();
    void listsTheCardsTheDriverReports();
    void menuEntryComesFirstInTheFileMenu_data();
    void menuEntryComesFirstInTheFileMenu();
    void windowIsBuiltAndShownAtOnce();
    void errorFromTheOwnerStopsTheBuild();
};

void TestInstalledCards::listsTheCardsTheDriverReports_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<bool>("series");

    // texts are the answers by card index, useB selects card name B, and series is the bSeries
    // flag.
    QTest::newRow("empty, text, empty") << QStringList{"", "GRD-KTX at 0x300", ""} << false << true;
    QTest::newRow("all empty") << QStringList{"", "", ""} << false << true;
    QTest::newRow("every card") << QStringList{"one", "two", "three"} << false << true;
    QTest::newRow("without Series") << QStringList{"one"} << false << false;
    QTest::newRow("card name B") << QStringList{"", "b"} << true << true;
}

void TestInstalledCards::listsTheCardsTheDriverReports()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, useB);
    QFETCH(bool, series);
    TFixture f;
    f.Sup->SetUseCardNameB(useB);
    f.Sup->SetbSeries(series);
    f.Answer(texts);
    f.Sup->BuildWindows();

    const int cards = ReportedCards();
    QList<int> expectedAsked;
    QStringList lines;
    // Each reported index must be asked once, in order, and only non-empty texts become lines.
    // With 3 cards and {"", "GRD-KTX at 0x300", ""}, Asked is {0, 1, 2} and there is a single
    // line.
    for (int index = 0; index < cards; ++index) {
        expectedAsked << index;
        if (index < texts.size() && !texts[index].isEmpty())
            lines << texts[index];
    }
    QCOMPARE(f.Asked, expectedAsked);
    QCOMPARE(DriverLoaded, qgetenv("GRD_FAKE_DRIVER") == "complete");

    const QString card = useB ? QStringLiteral("KTR810-L") : QStringLiteral("GRD-KTX");
    TPCIForm *form = f.Sup->PCIForm();
    QVERIFY(form);
    // found means at least one non-empty text. Without one, the memo reads "No Card Found" and the
    // header says "Series" only when bSeries is set.
    const bool found = !lines.isEmpty();
    QCOMPARE(form->PCIMemo->toPlainText(),
             found ? lines.join(QChar('\n')) : QStringLiteral("No Card Found"));
    QCOMPARE(f.Sup->HeaderLabel()->text(), TSetupSupporter::HeaderText(card, series, found));
    if (!found)
        QCOMPARE(f.Sup->HeaderLabel()->text(),
                 series ? QStringLiteral("No %1 Series Card Found").arg(card)
                        : QStringLiteral("No %1 Found").arg(card));
    QCOMPARE(form->windowTitle(), card + QStringLiteral(" Cards installed"));
    // The help names the menu entry, and still opens by itself.
    QVERIFY(f.Sup->HelpForm()->HelpRich->toPlainText().contains(
        QStringLiteral("click \"Display %1 Cards Installed\" under the File menu.").arg(card)));
    // Building the installed-cards window still leaves the help to open by itself, with the timer
    // running.
    QVERIFY(f.Sup->HelpPending() && f.Sup->TimerActive());
}

void TestInstalledCards::menuEntryComesFirstInTheFileMenu_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("entry");
    // Only the exact caption "&File" gets the entry: a missing ampersand or a lower-case letter
    // gets none.
    QTest::newRow("&File") << QStringLiteral("&File") << true;
    QTest::newRow("File without ampersand") << QStringLiteral("File") << false;
    QTest::newRow("&file in lower case") << QStringLiteral("&file") << false;
}

void TestInstalledCards::menuEntryComesFirstInTheFileMenu()
{
    QFETCH(QString, caption);
    QFETCH(bool, entry);
    TFixture f(caption);
    // An empty list makes every card text empty.
    f.Answer({});
    f.Sup->BuildWindows();

    const QList<QAction *> items = f.File->actions();
    // With the entry there are three items: the entry, Open and Exit.
    QCOMPARE(items.size(), entry ? 3 : 2);
    QVERIFY(f.Sup->PCIForm()); // built either way
    if (!entry)
        return;
    QAction *display = items.first();
    QCOMPARE(display->objectName(), QStringLiteral("DisplayPCI"));
    QCOMPARE(display->text(), QStringLiteral("Display GRD-KTX Cards Installed"));
    QCOMPARE(display->parent(), f.File);
    QCOMPARE(items[1]->text(), QStringLiteral("&Open"));

    // The entry shows the window again, with the list as it was.
    TPCIForm *form = f.Sup->PCIForm();
    const QString list = form->PCIMemo->toPlainText();
    // The Close button hides the window. The entry shows the same form again, with its list
    // unchanged.
    form->CloseButton->click();
    QVERIFY(!form->isVisible());
    display->trigger();
    QVERIFY(form->isVisible());
    QCOMPARE(form->PCIMemo->toPlainText(), list);
}

void TestInstalledCards::windowIsBuiltAndShownAtOnce()
{
    TFixture f;
    f.Answer({QStringLiteral("x")});
    f.Sup->BuildWindows();
    TPCIForm *form = f.Sup->PCIForm();
    QVERIFY(form->isVisible());
    QCOMPARE(form->objectName(), QStringLiteral("PCIForm"));
    QCOMPARE(form->parentWidget(), &f.Main);
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form->size(), QSize(305, 122));
    QCOMPARE(form->PCIMemo->objectName(), QStringLiteral("PCIMemo"));
    QCOMPARE(form->PCIMemo->geometry(), QRect(0, 0, 305, 89));
    QVERIFY(form->PCIMemo->isReadOnly());
    QCOMPARE(form->PCIMemo->font().pixelSize(), 13);
    QVERIFY(form->PCIMemo->font().bold());
    QCOMPARE(form->CloseButton->objectName(), QStringLiteral("CloseButton"));
    QCOMPARE(form->CloseButton->text(), QStringLiteral("Close"));
    QCOMPARE(form->CloseButton->geometry(), QRect(115, 97, 73, 25));

    // Esc hides it.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

void TestInstalledCards::errorFromTheOwnerStopsTheBuild()
{
    // With no reported cards the handler is never called, so nothing would throw.
    if (ReportedCards() == 0)
        QSKIP("the owner is only asked when the driver reports cards");
    TFixture f;
    f.Sup->SetOnGetCardString(
        [](QObject *, int) -> QString { throw std::runtime_error("no access"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.Sup->BuildWindows());
    // The window is up, but the header has no text and the help is not pending.
    QVERIFY(f.Sup->PCIForm()->isVisible());
    QCOMPARE(f.Sup->HeaderLabel()->text(), QString());
    QVERIFY(!f.Sup->HelpPending());
    QVERIFY(!f.Sup->TimerActive());
}

GRD_TEST_MAIN(TestInstalledCards)

#include "tst_installedcards.moc"
