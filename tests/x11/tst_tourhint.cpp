// The guided tour in real windows: the first popup it opens is laid out by the
// window system after its status line was set, and the line must still show whole.

#include "../testsupport.h"
#include "pcresources.h"
#include "template.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

class TestTourHint : public QObject
{
    Q_OBJECT
private slots:
    void firstPopupOfTheTourShowsItsHintWhole();
};

void TestTourHint::firstPopupOfTheTourShowsItsHintWhole()
{
    TMainForm form;
    form.IoPortsPath = form.InterruptsPath = QStringLiteral("/nonexistent");
    form.show();
    // Slow under load: the window manager may take its time.
    QVERIFY(QTest::qWaitForWindowExposed(&form, 30000));
    QVERIFY(RunLoopUntil(
        [&] { return form.SetSup->HelpForm() && form.SetSup->HelpForm()->isVisible(); }, 1500));
    QPushButton *start = form.SetSup->HelpForm()->StartButton;
    QVERIFY(QTest::qWaitForWindowExposed(start->window(), 30000));
    QTest::mouseClick(start, Qt::LeftButton);

    TPopupForm *popup = nullptr;
    QVERIFY(RunLoopUntil(
        [&] {
            popup = form.BaseHighlight->Popup();
            return popup && popup->isVisible();
        },
        1500));
    QVERIFY(QTest::qWaitForWindowExposed(popup, 30000));
    auto *line = popup->PopupStatus->findChild<QLabel *>(QStringLiteral("PopupStatusPanel"));
    QVERIFY(line);
    const QString hint = PortHint(0x200, {});
    // Poll: the line may be fitted again as the window system settles the popup.
    RunLoopUntil([&] { return line->text() == hint; }, 250);
    QCOMPARE(line->text(), hint);
    QCOMPARE(line->toolTip(), QString());
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());

    QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS));
    popup->screen()
        ->grabWindow(0, popup->frameGeometry().x(), popup->frameGeometry().y(),
                     popup->frameGeometry().width(), popup->frameGeometry().height())
        .save(QStringLiteral(GRD_SCREENSHOTS "/tour-first-popup.png"));
}

GRD_TEST_MAIN(TestTourHint)

#include "tst_tourhint.moc"
