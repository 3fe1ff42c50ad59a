// The floor for start-up: an empty Qt program that shows a maximised main window
// with a menu bar and ends at its first completed paint.

#include "benchutil.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    bool painted = false;
    TPaintSeen paintSeen(painted);
    client->installEventFilter(&paintSeen);
    TPaintDoneWatcher done([&] { return painted; }, [] { QCoreApplication::exit(0); });
    app.installEventFilter(&done);
    window.showMaximized();
    return app.exec();
}
