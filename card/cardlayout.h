#pragma once
// Where things stand on the card's main window, in logical pixels: the card
// photograph on the client area, the highlight rings on the photograph, and the
// jumpers and boxes on the option panels. The main window, the generator of the
// photograph (tools/gencard) and the real-window scripts (through the layout.sh
// that tools/layoutsh writes into the build folder) all take them from here.

#include <QRect>
#include <QSize>

namespace CardLayout {

// The card photograph on the main window's client area; it is drawn 1:1.
constexpr QRect BOARD(166, 122, 600, 422);

// Highlight rings, in photograph coordinates. The photograph draws each part
// centred in its ring's rectangle.
constexpr QRect BASE_RING(228, 173, 56, 86);    // address switch SW1
constexpr QRect IRQ_LOW_RING(298, 275, 70, 35); // interrupt jumpers, IRQ 2 to 7
constexpr QRect IRQ_HIGH_RING(72, 283, 64, 40); // interrupt jumpers, IRQ 10 to 15
constexpr QRect RELAY_RING(492, 28, 50, 33);    // relay jumper JP3

// Controls on the option panels, in panel coordinates.
constexpr QRect RELAY_JUMPER(194, 19, 43, 18); // JP3 on the relay panel
constexpr QRect BASE_EDIT(24, 40, 41, 21);     // on the base-address panel
constexpr QRect BASE_FEEDBACK(8, 64, 73, 17);  // under the edit box
constexpr QRect BASE_SWITCH(88, 8, 61, 102);   // the address switch picture
constexpr QRect IRQ_BOX(88, 21, 129, 21);      // the list on the interrupt panel
constexpr QRect RELAY_LABEL(173, 22, 18, 13);  // "JP3" beside the relay jumper

// The numbers printed beside the interrupt jumpers on the interrupt panel: `i` 0 to
// 5 for IRQ 2 to 7 under the right-hand row, 0 to 4 for IRQ 15 to 10 above the
// left-hand one.
constexpr QRect IrqLowLabel(int i)
{
    return QRect(185 + 17 * i, 82, 6, 13);
}
constexpr QRect IrqHighLabel(int i)
{
    return QRect(25 + 17 * i, 48, 12, 13);
}

// The interrupt jumpers on the interrupt panel, tags 1 to 11 (tag k is item k of
// the IRQ list). Tags 1 to 6 stand on the right, lowest interrupt first; tags 7 to
// 11 on the left, 13 pixels lower, running from right to left.
constexpr int IRQ_JUMPER_COUNT = 11;
constexpr QSize IRQ_JUMPER_SIZE(18, 34);
constexpr QRect IrqJumper(int tag)
{
    return tag <= 6 ? QRect(163 + 17 * tag, 48, IRQ_JUMPER_SIZE.width(), IRQ_JUMPER_SIZE.height())
                    : QRect(210 - 17 * tag, 61, IRQ_JUMPER_SIZE.width(), IRQ_JUMPER_SIZE.height());
}

} // namespace CardLayout
