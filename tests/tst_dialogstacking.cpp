// The program's modal dialogs and message boxes are never covered by its
// stay-on-top windows: while one is shown, those windows are ordinary ones, and
// once the last one has gone they are on top again.

#include "testsupport.h"

#include <QDialog>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

class TestDialogStacking : public QObject
{
    Q_OBJECT
private slots:
    void modalDialogsHoldStayOnTopWindowsDown();
};

namespace {

// Whether the window system keeps `window` above others.
bool OnTop(const QWidget &window)
{
    return window.windowHandle() && (window.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

} // namespace

void TestDialogStacking::modalDialogsHoldStayOnTopWindowsDown()
{
    QWidget main;
    main.resize(300, 200);
    QWidget popup(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    QWidget plain(&main, Qt::Tool);
    QWidget later(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
    for (QWidget *w : {&main, &popup, &plain}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QVERIFY(OnTop(popup));
    QVERIFY(!OnTop(plain));

    // GIVEN a dialog shown modally, WHEN a message box opens on top of it and closes,
    // THEN the stay-on-top windows stay down until the dialog has gone too; the
    // message box keeps its own place on top.
    QStringList seen;
    const auto note = [&](const char *when) {
        seen << QStringLiteral("%1: popup %2, later %3, plain %4")
                    .arg(QLatin1String(when), OnTop(popup) ? "top" : "down",
                         OnTop(later) ? "top" : "down", OnTop(plain) ? "top" : "down");
    };
    QDialog dialog(&main);
    bool boxOnTop = false;
    QObject watches;
    WhenModalShows<QDialog>(&watches, [&](QDialog *shown) {
        note("dialog");
        later.show(); // shown while the dialog is up
        note("shown meanwhile");
        QMessageBox box(QMessageBox::Information, "Box", "Text", QMessageBox::Ok, &main);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        WhenModalShows<QMessageBox>(&watches, [&](QMessageBox *open) {
            note("message box");
            boxOnTop = OnTop(*open);
            open->accept();
        });
        box.exec();
        note("message box gone");
        shown->accept();
    });
    dialog.exec();
    note("dialog gone");

    QCOMPARE(seen, (QStringList{
                       "dialog: popup down, later down, plain down",
                       "shown meanwhile: popup down, later down, plain down",
                       "message box: popup down, later down, plain down",
                       "message box gone: popup down, later down, plain down",
                       "dialog gone: popup top, later top, plain down",
                   }));
    QVERIFY(boxOnTop);
    // The widgets' own flags never changed.
    QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(plain.windowFlags() & Qt::WindowStaysOnTopHint));
}

GRD_TEST_MAIN(TestDialogStacking)
#include "tst_dialogstacking.moc"
