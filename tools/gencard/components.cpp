/*
 * Paints every component on the card at fixed board coordinates. drawParts lays down the
 * silk-screen title and the sticker first, then the chips, oscillator, relay, connector and the
 * parts from settableparts.h, then the capacitors, resistors, diodes, transistor, LED and bracket
 * screw. Where parts overlap, a later one covers an earlier one. The helpers wrap their pen, brush
 * and transform changes in save and restore, so settings made for one part do not carry over to
 * the next. Many labels are drawn after the restore with the shared drawCentredText and
 * drawRotatedText.
 */
#include "components.h"

#include "board.h"
#include "drawing.h"
#include "grain.h"
#include "settableparts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <vector>

namespace {

// Light grey for the markings printed on the near-black chip bodies.
const QColor CHIP_TEXT(190, 190, 186);

// Colour-band colours; drawParts passes four of them to each resistor, for example brown, black,
// red and gold for R1.
const QColor BAND_BLACK(20, 20, 20);
const QColor BAND_BROWN(110, 60, 30);
const QColor BAND_RED(200, 30, 30);
const QColor BAND_ORANGE(230, 120, 20);
const QColor BAND_YELLOW(230, 210, 40);
const QColor BAND_VIOLET(130, 60, 160);
const QColor BAND_GOLD(200, 160, 60);

// One DIP chip: body is the package in board pixels, pinsPerSide counts the legs on each long edge
// at PITCH spacing, marking2 is an optional second marking line, and the designator is placed at
// designatorAt, independent of the body.
struct ChipPlacement
{
    QRectF body;
    int pinsPerSide;
    QString marking;
    QString marking2;
    QString designator;
    QPointF designatorAt;
};

void drawDipChip(QPainter &p, const ChipPlacement &c)
{
    const QRectF &b = c.body;
    const double pinLength = 4;
    // The pins are centred on the body: U1 has 10 per side and its body centre is at x 342, so the
    // first pin is at 342 - 9 * 8 / 2 = 306 and the last at 378.
    const double firstPin = b.center().x() - (c.pinsPerSide - 1) * PITCH / 2;

    p.save();
    // Silk outline, seen at the two ends of the body, with the pin 1 notch on the left.
    p.setPen(QPen(SILK, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b.adjusted(-4, 2, 4, -2));
    drawCentredText(p, c.designatorAt, c.designator, font(SANS, 10, true), SILK);

    // The shadow covers the legs too, so it reaches pinLength beyond the top and bottom of the
    // body.
    drawShadow(p, b.adjusted(0, -pinLength, 0, pinLength), 1.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < c.pinsPerSide; ++i) {
        // Each leg is 3.2 px wide, centred on its pin by the 1.6 offset.
        const double x = firstPin + i * PITCH - 1.6;
        QLinearGradient leg(x, 0, x + 3.2, 0);
        leg.setColorAt(0, QColor(150, 152, 150));
        leg.setColorAt(0.5, QColor(236, 236, 230));
        leg.setColorAt(1, QColor(130, 132, 130));
        p.setBrush(leg);
        // Each leg overlaps the body by 1 px (pinLength + 1), so no gap shows between leg and
        // package.
        p.drawRect(QRectF(x, b.top() - pinLength, 3.2, pinLength + 1));
        p.drawRect(QRectF(x, b.bottom() - 1, 3.2, pinLength + 1));
    }
    // The body is painted after the legs so that it hides their inner ends.
    QLinearGradient body(0, b.top(), 0, b.bottom());
    body.setColorAt(0, QColor(54, 54, 58));
    body.setColorAt(0.12, QColor(32, 32, 35));
    body.setColorAt(1, QColor(18, 18, 20));
    p.setBrush(body);
    p.setPen(QPen(QColor(10, 10, 12), 0.8));
    p.drawRoundedRect(b, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 9));
    // The notch radius is at most 3.5 and shrinks on short bodies: a 20 px high body gives 20 / 6,
    // about 3.33.
    const double notch = qMin(3.5, b.height() / 6);
    // Qt's pie angles are in sixteenths of a degree; starting at -90 and sweeping 180 degrees
    // gives the right half of a circle centred on the left edge, a half-round notch cut into the
    // body's end.
    p.drawPie(QRectF(b.left() - notch, b.center().y() - notch, 2 * notch, 2 * notch), -90 * 16,
              180 * 16);
    p.setBrush(QColor(12, 12, 13));
    // A small dimple near the lower left corner, a shade darker than the body.
    p.drawEllipse(QPointF(b.left() + 5, b.bottom() - 4.5), 1.7, 1.7);

    const QFont markFont = font(SANS, 9, false);
    // With no second line the marking is centred; otherwise the two lines sit 6 px above and below
    // the centre. All marking text is shifted 2 px right, away from the notch.
    if (c.marking2.isEmpty()) {
        drawCentredText(p, b.center() + QPointF(2, 0), c.marking, markFont, CHIP_TEXT);
    } else {
        drawCentredText(p, b.center() + QPointF(2, -6), c.marking, markFont, CHIP_TEXT);
        drawCentredText(p, b.center() + QPointF(2, 6), c.marking2, markFont, CHIP_TEXT);
    }
    p.restore();
}

void drawRelay(QPainter &p)
{
    // The relay's place is fixed here, not passed in; its K1 label goes 13 px left of the body.
    const QRectF body(450, 82, 72, 50);
    p.save();
    drawShadow(p, body, 2, 4);
    QLinearGradient blue(body.topLeft(), body.bottomRight());
    blue.setColorAt(0, QColor(50, 104, 200));
    blue.setColorAt(1, QColor(22, 58, 140));
    p.setPen(QPen(QColor(14, 36, 90), 1));
    p.setBrush(blue);
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(QPen(QColor(120, 160, 230), 1));
    p.drawLine(QPointF(body.left() + 3, body.top() + 1.5),
               QPointF(body.right() - 3, body.top() + 1.5));
    // The painter is restored before the labels, so the text does not use the relay's pen.
    p.restore();
    const QColor print(235, 240, 250);
    drawCentredText(p, body.center() + QPointF(0, -12), QStringLiteral("NRV-1C"),
                    font(SANS, 10, true), print);
    drawCentredText(p, body.center() + QPointF(0, 2), QStringLiteral("5VDC"), font(SANS, 9, false),
                    print);
    drawCentredText(p, body.center() + QPointF(0, 14), QStringLiteral("10A 250VAC"),
                    font(SANS, 9, false), print);
    drawCentredText(p, QPointF(body.left() - 13, body.top() + 30), QStringLiteral("K1"),
                    font(SANS, 10, true), SILK);
}

void drawDb9(QPainter &p)
{
    // The connector's body ends at x 550, just inside BRACKET_LEFT; the parts drawn from
    // BRACKET_RIGHT outwards stand beyond the bracket.
    const QRectF body(512, 192, 38, 76);
    p.save();
    drawShadow(p, body, 1.5, 3);
    // Plastic insulator at the back, with the two rows of solder tails.
    p.setPen(QPen(QColor(8, 8, 8), 0.8));
    p.setBrush(QColor(34, 34, 36));
    p.drawRect(QRectF(body.left(), body.top() + 6, 16, body.height() - 12));
    p.setPen(Qt::NoPen);
    // Two rows of tails, five and four, 10.8 px apart; the four-row offsets (i - 1.5) put each of
    // its tails halfway between two tails of the five-row.
    for (int i = 0; i < 5; ++i)
        drawPin(p, QPointF(body.left() + 5, body.center().y() + (i - 2) * 10.8), 3.0);
    for (int i = 0; i < 4; ++i)
        drawPin(p, QPointF(body.left() + 11, body.center().y() + (i - 1.5) * 10.8), 3.0);
    // Tin-plated shell.
    QLinearGradient shell(body.left() + 16, 0, body.right(), 0);
    shell.setColorAt(0, QColor(150, 154, 158));
    shell.setColorAt(0.5, QColor(228, 230, 232));
    shell.setColorAt(1, QColor(160, 164, 168));
    p.setPen(QPen(QColor(90, 94, 98), 0.8));
    p.setBrush(shell);
    // The shell starts 16 px in, where the insulator ends, and stops 3 px short of the right edge;
    // the flange drawn next covers the last 5 px and reaches 10 px beyond the body at top and
    // bottom.
    p.drawRect(QRectF(body.left() + 16, body.top() + 4, body.width() - 19, body.height() - 8));
    // Front flange against the bracket, taller than the shell.
    p.drawRect(QRectF(body.right() - 5, body.top() - 10, 5, body.height() + 20));
    // Outside the bracket: jack screws and the D-shaped shroud.
    QLinearGradient nut(BRACKET_RIGHT, 0, BRACKET_RIGHT + 9, 0);
    nut.setColorAt(0, QColor(120, 124, 128));
    nut.setColorAt(0.5, QColor(220, 222, 224));
    nut.setColorAt(1, QColor(110, 114, 118));
    p.setBrush(nut);
    // With the same steel gradient: jack screws 10 px high straddling the body's top and bottom
    // edges, and between them the shroud, 12 px in from each end and 2 px deeper than the screws.
    p.drawRect(QRectF(BRACKET_RIGHT, body.top() - 6, 9, 10));
    p.drawRect(QRectF(BRACKET_RIGHT, body.bottom() - 4, 9, 10));
    p.drawRect(QRectF(BRACKET_RIGHT, body.top() + 12, 11, body.height() - 24));
    // Board lock clips through the board.
    p.setBrush(QColor(200, 202, 204));
    // The two clips sit 25 px in from the body's left edge, 3 px outside its top and bottom.
    p.drawEllipse(QPointF(body.left() + 25, body.top() - 3), 3, 3);
    p.drawEllipse(QPointF(body.left() + 25, body.bottom() + 3), 3, 3);
    p.restore();
    drawCentredText(p, QPointF(body.left() - 4, body.top() - 8), QStringLiteral("J1"),
                    font(SANS, 10, true), SILK);
    // The label is turned -90 degrees so it reads upwards along the connector's left side.
    drawRotatedText(p, QPointF(body.left() - 10, body.center().y()), -90,
                    QStringLiteral("RELAY OUT"), font(SANS, 9, true), SILK);
}

// Axial part (resistor or diode) lying between two pads.
void drawAxial(QPainter &p, const QPointF &from, const QPointF &to, const QColor &bodyColour,
               const std::vector<QColor> &bands, double bodyLength, double bodyWidth)
{
    // The lead wire is drawn first, then the two pads over its ends, then the body on top, in a
    // frame turned along the lead so that a body can lie in any direction; R6 and R7 run
    // vertically.
    p.save();
    p.setPen(QPen(QColor(200, 200, 196), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 214, 206));
    p.drawEllipse(from, 2.6, 2.6);
    p.drawEllipse(to, 2.6, 2.6);
    const QPointF mid = (from + to) / 2;
    const QLineF axis(from, to);
    p.translate(mid);
    // QLineF::angle counts anticlockwise with y pointing up, while rotate turns clockwise on
    // screen, so the angle is negated: R6 runs from (232,284) to (232,314), its angle is 270, and
    // rotate(-270) lays the body along the downward lead.
    p.rotate(-axis.angle());
    const QRectF r(-bodyLength / 2, -bodyWidth / 2, bodyLength, bodyWidth);
    drawShadow(p, r, bodyWidth / 2, 1.5);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, bodyColour.lighter(150));
    g.setColorAt(0.4, bodyColour);
    g.setColorAt(1, bodyColour.darker(160));
    p.setBrush(g);
    p.drawRoundedRect(r, bodyWidth / 2, bodyWidth / 2);
    // The body is divided into bands + 2 steps and the last band moves a further 0.6 step out:
    // four bands on a 17 px body give a step of about 2.83 and bands at about -5.67, -2.83, 0 and
    // 4.53 from the centre.
    const double step = bodyLength / (bands.size() + 2.0);
    for (size_t i = 0; i < bands.size(); ++i) {
        p.setBrush(bands[i]);
        const double x = r.left() + step * (i + 1) + (i + 1 == bands.size() ? step * 0.6 : 0);
        // Each band is 1.8 px wide and inset 0.5 px at top and bottom, so the body's rounded
        // outline shows past it.
        p.drawRect(QRectF(x, r.top() + 0.5, 1.8, r.height() - 1));
    }
    p.restore();
}

