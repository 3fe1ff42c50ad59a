#pragma once
// Helpers the widget tests share: running the event loop until a condition holds,
// moving the pointer as a user would, the popups on screen, and a main function
// that runs a test class under the program's own application object.

#include "SetupCtrls.h"
#include "application.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QLineEdit>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
// Standard output of `program` run with `arguments`, or a text naming the failure
// with its standard error (never equal to a real output); `ok`, where given, tells
// whether it ran and ended with status 0.
inline QString Run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = done;
    if (!done)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs the event loop itself (not just queued events), so that the application's
// idle moments and timer ticks come too, until `done` holds; false when it still
// does not after `rounds` rounds of 20 ms (five seconds by default).
inline bool RunLoopUntil(const std::function<bool()> &done, int rounds = 250)
{
    for (int round = 0; round < rounds && !done(); ++round) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// Waits for the help window that the supporter shows by itself shortly after start
// and closes it, so that it takes the focus from no popup opened later; a slow
// machine (the sanitizers) may show it only after a test has begun choosing.
inline bool CloseHelpWindowWhenShown(const TSetupSupporter *supporter)
{
    const auto shown = [supporter] {
        return supporter->HelpForm() && supporter->HelpForm()->isVisible();
    };
    if (!RunLoopUntil(shown, 1000))
        return false;
    supporter->HelpForm()->close();
    return true;
}

// The centre of a widget in global coordinates.
// Replaces the text of `edit` by typing, as a user would: the edit events run.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
}

inline QPoint CentreOf(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// Moves the pointer as a user would; Qt delivers the enter and leave events.
inline void PointerTo(const QPoint &global)
{
    QCursor::setPos(global);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Runs `act` on the modal dialog of type T once it shows, from inside the dialog's
// own event loop, so that a handler that opens the dialog and waits for it can be
// driven. The watch ends with `owner`, or once it has acted: give it an owner that
// ends with the test, as `act` mostly refers to the test's local variables.
template <class T> void WhenModalShows(QObject *owner, std::function<void(T *)> act)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Captions of the popups on screen, sorted and comma-separated.
inline QString VisiblePopups()
{
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TPopupForm *>(w) && w->isVisible())
            open << w->windowTitle();
    }
    open.sort();
    return open.join(',');
}

// The ring that owns `popup`: the one that made it or took it.
inline TBoardHighlight *OwnerRing(const TPopupForm *popup)
{
    return qobject_cast<TBoardHighlight *>(popup->Owner());
}

// A main function that runs `TestClass` under the program's application object,
// so that its error display and idle hook take part as in the program.
#define GRD_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
