#pragma once
// The parts a person sets: the address switch, the two interrupt blocks and the relay jumper.

#include "cardlayout.h"

#include <QPainter>
#include <QRectF>

// The main window's highlight rectangles (x, y, width, height in image pixels). Each
// configurable part is drawn centred in its rectangle at about two thirds of its size, so that
// the ring, an ellipse inscribed in the rectangle, frames it.
inline const QRectF SWITCH_AREA(CardLayout::BASE_RING);
inline const QRectF IRQ_LOW_AREA(CardLayout::IRQ_LOW_RING);   // IRQ 2 to 7
inline const QRectF IRQ_HIGH_AREA(CardLayout::IRQ_HIGH_RING); // IRQ 10 to 15
inline const QRectF RELAY_JUMPER_AREA(CardLayout::RELAY_RING);

// The high interrupt block, a little wider than the others to fit two-digit numbers.
inline constexpr double IRQ_HIGH_PITCH = 9;

// Seven-position address switch standing upright, drawn the way the program's switch
// picture shows it: lever 1 (A3) at the top, "ON" on the right, where the levers
// slide for ON (a closed switch, an address bit of 0). Set to SHOWN_ADDRESS.
void drawAddressSwitch(QPainter &p);

// The two interrupt blocks are labelled as the program's interrupt picture labels its
// jumpers: each level under its pin pair in the low block, above it in the high one,
// in the same order from left to right.
void drawIrqLowBlock(QPainter &p);
void drawIrqHighBlock(QPainter &p);

// JP3: three pins in a row; the cap on pins 1-2 (left) lets the watchdog drive the relay.
void drawRelayJumper(QPainter &p);
