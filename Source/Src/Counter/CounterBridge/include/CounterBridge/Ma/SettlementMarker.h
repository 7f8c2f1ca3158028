#pragma once
// The settlement-confirmation markers of the option counter adapter. The client writes
// "./<InvestorID>_<date>_JSD.txt" once it has confirmed the day's settlement statement; the date
// text is "%4d%02d%2d" of the local date (the day right-aligned, blank-padded: "202603 5").
#include <string>
#include <string_view>

// The date text of today's local date on the one clock.
std::string SettlementDateText();

// 0 when today's marker of the account exists. Otherwise 1, after deleting the markers of other
// days in the working directory (today's markers of every account stay). An empty account, or one
// that holds '/', '\' or "..", gives 1 and touches no file.
int CheckSettlementMarker(std::string_view investorId);

// Deletes the files of `directory` named "*_JSD.txt" whose date text is not `keepDate`; skips
// "." , ".." and directories. Failures are not reported.
void DeleteSettlementFiles(const char* directory, std::string_view keepDate);
