#include "PatchWarden/AutoRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Win32/Instance.h"

namespace patchwarden {
namespace {

// A desktop-entry string value: backslash and control characters escaped.
std::string EscapeValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string AutostartFolder() {
  std::string first = "/etc/xdg";
  if (const char* dirs = std::getenv("XDG_CONFIG_DIRS"); dirs && *dirs) {
    const std::string list = dirs;
    const std::string head = list.substr(0, list.find(':'));
    if (!head.empty()) first = head;
  }
  return first + "/autostart";
}

std::string AutostartEntryPath(const std::string& valueName) {
  return AutostartFolder() + "/" + win32::InstanceKey(valueName) + ".desktop";
}

std::string QuoteExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string out;  // a literal percent sign is doubled, field codes start with one
  for (const char c : EscapeValue(quoted)) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

bool RegisterAutoRun(const std::string& programPath, const std::string& valueName) {
  std::error_code ec;
  std::filesystem::create_directories(AutostartFolder(), ec);
  std::ofstream entry(AutostartEntryPath(valueName), std::ios::binary | std::ios::trunc);
  entry << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << EscapeValue(valueName) << "\n"
        << "Exec=" << QuoteExecArgument(programPath) << "\n";
  entry.close();
  return static_cast<bool>(entry);
}

void UnregisterAutoRun(const std::string& valueName) {
  std::error_code ec;
  std::filesystem::remove(AutostartEntryPath(valueName), ec);
}

}  // namespace patchwarden
