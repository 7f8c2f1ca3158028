// The log upload tool: everything happens in the application's start-up. Run by hand, it tells how
// it is used on --help, and says plainly that it cannot run where it has no display for its dialog
// (drawn off screen, no one could answer it).
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Afx/CWnd.h"
#include "LogCourier/LogCourierApp.h"
#include "Win32/CodePage.h"

namespace {

constexpr int kNoDisplayStatus = 1;
constexpr int kUsageStatus = 2;

constexpr char kUsage[] =
    "Usage: LogCourier [--help]\n"
    "Packs the installation's logs and settings with a description of this machine and posts them\n"
    "to the upload server, once the user agrees in its dialog. Run it from the installation's\n"
    "executable folder: it reads ../Sys/Version.ini (section SYSTEM: ProductID, ProductName,\n"
    "UploadServer as host or host:port) and ../Sys/UserInfo.CFG, packs ../log, ../Bin/log and\n"
    "../Sys, and writes SystemInfo.txt and the archive there (both removed when done) and\n"
    "log/LogCourier.log when an upload fails. It needs a display.\n";

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Whether Qt would show the dialog where a user sees it: not off screen, and on X or Wayland only
// with a display named (a platform that draws on its own, such as a frame buffer, needs none).
bool HasDisplay() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platforms = chosen ? chosen : "";
  const std::string_view first = platforms.substr(0, platforms.find_first_of(":;"));
  if (first == "offscreen" || first == "minimal") return false;
  const bool windowSystem = first.empty() || first.rfind("xcb", 0) == 0 || first.rfind("wayland", 0) == 0;
  return !windowSystem || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// While Qt starts: a display that cannot be reached ends the program with a word on standard error
// instead of Qt's abort; other messages go where they always go.
QtMessageHandler g_startupMessages = nullptr;

void EndOnFatalStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (g_startupMessages) g_startupMessages(type, context, message);
    return;
  }
  std::fprintf(stderr, "LogCourier: the display cannot be reached: %s\n", message.toLocal8Bit().constData());
  std::_Exit(kNoDisplayStatus);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--help") == 0) continue;
      std::fprintf(stderr, "LogCourier: unknown argument: %s\n%s", argv[i], kUsage);
      return kUsageStatus;
    }
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!HasDisplay()) {
    std::fputs("LogCourier: no display to show its dialog on (DISPLAY or WAYLAND_DISPLAY); see --help\n", stderr);
    return kNoDisplayStatus;
  }
  g_startupMessages = qInstallMessageHandler(EndOnFatalStart);
  QApplication qt(argc, argv);
  qInstallMessageHandler(g_startupMessages);
  win32::SetProcessCodePage(win32::kCodePageBig5);
  AfxSetAppName("LogCourier");
  logcourier::CLogCourierApp app;
  app.InitInstance();
  return 0;
}
