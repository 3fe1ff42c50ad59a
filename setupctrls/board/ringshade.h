#pragma once
// The tint of a highlight ring: how strongly each pixel of the ring's rectangle is
// drawn towards the ring's colour, and the shading of a captured picture with it.

#include <QColor>
#include <QImage>

// Strength of the tint at one pixel of a ring image, from D = X*X + Y*Y where X and
// Y run from -1 to +1 across the highlight. Only meaningful for D below 1 (outside
// the inscribed ellipse nothing is tinted). `White` asks for the captured pixel to be
// replaced by white before tinting (the core line of the bright ring).
struct TRingShade
{
    float Strength = 0.0f;
    bool White = false;
};
TRingShade RingShade(float d, bool bright);

// Tints the ellipse inscribed in the top-left `width` x `height` pixels of `image`
// (Format_RGB32) towards `color`: a faint inner disc and a ring peaking at 0.875 of
// the radius. Pixels outside the ellipse stay as they are. Sizes below 2 pixels in
// either direction have no ring and leave the image unchanged, and so does a level
// that is not a finite number; sizes beyond the image are clipped to it.
void ShadeCircle(QImage &image, int width, int height, bool bright, QColor color, float level);
