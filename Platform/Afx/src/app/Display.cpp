#include "Afx/Display.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace afx {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// What StartApplication ends the program with while Qt starts.
const char* g_startingProgram = nullptr;
int g_unreachableStatus = 1;
QtMessageHandler g_otherMessages = nullptr;

// The variables that named what Qt could not reach, "DISPLAY=:99" and the like; Qt's warnings
// before its end say why. Its end itself only advises reinstalling, which is no help here.
std::string NamedDisplay() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!IsSet(variable)) continue;
    if (!named.empty()) named += ' ';
    named += std::string(variable) + "=" + std::getenv(variable);
  }
  return named.empty() ? "none named" : named;
}

void EndOnFatalStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (g_otherMessages) g_otherMessages(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s: the display cannot be reached: %s\n", g_startingProgram, NamedDisplay().c_str());
  std::_Exit(g_unreachableStatus);
}

}  // namespace

bool DisplayNamed() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

bool QtPlatformChosen() { return IsSet("QT_QPA_PLATFORM"); }

bool ShowsWindows() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platforms = chosen ? chosen : "";
  const std::string_view first = platforms.substr(0, platforms.find_first_of(":;"));
  if (first == "offscreen" || first == "minimal") return false;
  const bool windowSystem = first.empty() || first.rfind("xcb", 0) == 0 || first.rfind("wayland", 0) == 0;
  return !windowSystem || DisplayNamed();
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program, int status) {
  g_startingProgram = program;
  g_unreachableStatus = status;
  g_otherMessages = qInstallMessageHandler(EndOnFatalStart);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(g_otherMessages);
  return application;
}

}  // namespace afx
