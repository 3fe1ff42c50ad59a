#include "ringshade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float INNER_RADIUS_SQUARED = 0.5929f; // 0.77 squared: the inner disc ends here
constexpr float INNER_STRENGTH = 0.16f;         // equals the ring's strength at 0.77
constexpr float RING_PEAK = 0.875f;             // radius of the ring's strongest line
constexpr float RING_FALLOFF = 8.0f;            // 1 / 0.125: from the peak to 0 at radius 1
constexpr float TWO_TO_23 = 8388608.0f;         // where the float unit becomes 1
constexpr quint32 WHITE = 0x00FFFFFFu;          // red, green and blue at 255

// One channel: M x captured + L x colour (M = 1 - L), rounded to the nearest integer
// with halves to the even neighbour, as std::nearbyint does under the default
// rounding mode. Clamped to 0..255 first, where adding and taking away 2^23 rounds
// exactly, without a library call.
int Blend(int captured, float m, float l, float colour)
{
    float v = m * float(captured) + l * colour;
    v = std::min(std::max(v, 0.0f), 255.0f);
    return int((v + TWO_TO_23) - TWO_TO_23);
}

// The strength (see RingShade). Every value is worked out and then chosen, with no
// branch, so that the loop below can run several pixels at a time.
TRingShade Shade(float d, bool bright)
{
    const float ring = 1.0f - RING_FALLOFF * std::fabs(std::sqrt(d) - RING_PEAK);
    const float twice = 2.0f * ring;
    const float folded = 2.0f - twice;
    const bool inner = d < INNER_RADIUS_SQUARED;
    // The inner disc is never doubled, not even in the bright image.
    const bool white = bright && !inner && twice > 1.0f;
    const float strength = bright ? (twice > 1.0f ? folded : twice) : ring;
    return {inner ? INNER_STRENGTH : strength, white};
}

} // namespace

TRingShade RingShade(float d, bool bright)
{
    return Shade(d, bright);
}

void ShadeCircle(QImage &image, int width, int height, bool bright, QColor color, float level)
{
    // A level that is not a number would give pixels that are not numbers either.
    if (width < 2 || height < 2 || image.isNull() || image.format() != QImage::Format_RGB32 ||
        !std::isfinite(level))
        return;
    const int w = std::min(width, image.width());
    const int h = std::min(height, image.height());
    const float sx = 2.0f / float(width - 1);
    const float sy = 2.0f / float(height - 1);
    const float red = float(color.red());
    const float green = float(color.green());
    const float blue = float(color.blue());

    // Per pixel of a row: strength x level, and the white of the bright core line.
    std::vector<float> take(static_cast<std::size_t>(w));
    std::vector<quint32> white(static_cast<std::size_t>(w));
    for (int r = 0; r < h; ++r) {
        const float y = float(r) * sy - 1.0f;
        const float yy = y * y;
        // D falls and then rises along the row: the pixels inside the ellipse form
        // one run c0 .. c1 - 1, and only they are tinted.
        int c0 = w;
        int c1 = 0;
        for (int c = 0; c < w; ++c) {
            const float x = float(c) * sx - 1.0f;
            const float d = x * x + yy;
            const TRingShade shade = Shade(d, bright);
            const bool inside = d < 1.0f;
            take[c] = shade.Strength * level;
            white[c] = shade.White ? WHITE : 0u;
            c0 = inside ? std::min(c0, c) : c0;
            c1 = inside ? c + 1 : c1;
        }
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(r));
        for (int c = c0; c < c1; ++c) {
            const quint32 pixel = row[c] | white[c];
            const float l = take[c];
            const float m = 1.0f - l;
            row[c] = 0xFF000000u | quint32(Blend(int((pixel >> 16) & 0xFFu), m, l, red)) << 16 |
                     quint32(Blend(int((pixel >> 8) & 0xFFu), m, l, green)) << 8 |
                     quint32(Blend(int(pixel & 0xFFu), m, l, blue));
        }
    }
}
