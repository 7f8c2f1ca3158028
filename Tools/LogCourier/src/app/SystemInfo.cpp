/*
 * Builds the machine description from /proc/cpuinfo, /proc/meminfo and uname's release, and writes
 * it with WriteOwnFile. FormatSystemInfo takes the texts as arguments, so any text can be fed to
 * it. Missing fields give "Unknown" or 0 rather than an error.
 */
#include "LogCourier/SystemInfo.h"

#include <fcntl.h>
#include <sys/utsname.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "LogCourier/OwnFile.h"
#include "Win32/NumberText.h"

namespace logcourier {
namespace {

// The value of the first "key : value" line whose key is `key`, blanks trimmed.
std::optional<std::string> FieldOf(const std::string& text, const std::string& key, char separator) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(separator);
    if (colon == std::string::npos) continue;
    // Only the name's trailing blanks and tabs are cut: "cpu MHz\t\t: 2400.000" gives the name
    // "cpu MHz" and the value "2400.000", while a name with leading blanks does not match.
    std::string name = line.substr(0, colon);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    if (name != key) continue;
    // A line with nothing after the separator gives an empty value, not nullopt.
    const std::size_t first = line.find_first_not_of(" \t", colon + 1);
    std::string value = first == std::string::npos ? std::string() : line.substr(first);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
    return value;
  }
  return std::nullopt;
}

std::int64_t KilobytesOf(const std::string& meminfo, const char* key) {
  const auto value = FieldOf(meminfo, key, ':');
  // A missing key gives 0, printed as "0K".
  return value ? number_text::LeadingInteger<std::int64_t>(*value) : 0;
}

std::string ReadWhole(const char* path) {
  // A file that cannot be opened yields an empty text, and every field then falls back.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::string FormatSystemInfo(const std::string& cpuinfo, const std::string& meminfo, const std::string& release) {
  std::string text;
  const auto vendor = FieldOf(cpuinfo, "vendor_id", ':');
  const auto megahertz = FieldOf(cpuinfo, "cpu MHz", ':');
  // Both fields are needed; with either one missing, the line reads "CPU : Unknown". The vendor is
  // cut to its first 19 bytes.
  if (vendor && megahertz) {
    text += "CPU : " + vendor->substr(0, 19) + "  " + std::to_string(number_text::LeadingInteger<long long>(*megahertz)) +
            " MHz\n";
  } else {
    text += "CPU : Unknown\n";
  }
  // 64 bytes hold the label, a 64-bit number of at most 20 characters and "K\n".
  char line[64];
  std::snprintf(line, sizeof line, "TotalMemory : %" PRId64 "K\n", KilobytesOf(meminfo, "MemTotal"));
  text += line;
  std::snprintf(line, sizeof line, "AvailMemory : %" PRId64 "K\n", KilobytesOf(meminfo, "MemAvailable"));
  text += line;
  text += "OS : Linux " + release + "\n";
  return text;
}

bool WriteSystemInfo(const std::string& path) {
  utsname names{};
  ::uname(&names);
  const std::string text = FormatSystemInfo(ReadWhole("/proc/cpuinfo"), ReadWhole("/proc/meminfo"), names.release);
  // It goes into an archive of private files: readable by its owner alone.
  return WriteOwnFile(path, text, O_TRUNC, 0600);
}

}  // namespace logcourier
