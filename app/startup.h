#pragma once
// What the program sets up on its application object before the first window.

class TApplication;

// The program's name, desktop entry and icon for the desktop, and the screen
// reader's interfaces of the drawn controls.
void PrepareApplication(TApplication &app);
