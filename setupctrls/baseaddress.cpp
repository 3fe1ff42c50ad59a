/*
 * Draws and edits a row of address switches as a widget, its value a bit mask over address bits 9
 * downward, one switch per bit. Free functions compute the mask, parse hexadecimal text, lay out
 * the slots and map points and slot indices to bits. Painting and mouse handling both use these
 * functions, so what is drawn and what is hit agree. Every value change goes through
 * SetBaseAddressStr, which parses, masks, stores, repaints and notifies, and a click on a lever
 * flips one bit through it.
 */
#include "baseaddress.h"

#include "accessibility.h"
#include "converterror.h"
#include "fonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace {

constexpr int DEFAULT_WIDTH = 102;
constexpr int DEFAULT_HEIGHT = 61;
constexpr int TOP_BIT = 9;         // the highest address bit on the switch
constexpr int LABEL_POINTS = 8;    // 11 pixels at 96 dots per inch
constexpr int SLOT_TOP = 13;       // leaves room for the "ON" mark above the slots
constexpr int SLOT_FOOT = 3;       // body rows below the slots
constexpr int MAX_SIGNIFICANT = 8; // hexadecimal digits that fit 32 bits
const QColor STRIP_COLOR(0x00, 0x80, 0x00);
const QColor SLOT_COLOR(0x80, 0x80, 0x80);

// Each function that takes a count checks it here, so no mask or geometry is computed for a bad
// one.
void CheckSwitchCount(int numSwitches)
{
    if (numSwitches < MIN_SWITCHES || numSwitches > MAX_SWITCHES)
        throw std::invalid_argument(QStringLiteral("NumSwitches must lie between %1 and %2, not %3")
                                        .arg(MIN_SWITCHES)
                                        .arg(MAX_SWITCHES)
                                        .arg(numSwitches)
                                        .toStdString());
}

// Writes `text` with the top-left corner of its character cell at (x, y).
void TextOut(QPainter &painter, int x, int y, const QString &text)
{
    // drawText takes a baseline, so the ascent is added to put the cell's top at y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

} // namespace

// The switches cover the top numSwitches of bits 0..9; 6 switches give 0x3FF & ~0xF = 0x3F0, bits
// 9 to 4.
int SwitchMask(int numSwitches)
{
    CheckSwitchCount(numSwitches);
    const int allBits = (1 << (TOP_BIT + 1)) - 1;
    const int belowLowest = (1 << (TOP_BIT + 1 - numSwitches)) - 1;
    return allBits & ~belowLowest;
}

std::optional<int> ParseBaseAddress(const QString &text, int numSwitches)
{
    const int mask = SwitchMask(numSwitches);
    QString digits;
    // Only hex digits survive and lower case is raised, so '$2F8' reads as 2F8 and '0x2F8' as
    // 02F8.
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= u'a' && u <= u'f')
            digits += QChar(u - u'a' + u'A');
        else if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
            digits += ch;
    }
    if (digits.isEmpty())
        return std::nullopt;

    // The last digit is always kept, so '0000' reads as 0 and the length test counts significant
    // digits only.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    if (digits.size() - first > MAX_SIGNIFICANT)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(QStringLiteral("$") + digits));

    // Eight digits fill 32 bits; from 80000000 upward the value is negative, which
    // the mask of bits 0..9 makes harmless.
    const quint32 raw = digits.mid(first).toUInt(nullptr, 16);
    // With 6 switches, 2F8 gives 0x2F8 & 0x3F0 = 0x2F0.
    return static_cast<qint32>(raw) & mask;
}

