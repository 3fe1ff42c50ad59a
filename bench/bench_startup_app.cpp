// The program as it starts, ending as soon as the main window has completed the
// paint that drew the card photograph for the first time. Run by bench/run.sh, which times the
// process. With BENCH_VERBOSE set it prints a time line of the windows' shows, exposes, resizes and
// paints (milliseconds since the start of main) on stderr.

#include "application.h"
#include "benchutil.h"
#include "jpegpicture.h"
#include "template.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QElapsedTimer Clock;

// Prints the events of every object that tell when windows appear and paint.
class TTimeLine : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Expose:
        case QEvent::Resize:
        case QEvent::Paint:
            std::fprintf(stderr, "%7.1f ms  %-16s %-20s event %d\n", Clock.nsecsElapsed() / 1e6,
                         watched->metaObject()->className(), qPrintable(watched->objectName()),
                         int(event->type()));
            break;
        default:
            break;
        }
        return false;
    }
};

void Mark(const char *what)
{
    if (std::getenv("BENCH_VERBOSE"))
        std::fprintf(stderr, "%7.1f ms  %s\n", Clock.nsecsElapsed() / 1e6, what);
}

} // namespace

int main(int argc, char **argv)
{
    Clock.start();
    TApplication app(argc, argv);
    Mark("application made");
    TTimeLine timeLine;
    if (std::getenv("BENCH_VERBOSE"))
        app.installEventFilter(&timeLine);
    TMainForm form;
    Mark("main window built");
    // Done once a paint of the window has drawn the board with the decoded photograph
    // (the board's first paint may only move it into place).
    bool boardPainted = false;
    TPaintSeen paintSeen(boardPainted);
    form.BoardImage1->installEventFilter(&paintSeen);
    TPaintDoneWatcher done(
        [&] {
            auto *jpeg = dynamic_cast<TJpegPicture *>(form.BoardImage1->Picture().Graphic());
            const bool drawn = boardPainted && jpeg && jpeg->Decoded();
            boardPainted = false;
            return drawn;
        },
        [] {
            Mark("card painted");
            QCoreApplication::exit(0);
        });
    app.installEventFilter(&done);
    form.resize(TMainForm::NormalOuterSize);
    form.showMaximized();
    Mark("shown");
    return app.exec();
}
