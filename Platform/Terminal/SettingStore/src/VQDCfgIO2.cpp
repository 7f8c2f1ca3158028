/*
 * Keeps the user configuration in three in-memory maps keyed by plain strings: define lists by
 * key, symbol lists by user group, and one group name per view. Each getter reads by value, and
 * each setter replaces the whole entry without merging lists.
 */
#include "SettingStore/VQDCfgIO2.h"

bool VQDCfgIO2::bGetNewDefines(const CString& key, std::vector<CString>& names) const {
  const auto found = defines_.find(key.str());
  // On false, `names` keeps what the caller passed in. A list stored empty by SetNewDefines reads
  // as absent.
  if (found == defines_.end() || found->second.empty()) return false;
  names = found->second;
  return true;
}

void VQDCfgIO2::SetNewDefines(const CString& key, const std::vector<CString>& names) { defines_[key.str()] = names; }

std::vector<CString> VQDCfgIO2::GetUserSymbolGroupSyms(const CString& group) const {
  const auto found = groups_.find(group.str());
  return found == groups_.end() ? std::vector<CString>{} : found->second;
}

void VQDCfgIO2::SaveUserSymbolGroupSyms(const CString& group, const std::vector<CString>& symbols) {
  groups_[group.str()] = symbols;
}

CString VQDCfgIO2::GetViewSymbolGroup(const CString& name, int id) const {
  // The key joins the name and the id, so "Quote" with 3 gives "Quote#3". A pair never saved
  // yields an empty CString.
  const auto found = viewGroups_.find(name.str() + "#" + std::to_string(id));
  return found == viewGroups_.end() ? CString() : found->second;
}

void VQDCfgIO2::SaveViewSymbolGroup(const CString& name, int id, const CString& group) {
  viewGroups_[name.str() + "#" + std::to_string(id)] = group;
}
