#pragma once
// What assistive technology (a screen reader through AT-SPI) learns about the
// custom-painted classes: the rings, the address switch, the jumpers, the board
// photograph, the option panels and the popup, help, support and installed-cards
// windows. Each class's interface lives beside the class; this factory hands them
// to Qt, and the controls post their own changes as Qt's accessibility events.

// Registers the interfaces with QAccessible. Call it once the application object
// exists and before the first window is built; a second call changes nothing.
void InstallAccessibleInterfaces();
