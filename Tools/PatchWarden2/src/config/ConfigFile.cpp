/*
 * Reads the updater's XML settings from the installation folder into version check entries and
 * tray texts, and writes them back. Load checks the root's version, then passes each version_check
 * element to ParseVersionCheck and each tray element to ParseTray. ParseVersionCheck builds one
 * entry, clamps its timers, names its local control script and reports through the event sink.
 * Elements with any other name are ignored. TakeEntries moves the entries out. Text builds the
 * whole file from the given entries and the stored tray texts, and Write stores it in code page
 * 950 or, failing that, in UTF-8.
 */
#include "PatchWarden/ConfigFile.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "Afx/CString.h"
#include "PatchWarden/InstallationFiles.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/Numbers.h"
#include "PatchWarden/XMLParser.h"
#include "Win32/Clock.h"
#include "Win32/CodePage.h"
#include "Win32/Files.h"
#include "Win32/NumberText.h"

namespace patchwarden {
namespace {

bool NameIs(pugi::xml_node node, const char* name) { return ::strcasecmp(node.name(), name) == 0; }
// Values compare without regard to case, so TRUE and True both count as true.
bool IsTrue(const std::string& text) { return ::strcasecmp(text.c_str(), "true") == 0; }
const char* TrueFalse(bool value) { return value ? "true" : "false"; }

// The attribute lets the compiler check the arguments against the printf-style format that
// CString's FormatV then applies.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  return text.str();
}

}  // namespace

ConfigLoad CConfigFile::Load(const EventSink& event) {
  CXMLParser parser;
  std::string bytes;
  // Read only from a file of its own: a pipe or a folder at the name reads as no file, at once.
  if (ReadFileBelow(GetInstallationFolder(), kConfigFile, bytes) == FileReading::kRead) parser.LoadBytes(bytes);
  if (!parser.GetRoot()) return ConfigLoad::kUnusable;
  const pugi::xml_node root = parser.GetRoot();
  // Only version 1.0, in any letter case, is accepted, and this check comes before anything is
  // cleared.
  if (::strcasecmp(GetXmlAttribute(root, "version").c_str(), "1.0") != 0) return ConfigLoad::kWrongVersion;
  // Cleared only after both checks pass, so a rejected file keeps the earlier entries. Tray texts
  // are never cleared, so slots absent from the file keep their values.
  m_entries.clear();
  for (pugi::xml_node child : root.children()) {
    if (NameIs(child, "version_check")) {
      ParseVersionCheck(child, event);
    } else if (NameIs(child, "tray")) {
      ParseTray(child);
    }
  }
  return ConfigLoad::kLoaded;
}

std::string CConfigFile::LoadErrorText(ConfigLoad result) {
  switch (result) {
    case ConfigLoad::kLoaded: return {};
    case ConfigLoad::kUnusable: return Format("Load XML error(%s)", GetConfigPath().c_str());
    case ConfigLoad::kWrongVersion: return Format("Load XML version error(%s)", GetConfigPath().c_str());
  }
  // Reached only for a value outside the three named results.
  return {};
}

// Leaves m_entries empty, so a second call returns nothing until the next Load.
std::vector<VersionCheckEntry> CConfigFile::TakeEntries() { return std::exchange(m_entries, {}); }

