// A popup stays where the program placed it: a window manager that moves it
// elsewhere in the first moment after it was framed (as one does that takes it for a
// window without a place of its own) sees it put back; later, a move stays.

#include "../testsupport.h"
#include "template.h"

#include <QProcess>
#include <QtTest>

namespace {

// Moves the window `id` to the screen point (x, y) from outside the program, as a
// window manager or a user dragging it does.
bool MoveFromOutside(WId id, int x, int y)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowmove"), QString::number(id), QString::number(x),
                              QString::number(y)}) == 0;
}

// The places a window is moved to, as its Move events tell them.
class TMoveLog : public QObject
{
public:
    QList<QPoint> Places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            Places.append(static_cast<QWidget *>(watched)->pos());
        return false;
    }
};

} // namespace

class TestPopupPlace : public QObject
{
    Q_OBJECT
private slots:
    void popupMovedAwayAtOnceGoesBackAndLaterMovesStay();
};

void TestPopupPlace::popupMovedAwayAtOnceGoesBackAndLaterMovesStay()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 30000));
    QVERIFY(CloseHelpWindowWhenShown(form.SetSup));

    form.IRQHighlight0->MenuItemClick(form.IRQHighlight0);
    TPopupForm *popup = form.IRQHighlight0->Popup();
    QVERIFY(popup);
    // Framed: from here on the popup stands where the program placed it.
    QVERIFY(
        RunLoopUntil([&] { return popup->isVisible() && !popup->FrameExtra().isNull(); }, 1500));
    const QPoint placed = popup->pos();
    QVERIFY(placed != QPoint(0, 0));

    TMoveLog moves;
    popup->installEventFilter(&moves);
    QVERIFY(MoveFromOutside(popup->winId(), 0, 0));
    QVERIFY(RunLoopUntil(
        [&] {
            return std::any_of(moves.Places.begin(), moves.Places.end(),
                               [&](QPoint p) { return p != placed; });
        },
        50));
    QVERIFY2(RunLoopUntil([&] { return popup->pos() == placed; }, 50),
             qPrintable(QStringLiteral("the popup stays at (%1, %2)")
                            .arg(popup->pos().x())
                            .arg(popup->pos().y())));

    // A second later the window is the user's to move.
    QTest::qWait(1200);
    QVERIFY(MoveFromOutside(popup->winId(), 40, 60));
    QVERIFY(RunLoopUntil([&] { return popup->pos() != placed; }, 50));
    QTest::qWait(300);
    QVERIFY(popup->pos() != placed);
}

GRD_TEST_MAIN(TestPopupPlace)

#include "tst_popupplace.moc"
