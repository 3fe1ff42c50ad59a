// Decoding the card photograph: the program's decoder against a plain libjpeg
// decode of the same bytes in the same process, in alternating pairs. Prints the
// medians in microseconds and the median pair ratio with its quartiles.
//   bench_decode [pairs]

#include "jpegpicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct PlainError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void PlainErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<PlainError *>(cinfo->err)->jump, 1);
}

// The floor: libjpeg's simplest full decode to 24-bit rows.
bool PlainDecode(const QByteArray &data, std::vector<unsigned char> &pixels)
{
    jpeg_decompress_struct cinfo;
    PlainError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = PlainErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 3;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

template <typename F> double Microseconds(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1000.0;
}

// The value at fraction `q` of the sorted `values`, between neighbours as needed.
double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QStringLiteral(GRD_SOURCE_DIR "/resources/card.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read card.jpg\n");
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;

    std::vector<unsigned char> pixels;
    // Warm both paths up once before measuring. Then the two run in pairs, which one
    // goes first alternating, and the ratio is taken pair by pair.
    PlainDecode(bytes, pixels);
    DecodeJpeg(bytes, jf24Bit);
    std::vector<double> plain, ours, ratios;
    for (int i = 0; i < runs; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            b = Microseconds([&] { PlainDecode(bytes, pixels); });
            a = Microseconds([&] { DecodeJpeg(bytes, jf24Bit); });
        } else {
            a = Microseconds([&] { DecodeJpeg(bytes, jf24Bit); });
            b = Microseconds([&] { PlainDecode(bytes, pixels); });
        }
        ours.push_back(a);
        plain.push_back(b);
        ratios.push_back(a / b);
    }
    // "decode <ours us> <plain us> <ratio> <first quartile> <third quartile>", medians.
    std::printf("decode %.0f %.0f %.3f %.3f %.3f\n", Quantile(ours, 0.5), Quantile(plain, 0.5),
                Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    return 0;
}
