#include "PatchWarden/ControlScript.h"

#include <fcntl.h>
#include <strings.h>

#include <algorithm>

#include "PatchWarden/EventLog.h"
#include "PatchWarden/InstallationFiles.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/LocalTarget.h"
#include "PatchWarden/Numbers.h"
#include "PatchWarden/XMLParser.h"
#include "Win32/Files.h"

namespace patchwarden {
namespace {

pugi::xml_node FirstByTag(const CXMLParser& parser, const char* tag) {
  const auto nodes = parser.GetElementsByTag(tag);
  return nodes.empty() ? pugi::xml_node() : nodes.front();
}

std::string MapName(pugi::xml_node node) {
  std::string name = GetXmlAttribute(node, "check_running_file_map");
  return name.empty() ? GetXmlAttribute(node, "check_running_map_file") : name;
}

// The script's bytes, from a file of one's own, at most kMaxControlScriptBytes of them.
FileReading ReadScriptBytes(const LocalFile& file, std::string* bytes) {
  win32::FileDescriptor opened;
  if (win32::OpenOwnFileIn(file.Folder(), file.Name(), O_RDONLY, 0, opened) != win32::OwnFileOpen::Opened) {
    return FileReading::kNotOwnFile;
  }
  return ReadOpenFile(opened, kMaxControlScriptBytes, *bytes);
}

// local_target: where the installed version is read, as a path below the installation folder.
ScriptReading ReadLocalTarget(pugi::xml_node local, const InstallationLayout& layout, ControlScript* script) {
  const std::optional<std::string> target = LocalTargetBelow(GetXmlAttribute(local, "file"), layout.module);
  if (!target) return ScriptReading::kTargetOutside;
  // The version is read from it and may be written into it: an .ini file, of its own.
  switch (CheckLocalTarget(layout.installation, *target)) {
    case TargetCheck::kAccepted: break;
    case TargetCheck::kOutside: return ScriptReading::kTargetOutside;
    case TargetCheck::kNotIni: return ScriptReading::kTargetNotIni;
  }
  script->localTarget = *target;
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

// The timers are read by the configuration's own rule, so what is saved from them is read back at
// the next start. The retry timers take effect at once: an attribute the script leaves out, or
// gives as 0, reads as the configuration reads it, never as a check again at once.
void ReadTimers(pugi::xml_node timer, VersionCheckEntry* entry, ControlScript* script) {
  const std::string intervalText = GetXmlAttribute(timer, "time_interval_min");
  const MinutesReading interval = IntervalMinutesOf(intervalText);
  entry->configuredInterval = static_cast<std::uint32_t>(interval.minutes) * 60;
  if (interval.Told()) script->intervalTold = intervalText;
  const std::string retryText = GetXmlAttribute(timer, "time_retry_min");
  const MinutesReading retry = RetryMinutesOf(retryText);
  entry->retryInterval = retry.minutes * 60;
  if (retry.Told()) script->retryTold = retryText;
  const std::string powerText = GetXmlAttribute(timer, "time_retry_power");
  const PowerReading power = RetryPowerOf(powerText);
  entry->retryPower = power.power;
  if (power.pastBound) script->powerTold = powerText;
}

// The download elements: HTTP when it names a URL, else FTP.
ScriptReading ReadDownload(const CXMLParser& parser, const InstallationLayout& layout, ControlScript* script) {
  if (const pugi::xml_node http = FirstByTag(parser, "http_download_execute")) {
    script->mapName = MapName(http);
    if (HoldsUnsafeCharacter(script->mapName)) return ScriptReading::kNameNotText;
    script->httpUrl = GetXmlAttribute(http, "url");
    script->installerMd5 = GetXmlAttribute(http, "md5");
    if (!script->httpUrl.empty()) {
      const auto name = LocalNameFromUrl(script->httpUrl);
      if (!name) return ScriptReading::kUnsafeName;
      script->httpLocalPath = layout.downloadShown + *name;
      return ScriptReading::kDecide;
    }
  }
  const pugi::xml_node ftp = FirstByTag(parser, "ftp_download_execute");
  if (!ftp) return ScriptReading::kNoDecision;
  script->mapName = MapName(ftp);
  if (HoldsUnsafeCharacter(script->mapName)) return ScriptReading::kNameNotText;
  script->ftpRemotePath = GetXmlAttribute(ftp, "remote_install_shield");
  script->ftpHost = GetXmlAttribute(ftp, "host");
  script->ftpPorts = PortList(GetXmlAttribute(ftp, "port"));  // replaces those of any earlier reading
  script->ftpUser = GetXmlAttribute(ftp, "username");
  script->ftpPassword = GetXmlAttribute(ftp, "password");
  script->installerMd5 = GetXmlAttribute(ftp, "md5");
  const auto name = SafeFileName(script->ftpRemotePath);
  if (!name) return ScriptReading::kUnsafeName;
  script->ftpLocalPath = layout.downloadShown + *name;
  return ScriptReading::kDecide;
}

}  // namespace

bool IsVersionText(const std::string& text) {
  return !text.empty() && text.size() <= kMaxVersionLength && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
  });
}

ScriptReading ReadControlScript(const LocalFile& file, const InstallationLayout& layout, ControlScript* script,
                                VersionCheckEntry* entry) {
  std::string bytes;
  switch (ReadScriptBytes(file, &bytes)) {
    case FileReading::kRead: break;
    case FileReading::kTooLarge: return ScriptReading::kTooLarge;
    default: return ScriptReading::kXmlError;
  }
  CXMLParser parser;
  parser.LoadBytes(bytes);
  if (!parser.GetRoot()) return ScriptReading::kXmlError;
  if (strcasecmp(GetXmlAttribute(parser.GetRoot(), "version").c_str(), "1.0") != 0) {
    return ScriptReading::kVersionError;
  }
  if (const pugi::xml_node local = FirstByTag(parser, "local_target")) {
    if (const ScriptReading read = ReadLocalTarget(local, layout, script); read != ScriptReading::kDecide) return read;
  }
  if (const pugi::xml_node remote = FirstByTag(parser, "remote_target")) {
    if (const ScriptReading read = ReadRemoteTarget(remote, script); read != ScriptReading::kDecide) return read;
  }
  script->intervalTold.clear();
  script->retryTold.clear();
  script->powerTold.clear();
  if (const pugi::xml_node timer = FirstByTag(parser, "timer_update")) ReadTimers(timer, entry, script);
  return ReadDownload(parser, layout, script);
}

}  // namespace patchwarden
