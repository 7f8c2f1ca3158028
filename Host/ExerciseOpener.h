#pragma once
// What the terminal's main window does when the positions page's "行权" asks the application for
// the exercise dialog: it opens the dialog, owned by the main window so that it closes with it,
// one at a time (a second "行权" brings the open one to the front). A stock counter trades no
// options: a box says so instead.
#include "Afx/AfxWin.h"

class ExerciseOpener {
 public:
  void Open(CWnd& mainWindow);

 private:
  HWND open_ = nullptr;
};
