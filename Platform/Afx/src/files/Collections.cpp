#include "Afx/Collections.h"

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
  const auto it = map_.find(key ? key : "");
  if (it == map_.end()) return FALSE;
  rValue = it->second;
  return TRUE;
}

POSITION CMapStringToString::GetStartPosition() const {
  return map_.empty() ? nullptr : ToPosition(&*map_.begin());
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const {
  if (!rNextPosition) return;
  const auto* entry = reinterpret_cast<const Map::value_type*>(rNextPosition);
  rKey = entry->first;
  rValue = entry->second;
  const auto next = std::next(map_.find(entry->first));
  rNextPosition = next == map_.end() ? nullptr : ToPosition(&*next);
}
