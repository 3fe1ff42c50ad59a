#include "board.h"

#include "drawing.h"
#include "grain.h"
#include "settableparts.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <vector>

namespace {

// Printed circuit board.
constexpr double BOARD_LEFT = 10;
constexpr double BOARD_TOP = 12;
constexpr double BOARD_RIGHT = 552;  // the bracket stands against this edge
constexpr double BOARD_BOTTOM = 372; // board edge beside the connector tab

// Edge connector: the 8-bit section (contacts B1..B31 on this side, B1 next to the bracket),
// a notch, then the 16-bit extension (D1..D18). Coordinates are section edges; a contact
// occupies one pitch, its gold finger is narrower.
constexpr int EIGHT_BIT_CONTACTS = 31;
constexpr int SIXTEEN_BIT_CONTACTS = 18;
constexpr double EIGHT_BIT_RIGHT = 530;
constexpr double EIGHT_BIT_LEFT = EIGHT_BIT_RIGHT - EIGHT_BIT_CONTACTS * PITCH; // 282
constexpr double NOTCH_WIDTH = 14;
constexpr double SIXTEEN_BIT_RIGHT = EIGHT_BIT_LEFT - NOTCH_WIDTH;                    // 268
constexpr double SIXTEEN_BIT_LEFT = SIXTEEN_BIT_RIGHT - SIXTEEN_BIT_CONTACTS * PITCH; // 124
constexpr double TAB_MARGIN = 6; // bare board beyond the outer fingers
constexpr double TAB_BOTTOM = 406;
constexpr double FINGER_TOP = 377;
constexpr double FINGER_BOTTOM = 403;
constexpr double FINGER_WIDTH = 5.5;

const QColor COPPER_UNDER_MASK(150, 230, 150, 38);

QPainterPath boardOutline()
{
    QPainterPath path;
    const double corner = 5;
    const double tabLeft = SIXTEEN_BIT_LEFT - TAB_MARGIN;
    const double tabRight = EIGHT_BIT_RIGHT + TAB_MARGIN;
    const double chamfer = 2.5;
    path.moveTo(BOARD_LEFT + corner, BOARD_TOP);
    path.lineTo(BOARD_RIGHT, BOARD_TOP);
    path.lineTo(BOARD_RIGHT, BOARD_BOTTOM);
    path.lineTo(tabRight, BOARD_BOTTOM);
    path.lineTo(tabRight, TAB_BOTTOM - chamfer);
    path.lineTo(tabRight - chamfer, TAB_BOTTOM);
    path.lineTo(EIGHT_BIT_LEFT - 1 + chamfer, TAB_BOTTOM);
    path.lineTo(EIGHT_BIT_LEFT - 1, TAB_BOTTOM - chamfer);
    // The key notch between the two sections, rounded at its inner end.
    path.lineTo(EIGHT_BIT_LEFT - 1, BOARD_BOTTOM + 6);
    path.arcTo(QRectF(SIXTEEN_BIT_RIGHT + 1, BOARD_BOTTOM, NOTCH_WIDTH - 2, NOTCH_WIDTH - 2), 0,
               180);
    path.lineTo(SIXTEEN_BIT_RIGHT + 1, TAB_BOTTOM - chamfer);
    path.lineTo(SIXTEEN_BIT_RIGHT + 1 - chamfer, TAB_BOTTOM);
    path.lineTo(tabLeft + chamfer, TAB_BOTTOM);
    path.lineTo(tabLeft, TAB_BOTTOM - chamfer);
    path.lineTo(tabLeft, BOARD_BOTTOM);
    path.lineTo(BOARD_LEFT + corner, BOARD_BOTTOM);
    path.quadTo(BOARD_LEFT, BOARD_BOTTOM, BOARD_LEFT, BOARD_BOTTOM - corner);
    path.lineTo(BOARD_LEFT, BOARD_TOP + corner);
    path.quadTo(BOARD_LEFT, BOARD_TOP, BOARD_LEFT + corner, BOARD_TOP);
    path.closeSubpath();
    return path;
}

// Centre x of contact n (1-based) of each section.
double contactB(int n)
{
    return EIGHT_BIT_RIGHT - (n - 0.5) * PITCH;
}
double contactD(int n)
{
    return SIXTEEN_BIT_RIGHT - (n - 0.5) * PITCH;
}

void drawTrace(QPainter &p, const std::vector<QPointF> &points, double width = 2)
{
    p.save();
    p.setPen(QPen(COPPER_UNDER_MASK, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.data(), int(points.size()));
    p.restore();
}

void drawVia(QPainter &p, const QPointF &c)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 225, 150, 70));
    p.drawEllipse(c, 3.0, 3.0);
    p.setBrush(QColor(8, 40, 20));
    p.drawEllipse(c, 1.2, 1.2);
    p.restore();
}

} // namespace

