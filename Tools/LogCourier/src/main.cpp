// The log upload tool: everything happens in the application's start-up. Run by hand, it tells how
// it is used on --help, and says plainly that it cannot run where it has no display for its dialog
// (drawn off screen, no one could answer it).
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Afx/CWnd.h"
#include "Afx/Display.h"
#include "LogCourier/LogCourierApp.h"
#include "Win32/CodePage.h"

namespace {

constexpr char kUsage[] =
    "Usage: LogCourier [--help]\n"
    "Packs the installation's logs and settings with a description of this machine and posts them\n"
    "to the upload server, once the user agrees in its dialog. Run it from the installation's\n"
    "executable folder: it reads ../Sys/Version.ini (section SYSTEM: ProductID, ProductName,\n"
    "UploadServer as host or host:port, or as http:// or https:// then host or host:port) and\n"
    "../Sys/UserInfo.CFG, packs ../log, ../Bin/log and ../Sys, and writes SystemInfo.txt and the\n"
    "archive there (both removed when done) and log/LogCourier.log when an upload fails. It needs a\n"
    "display. Its exit status is 1 when the upload failed or no upload server is set, 2 for an\n"
    "argument it does not know, 3 when it has no display to show its dialog on, 4 when its runtime\n"
    "folder is not its own, else 0.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--help") == 0) continue;
      std::fprintf(stderr, "LogCourier: unknown argument: %s\n%s", argv[i], kUsage);
      return logcourier::kUsageStatus;
    }
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!afx::ShowsWindows()) {
    std::fputs("LogCourier: no display to show its dialog on (DISPLAY or WAYLAND_DISPLAY); see --help\n", stderr);
    return logcourier::kNoDisplayStatus;
  }
  const std::unique_ptr<QApplication> qt =
      afx::StartApplication(argc, argv, "LogCourier", logcourier::kNoDisplayStatus);
  win32::SetProcessCodePage(win32::kCodePageBig5);
  AfxSetAppName("LogCourier");
  logcourier::CLogCourierApp app;
  app.InitInstance();
  return app.ExitStatus();
}