// f is the label font's pixel size; W 102, H 61, six switches and f 11 give Body 38, slots from
// row 13 to 35, SlotWidth 14, Gap 3, Pitch 16, LeverLength 9 and slots at x 3, 19, 35, 51, 67 and
// 83.
TSwitchGeometry SwitchGeometry(int W, int H, int numSwitches, int f)
{
    CheckSwitchCount(numSwitches);
    const int n = numSwitches;
    TSwitchGeometry g;
    // The bottom 2f+1 rows hold the "A" row and the bit-number row.
    g.Body = H - 2 * f - 1;
    g.SlotTop = SLOT_TOP;
    g.SlotBottom = g.Body - SLOT_FOOT;
    // Integer division truncates toward zero, as the drawing's T() does.
    g.SlotWidth = (W - 3) / (n + 1);
    g.Gap = (W - 3 - n * g.SlotWidth) / n + 1;
    g.Pitch = g.SlotWidth + g.Gap - 1;
    // 85 % of half the slot, truncated; whole numbers keep 0.85 from rounding below
    // an exact product.
    g.LeverLength = ((g.SlotBottom - g.SlotTop) / 2) * 85 / 100;
    for (int i = 0; i < n; ++i)
        g.SlotX.push_back(i * g.Pitch + g.Gap);
    return g;
}

// Left to right puts bit 9 on slot 0; otherwise the lowest switched bit is leftmost, so with 6
// switches slot 0 is bit 4 and slot 5 is bit 9.
int SwitchBit(int index, int numSwitches, bool leftToRight)
{
    return leftToRight ? TOP_BIT - index : TOP_BIT + 1 - numSwitches + index;
}

// A hit must lie inside a slot, half-open at right and bottom; points in the gaps return -1.
int SwitchAt(const TSwitchGeometry &geometry, int x, int y)
{
    if (y < geometry.SlotTop || y >= geometry.SlotBottom)
        return -1;
    for (size_t i = 0; i < geometry.SlotX.size(); ++i) {
        const int left = geometry.SlotX[i];
        if (x >= left && x < left + geometry.SlotWidth)
            return int(i);
    }
    return -1;
}

TBaseAddress::TBaseAddress(QWidget *parent) : TOrientedPicture(parent)
{
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

TBaseAddress::~TBaseAddress() = default;

QFont TBaseAddress::LabelFont()
{
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), LABEL_POINTS);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void TBaseAddress::SetBaseAddressStr(const QString &text)
{
    // Text without hex digits is ignored; too many significant digits throw EConvertError out of
    // this call.
    const std::optional<int> value = ParseBaseAddress(text, FNumSwitches);
    if (!value || *value == FAddressValue)
        return;
    FAddressValue = *value;
    // Stored back as upper-case hex without leading zeros, e.g. 0x2F0 as "2F0".
    FBaseAddressStr = QString::number(FAddressValue, 16).toUpper();
    Invalidate();
    NotifyAccessibleChange(this);
}

void TBaseAddress::SetNumSwitches(int value)
{
    CheckSwitchCount(value);
    if (value == FNumSwitches)
        return;
    FNumSwitches = value;
    Invalidate();
}

void TBaseAddress::SetOnIsOne(bool value)
{
    if (value == FOnIsOne)
        return;
    FOnIsOne = value;
    Invalidate();
}

void TBaseAddress::SetLeftToRight(bool value)
{
    if (value == FLeftToRight)
        return;
    FLeftToRight = value;
    Invalidate();
}

void TBaseAddress::SetSwitchColor(const QColor &value)
{
    if (value == FSwitchColor)
        return;
    FSwitchColor = value;
    Invalidate();
}

void TBaseAddress::SetClickable(bool value)
{
    if (value == FClickable)
        return;
    FClickable = value;
    // Forgetting the pressed switch stops a press made before the change from completing as a
    // click.
    FPressedSwitch = -1;
    // Tracking lets the pointer show a hand over the levers only.
    setMouseTracking(value);
    if (!value)
        unsetCursor();
}

int TBaseAddress::SwitchAtPoint(QPoint pos) const
{
    // Hits are tested in the upright frame DrawUpright paints in, so the point is checked against
    // the widget, then mapped through the orientation.
    const QSize upright = UprightSize(Orientation(), size());
    const int W = upright.width();
    const int H = upright.height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width() || pos.y() >= height())
        return -1;
    const QPoint p = UprightPixel(Orientation(), pos.x(), pos.y(), W, H);
    // The same geometry and font as painting, so hits match the drawn slots.
    return SwitchAt(SwitchGeometry(W, H, FNumSwitches, LabelFont().pixelSize()), p.x(), p.y());
}

