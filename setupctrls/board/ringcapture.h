#pragma once
// What lies beneath a highlight ring, the picture its three images are shaded on.

#include <QImage>
#include <QList>
#include <QRect>

class QWidget;

// A ring painted before another one, in its parent's coordinates.
struct TRingLayer
{
    QRect Geometry;
    QImage Image;
};

// The picture beneath `ring` now, in device pixels (and carrying their ratio): the
// board image's picture straight from its decoded image, or what any other parent
// paints, with `below`, the current images of the rings that lie beneath it, drawn
// over it. Without a parent, the ring's window colour.
QImage CaptureBeneath(const QWidget *ring, const QList<TRingLayer> &below);