void drawBackdrop(QPainter &p)
{
    QLinearGradient g(0, 0, 0, IMAGE_HEIGHT);
    g.setColorAt(0, QColor(232, 233, 229));
    g.setColorAt(1, QColor(204, 206, 201));
    p.fillRect(QRect(0, 0, IMAGE_WIDTH, IMAGE_HEIGHT), g);

    p.save();
    p.setPen(Qt::NoPen);
    const QPainterPath shadow = boardOutline().translated(5, 6);
    for (int i = 5; i >= 1; --i) {
        p.setPen(QPen(QColor(0, 0, 0, 14), i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawPath(shadow);
    }
    p.restore();
}

void drawBoard(QPainter &p)
{
    const QPainterPath outline = boardOutline();
    QLinearGradient g(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT, TAB_BOTTOM);
    g.setColorAt(0, MASK_LIGHT);
    g.setColorAt(1, MASK_DARK);
    p.fillPath(outline, g);

    // A broad, faint reflection across the glossy solder mask.
    QLinearGradient sheen(120, 0, 330, 300);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 16));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(outline, sheen);

    // The cut board edge shows the lighter laminate.
    p.save();
    p.setPen(QPen(QColor(150, 170, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

void drawTraces(QPainter &p)
{
    p.save();
    p.setClipPath(boardOutline());

    // Interrupt lines of the low block: IRQ3..IRQ7 sit on B25..B21 right below the header.
    const double lowPin0 = IRQ_LOW_AREA.center().x() - 2.5 * PITCH;
    const double lowBottomRow = IRQ_LOW_AREA.center().y() + PITCH / 2;
    for (int irq = 3; irq <= 7; ++irq) {
        const double x = lowPin0 + (irq - 2) * PITCH;
        const double fx = contactB(25 - (irq - 3));
        const double bend = lowBottomRow + 14 + (7 - irq) * 3;
        drawTrace(p, {{x, lowBottomRow}, {x, bend}, {fx, bend + (fx - x)}, {fx, FINGER_TOP + 4}});
    }
    // IRQ2 is contact B4, far to the right: it changes layer through a via.
    drawTrace(p, {{lowPin0, lowBottomRow}, {lowPin0, lowBottomRow + 22}});
    drawVia(p, {lowPin0, lowBottomRow + 22});
    drawVia(p, {contactB(4), 352});
    drawTrace(p, {{contactB(4), 352}, {contactB(4), FINGER_TOP + 4}});
    // The common side of the low block runs up to the interrupt driver.
    const double lowTopRow = IRQ_LOW_AREA.center().y() - PITCH / 2;
    drawTrace(p, {{lowPin0 + 5 * PITCH, lowTopRow},
                  {lowPin0 + 5 * PITCH + 12, lowTopRow - 12},
                  {392, lowTopRow - 12},
                  {400, 256},
                  {400, 232}});

    // Interrupt lines of the high block: D3..D7 carry IRQ10, 11, 12, 15, 14.
    const double highPin0 = IRQ_HIGH_AREA.center().x() - 2 * IRQ_HIGH_PITCH;
    const double highBottomRow = IRQ_HIGH_AREA.center().y() + IRQ_HIGH_PITCH / 2;
    const int highIrq[5] = {15, 14, 12, 11, 10};
    for (int i = 0; i < 5; ++i) {
        const int irq = highIrq[i];
        const double x = highPin0 + i * IRQ_HIGH_PITCH;
        if (irq == 15) {
            // Crosses IRQ14 on the way; it goes round on the solder side.
            drawTrace(p, {{x, highBottomRow}, {x, highBottomRow + 12}});
            drawVia(p, {x, highBottomRow + 12});
            drawVia(p, {contactD(6), 362});
            drawTrace(p, {{contactD(6), 362}, {contactD(6), FINGER_TOP + 4}});
            continue;
        }
        int contact = 3;
        if (irq == 11)
            contact = 4;
        else if (irq == 12)
            contact = 5;
        else if (irq == 14)
            contact = 7;
        const double fx = contactD(contact);
        const double bend = highBottomRow + 32 - i * 4;
        drawTrace(p, {{x, highBottomRow},
                      {x, bend - 4},
                      {x + 4, bend},
                      {fx - 4, bend},
                      {fx, bend + 4},
                      {fx, FINGER_TOP + 4}});
    }
    const double highTopRow = IRQ_HIGH_AREA.center().y() - IRQ_HIGH_PITCH / 2;
    drawTrace(p, {{highPin0 + 4 * IRQ_HIGH_PITCH, highTopRow},
                  {150, highTopRow - 26},
                  {190, highTopRow - 26}});
    drawVia(p, {190, highTopRow - 26});

    // Supply: ground on B1 and B31, +5 V on B3 and B29, as wide runs.
    drawTrace(p, {{contactB(1), FINGER_TOP + 4}, {contactB(1), 336}, {505, 300}, {505, 278}}, 4);
    drawTrace(p,
              {{contactB(3), FINGER_TOP + 4},
               {contactB(3), 346},
               {490, 336},
               {470, 336},
               {462, 328},
               {462, 300}},
              4);
    drawTrace(p,
              {{contactB(29), FINGER_TOP + 4},
               {contactB(29), 352},
               {280, 346},
               {200, 346},
               {186, 332},
               {186, 268}},
              4);
    drawTrace(p, {{contactB(31), FINGER_TOP + 4}, {contactB(31), 356}, {262, 356}}, 4);
    drawVia(p, {262, 356});
    // I/O write and read strobes, reset.
    for (int n : {2, 13, 14}) {
        const double x = contactB(n);
        const double top = 318 + n;
        drawTrace(p, {{x, FINGER_TOP + 4}, {x, top}});
        drawVia(p, {x, top});
    }

    // Data and address lines arrive from the solder side through vias above the connector.
    Grain grain(0x5EED1234u);
    for (int i = 0; i < 12; ++i) {
        const QPointF via(404 + i * 9, 312 + (i % 3) * 7);
        drawVia(p, via);
        const double up = 262 - (i % 4) * 3;
        drawTrace(p, {via, {via.x(), up}, {via.x() - 6 - grain.Below(4), up - 8}});
    }
    // Chip to chip wiring in the centre of the board.
    for (int i = 0; i < 8; ++i) {
        const double y = 166 - i * 4.0;
        drawTrace(p,
                  {{300 + i * PITCH + 6, 178},
                   {300 + i * PITCH + 6, y},
                   {230 + i * 5.0, y - 30 + i * 2},
                   {230 + i * 5.0, 96}},
                  1.6);
    }
    for (int i = 0; i < 6; ++i) {
        const double y = 122 + i * 5;
        const QPointF via(72 + (i % 2) * 7, y);
        drawVia(p, via);
        drawTrace(p, {via, {180, y}, {196, y + 16}, {196 + i * 2.0, 300}}, 1.6);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 412 + i * 6;
        drawTrace(p, {{x, 226}, {x, 170}, {x + 10, 160}, {x + 10, 146}}, 1.6);
    }
    drawTrace(p, {{440, 106}, {446, 106}});
    drawTrace(p, {{330, 150}, {390, 150}, {398, 142}, {398, 100}}, 1.6);
    drawTrace(p, {{24, 340}, {60, 340}, {66, 334}, {66, 270}, {150, 270}, {160, 260}, {160, 160}},
              1.6);
    p.restore();
}

void drawEdgeConnector(QPainter &p)
{
    auto finger = [&](double centreX) {
        const QRectF r(centreX - FINGER_WIDTH / 2, FINGER_TOP, FINGER_WIDTH,
                       FINGER_BOTTOM - FINGER_TOP);
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0.0, QColor(190, 140, 52));
        g.setColorAt(0.45, QColor(246, 212, 120));
        g.setColorAt(1.0, QColor(178, 128, 46));
        p.setBrush(g);
        p.drawRoundedRect(r, 1.2, 1.2);
    };
    p.save();
    p.setPen(Qt::NoPen);
    for (int n = 1; n <= EIGHT_BIT_CONTACTS; ++n)
        finger(contactB(n));
    for (int n = 1; n <= SIXTEEN_BIT_CONTACTS; ++n)
        finger(contactD(n));
    p.restore();
}

void drawBracket(QPainter &p)
{
    p.save();
    QLinearGradient steel(BRACKET_LEFT, 0, BRACKET_RIGHT, 0);
    steel.setColorAt(0.0, QColor(120, 124, 128));
    steel.setColorAt(0.35, QColor(222, 225, 228));
    steel.setColorAt(0.6, QColor(176, 180, 184));
    steel.setColorAt(1.0, QColor(104, 108, 112));

    // Plate seen edge-on, its tongue narrowing below the board into the case slot.
    QPainterPath plate;
    plate.moveTo(BRACKET_LEFT, BRACKET_TOP + BRACKET_TAB_HEIGHT);
    plate.lineTo(BRACKET_LEFT, BRACKET_BOTTOM);
    plate.lineTo(BRACKET_LEFT + 5, BRACKET_BOTTOM + 6);
    plate.lineTo(BRACKET_LEFT + 5, 416);
    plate.lineTo(BRACKET_RIGHT - 5, 418);
    plate.lineTo(BRACKET_RIGHT - 5, BRACKET_BOTTOM + 6);
    plate.lineTo(BRACKET_RIGHT, BRACKET_BOTTOM);
    plate.lineTo(BRACKET_RIGHT, BRACKET_TOP + BRACKET_TAB_HEIGHT);
    plate.closeSubpath();
    drawShadow(p, plate.boundingRect(), 2, 3);
    p.setPen(QPen(QColor(80, 84, 88), 1));
    p.setBrush(steel);
    p.drawPath(plate);

    // Top tab bent outwards, with the slot for the case screw open at its end.
    QPainterPath tab;
    const QRectF tabRect(BRACKET_LEFT, BRACKET_TOP, BRACKET_TAB_RIGHT - BRACKET_LEFT,
                         BRACKET_TAB_HEIGHT);
    tab.addRoundedRect(tabRect, 3, 3);
    QPainterPath slot;
    slot.addRoundedRect(QRectF(BRACKET_RIGHT + 8, BRACKET_TOP + 4.5, 30, 6), 3, 3);
    tab = tab.subtracted(slot);
    QLinearGradient tabShade(0, BRACKET_TOP, 0, BRACKET_TOP + BRACKET_TAB_HEIGHT);
    tabShade.setColorAt(0.0, QColor(232, 234, 236));
    tabShade.setColorAt(1.0, QColor(140, 144, 148));
    p.setBrush(tabShade);
    p.drawPath(tab);
    p.restore();
}
