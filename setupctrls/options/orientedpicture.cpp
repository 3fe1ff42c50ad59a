#include "orientedpicture.h"

#include "vcl.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

int RoundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

bool IsTurned(TOrientationType orientation)
{
    return orientation == otLeft || orientation == otRight;
}

QSize UprightSize(TOrientationType orientation, QSize control)
{
    return IsTurned(orientation) ? control.transposed() : control;
}

QPoint OrientedPixel(TOrientationType orientation, int x, int y, int W, int H)
{
    switch (orientation) {
    case otDown:
        return {W - 1 - x, H - 1 - y};
    case otLeft:
        return {y, W - 1 - x};
    case otRight:
        return {H - 1 - y, x};
    case otUp:
        break;
    }
    return {x, y};
}

QPoint UprightPixel(TOrientationType orientation, int x, int y, int W, int H)
{
    switch (orientation) {
    case otDown:
        return {W - 1 - x, H - 1 - y};
    case otLeft:
        return {W - 1 - y, x};
    case otRight:
        return {y, H - 1 - x};
    case otUp:
        break;
    }
    return {x, y};
}

QImage OrientImage(const QImage &upright, TOrientationType orientation)
{
    const QImage source = upright.convertToFormat(QImage::Format_RGB32);
    if (orientation == otUp)
        return source;
    const int W = source.width();
    const int H = source.height();
    QImage oriented(IsTurned(orientation) ? QSize(H, W) : QSize(W, H), QImage::Format_RGB32);
    oriented.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < H; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            const QPoint to = OrientedPixel(orientation, x, y, W, H);
            reinterpret_cast<QRgb *>(oriented.scanLine(to.y()))[to.x()] = row[x];
        }
    }
    return oriented;
}

QTransform OrientationTransform(TOrientationType orientation, int W, int H)
{
    // QTransform(m11, m12, m21, m22, dx, dy) maps (x, y) to
    // (m11 x + m21 y + dx, m12 x + m22 y + dy); pixel edges, not centres, are mapped.
    switch (orientation) {
    case otDown:
        return QTransform(-1, 0, 0, -1, W, H);
    case otLeft:
        return QTransform(0, -1, 1, 0, 0, W);
    case otRight:
        return QTransform(0, 1, -1, 0, H, 0);
    case otUp:
        break;
    }
    return {};
}

bool EllipseCoversPoint(const TBox &box, double u, double v)
{
    const double w = box.Width();
    const double h = box.Height();
    if (w <= 0 || h <= 0 || u < box.X1 || u >= box.X2 || v < box.Y1 || v >= box.Y2)
        return false;
    // Everything doubled so that pixel centres (x + 0.5) and the box centre are whole
    // numbers at a device pixel ratio of 1, where the sums below are then exact:
    // (du / w)^2 + (dv / h)^2 <= 1 with du, dv measured from the centre.
    const double du = 2 * u - (box.X1 + box.X2);
    const double dv = 2 * v - (box.Y1 + box.Y2);
    return du * du * h * h + dv * dv * w * w <= w * w * h * h;
}

bool EllipseCovers(const TBox &box, int x, int y)
{
    return EllipseCoversPoint(box, x + 0.5, y + 0.5);
}

bool RoundBoxCoversPoint(const TBox &box, int ellipseW, int ellipseH, double u, double v)
{
    if (u < box.X1 || u >= box.X2 || v < box.Y1 || v >= box.Y2)
        return false;
    // Corner ellipses larger than the box are clipped to it, as GDI does.
    const int ew = std::min(ellipseW, box.Width());
    const int eh = std::min(ellipseH, box.Height());
    if (ew <= 0 || eh <= 0)
        return true;
    // Doubled point against the doubled edges of the corner zones.
    const double pu = 2 * u;
    const double pv = 2 * v;
    const bool left = pu < 2 * box.X1 + ew;
    const bool right = pu > 2 * box.X2 - ew;
    const bool top = pv < 2 * box.Y1 + eh;
    const bool bottom = pv > 2 * box.Y2 - eh;
    if (!(left || right) || !(top || bottom))
        return true;
    const int ex = left ? box.X1 : box.X2 - ew;
    const int ey = top ? box.Y1 : box.Y2 - eh;
    return EllipseCoversPoint({ex, ey, ex + ew, ey + eh}, u, v);
}

bool RoundBoxCovers(const TBox &box, int ellipseW, int ellipseH, int x, int y)
{
    return RoundBoxCoversPoint(box, ellipseW, ellipseH, x + 0.5, y + 0.5);
}

qreal PictureRatio(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return device ? std::max<qreal>(1.0, device->devicePixelRatio()) : 1.0;
}

