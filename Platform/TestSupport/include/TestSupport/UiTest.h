#pragma once
// What window tests share: pumping the message queue, keys as a user presses them, and pictures
// of windows.
#include <string>

#include "Afx/AfxWin.h"

namespace testing_support {

// Pumps posted messages and due timers until none is left; fails the test when the pump had to
// stop at its limit (two windows that keep posting to each other).
int PumpUntilIdle();

// Puts the focus on `window` and presses and releases `qtKey` (a Qt::Key) there, as a user would.
void PressKey(CWnd& window, int qtKey, bool shift = false);

// Writes a picture of the window as "<name>.png" into the folder named by TK_PICTURE_DIR, or the
// current directory; returns the path, empty when it could not be written.
std::string SaveWindowPicture(CWnd& window, const std::string& name);

}  // namespace testing_support
