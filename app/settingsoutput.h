#pragma once
// The summary and the setup sheet for settings given on the command line, made
// by the real main window, built hidden on Qt's offscreen platform: the same
// line and the same page the window gives for the same choices.

#include "commandline.h"

class TMainForm;

// Chooses the settings of `command` in `form` the way a user does: opens each
// group's popup, which enters its panel and so resets the group, then sets the
// value through the handler the panel's control runs. Returns the reason of a
// failure, empty on success.
QString ChooseSettings(TMainForm &form, const TCommandLine &command);

// Prints the summary and/or writes the sheet that `command` asks for, without a
// window. Must run before any application object exists. Returns the exit status.
int RunWithoutWindow(const TCommandLine &command, int &argc, char **argv);

// Writes `text` to standard output. Returns EXIT_DONE, or EXIT_FAILED after a line
// on standard error where it could not be written whole (a full disk, say).
int PrintOutput(const QString &text);
