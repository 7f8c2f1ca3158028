#pragma once
// Where the log upload tool finds the installation: every path is relative to the current
// directory (the executable folder), and folder and file names match without regard to case, as
// they did on the system the installation comes from.
#include <string>

namespace logcourier {

// The path as it exists on disk, each name read as the updater reads the installation's folder
// names (win32::PathAsFound): without regard to ASCII case, the first in byte order of names that
// differ only in case. Names that exist nowhere are kept as written.
std::string ResolvePath(const std::string& relative);

inline constexpr char kVersionIni[] = "../SYS/Version.ini";
inline constexpr char kUserInfoFile[] = "../Sys/UserInfo.CFG";
inline constexpr char kSystemInfoFile[] = "SystemInfo.txt";
inline constexpr char kErrorLogFolder[] = "log";
inline constexpr char kErrorLogFile[] = "./log/LogCourier.log";

// Section SYSTEM of the installation's "Version.ini".
std::string ReadProductId();    // "Unknown" when missing
std::string ReadProductName();  // "QVT" when missing
// The upload server, "host" or "host:port"; empty when not set.
std::string ReadUploadServer();

// The name of the tool's running marker: the product id with the installation's folder (the
// executable folder's parent, links resolved), so that tools of two installations of one product
// run side by side, and never under the main trading application's name.
std::string ToolInstanceName(const std::string& productId);

}  // namespace logcourier
