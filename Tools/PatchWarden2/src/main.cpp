// The updater program: everything happens in the application's start-up.
#include "Afx/CWnd.h"
#include "PatchWarden/PatchWardenApp.h"
#include "Win32/CodePage.h"

int main(int argc, char** argv) {
  win32::SetProcessCodePage(CP_UTF8);  // the updater's text is UTF-8
  AfxSetAppName("PatchWarden");
  patchwarden::CPatchWardenApp app;
  app.InitInstance(argc, argv);
  return 0;
}
