/*
 * Draws the parts a person sets: the seven-lever address switch, two IRQ jumper headers and the
 * relay jumper with its cap. Each public function centres itself on an area rectangle from board.h
 * and adds its silk-screen labels afterwards, outside that area. drawHeader is shared by all three
 * jumper blocks and puts pin centres at (i + 0.5) pitch from the strip's left edge. The callers'
 * label offsets depend on this, so changing it would misalign the digits.
 */
#include "settableparts.h"

#include "board.h"
#include "drawing.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace {

// The address the photograph shows on its switch: the program's start value.
constexpr int SHOWN_ADDRESS = 0x200;
// Lever i shows bit LOWEST_SWITCH_BIT + i of SHOWN_ADDRESS.
constexpr int LOWEST_SWITCH_BIT = 3; // lever 1 sets A3, lever 7 sets A9

// Black plastic strip of a pin header, cols x rows pins at the given pitch.
void drawHeader(QPainter &p, const QPointF &centre, int cols, int rows, double pitch)
{
    // The strip is exactly cols x rows pitches, so a 6 x 2 header is 6 pitches wide.
    const QRectF base(centre.x() - cols * pitch / 2, centre.y() - rows * pitch / 2, cols * pitch,
                      rows * pitch);
    p.save();
    drawShadow(p, base, 1);
    p.setPen(QPen(QColor(6, 6, 8), 0.8));
    p.setBrush(QColor(30, 30, 33));
    p.drawRect(base);
    // Each pin sits in its own moulded cell.
    p.setPen(QPen(QColor(58, 58, 62), 0.8));
    // Dividers are drawn only between cells, from 1 to cols - 1, and inset one unit from the
    // edges.
    for (int i = 1; i < cols; ++i)
        p.drawLine(QPointF(base.left() + i * pitch, base.top() + 1),
                   QPointF(base.left() + i * pitch, base.bottom() - 1));
    for (int j = 1; j < rows; ++j)
        p.drawLine(QPointF(base.left() + 1, base.top() + j * pitch),
                   QPointF(base.right() - 1, base.top() + j * pitch));
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            drawPin(p, QPointF(base.left() + (i + 0.5) * pitch, base.top() + (j + 0.5) * pitch),
                    pitch * 0.42);
    p.restore();
}

} // namespace

void drawAddressSwitch(QPainter &p)
{
    const QPointF c = SWITCH_AREA.center();
    const int switches = 7;
    const double pitch = 7.5; // a little under 0.1 inch: the real switch is that tight
    // Levers sit at (i - 3) pitch, that is up to 22.5 units either side of the centre, inside the
    // body's 31-unit half-height.
    const QRectF body(c.x() - 17, c.y() - 31, 34, 62);
    const double slotWidth = 16;
    const double slotHeight = 5.4;
    // Slots run from body.left() + 9.5 to body.right() - 8.5, so the lever numbers at body.left()
    // + 5 stay clear of them.
    const double slotRight = body.right() - 8.5; // the "ON" side keeps a strip for its mark

    p.save();
    p.setPen(QPen(SILK, 1.3));
    p.setBrush(Qt::NoBrush);
    // The silk outline sits 2.5 units outside the body and is drawn first, so the body covers its
    // inner side.
    p.drawRect(body.adjusted(-2.5, -2.5, 2.5, 2.5));
    drawShadow(p, body, 2);

    QLinearGradient red(body.left(), 0, body.right(), 0);
    red.setColorAt(0, QColor(226, 46, 44));
    red.setColorAt(0.5, QColor(204, 30, 34));
    red.setColorAt(1, QColor(160, 18, 24));
    p.setPen(QPen(QColor(120, 12, 16), 0.8));
    p.setBrush(red);
    p.drawRoundedRect(body, 2, 2);

    for (int i = 0; i < switches; ++i) {
        const double y = c.y() + (i - 3) * pitch;
        const QRectF slot(slotRight - slotWidth, y - slotHeight / 2, slotWidth, slotHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 8, 10));
        p.drawRoundedRect(slot, 1, 1);
        // A lever is on when its bit is 0. With 0x200 only bit 9 is set, so lever 7 is off and
        // levers 1 to 6 are on.
        const bool on = ((SHOWN_ADDRESS >> (LOWEST_SWITCH_BIT + i)) & 1) == 0;
        const double leverWidth = 7;
        // An on lever rests against the slot's right end and an off lever against its left end,
        // each inset 0.8.
        const QRectF lever(on ? slot.right() - 0.8 - leverWidth : slot.left() + 0.8,
                           slot.top() + 0.6, leverWidth, slotHeight - 1.2);
        QLinearGradient white(0, lever.top(), 0, lever.bottom());
        white.setColorAt(0, QColor(255, 255, 252));
        white.setColorAt(1, QColor(200, 200, 196));
        p.setBrush(white);
        p.drawRoundedRect(lever, 0.8, 0.8);
        drawCentredText(p, QPointF(body.left() + 5, y), QString::number(i + 1), font(SANS, 8, true),
                        QColor(255, 236, 236));
    }
    // Read from the top down, as the program's picture turned a quarter clockwise.
    drawRotatedText(p, QPointF(body.right() - 4.3, body.top() + 13), 90, QStringLiteral("ON"),
                    font(SANS, 8, true), QColor(255, 236, 236));
    p.restore();

    // Drawn after restore, with SW1 above the area and ADDRESS below it.
    drawCentredText(p, QPointF(c.x(), SWITCH_AREA.top() - 7), QStringLiteral("SW1"),
                    font(SANS, 10, true), SILK);
    drawCentredText(p, QPointF(c.x(), SWITCH_AREA.bottom() + 8), QStringLiteral("ADDRESS"),
                    font(SANS, 9, true), SILK);
}