namespace {

// Fills every device pixel of `box` whose centre `covers` accepts (a point in
// logical pixels), in horizontal runs. With an outline colour, the covered pixels
// that have an uncovered pixel up to one logical pixel away in one of the four
// directions take the outline, so the outline is one logical pixel wide, lies inside
// the shape and follows its curve at device resolution. At a ratio of 1 device and
// logical pixels are the same.
template <typename Covers>
void DrawShape(QPainter &painter, const TBox &box, const QColor &fill,
               std::optional<QColor> outline, qreal ratio, Covers covers)
{
    const int x1 = int(std::floor(box.X1 * ratio));
    const int y1 = int(std::floor(box.Y1 * ratio));
    const int x2 = int(std::ceil(box.X2 * ratio));
    const int y2 = int(std::ceil(box.Y2 * ratio));
    const int reach = std::max(1, int(std::lround(ratio))); // device pixels in one logical pixel
    auto at = [&](int x, int y) { return covers((x + 0.5) / ratio, (y + 0.5) / ratio); };

    const bool scaled = ratio != 1.0;
    if (scaled) {
        painter.save();
        painter.scale(1 / ratio, 1 / ratio); // undoes the device scale: one unit, one device pixel
    }
    for (int y = y1; y < y2; ++y) {
        int x = x1;
        while (x < x2) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < x2 && at(x, y))
                ++x;
            painter.fillRect(QRect(start, y, x - start, 1), fill);
        }
    }
    if (outline) {
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (!at(x, y))
                    continue;
                bool edge = false;
                for (int k = 1; k <= reach && !edge; ++k)
                    edge = !at(x - k, y) || !at(x + k, y) || !at(x, y - k) || !at(x, y + k);
                if (edge)
                    painter.fillRect(QRect(x, y, 1, 1), *outline);
            }
        }
    }
    if (scaled)
        painter.restore();
}

// Whether the drawing is scaled or turned by the painter itself (a picture drawn on
// a page), beyond a shift by whole pixels and the device pixel ratio.
bool WorldScaled(const QPainter &painter)
{
    const QTransform t = painter.worldTransform();
    return t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
           t.dy() != std::floor(t.dy());
}

// A box of the drawing as the device sees it, its edges on whole device pixels.
TBox DeviceBox(const QPainter &painter, const TBox &box)
{
    const QRectF r =
        painter.deviceTransform().mapRect(QRectF(box.X1, box.Y1, box.Width(), box.Height()));
    return {qRound(r.left()), qRound(r.top()), qRound(r.right()), qRound(r.bottom())};
}

// Corner ellipse sizes as the device sees them (a quarter turn exchanges them).
QSize DeviceSize(const QPainter &painter, int width, int height)
{
    const QRectF r = painter.deviceTransform().mapRect(QRectF(0, 0, width, height));
    return {qRound(r.width()), qRound(r.height())};
}

// While it lives, the painter draws in device pixels (the device pixel ratio is
// undone, so one unit is one device pixel).
class TDeviceSpace
{
public:
    explicit TDeviceSpace(QPainter &painter) : FPainter(painter)
    {
        FPainter.save();
        const qreal ratio = FPainter.device() ? FPainter.device()->devicePixelRatioF() : 1.0;
        FPainter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    }
    ~TDeviceSpace() { FPainter.restore(); }
    TDeviceSpace(const TDeviceSpace &) = delete;
    TDeviceSpace &operator=(const TDeviceSpace &) = delete;

private:
    QPainter &FPainter;
};

} // namespace

void DrawBox(QPainter &painter, const TBox &box, const QColor &fill, std::optional<QColor> outline)
{
    if (WorldScaled(painter)) {
        // Outlines of one device pixel, on whole device pixels.
        const TBox device = DeviceBox(painter, box);
        TDeviceSpace space(painter);
        DrawBox(painter, device, fill, outline);
        return;
    }
    const int w = box.Width();
    const int h = box.Height();
    if (w <= 0 || h <= 0)
        return;
    painter.fillRect(QRect(box.X1, box.Y1, w, h), fill);
    if (!outline)
        return;
    painter.fillRect(QRect(box.X1, box.Y1, w, 1), *outline);
    painter.fillRect(QRect(box.X1, box.Y2 - 1, w, 1), *outline);
    painter.fillRect(QRect(box.X1, box.Y1, 1, h), *outline);
    painter.fillRect(QRect(box.X2 - 1, box.Y1, 1, h), *outline);
}

void DrawRoundBox(QPainter &painter, const TBox &box, int ellipseW, int ellipseH,
                  const QColor &fill, std::optional<QColor> outline)
{
    if (WorldScaled(painter)) {
        const TBox device = DeviceBox(painter, box);
        const QSize corner = DeviceSize(painter, ellipseW, ellipseH);
        TDeviceSpace space(painter);
        DrawShape(painter, device, fill, outline, 1.0, [&](double u, double v) {
            return RoundBoxCoversPoint(device, corner.width(), corner.height(), u, v);
        });
        return;
    }
    DrawShape(painter, box, fill, outline, PictureRatio(painter), [&](double u, double v) {
        return RoundBoxCoversPoint(box, ellipseW, ellipseH, u, v);
    });
}

