// The log upload tool: everything happens in the application's start-up.
#include <QApplication>

#include "Afx/CWnd.h"
#include "LogCourier/LogCourierApp.h"
#include "Win32/CodePage.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  win32::SetProcessCodePage(win32::kCodePageBig5);
  AfxSetAppName("LogCourier");
  logcourier::CLogCourierApp app;
  app.InitInstance();
  return 0;
}
