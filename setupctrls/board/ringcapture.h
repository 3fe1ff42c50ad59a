#pragma once
// What lies beneath a highlight ring, the picture its three images are shaded on.

#include <QImage>

class TBoardHighlight;

// The picture beneath `ring` now, in device pixels (and carrying their ratio): the
// board image's picture straight from its decoded image, or what any other parent
// paints, with the current images of the visible rings earlier in the parent's child
// order drawn over it. Without a parent, the ring's window colour.
QImage CaptureBeneath(const TBoardHighlight *ring);