void drawIrqLowBlock(QPainter &p)
{
    const QPointF c = IRQ_LOW_AREA.center();
    drawHeader(p, c, 6, 2, PITCH);
    const QFont digits = font(SANS, 9, true);
    // The offset (i - 2.5) pitch matches drawHeader's pin centres, so each number from 2 to 7
    // stands under its own column.
    for (int i = 0; i < 6; ++i)
        drawCentredText(p, QPointF(c.x() + (i - 2.5) * PITCH, IRQ_LOW_AREA.bottom() + 4),
                        QString::number(2 + i), digits, SILK);
    drawCentredText(p, QPointF(IRQ_LOW_AREA.left() - 13, c.y()), QStringLiteral("IRQ"),
                    font(SANS, 9, true), SILK);
}

void drawIrqHighBlock(QPainter &p)
{
    const QPointF c = IRQ_HIGH_AREA.center();
    drawHeader(p, c, 5, 2, IRQ_HIGH_PITCH);
    // Two-digit numbers are wider than the pitch: each stands on end above its pins,
    // read from below.
    const QFont digits = font(SANS, 9, true);
    // Numbers descend from left to right, 15 over the leftmost column, and (i - 2) pitch centres
    // them on the five columns.
    const int irq[5] = {15, 14, 12, 11, 10};
    for (int i = 0; i < 5; ++i)
        drawRotatedText(p, QPointF(c.x() + (i - 2) * IRQ_HIGH_PITCH, IRQ_HIGH_AREA.top() - 6), -90,
                        QString::number(irq[i]), digits, SILK);
    drawCentredText(p, QPointF(IRQ_HIGH_AREA.left() - 13, c.y()), QStringLiteral("IRQ"),
                    font(SANS, 9, true), SILK);
}

void drawRelayJumper(QPainter &p)
{
    const QPointF c = RELAY_JUMPER_AREA.center();
    const double pitch = 10;
    p.save();
    p.setPen(QPen(SILK, 1.3));
    p.setBrush(Qt::NoBrush);
    // The outline reaches 4 units past the outer pins sideways and 5 units above and below them.
    p.drawRect(QRectF(c.x() - 1.5 * pitch - 4, c.y() - pitch / 2 - 5, 3 * pitch + 8, pitch + 10));
    // Pin 1 marker: a filled corner of the outline.
    p.setPen(Qt::NoPen);
    p.setBrush(SILK);
    QPolygonF corner;
    // A triangle with 6-unit legs fills the outline's bottom-left corner, beside the first pin.
    corner << QPointF(c.x() - 1.5 * pitch - 4, c.y() + pitch / 2 + 5)
           << QPointF(c.x() - 1.5 * pitch - 4, c.y() + pitch / 2 - 1)
           << QPointF(c.x() - 1.5 * pitch + 2, c.y() + pitch / 2 + 5);
    p.drawPolygon(corner);
    p.restore();
    // The header is drawn after the outline so it lies over the silk.
    drawHeader(p, c, 3, 1, pitch);

    // Pins sit at -10, 0 and +10 from the centre. The cap spans -16.5 to +6.5, so it covers the
    // first two pins and leaves the third bare.
    const QRectF cap(c.x() - 1.5 * pitch - 1.5, c.y() - pitch / 2 - 2.5, 2 * pitch + 3, pitch + 5);
    p.save();
    // The cap is drawn after the header and casts a longer shadow, with offset 3, because it
    // stands above the pins.
    drawShadow(p, cap, 1.5, 3);
    p.setPen(QPen(QColor(6, 6, 8), 0.8));
    p.setBrush(QColor(26, 27, 31));
    p.drawRoundedRect(cap, 1.8, 1.8);
    // Moulded top face, lit from the upper left, with the grip ridge across it.
    const QRectF top = cap.adjusted(2, 2, -2, -2);
    QLinearGradient g(top.topLeft(), top.bottomRight());
    g.setColorAt(0, QColor(82, 84, 92));
    g.setColorAt(1, QColor(40, 41, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(top, 1, 1);
    p.setBrush(QColor(22, 22, 26));
    // A 2-unit ridge runs down the middle of the top face, 1.5 units in from its top and bottom.
    p.drawRect(QRectF(top.center().x() - 1, top.top() + 1.5, 2, top.height() - 3));
    p.restore();

    drawCentredText(p, QPointF(RELAY_JUMPER_AREA.left() - 15, c.y()), QStringLiteral("JP3"),
                    font(SANS, 10, true), SILK);
}