void drawResistor(QPainter &p, const QPointF &from, const QPointF &to,
                  const std::vector<QColor> &bands, const QString &name, const QPointF &nameAt)
{
    // All resistors share one body colour and a 17 by 6 size; only their bands and labels differ.
    drawAxial(p, from, to, QColor(120, 170, 205), bands, 17, 6);
    drawCentredText(p, nameAt, name, font(SANS, 9, true), SILK);
}

// Radial ceramic capacitor seen from above: a blob of yellow epoxy.
void drawCeramicCap(QPainter &p, const QPointF &c, const QString &name, const QPointF &nameAt)
{
    // The corner radius of 3.5 is half the 7 px height, so both ends of the blob are fully round.
    const QRectF r(c.x() - 6, c.y() - 3.5, 12, 7);
    p.save();
    drawShadow(p, r, 3.5, 1.8);
    // The gradient's centre lies 2 px up and to the left of the part's centre, putting the
    // highlight on that side.
    QRadialGradient g(c - QPointF(2, 2), 8);
    g.setColorAt(0, QColor(255, 222, 110));
    g.setColorAt(1, QColor(196, 140, 20));
    p.setPen(QPen(QColor(140, 96, 10), 0.6));
    p.setBrush(g);
    p.drawRoundedRect(r, 3.5, 3.5);
    p.restore();
    drawCentredText(p, nameAt, name, font(SANS, 9, true), SILK);
}

