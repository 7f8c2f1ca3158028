#pragma once
// "PatchWarden.xml": the tray texts and the update sources as read at the start, and the whole
// file written back, the sources' passwords protected.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "PatchWarden/Config.h"
#include "PatchWarden/PasswordProtector.h"

namespace patchwarden {

class CEventLog;

inline constexpr char kUpdaterVersion[] = "1.0.0R17 2010/12/13";
inline constexpr char kMaskedPassword[] = "******";

class CConfigFile {
 public:
  CConfigFile() : m_protector(PasswordProtector::FromSettings()) {}

  // The run's first step: begins the log with the updater's version, makes the download folder
  // (or makes it the user's own) and reads the file; a file that cannot be used (a pipe or a folder
  // at its name included) is said in a box and gives no sources. What it finds wrong in a source
  // goes to `log`.
  void Load(CEventLog& log);

  const TrayTexts& Texts() const { return m_trayTexts; }
  const std::vector<VersionCheckEntry>& Entries() const { return m_entries; }
  // The sources, passwords included, handed over: this keeps no copy of them.
  std::vector<VersionCheckEntry> TakeEntries();

  // The file's whole text with these tray texts and `entries`.
  std::string Text(const std::vector<VersionCheckEntry>& entries) const;
  // Writes `text` as the file; the old file stays whole when this fails.
  static bool Write(const std::string& text);
  // Writes the file with the sources still held here.
  bool Save() const { return Write(Text(m_entries)); }

 private:
  void ParseVersionCheck(pugi::xml_node node, CEventLog& log);
  // The FTP source's host, ports, user and password; false, with its event, when it is unusable.
  bool ReadFtpSource(pugi::xml_node node, VersionCheckEntry& entry, CEventLog& log);
  // The downloaded installer, its version, digest and status; an installer outside the download
  // folder is dropped, with its event.
  void ReadDownloaded(pugi::xml_node node, VersionCheckEntry& entry, CEventLog& log);
  void ParseTray(pugi::xml_node node);

  TrayTexts m_trayTexts;
  std::vector<VersionCheckEntry> m_entries;
  PasswordProtector m_protector;
};

}  // namespace patchwarden
