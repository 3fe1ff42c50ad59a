#include "baseaddress.h"

#include "converterror.h"
#include "fonts.h"
#include "optionwords.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int DEFAULT_WIDTH = 102;
constexpr int DEFAULT_HEIGHT = 61;
constexpr int LABEL_POINTS = 8;    // 11 pixels at 96 dots per inch
constexpr int SLOT_TOP = 13;       // leaves room for the "ON" mark above the slots
constexpr int SLOT_FOOT = 3;       // body rows below the slots
constexpr int MAX_SIGNIFICANT = 8; // hexadecimal digits that fit 32 bits
const QColor STRIP_COLOR(0x00, 0x80, 0x00);
const QColor SLOT_COLOR(0x80, 0x80, 0x80);
const QColor MARK_COLOR(0xFF, 0xFF, 0xFF); // the keyboard's mark around a slot, on the black body
constexpr int MARK_MARGIN = 1; // pixels between slot and mark: the gap between slots is 2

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
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// The screen direction in which the upright row of switches runs: where the
// upright pixel (1, 0) lands relative to (0, 0).
QPoint RowDirection(TOrientationType orientation)
{
    return OrientedPixel(orientation, 1, 0, 2, 1) - OrientedPixel(orientation, 0, 0, 2, 1);
}

} // namespace

int SwitchMask(int numSwitches)
{
    CheckSwitchCount(numSwitches);
    const int allBits = (1 << (SWITCH_TOP_BIT + 1)) - 1;
    const int belowLowest = (1 << LowestSwitchBit(numSwitches)) - 1;
    return allBits & ~belowLowest;
}

std::optional<int> ParseBaseAddress(const QString &text, int numSwitches)
{
    const int mask = SwitchMask(numSwitches);
    QString digits;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= u'a' && u <= u'f')
            digits += QChar(u - u'a' + u'A');
        else if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
            digits += ch;
    }
    if (digits.isEmpty())
        return std::nullopt;

    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    if (digits.size() - first > MAX_SIGNIFICANT)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(QStringLiteral("$") + digits));

    // Eight digits fill 32 bits; from 80000000 upward the value is negative, which
    // the mask of bits 0..9 makes harmless.
    const quint32 raw = digits.mid(first).toUInt(nullptr, 16);
    return static_cast<qint32>(raw) & mask;
}

TSwitchGeometry SwitchGeometry(int W, int H, int numSwitches, int f)
{
    CheckSwitchCount(numSwitches);
    const int n = numSwitches;
    TSwitchGeometry g;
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

int SwitchBit(int index, int numSwitches, bool leftToRight)
{
    return leftToRight ? SWITCH_TOP_BIT - index : LowestSwitchBit(numSwitches) + index;
}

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

int SwitchAfterArrow(TOrientationType orientation, int index, int numSwitches, int key)
{
    QPoint arrow;
    switch (key) {
    case Qt::Key_Left:
        arrow = {-1, 0};
        break;
    case Qt::Key_Right:
        arrow = {1, 0};
        break;
    case Qt::Key_Up:
        arrow = {0, -1};
        break;
    case Qt::Key_Down:
        arrow = {0, 1};
        break;
    default:
        return -1;
    }
    const int step = QPoint::dotProduct(RowDirection(orientation), arrow);
    if (step == 0)
        return -1;
    return std::clamp(index + step, 0, numSwitches - 1);
}

int FirstSwitchOnScreen(TOrientationType orientation, int numSwitches)
{
    const QPoint row = RowDirection(orientation);
    return row.x() + row.y() > 0 ? 0 : numSwitches - 1;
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
    const std::optional<int> value = ParseBaseAddress(text, FNumSwitches);
    if (!value || *value == FAddressValue)
        return;
    const int previous = FAddressValue;
    FAddressValue = *value;
    FBaseAddressStr = QString::number(FAddressValue, 16).toUpper();
    Invalidate();
    ReportAddressChange(previous);
}

void TBaseAddress::ReportAddressChange(int previous)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (!iface || !iface->textInterface())
        return;
    QAccessibleTextUpdateEvent text(this, 0, SwitchValueText(previous, FNumSwitches, FOnIsOne),
                                    SwitchValueText(FAddressValue, FNumSwitches, FOnIsOne));
    QAccessible::updateAccessibility(&text);
    // The switches are the children from the lowest address bit up.
    const int lowest = LowestSwitchBit(FNumSwitches);
    for (int bit = lowest; bit <= SWITCH_TOP_BIT; ++bit) {
        if (::SwitchIsOn(previous, bit, FOnIsOne) == SwitchIsOn(bit))
            continue;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(bit - lowest);
        QAccessible::updateAccessibility(&event);
    }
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
    FPressedSwitch = -1;
    // Tracking lets the pointer show a hand over the levers only.
    setMouseTracking(value);
    if (!value)
        unsetCursor();
}

int TBaseAddress::SwitchAtPoint(QPoint pos) const
{
    const QSize upright = UprightSize(Orientation(), size());
    const int W = upright.width();
    const int H = upright.height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width() || pos.y() >= height())
        return -1;
    const QPoint p = UprightPixel(Orientation(), pos.x(), pos.y(), W, H);
    return SwitchAt(SwitchGeometry(W, H, FNumSwitches, LabelFont().pixelSize()), p.x(), p.y());
}

