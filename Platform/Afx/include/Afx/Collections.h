#pragma once
// The MFC collections the system uses beyond CStringArray: the string-to-string map. Walking it
// with GetStartPosition / GetNextAssoc visits each key once, in key order; a position stays valid
// while no key is removed.
#include <map>
#include <string>

#include "Afx/CString.h"

struct __POSITION;
using POSITION = __POSITION*;

class CMapStringToString {
 public:
  // The block size only tuned MFC's allocations; kept for the callers that pass it.
  explicit CMapStringToString(int nBlockSize = 10) { (void)nBlockSize; }

  int GetCount() const { return static_cast<int>(map_.size()); }
  int GetSize() const { return GetCount(); }
  bool IsEmpty() const { return map_.empty(); }

  BOOL Lookup(LPCTSTR key, CString& rValue) const;
  // The value of `key`, added empty when missing.
  CString& operator[](LPCTSTR key) { return map_[key ? key : ""]; }
  void SetAt(LPCTSTR key, LPCTSTR newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(LPCTSTR key) { return map_.erase(key ? key : "") ? TRUE : FALSE; }
  void RemoveAll() { map_.clear(); }

  POSITION GetStartPosition() const;
  // Gives the entry at `rNextPosition` and moves it on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

 private:
  using Map = std::map<std::string, CString>;
  static POSITION ToPosition(const Map::value_type* entry) {
    return reinterpret_cast<POSITION>(const_cast<Map::value_type*>(entry));
  }
  Map map_;
};