void CConfigFile::ParseVersionCheck(pugi::xml_node node, const EventSink& event) {
  VersionCheckEntry entry;
  entry.url = GetXmlAttribute(node, "url");
  // With a url set, the FTP fields are not read. Without one, an FTP source that fails its checks
  // drops the whole element.
  if (entry.url.empty() && !ReadFtpSource(node, entry, event)) return;
  const std::string intervalText = GetXmlAttribute(node, "time_interval_min");
  const MinutesReading interval = IntervalMinutesOf(intervalText);
  // Keeps the configured minutes, zero when unset, so Text writes back 0 and the random choice
  // below is never saved.
  entry.configuredInterval = static_cast<std::uint32_t>(interval.minutes) * 60;
  if (interval.minutes == 0) {
    // Seeded from the clock in whole seconds. random() % 59 gives 0 to 58, so the interval is 1 to
    // 59 minutes, which is 60 to 3540 seconds.
    std::mt19937 random(static_cast<std::uint32_t>(win32::CurrentClock().UnixMilliseconds() / 1000));
    entry.checkInterval = static_cast<std::int32_t>(random() % 59 + 1) * 60;
  } else {
    entry.checkInterval = interval.minutes * 60;
  }
  const std::string retryText = GetXmlAttribute(node, "time_retry_min");
  const MinutesReading retry = RetryMinutesOf(retryText);
  entry.retryInterval = retry.minutes * 60;
  const std::string powerText = GetXmlAttribute(node, "time_retry_power");
  const PowerReading power = RetryPowerOf(powerText);
  entry.retryPower = power.power;
  entry.askInstall = IsTrue(GetXmlAttribute(node, "ask_install"));
  entry.forceClose = IsTrue(GetXmlAttribute(node, "check_force_close_tqn"));
  entry.controlScript = GetXmlAttribute(node, "control_script");
  ReadDownloaded(node, entry, event);
  entry.checkRunningMapFile = GetXmlAttribute(node, "check_running_map_file");
  // A negative count becomes 0.
  entry.showErrorCount = std::max(0, number_text::LeadingInteger<std::int32_t>(GetXmlAttribute(node, "show_error_cnt")));

  // A timer past the bounds is clamped, never a reason to drop the source: checking goes on.
  const std::string where = "version_check target_script=" + entry.controlScript;
  if (interval.Told()) event(MinutesTakenText(where, "time_interval_min", intervalText, interval));
  if (retry.Told()) event(MinutesTakenText(where, "time_retry_min", retryText, retry));
  if (power.pastBound) event(PowerTakenText(where, powerText, power));

  // Slashes of either kind become underscores, so the name stays a single file directly in the
  // download folder.
  std::string localName = entry.controlScript;
  std::replace(localName.begin(), localName.end(), '\\', '_');
  std::replace(localName.begin(), localName.end(), '/', '_');
  // The prefix is the entry's index before push_back, in two digits. The third kept entry with
  // control script a/b.xml becomes the download folder followed by 02_a_b.xml. Dropped elements
  // take no index.
  entry.localControlScript = Format("%s%02d_%s", GetDownloadFolder().c_str(), static_cast<int>(m_entries.size()),
                                    localName.c_str());
  // Logs the configured seconds, which are 0 when the interval was chosen at random.
  event(Format("version_check remove_control_script=%s local_control_script=%s time_interval_second=%d",
               entry.controlScript.c_str(), entry.localControlScript.c_str(),
               static_cast<int>(entry.configuredInterval)));
  m_entries.push_back(std::move(entry));
}

bool CConfigFile::ReadFtpSource(pugi::xml_node node, VersionCheckEntry& entry, const EventSink& event) {
  entry.host = GetXmlAttribute(node, "host");
  entry.portText = GetXmlAttribute(node, "port");
  entry.ports = PortList(entry.portText);
  entry.username = GetXmlAttribute(node, "username");
  const std::string stored = GetXmlAttribute(node, "password");
  PasswordProtector::Opened opened = m_protector.Open(stored);
  entry.password = std::move(opened.password);
  if (opened.kind == PasswordProtector::Kind::Unreadable) {
    // A bad setting, not a reason to stop: the source is tried without a password.
    entry.unreadablePassword = stored;
    event(Format("version_check host=%s username=%s: stored password unreadable, taken as empty",
                 entry.host.c_str(), entry.username.c_str()));
  }
  if (entry.host.empty() || entry.username.empty() || entry.ports.empty()) {
    // The first port field prints how many ports were parsed and the last prints the text as read;
    // the password is always masked.
    event(Format("Illegal version_check host=%s port=%d username=%s password=%s port=%s", entry.host.c_str(),
                 static_cast<int>(entry.ports.size()), entry.username.c_str(), kMaskedPassword,
                 entry.portText.c_str()));
    return false;
  }
  return true;
}

void CConfigFile::ReadDownloaded(pugi::xml_node node, VersionCheckEntry& entry, const EventSink& event) {
  entry.downloadedExe = GetXmlAttribute(node, "downloaded_exe");
  entry.downloadedVersion = GetXmlAttribute(node, "downloaded_version");
  entry.downloadedMd5 = GetXmlAttribute(node, "downloaded_md5");
  entry.downloadStatus = StatusFromText(GetXmlAttribute(node, "download_status"));
  // Installers are only ever written into the download folder: any other name is no download of
  // the updater's, and is never made executable, started or deleted.
  if (!entry.downloadedExe.empty() && !IsInDownloadFolder(entry.downloadedExe, GetDownloadFolder())) {
    event(Format("version_check downloaded_exe=%s not in the download folder, dropped", entry.downloadedExe.c_str()));
    entry.downloadedExe.clear();
    entry.downloadedVersion.clear();
    entry.downloadedMd5.clear();
    // Other statuses stay, but a finished download is no longer claimed once no installer is
    // named.
    if (entry.downloadStatus == kStatusDone) entry.downloadStatus = kStatusNone;
  }
}