void TBaseAddress::FlipSwitch(int index)
{
    if (index < 0 || index >= FNumSwitches)
        return;
    const int bit = SwitchBit(index, FNumSwitches, FLeftToRight);
    SetBaseAddressStr(QString::number(FAddressValue ^ (1 << bit), 16));
    emit SwitchClicked();
}

int TBaseAddress::FocusedSwitch() const
{
    if (FFocusedSwitch < 0)
        return FirstSwitchOnScreen(Orientation(), FNumSwitches);
    // Fewer switches since the mark was set: it stays on the last one.
    return std::min(FFocusedSwitch, FNumSwitches - 1);
}

void TBaseAddress::SetFocusedSwitch(int index)
{
    if (index < 0 || index >= FNumSwitches || index == FocusedSwitch())
        return;
    FFocusedSwitch = index;
    // The mark is drawn on screen only, the pictures stay as they are.
    update();
    ReportFocusedSwitch();
}

void TBaseAddress::ReportFocusedSwitch()
{
    // Only a clickable switch marks a lever for the keyboard.
    if (!FClickable || !hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (!iface || !iface->textInterface())
        return;
    // The switches are the children from the lowest address bit up.
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(SwitchBit(FocusedSwitch(), FNumSwitches, FLeftToRight) -
                   LowestSwitchBit(FNumSwitches));
    QAccessible::updateAccessibility(&event);
}

QRect TBaseAddress::SwitchRect(int index) const
{
    if (index < 0 || index >= FNumSwitches)
        return {};
    const QSize upright = UprightSize(Orientation(), size());
    const int W = upright.width();
    const int H = upright.height();
    const TSwitchGeometry g = SwitchGeometry(W, H, FNumSwitches, LabelFont().pixelSize());
    const int x = g.SlotX[index];
    const QPoint a = OrientedPixel(Orientation(), x, g.SlotTop, W, H);
    const QPoint b = OrientedPixel(Orientation(), x + g.SlotWidth - 1, g.SlotBottom - 1, W, H);
    return QRect(a, b).normalized();
}

void TBaseAddress::paintEvent(QPaintEvent *event)
{
    TOrientedPicture::paintEvent(event);
    if (!FClickable || !ShowsFocusCue(this))
        return;
    const QRect slot = SwitchRect(FocusedSwitch());
    if (slot.isEmpty())
        return;
    QPainter screen(this);
    screen.setRenderHint(QPainter::Antialiasing, false);
    screen.setPen(QPen(MARK_COLOR, 1));
    screen.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one more pixel right and below: the rectangle lies
    // MARK_MARGIN pixels outside the slot on every side.
    screen.drawRect(slot.adjusted(-MARK_MARGIN, -MARK_MARGIN, MARK_MARGIN - 1, MARK_MARGIN - 1));
}

void TBaseAddress::focusInEvent(QFocusEvent *event)
{
    TOrientedPicture::focusInEvent(event);
    // Queued: the toolkit announces the widget's own focus after this event, and
    // the marked switch inside it is what a listener should hear last.
    if (FClickable)
        QMetaObject::invokeMethod(
            this, [this] { ReportFocusedSwitch(); }, Qt::QueuedConnection);
}

void TBaseAddress::keyPressEvent(QKeyEvent *event)
{
    if (!FClickable) {
        TOrientedPicture::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Held down, Space would flip the switch back and forth.
        if (!event->isAutoRepeat())
            FlipSwitch(FocusedSwitch());
        return;
    }
    const int next = SwitchAfterArrow(Orientation(), FocusedSwitch(), FNumSwitches, event->key());
    if (next < 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        TOrientedPicture::keyPressEvent(event);
        return;
    }
    event->accept();
    SetFocusedSwitch(next);
}

// A click is a left press and release on the same switch.
void TBaseAddress::mousePressEvent(QMouseEvent *event)
{
    if (!FClickable) {
        TOrientedPicture::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton)
        FPressedSwitch = SwitchAtPoint(event->position().toPoint());
    event->accept();
}

void TBaseAddress::mouseReleaseEvent(QMouseEvent *event)
{
    if (!FClickable) {
        TOrientedPicture::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = FPressedSwitch;
    FPressedSwitch = -1;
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

    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    TextOut(painter, 0, 0, QStringLiteral("ON"));

    const int w = g.SlotWidth;
    for (int x : g.SlotX)
        DrawBox(painter, {x, g.SlotTop, x + w, g.SlotBottom}, SLOT_COLOR, black);

    // Labels are left-aligned with the centred "A", not centred on their own width.
    const int t = painter.fontMetrics().horizontalAdvance(QStringLiteral("A"));
    for (int i = 0; i < FNumSwitches; ++i) {
        const int x = g.SlotX[i];
        const int bit = SwitchBit(i, FNumSwitches, FLeftToRight);
        const int labelX = x + w / 2 - t / 2;
        TextOut(painter, labelX, g.Body, QStringLiteral("A"));
        TextOut(painter, labelX, g.Body + f - 1, QString::number(bit));

        const bool on = SwitchIsOn(bit);
        const TBox lever = on ? TBox{x, g.SlotTop, x + w, g.SlotTop + g.LeverLength}
                              : TBox{x, g.SlotBottom - g.LeverLength, x + w, g.SlotBottom};
        DrawBox(painter, lever, FSwitchColor, black);
    }
    painter.restore();
}
