/*
 * Holds the process's symbol groups and a log of check and expand calls in two function-local
 * statics, so both exist on first use whatever the order of static start-up. Groups are stored by
 * name as plain strings. Setting an empty list removes the name instead of storing it. Clearing
 * the groups also empties the log.
 */
#include "SharedState/SymbolGroups.h"

#include <map>
#include <string>

namespace {

std::map<std::string, std::vector<CSymbolInfo>>& Groups() {
  static std::map<std::string, std::vector<CSymbolInfo>> groups;
  return groups;
}

std::vector<CString>& Notes() {
  static std::vector<CString> notes;
  return notes;
}

}  // namespace

bool Client_bGetSymbolGroup(const CString& group, std::vector<CSymbolInfo>& symbols) {
  // Cleared first, so a false return always leaves `symbols` empty.
  symbols.clear();
  const auto found = Groups().find(group.str());
  if (found == Groups().end() || found->second.empty()) return false;
  symbols = found->second;
  return true;
}

long Client_lGetSymbolInfoPos(const std::vector<CSymbolInfo>& symbols, const CSymbolInfo& symbol) {
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    // Only the market and the code are compared, and the first match wins.
    if (symbols[i].m_cMarket == symbol.m_cMarket && symbols[i].m_strSymbol == symbol.m_strSymbol) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void Client_SetSymbolGroup(const CString& group, const std::vector<CSymbolInfo>& symbols) {
  if (symbols.empty()) {
    Groups().erase(group.str());
  } else {
    Groups()[group.str()] = symbols;
  }
}

void Client_ClearSymbolGroups() {
  Groups().clear();
  Notes().clear();
}

void Client_CheckSymbolGroupUpdateForBigData(const CString& group, const std::vector<CString>& symbols) {
  CString note;
  note.Format("check %s %d", group.GetString(), static_cast<int>(symbols.size()));
  Notes().push_back(note);
}

bool Client_bReExpandSymbolGroup(const CString& group) {
  Notes().push_back("expand " + group);
  return true;
}

// Returns a copy, so later notes don't change what the caller holds.
std::vector<CString> Client_SymbolGroupNotes() { return Notes(); }
