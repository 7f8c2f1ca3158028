#pragma once
// The settlement statement's text file: "<main path>\DAT\<yyyymmdd>_<user id>_交易结算单.txt".
#include <string>

#include "Afx/CString.h"

namespace tradedesk {

// The file's Windows path; empty when the user id could lead out of the DAT folder (it holds
// '/', '\', ':' or "..") or is empty.
CString SettlementFilePath(const CString& mainPath, const CString& dateText, const CString& userID);

// Writes the statement's bytes beside the file and puts them in its place when complete; false,
// the old file untouched, when the folder is missing or anything fails.
bool SaveSettlementText(const CString& windowsPath, const CString& text);

}  // namespace tradedesk
