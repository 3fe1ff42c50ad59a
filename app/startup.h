#pragma once
// What the program sets up on its application object before the first window.

class TApplication;

// The program's name, desktop entry and icon for the desktop.
void PrepareApplication(TApplication &app);
