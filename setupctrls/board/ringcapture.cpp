#include "ringcapture.h"

#include "boardimage.h"
#include "jpegpicture.h"
#include "orientedpicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The board image a ring lies on, as the highlight itself finds it: the parent when
// it is a board image and not some other widget derived from one.
TBoardImage *AsBoardImage(QWidget *parent)
{
    if (!parent || parent->metaObject() != &TBoardImage::staticMetaObject)
        return nullptr;
    return static_cast<TBoardImage *>(parent);
}

} // namespace

QImage CaptureBeneath(const QWidget *ring, const QList<TRingLayer> &below)
{
    const int w = std::max(0, ring->width());
    const int h = std::max(0, ring->height());
    // At a device pixel ratio above 1 the capture holds device pixels, taken from what
    // the board paints at that resolution, and the rings are shaded on it as it is.
    const qreal ratio = std::max<qreal>(1.0, ring->devicePixelRatio());
    QImage captured(int(std::ceil(w * ratio)), int(std::ceil(h * ratio)), QImage::Format_RGB32);
    if (captured.isNull())
        return captured;
    captured.setDevicePixelRatio(ratio);
    const QRect area = ring->geometry();
    QWidget *parent = ring->parentWidget();
    if (!parent) {
        captured.fill(ring->palette().color(QPalette::Window));
        return captured;
    }

    if (auto *board = AsBoardImage(parent)) {
        // Straight from the board's decoded picture: no repaint of the board is needed,
        // and the copy costs only the highlight's own pixels.
        captured.fill(board->palette().color(board->backgroundRole()));
        TGraphic *graphic = board->Picture().Graphic();
        const QRect pictureRect = board->PictureRect();
        const QImage *source = nullptr;
        if (auto *jpeg = dynamic_cast<TJpegPicture *>(graphic)) {
            jpeg->Decode();
            source = &jpeg->Image();
        } else if (auto *bitmap = dynamic_cast<TBitmapGraphic *>(graphic)) {
            source = &bitmap->Image();
        }
        if (ratio == 1.0 && source && !source->isNull() &&
            source->format() == QImage::Format_RGB32 && source->size() == pictureRect.size()) {
            const QRect common = area.intersected(pictureRect);
            for (int y = common.top(); y <= common.bottom(); ++y) {
                const auto *from =
                    reinterpret_cast<const QRgb *>(source->constScanLine(y - pictureRect.top())) +
                    (common.left() - pictureRect.left());
                auto *to = reinterpret_cast<QRgb *>(captured.scanLine(y - area.top())) +
                           (common.left() - area.left());
                std::copy(from, from + common.width(), to);
            }
        } else if (graphic) {
            QPainter painter(&captured);
            painter.translate(-area.topLeft());
            painter.setClipRect(area);
            graphic->Draw(painter, pictureRect);
        }
    } else {
        // Any other parent paints itself (not its children) into the image.
        captured.fill(parent->palette().color(parent->backgroundRole()));
        parent->render(&captured, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    }

    if (!below.isEmpty()) {
        QPainter painter(&captured);
        painter.translate(-area.topLeft());
        for (const TRingLayer &layer : below) {
            if (layer.Geometry.intersects(area))
                painter.drawImage(layer.Geometry.topLeft(), layer.Image);
        }
    }
    return captured;
}
