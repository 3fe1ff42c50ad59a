#pragma once
// Drawing primitives, colours and fonts that every part of the card shares.

#include "cardlayout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

inline constexpr int IMAGE_WIDTH = CardLayout::BOARD.width();
inline constexpr int IMAGE_HEIGHT = CardLayout::BOARD.height();

inline const QColor MASK_LIGHT(38, 124, 70);
inline const QColor MASK_DARK(19, 88, 48);
inline const QColor SILK(238, 240, 230);

inline const char *const SANS = "DejaVu Sans";

QFont font(const char *family, double pixelSize, bool bold, bool italic = false);

// Text centred on a point; silk-screen and component markings alike.
void drawCentredText(QPainter &p, const QPointF &centre, const QString &text, const QFont &f,
                     const QColor &colour);
void drawRotatedText(QPainter &p, const QPointF &centre, double degrees, const QString &text,
                     const QFont &f, const QColor &colour);

// Soft shadow that a part casts on the board, light coming from the top left.
void drawShadow(QPainter &p, const QRectF &r, double radius, double offset = 2.5);

// One gold header pin seen from above, square post with a bright tip.
void drawPin(QPainter &p, const QPointF &c, double size);
