// The floor for start-up with the photograph: a plain Qt program that shows a maximised
// main window with a menu bar, reads the same card photograph from the resources,
// decodes it with plain libjpeg (all scans read by the library, one output pass into
// 24-bit rows) before showing the window, paints it centred in the client area and
// ends at the paint that drew it, as bench_startup_app ends at the card's first paint.

#include "benchutil.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg's simplest full decode: its default error handling, RGB rows straight into
// the image.
QImage Decode(const QByteArray &data)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

class TPhotoView : public QWidget
{
public:
    explicit TPhotoView(QImage image) : FImage(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage((width() - FImage.width()) / 2, (height() - FImage.height()) / 2, FImage);
    }

private:
    QImage FImage;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFile file(QStringLiteral(":/card.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read card.jpg from the resources\n");
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *view = new TPhotoView(Decode(file.readAll()));
    window.setCentralWidget(view);
    bool painted = false;
    TPaintSeen paintSeen(painted);
    view->installEventFilter(&paintSeen);
    TPaintDoneWatcher done([&] { return painted; },
                           [&] {
                               // BENCH_GRAB=file.png keeps what the window showed then.
                               if (const char *grab = std::getenv("BENCH_GRAB"))
                                   window.grab().save(QString::fromLocal8Bit(grab));
                               QCoreApplication::exit(0);
                           });
    app.installEventFilter(&done);
    window.showMaximized();
    return app.exec();
}
