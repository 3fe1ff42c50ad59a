// The floor for opening a popup: a plain Qt program that shows a top-level stay-on-top
// tool window of the popup's size with a few child widgets (a label, an edit box, a
// read-only text box, three buttons and a status bar), timed from the request to show
// it until its window has handled its first expose with the window painted: first
// when its native window does not exist yet, then hidden and shown again, as
// bench_hover opens the program's popups. Prints "popup <first us> <later us>", the
// slowest of three first openings and the median of the later ones.
//   bench_popup_floor [later openings per window]

#include "benchutil.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The popup's client size and the parts that the program's popups have too.
QWidget *MakeWindow(QWidget *owner, int index)
{
    auto *window = new QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(QStringLiteral("Floor %1").arg(index));
    window->resize(275, 240);
    window->move(100 + 300 * index, 100);
    auto *label = new QLabel(QStringLiteral("Explanation of the option"), window);
    label->setGeometry(8, 8, 250, 40);
    auto *box = new QComboBox(window);
    box->setEditable(true);
    box->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    box->setGeometry(8, 56, 130, 21);
    auto *memo = new QPlainTextEdit(QStringLiteral("Some text"), window);
    memo->setReadOnly(true);
    memo->setGeometry(6, 84, 263, 88);
    int left = 6;
    for (const char *text : {"Previous", "Next", "Done"}) {
        auto *button = new QPushButton(QString::fromLatin1(text), window);
        button->setGeometry(left, 177, 58, 25);
        left += 105;
    }
    auto *status = new QStatusBar(window);
    status->setGeometry(0, 221, 275, 19);
    return window;
}

// Shows `window` and returns the time until it has handled its first expose with
// the window painted, in microseconds; negative when that took over a second. Never
// inlined, so that a profiler can count the openings alone.
Q_NEVER_INLINE double Open(QWidget *window)
{
    bool painted = false;
    bool done = false;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    QEventLoop loop;
    TPaintSeen paintSeen(painted);
    TPaintDoneWatcher watcher(
        [&] { return painted && window->windowHandle() && window->windowHandle()->isExposed(); },
        [&] {
            elapsed = timer.nsecsElapsed();
            done = true;
            loop.quit();
        });
    window->installEventFilter(&paintSeen);
    qApp->installEventFilter(&watcher);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    timer.start();
    window->show();
    window->raise();
    if (!done)
        loop.exec();
    qApp->removeEventFilter(&watcher);
    window->removeEventFilter(&paintSeen);
    return done ? elapsed / 1000.0 : -1.0;
}

// Hides `window` and waits until the window system has taken it off the screen.
bool Close(QWidget *window)
{
    window->hide();
    const bool closed = RunUntil(
        [&] { return !window->windowHandle() || !window->windowHandle()->isExposed(); }, 1000);
    RunUntil([] { return false; }, 3);
    return closed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int later = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QMainWindow owner;
    owner.menuBar()->addMenu(QStringLiteral("&File"));
    owner.setCentralWidget(new QWidget(&owner));
    owner.showMaximized();
    if (!WaitUntil([&] { return owner.windowHandle() && owner.windowHandle()->isExposed(); },
                   10000)) {
        std::fprintf(stderr, "the main window was never shown\n");
        return 1;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
    WaitUntil([] { return false; }, 200);

    std::vector<QWidget *> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(MakeWindow(&owner, i));
    std::vector<double> first;
    for (QWidget *window : windows) {
        const double us = Open(window);
        if (us < 0 || !Close(window)) {
            std::fprintf(stderr, "the window did not open and close\n");
            return 1;
        }
        first.push_back(us);
    }
    std::vector<double> again;
    for (int i = 0; i < later; ++i) {
        for (QWidget *window : windows) {
            const double us = Open(window);
            if (us < 0 || !Close(window)) {
                std::fprintf(stderr, "the window did not open and close again\n");
                return 1;
            }
            again.push_back(us);
        }
    }
    std::sort(again.begin(), again.end());
    std::printf("popup %.1f %.1f\n", *std::max_element(first.begin(), first.end()),
                again[again.size() / 2]);
    return 0;
}
