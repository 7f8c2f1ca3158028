#pragma once
// The user configuration object: named lists of definitions (the user's symbol groups among
// them) and the symbols each user group holds. Views receive it as an opaque handle from the main
// application and hand it back to the base views; they never write through it themselves.
#include <map>
#include <string>
#include <vector>

#include "Afx/CString.h"

class VQDCfgIO2 {
 public:
  // The names defined under `key` (for example "!UserDefSymbolGroupSet"); false when none are.
  bool bGetNewDefines(const CString& key, std::vector<CString>& names) const;
  void SetNewDefines(const CString& key, const std::vector<CString>& names);

  // The symbols ("[market]code") of a user symbol group, in their order; empty for an unknown group.
  std::vector<CString> GetUserSymbolGroupSyms(const CString& group) const;
  void SaveUserSymbolGroupSyms(const CString& group, const std::vector<CString>& symbols);

  // The symbol group a view of class setting `name` and number `id` follows; empty when none is
  // saved. The system's default group is what a view without one follows.
  CString GetViewSymbolGroup(const CString& name, int id) const;
  void SaveViewSymbolGroup(const CString& name, int id, const CString& group);
  CString GetSystemSymbolGroupDefault() const { return defaultGroup_; }
  void SetSystemSymbolGroupDefault(const CString& group) { defaultGroup_ = group; }

 private:
  std::map<std::string, CString> viewGroups_;
  CString defaultGroup_;
  std::map<std::string, std::vector<CString>> defines_;
  std::map<std::string, std::vector<CString>> groups_;
};
