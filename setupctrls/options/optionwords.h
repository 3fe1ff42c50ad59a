#pragma once
// The switch and jumper positions in words, as a screen reader reads them.

#include "orientedpicture.h"
#include "threejumper.h"

#include <QString>

// The address switch as words: every switch from the lowest address bit up with
// its position, then the address, "A3 ON, A4 ON, ..., A9 OFF: address 200".
QString SwitchValueText(int address, int numSwitches, bool onIsOne);

// Where the cap of a three-pin jumper sits, in words as seen on screen: the
// upright left end faces left, right, down or up depending on the orientation.
QString JumperStateText(TJumperState state, TOrientationType orientation);
