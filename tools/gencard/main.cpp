// gencard: draws the GRD-KTX relay watchdog card, seen from its component side, and writes
// the picture as a progressive JFIF file with libjpeg. Usage:
//   gencard OUTPUT.jpg [OUTPUT@2x.jpg]   the photograph, and the same drawing at twice the size
//   gencard --icons FOLDER               the program's icon as FOLDER/NxN/apps/org.grdktx.Setup.png
//
// The output is byte-for-byte the same on every run: nothing depends on the time, and the
// grain comes from a fixed-seed generator of our own (std distributions differ between
// libraries).

#include "board.h"
#include "components.h"
#include "drawing.h"
#include "grain.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// jpeglib.h relies on FILE and size_t being declared before it.
#include <jpeglib.h>

namespace {

constexpr int JPEG_QUALITY = 88;
constexpr int DENSITY_DPI = 300;
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256}; // the hicolor theme's usual sizes

// Photographic grain and a gentle fall-off of the light towards the corners; `scale`
// is the picture's size over the 600 x 422 of the drawing, the grain one pixel fine.
void addGrain(QImage &image, int scale)
{
    Grain grain(0x00C4A2D5u);
    const double cx = IMAGE_WIDTH * scale * 0.42;
    const double cy = IMAGE_HEIGHT * scale * 0.38;
    const double reach = 1.0 / (IMAGE_WIDTH * scale * IMAGE_WIDTH * scale * 0.55);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) * reach;
            const double light = 1.04 - 0.12 * d2;
            const int n = grain.Below(5) - 2;
            auto channel = [&](int v) { return qBound(0, int(v * light + 0.5) + n, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
}

// The card drawn at `scale` times the drawing's 600 x 422: 2 gives the 1200 x 844
// picture for screens of a device pixel ratio above 1.
QImage drawCard(int scale)
{
    QImage image(IMAGE_WIDTH * scale, IMAGE_HEIGHT * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (scale != 1)
        p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawBackdrop(p);
    drawBoard(p);
    drawTraces(p);
    drawEdgeConnector(p);
    drawParts(p);
    drawBracket(p);
    p.end();
    addGrain(image, scale);
    return image;
}

// libjpeg must not longjmp through our frames: its fatal errors become a C++ exception.
[[noreturn]] void throwJpegError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(std::string("JPEG compression failed: ") + message);
}

std::vector<unsigned char> encodeJpeg(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&info);
    struct Cleanup
    {
        jpeg_compress_struct *Info;
        unsigned char **Buffer;
        ~Cleanup()
        {
            jpeg_destroy_compress(Info);
            std::free(*Buffer); // allocated by libjpeg's memory destination with malloc
        }
    } cleanup{&info, &buffer};

    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    jpeg_set_quality(&info, JPEG_QUALITY, TRUE);
    info.data_precision = 8;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    info.density_unit = 1; // dots per inch
    info.X_density = DENSITY_DPI;
    info.Y_density = DENSITY_DPI;
    // Luma at full resolution in a 2x2 block, both chroma planes halved each way.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int i = 1; i < 3; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    // Must follow the colour space: the scan script depends on the components.
    jpeg_simple_progression(&info);

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return std::vector<unsigned char>(buffer, buffer + size);
}

// The program's icon: the card's corner with its address switch under a lit ring,
// drawn on a 64-unit square scaled to `size` so that every size is drawn, not shrunk.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 64.0, size / 64.0);

    // Board with its gold edge fingers along the bottom.
    QPainterPath board;
    board.addRoundedRect(QRectF(4, 8, 56, 44), 4, 4);
    p.setPen(QPen(QColor(150, 170, 110), 1.5));
    QLinearGradient mask(4, 8, 60, 52);
    mask.setColorAt(0, MASK_LIGHT);
    mask.setColorAt(1, MASK_DARK);
    p.setBrush(mask);
    p.drawPath(board);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 170, 64));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(10 + i * 8, 52, 5, 7));

    // The address switch: a black body, white levers, some on and some off.
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(16, 20, 32, 20));
    p.setBrush(Qt::white);
    const bool on[4] = {true, false, true, true};
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(19 + i * 7.5, on[i] ? 23 : 30, 4.5, 7));

    // The yellow highlight ring around it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 0), 4));
    p.drawEllipse(QRectF(9, 13, 46, 34));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.drawEllipse(QRectF(9, 13, 46, 34));
    p.end();
    return image;
}

void requireFont(const char *family)
{
    if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
        throw std::runtime_error(std::string("font \"") + family +
                                 "\" is not installed (Debian: fonts-dejavu-core); the "
                                 "picture would not be reproducible");
}

void writeFile(const QString &path, const std::vector<unsigned char> &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    const qint64 written =
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    if (written != qint64(bytes.size()) || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

void writePng(const QString &path, const QImage &image)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace

int main(int argc, char *argv[])
{
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    if (argc < 2 || argc > 3 || (!icons && std::string(argv[1]).rfind("--", 0) == 0)) {
        std::fprintf(stderr, "usage: gencard OUTPUT.jpg [OUTPUT@2x.jpg]\n"
                             "       gencard --icons FOLDER\n");
        return 2;
    }

    // Fonts need a platform plugin; no display is wanted or needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    try {
        if (icons) {
            const QString folder = QString::fromLocal8Bit(argv[2]);
            for (int size : ICON_SIZES) {
                const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
                if (!QDir().mkpath(dir))
                    throw std::runtime_error("cannot make " + dir.toStdString());
                writePng(dir + QStringLiteral("/org.grdktx.Setup.png"), drawIcon(size));
            }
            return 0;
        }
        requireFont(SANS);
        writeFile(QString::fromLocal8Bit(argv[1]), encodeJpeg(drawCard(1)));
        if (argc == 3)
            writeFile(QString::fromLocal8Bit(argv[2]), encodeJpeg(drawCard(2)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gencard: %s\n", e.what());
        return 1;
    }
    return 0;
}
