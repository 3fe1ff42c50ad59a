/*
 * A null bitmap draws nothing. Assign gives the picture a clone of the other's graphic, or none,
 * and reports the change through SetGraphic.
 */
#include "graphic.h"

#include <QPainter>

void TBitmapGraphic::Draw(QPainter &painter, const QRect &rect)
{
    if (!FImage.isNull())
        painter.drawImage(rect, FImage);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    Changed();
}

void TPicture::Assign(const TPicture &other)
{
    if (&other == this)
        return;
    SetGraphic(other.FGraphic ? other.FGraphic->Clone() : nullptr);
}
