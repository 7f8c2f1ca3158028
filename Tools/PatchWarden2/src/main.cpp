// The updater program: everything happens in the application's start-up.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Afx/CWnd.h"
#include "Afx/Display.h"
#include "PatchWarden/PatchWardenApp.h"
#include "Win32/CodePage.h"

namespace {

constexpr int kNoDisplayStatus = 1;

constexpr char kUsage[] =
    "Usage: PatchWarden [WORD] [/NUMBER]\n"
    "The updater of the installation whose program folder holds it: it reads ../sys/Version.ini\n"
    "(ProductID of section SYSTEM) and ../sys/PatchWarden.xml, downloads into ../temp/PatchWarden/\n"
    "and logs to ../log/PatchWarden.log. Without a word it runs until told to close; with one it\n"
    "hands the word to the updater already running for the installation:\n"
    "  close, delayclose     close it (delayclose waits 15 minutes while an installer is ready)\n"
    "  reset                 close it and run in its place\n"
    "  install /MS           start the downloaded installers MS milliseconds from now\n"
    "  register, unregister  start it at each log-on, or no longer\n"
    "  download              nothing: it ends\n"
    "It shows its questions on the display (DISPLAY or WAYLAND_DISPLAY).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Its questions and boxes need a display: without one they would wait where nobody sees them.
  // A platform named for Qt (the tests' offscreen one) stands for a display.
  if (!afx::ShowsWindows() && !afx::QtPlatformChosen()) {
    std::fputs("PatchWarden: no display (DISPLAY or WAYLAND_DISPLAY) to show its questions on\n", stderr);
    return kNoDisplayStatus;
  }
  const std::unique_ptr<QApplication> qtApp = afx::StartApplication(argc, argv, "PatchWarden", kNoDisplayStatus);
  win32::SetProcessCodePage(CP_UTF8);  // the updater's text is UTF-8
  AfxSetAppName("PatchWarden");
  patchwarden::CPatchWardenApp app;
  app.InitInstance(argc, argv);
  return 0;
}
