#pragma once

class QWidget;

// The start-up picture, "Setup.bmp" of the program folder, centred on the
// screen for one second or until the first key or mouse press, which it takes
// (that press reaches nothing else). Shows nothing when splashes are disabled,
// the picture cannot be loaded, or one is already shown.
void ShowSplashScreen(QWidget* frame);
// Whether splashes may be shown (the command line decides; on by default).
void EnableSplash(bool enabled);
bool IsSplashShown();
