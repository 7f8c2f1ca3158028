#pragma once
// The terminal's symbol groups: named, ordered lists of symbols that the quote views follow. The
// main application (here the host and tests) defines them; call on the UI thread.
#include <vector>

#include "Afx/CString.h"
#include "HubClient/QuoteRecords.h"

// The symbols of `group` in order; false when the group is unknown or empty.
bool Client_bGetSymbolGroup(const CString& group, std::vector<CSymbolInfo>& symbols);
// The position of `symbol` (market and code) in `symbols`; -1 when it is not there.
long Client_lGetSymbolInfoPos(const std::vector<CSymbolInfo>& symbols, const CSymbolInfo& symbol);

// Defines (or, with no symbols, removes) a group.
void Client_SetSymbolGroup(const CString& group, const std::vector<CSymbolInfo>& symbols);
void Client_ClearSymbolGroups();

// After a user group's symbols changed: checks the group against the big-data symbol lists (none
// here) and expands the group again from the user configuration. Each call is noted.
void Client_CheckSymbolGroupUpdateForBigData(const CString& group, const std::vector<CString>& symbols);
bool Client_bReExpandSymbolGroup(const CString& group);
// The notes of those calls, "check <group> <count>" and "expand <group>", oldest first; cleared
// with the groups.
std::vector<CString> Client_SymbolGroupNotes();
