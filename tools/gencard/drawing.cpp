/*
 * Shared drawing helpers for the card picture: a font builder, text centred on a point or rotated
 * about it, a layered soft shadow and a single header pin. The text and shadow routines wrap their
 * work in save and restore, but drawPin leaves its gradient brush and pen set on the painter.
 */
#include "drawing.h"

#include <QRadialGradient>

QFont font(const char *family, double pixelSize, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    // Pixel sizes are rounded to whole pixels, so 8.6 becomes 9.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void drawCentredText(QPainter &p, const QPointF &centre, const QString &text, const QFont &f,
                     const QColor &colour)
{
    p.save();
    p.setFont(f);
    p.setPen(colour);
    // A 200 x 100 box centred on the point lets AlignCenter put the text's middle exactly on it.
    const QRectF box(centre.x() - 100, centre.y() - 50, 200, 100);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void drawRotatedText(QPainter &p, const QPointF &centre, double degrees, const QString &text,
                     const QFont &f, const QColor &colour)
{
    p.save();
    // Translating first makes the rotation turn the text about its own centre.
    p.translate(centre);
    p.rotate(degrees);
    drawCentredText(p, QPointF(0, 0), text, f, colour);
    p.restore();
}

void drawShadow(QPainter &p, const QRectF &r, double radius, double offset)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Three overlapping layers of alpha 34, grown by 2.7, 1.8 and 0.9, darken most towards the
    // middle.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 20, 5, 34));
        const double grow = i * 0.9;
        p.drawRoundedRect(r.translated(offset, offset + 0.5).adjusted(-grow, -grow, grow, grow),
                          radius + grow, radius + grow);
    }
    p.restore();
}

void drawPin(QPainter &p, const QPointF &c, double size)
{
    const QRectF r(c.x() - size / 2, c.y() - size / 2, size, size);
    // Placing the gradient's centre up and left by a sixth of the size puts the bright tip there.
    QRadialGradient g(c - QPointF(size / 6, size / 6), size * 0.8);
    g.setColorAt(0, QColor(255, 236, 160));
    g.setColorAt(0.6, QColor(214, 168, 70));
    g.setColorAt(1, QColor(150, 108, 36));
    p.setBrush(g);
    p.setPen(QPen(QColor(110, 80, 30), 0.6));
    p.drawRect(r);
}
