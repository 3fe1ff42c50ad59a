#pragma once
// What assistive technology (a screen reader through AT-SPI) learns about the
// custom-painted classes: the rings, the address switch, the jumpers, the board
// photograph, the option panels and the popup, help, support and installed-cards
// windows. The interfaces are registered with QAccessible once, when the
// application object is built; the widgets only report their changes here.

#include "orientedpicture.h"
#include "threejumper.h"

#include <QString>

class QWidget;

// The address switch as words: every switch from the lowest address bit up with
// its position, then the address, "A3 ON, A4 ON, ..., A9 OFF: address 200".
QString SwitchValueText(int address, int numSwitches, bool onIsOne);

// Where the cap of a three-pin jumper sits, in words as seen on screen: the
// upright left end faces left, right, down or up depending on the orientation.
QString JumperStateText(TJumperState state, TOrientationType orientation);