// Aluminium electrolytic capacitor seen from the top: sleeve, can lid with its vent cross.
void drawElectrolytic(QPainter &p, const QPointF &c, double radius, const QString &name,
                      const QPointF &nameAt)
{
    p.save();
    p.setPen(QPen(SILK, 1.3));
    p.setBrush(Qt::NoBrush);
    // The silk ring stands 3 px outside the can.
    p.drawEllipse(c, radius + 3, radius + 3);
    drawShadow(p, QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), radius, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 40, 110));
    p.drawEllipse(c, radius, radius);
    // Negative stripe printed down the sleeve.
    p.setBrush(QColor(150, 170, 220));
    // The stripe is the pie from 150 to 210 degrees, centred on the left side; the lid drawn next
    // covers its inner part, so only the outer strip of the sleeve shows it.
    p.drawPie(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 150 * 16, 60 * 16);
    QRadialGradient lid(c - QPointF(radius / 3, radius / 3), radius);
    lid.setColorAt(0, QColor(240, 242, 244));
    lid.setColorAt(1, QColor(150, 154, 160));
    p.setBrush(lid);
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    p.setPen(QPen(QColor(110, 114, 120), 1.2));
    // The vent cross arms are half the radius long: 7.5 px for C1, whose radius is 15.
    const double v = radius * 0.5;
    p.drawLine(c + QPointF(-v, 0), c + QPointF(v, 0));
    p.drawLine(c + QPointF(0, -v), c + QPointF(0, v));
    p.restore();
    drawCentredText(p, nameAt, name, font(SANS, 9, true), SILK);
}

