// The updater program: everything happens in the application's start-up. Run by hand, it tells how
// it is used on --help and refuses, with the same text, a parameter it does not know before it
// does anything.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Afx/CWnd.h"
#include "Afx/Display.h"
#include "PatchWarden/CommandLine.h"
#include "PatchWarden/PatchWardenApp.h"
#include "Win32/CodePage.h"

namespace {

constexpr int kNoDisplayStatus = 1;
constexpr int kUsageStatus = 2;

constexpr char kUsage[] =
    "Usage: PatchWarden [WORD] [/NUMBER]\n"
    "The updater of the installation whose program folder holds it: it reads ../sys/Version.ini\n"
    "(ProductID of section SYSTEM) and ../sys/PatchWarden.xml, downloads into ../temp/PatchWarden/\n"
    "and logs to ../log/PatchWarden.log, finding these folders whatever the case of their names.\n"
    "Without a word it runs until told to close; with one it hands the word to the updater already\n"
    "running for the installation:\n"
    "  close, delayclose     close it (delayclose waits 15 minutes while an installer is ready)\n"
    "  reset                 close it and run in its place\n"
    "  install /MS           start the downloaded installers MS milliseconds from now\n"
    "  register, unregister  start it at each log-on, or no longer\n"
    "  download              nothing: it ends\n"
    "It shows its questions on the display (DISPLAY or WAYLAND_DISPLAY): in its tray icon, or in a\n"
    "window of its own where the desktop has no tray; off screen it asks nobody and downloads nothing.\n"
    "A set-up error (no ProductID, a log or download folder it cannot make or write, a\n"
    "PatchWarden.xml it cannot use) it says on standard error, and in a box where one can be seen,\n"
    "and its status is 1: with no ProductID or such a folder it ends; with settings it cannot use it\n"
    "runs on with nothing to check until told to close, or ends at once where no box can be seen\n"
    "(QT_QPA_PLATFORM=offscreen).\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  patchwarden::CCustomCommandLineInfo info;
  patchwarden::ParseCommandLine(info, argc, argv);
  if (info.m_unknown) {
    std::fprintf(stderr, "PatchWarden: unknown argument: %s\n%s", info.m_unknown->c_str(), kUsage);
    return kUsageStatus;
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
  app.InitInstance(info);
  return app.ExitStatus();
}
