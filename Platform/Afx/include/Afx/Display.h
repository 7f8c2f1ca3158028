#pragma once
// Whether a program's windows can be seen, and the start of the application object where the
// display cannot be reached: for programs that a user may start by hand where no display is.
#include <memory>

class QApplication;

namespace afx {

// A display is named: DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayNamed();
// A platform is chosen for Qt: QT_QPA_PLATFORM is set (the tests' off-screen one included).
bool QtPlatformChosen();
// Windows are shown where someone can see them: not off screen ("offscreen", "minimal"), and on a
// window system (X, Wayland, or Qt's default choice) only with a display named; a platform that
// draws on its own, such as a frame buffer, needs none.
bool ShowsWindows();
// The application object. A display that is named but cannot be reached ends the program with
// "<program>: the display cannot be reached: DISPLAY=<name>" (the variables that named it) on
// standard error, after Qt's own warnings, and exit `status`, instead of Qt's abort.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program, int status);

}  // namespace afx