// TO-92 transistor from above: a half disc with its flat face forward.
void drawTransistor(QPainter &p, const QPointF &c, const QString &name, const QPointF &nameAt)
{
    p.save();
    p.setPen(QPen(SILK, 1.2));
    p.setBrush(Qt::NoBrush);
    // In the silk, the chord from 0 to 180 degrees is the upper half of an 18 px circle; the line
    // below closes its flat side.
    p.drawChord(QRectF(c.x() - 9, c.y() - 9, 18, 18), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - 9, c.y()), QPointF(c.x() + 9, c.y()));
    QPainterPath d;
    // The path starts at the arc's own start point, the left middle of its rectangle at c.y + 1,
    // so arcTo adds no extra connecting line; sweeping -180 from 180 traces the upper half,
    // leaving the flat face 1 px below the silk line.
    d.moveTo(c.x() - 7, c.y() + 1);
    d.arcTo(QRectF(c.x() - 7, c.y() - 6, 14, 14), 180, -180);
    d.closeSubpath();
    drawShadow(p, d.boundingRect(), 2, 1.8);
    QLinearGradient g(0, c.y() - 6, 0, c.y() + 1);
    g.setColorAt(0, QColor(60, 60, 64));
    g.setColorAt(1, QColor(16, 16, 18));
    p.setPen(QPen(QColor(6, 6, 6), 0.6));
    p.setBrush(g);
    p.drawPath(d);
    p.restore();
    drawCentredText(p, nameAt, name, font(SANS, 9, true), SILK);
}

