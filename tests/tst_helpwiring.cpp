// The main window with its supporter: the build at the first idle moment, the
// help window opening by itself, and the Help menu showing the two windows.

#include "application.h"
#include "messages.h"
#include "template.h"
#include "testsupport.h"

#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Counts the tour's start messages that reach a widget.
struct TTourCounter : QObject
{
    // Counts WM_STARTTOUR events that reach the object this filter is installed on.
    int Tours = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Type(WM_STARTTOUR))
            ++Tours;
        // Returning false passes the event on, so counting leaves the widget's own handling
        // unchanged.
        return false;
    }
};

} // namespace

// TApplication's idle hook is process-wide. A test whose form never reaches an idle moment clears
// the hook itself, and the other tests run the loop until the hook is gone.
class TestHelpWiring : public QObject
{
    Q_OBJECT
private slots:
    void supporterCarriesTheCardsSettings();
    void menuBeforeTheBuildDoesNothing();
    void startUpBuildsAndOpensTheHelp();
    void helpMenuShowsTheWindowsAgain();
    void aboutNamesTheProgramItsVersionAndQt();
    void windowGoneBeforeTheFirstIdleMoment();
};

void TestHelpWiring::supporterCarriesTheCardsSettings()
{
    TMainForm form;
    // The supporter is created with the form and is a child of it.
    TSetupSupporter *sup = form.SetSup;
    QVERIFY(sup);
    QCOMPARE(sup->parent(), &form);
    QCOMPARE(sup->CompanyName(), QStringLiteral("Norvale"));
    QCOMPARE(sup->CardNameA(), QStringLiteral("GRD-KTX"));
    QCOMPARE(sup->CardNameB(), QStringLiteral("KTR810-L"));
    QVERIFY(sup->CallHow().contains(QStringLiteral("(555) 010-4470")));
    QVERIFY(sup->ChangeButtons());
    QVERIFY(!sup->UseCardNameB() && !sup->MultiPort() && sup->bSeries());
    QCOMPARE(sup->Channels(), quint8(8));
    // No owner handlers are set on a fresh form.
    QVERIFY(!sup->OnGetCardString() && !sup->OnGetCalibString() && !sup->OnBeginCalib() &&
            !sup->OnStartButtonClick() && !sup->OnStopButtonClick());
    // The creation handler handed the idle hook over.
    QVERIFY(TApplication::Instance()->OnIdle());
}

void TestHelpWiring::menuBeforeTheBuildDoesNothing()
{
    TMainForm form;
    // Triggering the help entries before the idle build creates neither window.
    form.Howtousethisprogram1->trigger();
    form.TechnicalSupport1->trigger();
    QVERIFY(!form.SetSup->HelpForm() && !form.SetSup->TechForm());
    // This form never idles, so the hook it handed over is cleared here and not left set for the
    // next test.
    TApplication::Instance()->SetOnIdle(nullptr);
}

void TestHelpWiring::startUpBuildsAndOpensTheHelp()
{
    auto form = std::make_unique<TMainForm>();
    form->show();
    // The build happens at the first idle moment, and the help window shows without any call from
    // the test.
    QVERIFY(RunLoopUntil(
        [&] { return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible(); }));
    // Once the build has run, the hook has been removed.
    QVERIFY(!TApplication::Instance()->OnIdle());
    QCOMPARE(form->SetSup->HeaderLabel()->text(),
             QStringLiteral("GRD-KTX Series Settings Program"));
    QCOMPARE(form->SetSup->HeaderLabel()->parentWidget(), form->Client());
    QVERIFY(!form->SetSup->PCIForm());
    // No installed-cards window or File menu entry is built here, so SaveSheet1 stays the first
    // File entry.
    QVERIFY(!form->File1->findChild<QAction *>("DisplayPCI")); // no installed-cards entry
    QCOMPARE(form->File1->actions().first(), form->SaveSheet1);
    QVERIFY(!form->SetSup->TechForm()->isVisible());
    QVERIFY(!form->SetSup->TimerActive());

    // Start hides the help and starts the tour on the board image.
    TTourCounter counter;
    // The counter is read right after the click, so the tour message must reach the board image
    // during the click itself.
    form->BoardImage1->installEventFilter(&counter);
    form->SetSup->HelpForm()->StartButton->click();
    QVERIFY(!form->SetSup->HelpForm()->isVisible());
    QCOMPARE(counter.Tours, 1);
}

