#include "PatchWarden/ControlScript.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Numbers.h"
#include "PatchWarden/XMLParser.h"
#include "Win32/Files.h"
#include "Win32/NumberText.h"

namespace patchwarden {
namespace {

namespace fs = std::filesystem;

pugi::xml_node FirstByTag(const CXMLParser& parser, const char* tag) {
  const auto nodes = parser.GetElementsByTag(tag);
  return nodes.empty() ? pugi::xml_node() : nodes.front();
}

std::int32_t MinutesAttribute(pugi::xml_node node, const char* name) {
  const std::int64_t minutes = number_text::LeadingInteger<std::int64_t>(GetXmlAttribute(node, name));
  return ClampToInt32(std::clamp<std::int64_t>(minutes, INT64_MIN / 60, INT64_MAX / 60) * 60);
}

std::string MapName(pugi::xml_node node) {
  std::string name = GetXmlAttribute(node, "check_running_file_map");
  return name.empty() ? GetXmlAttribute(node, "check_running_map_file") : name;
}

enum class ScriptBytes { kRead, kUnreadable, kTooLarge };

// The script's bytes, from a file of one's own, at most kMaxControlScriptBytes of them.
ScriptBytes ReadScriptBytes(const std::string& path, std::string* bytes) {
  win32::FileDescriptor file;
  struct stat st {};
  if (win32::OpenOwnFile(path, O_RDONLY, 0, file) != win32::OwnFileOpen::Opened || ::fstat(file.get(), &st) != 0) {
    return ScriptBytes::kUnreadable;
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxControlScriptBytes) return ScriptBytes::kTooLarge;
  bytes->assign(kMaxControlScriptBytes + 1, '\0');
  std::size_t length = 0;
  while (length < bytes->size()) {
    const ssize_t got = ::read(file.get(), bytes->data() + length, bytes->size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ScriptBytes::kUnreadable;
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  if (length > kMaxControlScriptBytes) return ScriptBytes::kTooLarge;  // it grew while read
  bytes->resize(length);
  return ScriptBytes::kRead;
}

// local_target: where the installed version is read.
ScriptReading ReadLocalTarget(pugi::xml_node local, const ScriptFolders& folders, ControlScript* script) {
  const std::string file = folders.module + GetXmlAttribute(local, "file");
  if (!LiesInside(file, folders.installation)) return ScriptReading::kTargetOutside;
  // The version is read from it and may be written into it: an .ini file, of its own.
  if (!IsIniTarget(file)) return ScriptReading::kTargetNotIni;
  script->localTargetFile = file;
  script->localSection = GetXmlAttribute(local, "section");
  script->localKey = GetXmlAttribute(local, "key");
  return ScriptReading::kDecide;
}

ScriptReading ReadRemoteTarget(pugi::xml_node remote, ControlScript* script) {
  const std::string version = GetXmlAttribute(remote, "version");
  if (!IsVersionText(version)) return ScriptReading::kVersionNotText;
  script->remoteVersion = version;
  script->versionSwitchText = GetXmlAttribute(remote, "QVT_check_version");
  script->versionFileSwitch = !script->versionSwitchText.empty();
  script->autoRun = strcasecmp(GetXmlAttribute(remote, "AutoRun").c_str(), "Y") == 0;
  return ScriptReading::kDecide;
}

void ReadTimers(pugi::xml_node timer, VersionCheckEntry* entry) {
  const std::int32_t interval = MinutesAttribute(timer, "time_interval_min");
  entry->configuredInterval = interval < 0 ? 0u : static_cast<std::uint32_t>(interval);
  entry->retryInterval = MinutesAttribute(timer, "time_retry_min");
  entry->retryPower = number_text::LeadingInteger<std::int32_t>(GetXmlAttribute(timer, "time_retry_power"));
}

// The download elements: HTTP when it names a URL, else FTP.
ScriptReading ReadDownload(const CXMLParser& parser, const ScriptFolders& folders, ControlScript* script) {
  if (const pugi::xml_node http = FirstByTag(parser, "http_download_execute")) {
    script->mapName = MapName(http);
    script->httpUrl = GetXmlAttribute(http, "url");
    script->installerMd5 = GetXmlAttribute(http, "md5");
    if (!script->httpUrl.empty()) {
      const auto name = LocalNameFromUrl(script->httpUrl);
      if (!name) return ScriptReading::kUnsafeName;
      script->httpLocalPath = folders.download + *name;
      return ScriptReading::kDecide;
    }
  }
  const pugi::xml_node ftp = FirstByTag(parser, "ftp_download_execute");
  if (!ftp) return ScriptReading::kNoDecision;
  script->mapName = MapName(ftp);
  script->ftpRemotePath = GetXmlAttribute(ftp, "remote_install_shield");
  script->ftpHost = GetXmlAttribute(ftp, "host");
  script->ftpPorts = PortList(GetXmlAttribute(ftp, "port"));  // replaces those of any earlier reading
  script->ftpUser = GetXmlAttribute(ftp, "username");
  script->ftpPassword = GetXmlAttribute(ftp, "password");
  script->installerMd5 = GetXmlAttribute(ftp, "md5");
  const auto name = SafeFileName(script->ftpRemotePath);
  if (!name) return ScriptReading::kUnsafeName;
  script->ftpLocalPath = folders.download + *name;
  return ScriptReading::kDecide;
}

}  // namespace

bool IsIniTarget(const std::string& path) {
  const bool ini = path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".ini") == 0 &&
                   path[path.size() - 5] != '/';
  if (!ini) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsVersionText(const std::string& text) {
  return !text.empty() && text.size() <= kMaxVersionLength && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
  });
}

bool LiesInside(const std::string& path, const std::string& folder) {
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder), error);
  if (error) return false;
  const fs::path target = fs::weakly_canonical(fs::absolute(path), error);
  if (error) return false;
  const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return mismatch.first == base.end() && mismatch.second != target.end();
}

ScriptReading ReadControlScript(const std::string& path, const ScriptFolders& folders, ControlScript* script,
                                VersionCheckEntry* entry) {
  std::string bytes;
  switch (ReadScriptBytes(path, &bytes)) {
    case ScriptBytes::kUnreadable:
      return ScriptReading::kXmlError;
    case ScriptBytes::kTooLarge:
      return ScriptReading::kTooLarge;
    case ScriptBytes::kRead:
      break;
  }
  CXMLParser parser;
  parser.LoadBytes(bytes);
  if (!parser.GetRoot()) return ScriptReading::kXmlError;
  if (strcasecmp(GetXmlAttribute(parser.GetRoot(), "version").c_str(), "1.0") != 0) {
    return ScriptReading::kVersionError;
  }
  if (const pugi::xml_node local = FirstByTag(parser, "local_target")) {
    if (const ScriptReading read = ReadLocalTarget(local, folders, script); read != ScriptReading::kDecide) return read;
  }
  if (const pugi::xml_node remote = FirstByTag(parser, "remote_target")) {
    if (const ScriptReading read = ReadRemoteTarget(remote, script); read != ScriptReading::kDecide) return read;
  }
  if (const pugi::xml_node timer = FirstByTag(parser, "timer_update")) ReadTimers(timer, entry);
  return ReadDownload(parser, folders, script);
}

}  // namespace patchwarden