void TBaseAddress::FlipSwitch(int index)
{
    if (index < 0 || index >= FNumSwitches)
        return;
    const int bit = SwitchBit(index, FNumSwitches, FLeftToRight);
    // Flipping goes through the string setter so masking, repaint and the accessibility notice
    // happen in one place; 0x2F0 with slot 0 left to right flips bit 9 to give 0xF0.
    SetBaseAddressStr(QString::number(FAddressValue ^ (1 << bit), 16));
    if (FOnSwitchClick)
        FOnSwitchClick(this);
}

// A click is a left press and release on the same switch.
void TBaseAddress::mousePressEvent(QMouseEvent *event)
{
    if (!FClickable) {
        TOrientedPicture::mousePressEvent(event);
        return;
    }
    // A press that misses every lever records -1, so its release flips nothing.
    if (event->button() == Qt::LeftButton)
        FPressedSwitch = SwitchAtPoint(event->position().toPoint());
    // Accepted even off the levers, so a clickable switch does not pass presses to its parent.
    event->accept();
}

void TBaseAddress::mouseReleaseEvent(QMouseEvent *event)
{
    if (!FClickable) {
        TOrientedPicture::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Another button's release keeps the pressed switch, so a later left release can still
    // complete the click.
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = FPressedSwitch;
    FPressedSwitch = -1;
    // Press and release must hit the same slot; releasing elsewhere cancels.
    if (pressed >= 0 && pressed == SwitchAtPoint(event->position().toPoint()))
        FlipSwitch(pressed);
}

void TBaseAddress::mouseMoveEvent(QMouseEvent *event)
{
    if (FClickable) {
        if (SwitchAtPoint(event->position().toPoint()) >= 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    TOrientedPicture::mouseMoveEvent(event);
}

void TBaseAddress::DrawUpright(QPainter &painter, int W, int H)
{
    const QFont font = LabelFont();
    const int f = font.pixelSize();
    const TSwitchGeometry g = SwitchGeometry(W, H, FNumSwitches, f);
    const QColor black(Qt::black);

    DrawBox(painter, {0, 0, W, g.Body}, black, black);
    DrawBox(painter, {0, g.Body, W, H}, STRIP_COLOR, std::nullopt);

    // save and restore keep the font, pen and background mode changes inside this method.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    // "ON" sits in the rows above SLOT_TOP.
    TextOut(painter, 0, 0, QStringLiteral("ON"));

    const int w = g.SlotWidth;
    for (int x : g.SlotX)
        DrawBox(painter, {x, g.SlotTop, x + w, g.SlotBottom}, SLOT_COLOR, black);

    // Labels are left-aligned with the centred "A", not centred on their own width.
    const int t = painter.fontMetrics().horizontalAdvance(QStringLiteral("A"));
    for (int i = 0; i < FNumSwitches; ++i) {
        const int x = g.SlotX[i];
        const int bit = SwitchBit(i, FNumSwitches, FLeftToRight);
        // The slot centre less half an "A": slot at 3, width 14 and an advance of 7 give 3 + 7 - 3
        // = 7.
        const int labelX = x + w / 2 - t / 2;
        TextOut(painter, labelX, g.Body, QStringLiteral("A"));
        TextOut(painter, labelX, g.Body + f - 1, QString::number(bit));

        // The lever covers LeverLength rows at the slot's top end when SwitchIsOn reports the bit
        // on, otherwise at the bottom end.
        const bool on = SwitchIsOn(bit);
        const TBox lever = on ? TBox{x, g.SlotTop, x + w, g.SlotTop + g.LeverLength}
                              : TBox{x, g.SlotBottom - g.LeverLength, x + w, g.SlotBottom};
        DrawBox(painter, lever, FSwitchColor, black);
    }
    painter.restore();
}
