// The updater program: everything happens in the application's start-up.
#include <QApplication>

#include <cstdlib>

#include "Afx/CWnd.h"
#include "PatchWarden/PatchWardenApp.h"
#include "Win32/CodePage.h"

int main(int argc, char** argv) {
  // The updater shows no window in normal use; without a display it runs on the offscreen platform.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QApplication qtApp(argc, argv);
  win32::SetProcessCodePage(CP_UTF8);  // the updater's text is UTF-8
  AfxSetAppName("PatchWarden");
  patchwarden::CPatchWardenApp app;
  app.InitInstance(argc, argv);
  return 0;
}
