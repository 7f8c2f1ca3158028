#pragma once
// "PatchWarden.xml": the tray texts and the update sources as read at the start, and the whole
// file written back, the sources' passwords protected.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "PatchWarden/Config.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/PasswordProtector.h"

namespace patchwarden {

inline constexpr char kUpdaterVersion[] = "1.0.0R17 2010/12/13";
inline constexpr char kMaskedPassword[] = "******";

// What reading the file came to.
enum class ConfigLoad {
  kLoaded,        // the tray texts and the usable sources were read
  kUnusable,      // no file of the user's own, or no XML with a root element: no sources
  kWrongVersion,  // a root whose version is not "1.0": no sources
};

class CConfigFile {
 public:
  CConfigFile() : m_protector(PasswordProtector::FromSettings()) {}

  // Reads the file (a pipe or a folder at its name reads as no file, at once). What it finds wrong
  // in a source goes to `event`; a file it cannot use is the caller's to tell the user of, with
  // LoadErrorText.
  ConfigLoad Load(const EventSink& event);
  // The user's word for a load that failed: "Load XML error(<path>)" or "Load XML version error(<path>)".
  static std::string LoadErrorText(ConfigLoad result);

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
  void ParseVersionCheck(pugi::xml_node node, const EventSink& event);
  // The FTP source's host, ports, user and password; false, with its event, when it is unusable.
  bool ReadFtpSource(pugi::xml_node node, VersionCheckEntry& entry, const EventSink& event);
  // The downloaded installer, its version, digest and status; an installer outside the download
  // folder is dropped, with its event.
  void ReadDownloaded(pugi::xml_node node, VersionCheckEntry& entry, const EventSink& event);
  void ParseTray(pugi::xml_node node);

  TrayTexts m_trayTexts;
  std::vector<VersionCheckEntry> m_entries;
  PasswordProtector m_protector;
};

}  // namespace patchwarden