void CConfigFile::ParseTray(pugi::xml_node node) {
  for (pugi::xml_node child : node.children()) {
    // Every slot is checked because several slots share one element name: one balloon element
    // fills all four balloon slots. A repeated element overwrites the values taken from the
    // earlier one.
    for (std::size_t slot = 0; slot < kTrayTextPlaces.size(); ++slot) {
      if (NameIs(child, kTrayTextPlaces[slot].element)) {
        m_trayTexts[slot] = GetXmlAttribute(child, kTrayTextPlaces[slot].attribute);
      }
    }
  }
}

std::string CConfigFile::Text(const std::vector<VersionCheckEntry>& entries) const {
  // Each tray text is escaped because it is written inside a single-quoted attribute.
  const auto tray = [this](int slot) { return EscapeXml(m_trayTexts[static_cast<std::size_t>(slot)]); };
  // Lines end in CR LF and nesting is shown by tabs, both in the header and in each element below.
  std::string text = "<?xml version='1.0' encoding='UTF-8'?>\r\n<patch_warden version='1.0'>\r\n\t<tray>\r\n";
  text += Format("\t\t<balloon title='%s' text_downloaded='%s' text_ftp_connection_error_control_file='%s' "
                 "text_ftp_connection_error_install_shield='%s' />\r\n",
                 tray(kBalloonTitle).c_str(), tray(kBalloonDownloaded).c_str(), tray(kBalloonControlFileError).c_str(),
                 tray(kBalloonInstallerError).c_str());
  text += Format("\t\t<tip normal='%s' downloaded='%s' />\r\n", tray(kTipNormal).c_str(), tray(kTipDownloaded).c_str());
  text += Format("\t\t<message title='%s' text_upgrade_version='%s' text_close_qvt='%s' />\r\n",
                 tray(kMessageTitle).c_str(), tray(kMessageUpgradeVersion).c_str(), tray(kMessageCloseQvt).c_str());
  text += Format("\t\t<renew title='%s' downloaded='%s' downloading='%s' text_ask_downloaded='%s' />\r\n",
                 tray(kRenewTitle).c_str(), tray(kRenewDownloaded).c_str(), tray(kRenewDownloading).c_str(),
                 tray(kRenewAskDownloaded).c_str());
  text += "\t</tray>";
  for (const VersionCheckEntry& entry : entries) {
    // An unreadable stored password is written back exactly as it was read, an empty one stays
    // empty, and any other one is protected again.
    const std::string password = !entry.unreadablePassword.empty() ? entry.unreadablePassword
                                 : entry.password.empty()           ? std::string()
                                                                    : m_protector.Protect(entry.password.str());
    text += Format("\r\n\t<version_check ask_install='%s' time_interval_min='%d' time_retry_min='%d' "
                   "time_retry_power='%d' url='%s' host='%s' port='%s' username='%s' password='%s' "
                   "show_error_cnt='%d' control_script='%s' downloaded_exe='%s' downloaded_version='%s' "
                   "download_status='%s' check_running_map_file='%s' check_force_close_tqn='%s'",
                   TrueFalse(entry.askInstall), static_cast<int>(entry.configuredInterval / 60),
                   entry.retryInterval / 60, entry.retryPower, EscapeXml(entry.url).c_str(),
                   EscapeXml(entry.host).c_str(), EscapeXml(entry.portText).c_str(),
                   EscapeXml(entry.username).c_str(), EscapeXml(password).c_str(), entry.showErrorCount,
                   EscapeXml(entry.controlScript).c_str(), EscapeXml(entry.downloadedExe).c_str(),
                   EscapeXml(entry.downloadedVersion).c_str(), StatusToText(entry.downloadStatus).c_str(),
                   EscapeXml(entry.checkRunningMapFile).c_str(), TrueFalse(entry.forceClose));
    // The installer's stated digest, kept with its version; absent for sources that state none.
    if (!entry.downloadedMd5.empty()) text += " downloaded_md5='" + EscapeXml(entry.downloadedMd5) + "'";
    text += "/>";
  }
  text += "\r\n</patch_warden>";
  return text;
}

bool CConfigFile::Write(const std::string& text) {
  // Code page 950 as the updater always wrote it; a text that page cannot hold is written as
  // UTF-8 with its mark instead of losing characters.
  win32::Conversion big5 = win32::ConvertCodePage(text, CP_UTF8, win32::kCodePageBig5);
  const std::string bytes = big5.ok() ? std::move(big5.text) : "\xEF\xBB\xBF" + text;
  // Returns whether ReplaceFileBelow reported success.
  return ReplaceFileBelow(GetInstallationFolder(), kConfigFile, bytes);
}

}  // namespace patchwarden
