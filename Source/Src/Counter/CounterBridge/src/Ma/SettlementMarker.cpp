/*
 * Keeps one marker file per account and settlement day in the current directory.
 * CheckSettlementMarker builds today's name from the account and SettlementDateText and returns 0
 * when that file opens for reading. Otherwise it deletes every marker of another date and returns
 * 1.
 */
#include "CounterBridge/Ma/SettlementMarker.h"

#include <cstdio>
#include <string>

#include "Afx/CTime.h"
#include "Afx/FileFind.h"
#include "Win32/Files.h"

namespace {

constexpr std::string_view kMarkerSuffix = "_JSD.txt";

// The account text becomes part of a file name, so an empty one, or one holding '/', '\' or "..",
// is refused.
bool IsSafeAccount(std::string_view investorId) {
  return !investorId.empty() && investorId.find_first_of("/\\") == std::string_view::npos &&
         investorId.find("..") == std::string_view::npos;
}

// The date text of a marker name "<account>_<date>_JSD.txt"; empty for a name of another form.
std::string_view DateTextOf(std::string_view name, std::size_t dateLength) {
  // Example with dateLength 8: "A_12345678_JSD.txt" has 18 characters, so dateStart is 2, name[1]
  // is '_' and the result is "12345678". The length test keeps dateStart - 1 in range.
  if (name.size() < kMarkerSuffix.size() + dateLength + 1 || !name.ends_with(kMarkerSuffix)) return {};
  const std::size_t dateStart = name.size() - kMarkerSuffix.size() - dateLength;
  if (name[dateStart - 1] != '_') return {};
  return name.substr(dateStart, dateLength);
}

}  // namespace

std::string SettlementDateText() {
  const CTime now = CTime::GetCurrentTime();
  char text[32];
  std::snprintf(text, sizeof text, "%4d%02d%2d", now.GetYear(), now.GetMonth(), now.GetDay());
  return text;
}

void DeleteSettlementFiles(const char* directory, std::string_view keepDate) {
  const std::string folder = directory ? directory : "";
  CFileFind finder;
  BOOL working = finder.FindFile((folder + "//*" + std::string(kMarkerSuffix)).c_str());
  // CFileFind yields a match only after FindNextFile. Its FALSE on the last match still leaves
  // that match readable, so the body handles it before the loop ends.
  while (working) {
    working = finder.FindNextFile();
    if (finder.IsDots() || finder.IsDirectory()) continue;
    const CString name = finder.GetFileName();
    // When keepDate is not empty, a name that is not of the marker form gives an empty date and is
    // deleted too.
    if (DateTextOf(name.GetString(), keepDate.size()) == keepDate) continue;
    DeleteFileA((folder + "//" + name.GetString()).c_str());
  }
}

int CheckSettlementMarker(std::string_view investorId) {
  // An account that is refused gets 1 without any file being opened or deleted.
  if (!IsSafeAccount(investorId)) return 1;
  const std::string today = SettlementDateText();
  const std::string marker = "./" + std::string(investorId) + "_" + today + std::string(kMarkerSuffix);
  if (std::FILE* file = std::fopen(marker.c_str(), "r")) {
    std::fclose(file);
    return 0;
  }
  DeleteSettlementFiles("./", today);
  return 1;
}
