/*
 * Lays out, steps and paints a three-pin jumper. Both setters store the new state, call Invalidate
 * and then ReportStateChange, which tells a screen reader the old and new state wording. Click
 * goes through NextJumperState and SetJumperState, so it keeps the AllowOpen rule. DrawUpright
 * takes its pin and cap boxes from ThreeJumperGeometry.
 */
#include "threejumper.h"

#include "optionwords.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int DEFAULT_WIDTH = 43;
constexpr int DEFAULT_HEIGHT = 18;
constexpr double PIN_SPACING = 4.5; // outer pin centres sit (W - 2) / 4.5 in from the ends

} // namespace

TThreeJumperGeometry ThreeJumperGeometry(int W, int H)
{
    TThreeJumperGeometry g;
    // For the default 43 x 18: inset = RoundEven(41 / 4.5 = 9.11) = 9, so C = 10, R = min(3, 4) =
    // 3, Cy = 9, M = 21, Reach = 13 / 2 = 6. The pins are then centred at 10, 21 and 33, LeftCap
    // is {0,0,27,18} and RightCap is {15,0,43,18}.
    const int inset = RoundEven((W - 2) / PIN_SPACING);
    g.C = inset + 1;
    g.R = std::min(inset / 3, RoundEven((H - 2) / 4.0));
    g.Cy = H / 2;
    g.M = W / 2;
    g.Reach = (g.M - g.C + 2) / 2;
    const int centres[3] = {g.C, g.M, W - g.C};
    for (int i = 0; i < 3; ++i)
        g.Pins[i] = {centres[i] - g.R, g.Cy - g.R, centres[i] + g.R, g.Cy + g.R};
    g.LeftCap = {0, 0, g.M + g.Reach, H};
    g.RightCap = {g.M - g.Reach, 0, W, H};
    return g;
}

TJumperState NextJumperState(TJumperState state, bool allowOpen)
{
    switch (state) {
    case jsOpen:
        return jsLeft;
    case jsLeft:
        return jsRight;
    case jsRight:
        break;
    }
    // From jsRight the cap wraps to open, or back to jsLeft while open is forbidden; a value
    // outside the three cases ends here too.
    return allowOpen ? jsOpen : jsLeft;
}

TThreeJumper::TThreeJumper(QWidget *parent) : TJumperPicture(parent)
{
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

TThreeJumper::~TThreeJumper() = default;

void TThreeJumper::SetJumperState(TJumperState value)
{
    // The check takes jsOpen and jsRight as the ends of the enumeration.
    if (value < jsOpen || value > jsRight)
        throw std::invalid_argument(
            QStringLiteral("%1 is not a jumper state").arg(int(value)).toStdString());
    // Neither a repeated value nor a refused jsOpen repaints or reports anything.
    if (value == FJumperState || (value == jsOpen && !FAllowOpen))
        return;
    const TJumperState previous = FJumperState;
    FJumperState = value;
    Invalidate();
    ReportStateChange(previous);
}

void TThreeJumper::SetAllowOpen(bool value)
{
    if (value == FAllowOpen)
        return;
    FAllowOpen = value;
    const TJumperState previous = FJumperState;
    // The picture repaints even when the state stays the same; ReportStateChange then sends
    // nothing.
    if (!FAllowOpen && FJumperState == jsOpen)
        FJumperState = jsLeft;
    Invalidate();
    ReportStateChange(previous);
}

void TThreeJumper::ReportStateChange(TJumperState previous)
{
    // Only an interface that exposes text gets the update, which replaces the old state words with
    // the new ones from position 0.
    if (previous == FJumperState || !QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (!iface || !iface->textInterface())
        return;
    QAccessibleTextUpdateEvent event(this, 0, JumperStateText(previous, Orientation()),
                                     JumperStateText(FJumperState, Orientation()));
    QAccessible::updateAccessibility(&event);
}

void TThreeJumper::Click()
{
    // NextJumperState never returns jsOpen while open is forbidden, so a click always moves the
    // cap before OnClick fires.
    SetJumperState(NextJumperState(FJumperState, FAllowOpen));
    FireOnClick();
}

void TThreeJumper::DrawUpright(QPainter &painter, int W, int H)
{
    DrawBox(painter, {0, 0, W, H}, PanelColor(), std::nullopt);

    const QColor black(Qt::black);
    const int corner = H / 2;
    // The housing is inset one pixel, with corner ellipses H / 2 across, so the corners outside it
    // keep the panel colour drawn first.
    DrawRoundBox(painter, {1, 1, W - 1, H - 1}, corner, corner, FBaseColor, OutlineFor(FBaseColor));

    const TThreeJumperGeometry g = ThreeJumperGeometry(W, H);
    // The cap keeps its black outline whatever the border style.
    if (FJumperState == jsLeft)
        DrawBox(painter, g.LeftCap, FJumperColor, black);
    else if (FJumperState == jsRight)
        DrawBox(painter, g.RightCap, FJumperColor, black);

    // Pins last: they show through the cap.
    for (const TBox &pin : g.Pins)
        FillEllipse(painter, pin, FPinColor);
}