void TestHelpWiring::windowGoneBeforeTheFirstIdleMoment()
{
    auto form = std::make_unique<TMainForm>();
    QVERIFY(TApplication::Instance()->OnIdle());
    // The form goes away while its hook is still set.
    form.reset();
    // The hook finds no supporter and removes itself.
    QVERIFY(RunLoopUntil([] { return !TApplication::Instance()->OnIdle(); }));
}

void TestHelpWiring::helpMenuShowsTheWindowsAgain()
{
    TMainForm form;
    form.show();
    QVERIFY(RunLoopUntil(
        [&] { return form.SetSup->HelpForm() && form.SetSup->HelpForm()->isVisible(); }));
    THelpForm *help = form.SetSup->HelpForm();
    // Size and text are kept so the checks below can show that the menu brings back the same
    // window, not a rebuilt one.
    const QSize size = help->size();
    const QString text = help->HelpRich->toPlainText();
    help->StartButton->click();
    QVERIFY(!help->isVisible());
    form.Howtousethisprogram1->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(help->size(), size);
    QCOMPARE(help->HelpRich->toPlainText(), text);

    TTechForm *tech = form.SetSup->TechForm();
    form.TechnicalSupport1->trigger();
    QVERIFY(tech->isVisible());
    const QRect place = tech->geometry();
    // A second trigger while the window is visible keeps its place and creates no second
    // TTechForm.
    form.TechnicalSupport1->trigger();
    QVERIFY(tech->isVisible());
    QCOMPARE(tech->geometry(), place);
    QCOMPARE(form.findChildren<TTechForm *>().size(), 1);
    QVERIFY(tech->TechMemo->toPlainText().contains(QStringLiteral("Norvale stands ready")));
}

void TestHelpWiring::aboutNamesTheProgramItsVersionAndQt()
{
    TMainForm form;
    // The last entry of the Help menu, after the two it always had.
    QCOMPARE(form.Help1->actions(),
             (QList<QAction *>{form.Howtousethisprogram1, form.TechnicalSupport1, form.About1}));
    QCOMPARE(form.About1->text(), QString("&About"));

    // The version is the project's, as the build description sets it.
    QFile cmake(QStringLiteral(GRD_SOURCE_DIR "/CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::ReadOnly | QIODevice::Text));
    // Captures the dotted number that follows VERSION in the project() call.
    const auto match = QRegularExpression(R"(project\(\S+\s+VERSION\s+([0-9.]+))")
                           .match(QString::fromUtf8(cmake.readAll()));
    QVERIFY(match.hasMatch());
    const QString version = match.captured(1);

    QString title, text;
    QObject watches;
    // The handler reads the box and accepts it, so the modal run started by trigger returns and
    // the texts can be checked afterwards.
    WhenModalShows<QMessageBox>(&watches, [&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    form.About1->trigger();
    QCOMPARE(title, QString("About GRD-KTX Setup"));
    QVERIFY2(text.startsWith("GRD-KTX Setup " + version + "\n"), qPrintable(text));
    QVERIFY(text.contains("address switch and the jumpers of the GRD-KTX relay watchdog card"));
    // The Qt version is the one running, from qVersion(), not the one built against.
    QVERIFY(text.endsWith(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
}

GRD_TEST_MAIN(TestHelpWiring)

#include "tst_helpwiring.moc"