void drawOscillator(QPainter &p, const QRectF &r)
{
    p.save();
    drawShadow(p, r, 4, 3);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(236, 238, 240));
    g.setColorAt(0.5, QColor(190, 194, 198));
    g.setColorAt(1, QColor(150, 154, 160));
    p.setPen(QPen(QColor(110, 114, 118), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    // A half-transparent white outline 2 px inside the edge gives the can a raised rim.
    p.setPen(QPen(QColor(250, 250, 250, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 82, 86));
    // A dark dot near the lower left corner of the can.
    p.drawEllipse(QPointF(r.left() + 6, r.bottom() - 6), 1.8, 1.8);
    p.restore();
    const QColor ink(60, 62, 66);
    drawCentredText(p, r.center() + QPointF(0, -6), QStringLiteral("8.000"), font(SANS, 9, true),
                    ink);
    drawCentredText(p, r.center() + QPointF(0, 6), QStringLiteral("MHz"), font(SANS, 9, true), ink);
    drawCentredText(p, QPointF(r.center().x(), r.bottom() + 10), QStringLiteral("X1"),
                    font(SANS, 10, true), SILK);
}

void drawLed(QPainter &p, const QPointF &c)
{
    p.save();
    p.setPen(QPen(SILK, 1.2));
    p.setBrush(Qt::NoBrush);
    // The silk ring has a radius of 7.5 px, 2 px outside the 5.5 px lens.
    p.drawEllipse(c, 7.5, 7.5);
    drawShadow(p, QRectF(c.x() - 5.5, c.y() - 5.5, 11, 11), 5.5, 2);
    // The gradient's centre is offset 1.8 px up and to the left, so the bright spot lies off
    // centre on the lens.
    QRadialGradient g(c - QPointF(1.8, 1.8), 6);
    g.setColorAt(0, QColor(255, 170, 160));
    g.setColorAt(0.35, QColor(220, 30, 30));
    g.setColorAt(1, QColor(120, 10, 14));
    p.setPen(QPen(QColor(90, 8, 10), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, 5.5, 5.5);
    p.restore();
}

// Single-in-line resistor network standing upright next to the address switch.
void drawResistorNetwork(QPainter &p, const QRectF &r)
{
    p.save();
    drawShadow(p, r, 1.5, 2);
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, QColor(250, 220, 90));
    g.setColorAt(1, QColor(190, 150, 30));
    p.setPen(QPen(QColor(130, 100, 20), 0.7));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    // A dark dot 4 px below the top of the upright body.
    p.drawEllipse(QPointF(r.center().x(), r.top() + 4), 1.5, 1.5);
    p.restore();
    // Turned -90 degrees, the value reads upwards along the narrow 9 px body.
    drawRotatedText(p, r.center() + QPointF(0.5, 3), -90, QStringLiteral("10K"),
                    font(SANS, 8, true), QColor(60, 44, 10));
    drawCentredText(p, QPointF(r.center().x(), r.top() - 8), QStringLiteral("RN1"),
                    font(SANS, 9, true), SILK);
}

void drawTitleBlock(QPainter &p)
{
    // The title lines are centred on x 104, with the larger type above.
    drawCentredText(p, QPointF(104, 38), QStringLiteral("GRD-KTX"), font(SANS, 26, true), SILK);
    drawCentredText(p, QPointF(104, 62), QStringLiteral("RELAY WATCHDOG CARD"),
                    font(SANS, 10, true), SILK);

    // Maker's mark: the initial in a ring, then the name.
    p.save();
    p.setPen(QPen(SILK, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 88), 8.5, 8.5);
    p.restore();
    // The initial is centred on the same point as the ring drawn above.
    drawCentredText(p, QPointF(40, 88), QStringLiteral("N"), font(SANS, 11, true), SILK);
    p.save();
    p.setFont(font(SANS, 17, true, true));
    p.setPen(SILK);
    // The name starts at x 54, just right of the ring, whose right side is at 48.5, and is
    // vertically centred on y 88, the ring's centre.
    p.drawText(QRectF(54, 76, 120, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Norvale"));
    p.restore();
    drawCentredText(p, QPointF(104, 110), QStringLiteral("REV C   ASSY 40-1172"),
                    font(SANS, 9, true), SILK);
}

// Serial number sticker with a bar code, as the maker's production line applies it.
void drawSticker(QPainter &p)
{
    const QRectF r(26, 206, 92, 32);
    p.save();
    drawShadow(p, r, 1, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 246, 240));
    p.drawRect(r);
    // The bar pattern comes from a Grain built from a fixed seed.
    Grain bars(0xC0DE0017u);
    double x = r.left() + 5;
    p.setBrush(QColor(20, 20, 20));
    // Bars start 5 px in and stop once x is within 7 px of the right edge; each bar and each gap
    // is 0.9 px plus 0.9 times a value from bars.Below(3). The bars are 15 px tall from 3 px below
    // the top, which leaves the lower part free for the serial text.
    while (x < r.right() - 7) {
        const double w = 0.9 + bars.Below(3) * 0.9;
        p.drawRect(QRectF(x, r.top() + 3, w, 15));
        x += w + 0.9 + bars.Below(3) * 0.9;
    }
    p.restore();
    drawCentredText(p, QPointF(r.center().x(), r.bottom() - 7), QStringLiteral("S/N 0417"),
                    font(SANS, 9, true), QColor(30, 30, 30));
}

} // namespace

void drawParts(QPainter &p)
{
    // The silk print and the sticker go down first, so any part drawn later covers them where the
    // two overlap.
    drawTitleBlock(p);
    drawSticker(p);

    // U3 alone has 12 pins per side and a second marking line; every other chip has a single line
    // and an empty marking2.
    const std::vector<ChipPlacement> chips = {
        {QRectF(206, 44, 100, 40), 12, QStringLiteral("82C54-2"), QStringLiteral("P8417"),
         QStringLiteral("U3"), QPointF(256, 98)},
        {QRectF(300, 180, 84, 20), 10, QStringLiteral("74HCT688N"), QString(), QStringLiteral("U1"),
         QPointF(401, 190)},
        {QRectF(300, 226, 84, 20), 10, QStringLiteral("74HCT245N"), QString(), QStringLiteral("U2"),
         QPointF(401, 236)},
        {QRectF(300, 130, 68, 20), 8, QStringLiteral("74HCT138N"), QString(), QStringLiteral("U4"),
         QPointF(385, 140)},
        {QRectF(374, 54, 60, 20), 7, QStringLiteral("74HCT14N"), QString(), QStringLiteral("U5"),
         QPointF(404, 88)},
        {QRectF(424, 226, 44, 20), 4, QStringLiteral("TL7705"), QString(), QStringLiteral("U6"),
         QPointF(485, 236)},
        {QRectF(130, 214, 60, 20), 7, QStringLiteral("74HCT32N"), QString(), QStringLiteral("U7"),
         QPointF(160, 250)},
    };
    for (const ChipPlacement &c : chips)
        drawDipChip(p, c);

    drawOscillator(p, QRectF(324, 44, 38, 38));
    drawRelay(p);
    drawRelayJumper(p);
    drawDb9(p);
    drawResistorNetwork(p, QRectF(205, 186, 9, 60));
    // The address switch and the interrupt headers are drawn here, after the chips and connectors,
    // by functions from settableparts.h.
    drawAddressSwitch(p);
    drawIrqLowBlock(p);
    drawIrqHighBlock(p);

    // Each capacitor's label sits either below the part or to its right.
    drawElectrolytic(p, QPointF(46, 150), 15, QStringLiteral("C1"), QPointF(46, 178));
    drawCeramicCap(p, QPointF(290, 112), QStringLiteral("C2"), QPointF(290, 124));
    drawCeramicCap(p, QPointF(290, 162), QStringLiteral("C3"), QPointF(305, 162));
    drawCeramicCap(p, QPointF(388, 214), QStringLiteral("C4"), QPointF(404, 214));
    drawCeramicCap(p, QPointF(176, 312), QStringLiteral("C5"), QPointF(176, 324));
    drawCeramicCap(p, QPointF(116, 184), QStringLiteral("C6"), QPointF(132, 184));

    drawResistor(p, {392, 104}, {422, 104}, {BAND_BROWN, BAND_BLACK, BAND_RED, BAND_GOLD},
                 QStringLiteral("R1"), QPointF(380, 104));
    drawResistor(p, {392, 120}, {422, 120}, {BAND_YELLOW, BAND_VIOLET, BAND_RED, BAND_GOLD},
                 QStringLiteral("R2"), QPointF(380, 120));
    drawResistor(p, {92, 128}, {122, 128}, {BAND_BROWN, BAND_BLACK, BAND_ORANGE, BAND_GOLD},
                 QStringLiteral("R3"), QPointF(134, 128));
    drawResistor(p, {92, 146}, {122, 146}, {BAND_BROWN, BAND_BLACK, BAND_ORANGE, BAND_GOLD},
                 QStringLiteral("R4"), QPointF(134, 146));
    drawResistor(p, {430, 300}, {460, 300}, {BAND_RED, BAND_RED, BAND_BROWN, BAND_GOLD},
                 QStringLiteral("R5"), QPointF(445, 290));
    drawResistor(p, {232, 284}, {232, 314}, {BAND_BROWN, BAND_BLACK, BAND_YELLOW, BAND_GOLD},
                 QStringLiteral("R6"), QPointF(232, 325));
    drawResistor(p, {250, 284}, {250, 314}, {BAND_BROWN, BAND_BLACK, BAND_YELLOW, BAND_GOLD},
                 QStringLiteral("R7"), QPointF(250, 325));
    // D1 calls drawAxial directly, with a dark body, one light band and a 16 px body, and its
    // label is drawn separately.
    drawAxial(p, {468, 150}, {498, 150}, QColor(30, 30, 32), {QColor(200, 200, 200)}, 16, 6);
    drawCentredText(p, QPointF(512, 150), QStringLiteral("D1"), font(SANS, 9, true), SILK);
    drawTransistor(p, QPointF(446, 154), QStringLiteral("Q1"), QPointF(446, 166));

    drawLed(p, QPointF(512, 300));
    drawCentredText(p, QPointF(512, 316), QStringLiteral("RUN"), font(SANS, 9, true), SILK);
    // The LED gets two labels: RUN below it and D2 to its left.
    drawCentredText(p, QPointF(496, 300), QStringLiteral("D2"), font(SANS, 9, true), SILK);

    // Bracket screw through the angle piece at the top of the board.
    p.save();
    // The gradient's centre lies up and to the left of the screw's centre at (539,110), so the
    // head is lit from that side.
    QRadialGradient head(QPointF(538, 106), 7);
    head.setColorAt(0, QColor(240, 240, 240));
    head.setColorAt(1, QColor(120, 124, 128));
    // The shadow rectangle covers the 6 px radius head exactly.
    drawShadow(p, QRectF(533, 104, 12, 12), 6, 2);
    p.setPen(QPen(QColor(90, 94, 98), 0.8));
    p.setBrush(head);
    p.drawEllipse(QPointF(539, 110), 6, 6);
    p.setPen(QPen(QColor(70, 74, 78), 1.4));
    // The cross slot's arms reach 3.5 px from the centre, inside the head.
    p.drawLine(QPointF(535.5, 110), QPointF(542.5, 110));
    p.drawLine(QPointF(539, 106.5), QPointF(539, 113.5));
    p.restore();
}
