/*
 * Builds the settlement statement's file path under the DAT folder and writes the statement text
 * there as raw bytes.
 */
#include "StatementFile.h"

#include <string_view>

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Files.h"

namespace tradedesk {

CString SettlementFilePath(const CString& mainPath, const CString& dateText, const CString& userID) {
  const std::string_view user(userID.GetString(), static_cast<std::size_t>(userID.GetLength()));
  // Rejects an id that could name another folder, e.g. "..\x" or "a/b", so the file always lands
  // directly in DAT.
  if (user.empty() || user.find_first_of("/\\:") != std::string_view::npos || user.find("..") != std::string_view::npos) {
    return CString();
  }
  return mainPath + "\\DAT\\" + dateText + "_" + userID + "_交易结算单.txt";
}

bool SaveSettlementText(const CString& windowsPath, const CString& text) {
  // An empty path is how SettlementFilePath reports a refused id, so nothing is written.
  if (windowsPath.IsEmpty()) return false;
  const std::string bytes(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return win32::ReplaceFile(win32::NativePath(windowsPath.GetString()), bytes);
}

}  // namespace tradedesk
