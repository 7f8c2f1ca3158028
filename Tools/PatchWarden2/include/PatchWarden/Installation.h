#pragma once
// The installation the updater serves: its folders, all formed from the folder of the program
// file itself (never the current directory), its product identifier and its instance name, and
// the registered messages the updaters and the main application exchange.
#include <string>

#include "Win32/Types.h"

namespace patchwarden {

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

// ProductID of section SYSTEM in the sys folder's "Version.ini"; empty when missing.
std::string GetProductId();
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