void FillEllipse(QPainter &painter, const TBox &box, const QColor &fill)
{
    if (WorldScaled(painter)) {
        const TBox device = DeviceBox(painter, box);
        TDeviceSpace space(painter);
        DrawShape(painter, device, fill, std::nullopt, 1.0,
                  [&](double u, double v) { return EllipseCoversPoint(device, u, v); });
        return;
    }
    DrawShape(painter, box, fill, std::nullopt, PictureRatio(painter),
              [&](double u, double v) { return EllipseCoversPoint(box, u, v); });
}

TOrientedPicture::TOrientedPicture(QWidget *parent) : QWidget(parent)
{
    // Reached by Tab, never by a click: a click on a jumper must not carry the focus
    // into its panel, where an entry resets the option group.
    setFocusPolicy(Qt::TabFocus);
}

TOrientedPicture::~TOrientedPicture() = default;

void TOrientedPicture::SetOrientation(TOrientationType value)
{
    if (value < otUp || value > otRight)
        throw std::invalid_argument(
            QStringLiteral("%1 is not an orientation").arg(int(value)).toStdString());
    if (value == FOrientation)
        return;
    if (IsTurned(value) != IsTurned(FOrientation))
        FSwapPending = !FSwapPending;
    FOrientation = value;
    Invalidate();
}

QSize TOrientedPicture::OrientedSize() const
{
    return FSwapPending && FPaintedOnce ? size().transposed() : size();
}

void TOrientedPicture::PaintScaled(QPainter &painter, QPointF topLeft, qreal scale)
{
    const QSize upright = UprightSize(FOrientation, OrientedSize());
    if (upright.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setTransform(OrientationTransform(FOrientation, upright.width(), upright.height()),
                         true);
    DrawUpright(painter, upright.width(), upright.height());
    painter.restore();
}

void TOrientedPicture::Invalidate()
{
    ++FUpdateRequests;
    update();
}

std::optional<QColor> TPictureHost::PictureBackground() const
{
    return std::nullopt;
}

QColor TOrientedPicture::PanelColor() const
{
    if (const auto *host = dynamic_cast<const TPictureHost *>(parentWidget())) {
        if (const std::optional<QColor> color = host->PictureBackground())
            return *color;
    }
    return Vcl::ButtonFaceColor();
}

void TOrientedPicture::PrepareDrawing()
{
    const QSize upright = UprightSize(FOrientation, size());
    // Drawn at device resolution: the geometry stays in logical pixels and the
    // painter scales it, so at a ratio of 1 every pixel is where it always was.
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio());
    const QSize device = ratio == 1.0 ? upright
                                      : QSize(int(std::ceil(upright.width() * ratio)),
                                              int(std::ceil(upright.height() * ratio)));
    // The drawing depends on the size, the orientation, the colour behind it and the
    // picture's own state, whose every change asks for a repaint through Invalidate.
    // A repaint for anything else (the window shown again, the focus mark, a window
    // passing over it) copies the images of the last drawing, which are the same.
    const TDrawnKey key{device, ratio, FOrientation, FUpdateRequests, PanelColor().rgba()};
    if (!FUprightBitmap.isNull() && !FOrientedBitmap.isNull() && key == FDrawnKey)
        return;
    if (FUprightBitmap.size() != device || FUprightBitmap.devicePixelRatio() != ratio) {
        FUprightBitmap = QImage(device, QImage::Format_RGB32);
        FUprightBitmap.setDevicePixelRatio(ratio);
    }
    if (!FUprightBitmap.isNull()) {
        QPainter painter(&FUprightBitmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        DrawUpright(painter, upright.width(), upright.height());
    }
    FOrientedBitmap = OrientImage(FUprightBitmap, FOrientation);
    FDrawnKey = key;
}

void TOrientedPicture::paintEvent(QPaintEvent *)
{
    PrepareDrawing();

    if (FSwapPending) {
        FSwapPending = false;
        // A picture turned before it was ever shown was given its final size.
        if (FPaintedOnce)
            resize(height(), width());
    }

    if (!FOrientedBitmap.isNull()) {
        QPainter screen(this);
        screen.drawImage(0, 0, FOrientedBitmap);
        // On screen only: the pictures themselves never show the focus.
        if (ShowsFocusCue(this))
            DrawFocusFrame(screen, rect());
    }
    FPaintedOnce = true;
}

void TOrientedPicture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TOrientedPicture::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool ShowsFocusCue(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void DrawFocusFrame(QPainter &painter, const QRect &bounds)
{
    if (bounds.width() < 1 || bounds.height() < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A rectangle drawn with a one-pixel pen covers one pixel more to the right and
    // below: adjusted, it lies on the box's last column and row.
    const QRect frame = bounds.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
    painter.restore();
}
