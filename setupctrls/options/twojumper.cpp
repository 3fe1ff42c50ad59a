/*
 * Lays out, toggles and paints a two-pin jumper. A click first asks the parent, when it is a
 * TJumperGroup, to select the jumper. Otherwise the jumper flips FClosed through SetClosed, which
 * repaints and sends a checked-state change.
 */
#include "twojumper.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int DEFAULT_WIDTH = 34;
constexpr int DEFAULT_HEIGHT = 18;
constexpr double PIN_SPACING = 3.5; // the pin centres sit W / 3.5 in from either end

} // namespace

TTwoJumperGeometry TwoJumperGeometry(int W, int H)
{
    TTwoJumperGeometry g;
    // For the default 34 x 18: inset = RoundEven(9.71) = 10, C = 11, R = min(3, RoundEven(4.5) =
    // 4) = 3, Cy = 9, giving pins {8,6,14,12} and {20,6,26,12}.
    const int inset = RoundEven(W / PIN_SPACING);
    g.C = inset + 1;
    g.R = std::min(inset / 3, RoundEven(H / 4.0));
    g.Cy = H / 2;
    g.LeftPin = {g.C - g.R, g.Cy - g.R, g.C + g.R, g.Cy + g.R};
    g.RightPin = {W - g.C - g.R, g.Cy - g.R, W - g.C + g.R, g.Cy + g.R};
    return g;
}

// By default no click is taken, so the jumper toggles itself.
bool TJumperGroup::SelectClickedJumper(TTwoJumper *)
{
    return false;
}

TTwoJumper::TTwoJumper(QWidget *parent) : TJumperPicture(parent)
{
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

TTwoJumper::~TTwoJumper() = default;

void TTwoJumper::SetClosed(bool value)
{
    if (value == FClosed)
        return;
    FClosed = value;
    Invalidate();
    if (QAccessible::isActive()) {
        // Only the checked flag is marked as changed, matching what the accessible state reports.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TTwoJumper::Click()
{
    // Only the direct parent is asked. Any other parent, or a group that returns false, leaves the
    // jumper to toggle; OnClick fires in every case.
    auto *group = dynamic_cast<TJumperGroup *>(parentWidget());
    if (!group || !group->SelectClickedJumper(this))
        SetClosed(!FClosed);
    FireOnClick();
}

void TTwoJumper::DrawUpright(QPainter &painter, int W, int H)
{
    DrawBox(painter, {0, 0, W, H}, PanelColor(), std::nullopt);

    if (FClosed) {
        // The cap hides the whole housing.
        DrawBox(painter, {0, 0, W, H}, FJumperColor, OutlineFor(FJumperColor));
    } else {
        const int corner = H / 2;
        DrawRoundBox(painter, {1, 1, W - 1, H - 1}, corner, corner, FBaseColor,
                     OutlineFor(FBaseColor));
    }

    // Pins last: they show through the cap.
    const TTwoJumperGeometry g = TwoJumperGeometry(W, H);
    FillEllipse(painter, g.LeftPin, FPinColor);
    FillEllipse(painter, g.RightPin, FPinColor);
}
