#pragma once
// Where the cap of a three-pin jumper sits: on no pins, on the left and middle pins
// or on the middle and right pins (left and right as in the upright drawing, where
// pin 1 is on the left). The jumper picture draws it; the card's relay modes name it.

enum TJumperState { jsOpen, jsLeft, jsRight };
