#pragma once
// The installation the updater serves: its folders, all formed from the folder of the program
// file itself (never the current directory), its product identifier and its instance name, and
// the registered messages the updaters and the main application exchange. The paths below name the
// files in events and messages; the files themselves are opened below the installation folder,
// folder by folder with no link followed (PatchWarden/InstallationFiles.h).
#include <functional>
#include <string>

#include "Win32/Types.h"

namespace patchwarden {

// Where a part of the updater records its events (the event log, as a rule): one text each.
using EventSink = std::function<void(const std::string&)>;

// The program file's folder, ending in "/". Tests may set another.
std::string GetModuleFolder();
void SetModuleFolder(const std::string& folder);  // empty: the program file's own again
// The program file's full path.
std::string GetModuleFilePath();

std::string GetSysFolder();       // "../sys/": Version.ini, icons, the configuration
std::string GetTempFolder();      // "../temp/"
std::string GetDownloadFolder();  // "../temp/PatchWarden/"
std::string GetLogPath();         // "../log/PatchWarden.log"
std::string GetConfigPath();      // "../sys/PatchWarden.xml"

// The installation folder: the one the program folder lies in, by the program file's path.
std::string GetInstallationFolder();

// The updater's files and folders below the installation folder, '/' between names.
inline constexpr char kVersionFile[] = "sys/Version.ini";
inline constexpr char kConfigFile[] = "sys/PatchWarden.xml";
inline constexpr char kSettingsFile[] = "sys/PatchWarden.ini";  // the stored password's key
inline constexpr char kIconFile[] = "sys/Sys_Main_Icon.ico";
inline constexpr char kDownloadFolder[] = "temp/PatchWarden";
inline constexpr char kLogFile[] = "log/PatchWarden.log";
// The mode of the installation's folders the updater makes when missing (temp/, log/).
inline constexpr unsigned kPlainFolderMode = 0755;

// Where the update engine's files lie.
struct InstallationLayout {
  std::string installation;   // GetInstallationFolder(): every file is opened below it
  std::string module;         // the program folder's name in it
  std::string download;       // the download folder below it
  std::string downloadShown;  // GetDownloadFolder(): its path as events and the settings show it
};
InstallationLayout GetInstallationLayout();

// ProductID of section SYSTEM in the sys folder's "Version.ini"; empty when missing, or when that is
// no file of the user's own.
std::string GetProductId();
// The product identifier, or, where there is none, the user's word for what is wrong: "No
// Version.ini" when there is no such file, else what stands in the way (another user's file, a
// file without ProductID).
struct ProductIdReading {
  std::string id;
  std::string problem;  // empty when `id` is not
};
ProductIdReading ReadProductId();
// The product identifier followed by "-PWX": marker, channel, title and Run value name.
std::string GetInstanceName();

// Registered message names. The channel carries the name; each process has the number.
inline constexpr char kMsgClose[] = "wm_PWX_MESSAGE_CLOSE";
inline constexpr char kMsgInstall[] = "wm_PWX_MESSAGE_INSTALL";
inline constexpr char kMsgDelayClose[] = "wm_PWX_MESSAGE_DELAY_CLOSE";
inline constexpr char kMsgStartDownload[] = "wm_PWX_MESSAGE_START_DOWNLOAD";
inline constexpr char kMsgDirectCloseQvt[] = "MSG_DIRECT_CLOSE_QVT";

// Posts a registered message to the running updater of this installation; nothing happens
// when none runs.
void PostToRunningInstance(const char* messageName, WPARAM wParam);

}  // namespace patchwarden
