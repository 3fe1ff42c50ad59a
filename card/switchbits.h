#pragma once
// The arithmetic of an address DIP switch: which address bits its switches stand
// for and which position each one takes for an address. The switch picture, the
// screen reader's words and the card's written settings all count from here.

// The highest address bit a switch shows: the switches of an N-switch row stand for
// bits 10 - N up to 9.
constexpr int SWITCH_TOP_BIT = 9;

// The lowest address bit that `numSwitches` switches show.
constexpr int LowestSwitchBit(int numSwitches)
{
    return SWITCH_TOP_BIT + 1 - numSwitches;
}

// Whether the switch of address bit `bit` stands ON for `address`: ON means 0
// unless `onIsOne`.
constexpr bool SwitchIsOn(int address, int bit, bool onIsOne)
{
    return (((address >> bit) & 1) != 0) == onIsOne;
}
