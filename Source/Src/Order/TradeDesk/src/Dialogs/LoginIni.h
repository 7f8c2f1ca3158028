#pragma once
// The login settings file: values read whole (however long), numbers parsed strictly, and
// writes that refuse what would break the file's lines.
#include <vector>

#include "Afx/CString.h"
#include "Win32/ProfileKeys.h"

namespace order_login {

class LoginIni {
 public:
  // The file in the folder the back end names as the system folder.
  static LoginIni InSystemFolder();
  explicit LoginIni(CString path) : path_(std::move(path)) {}

  CString Text(const char* section, const CString& key, const char* defaultValue = "") const;
  // A missing or empty key gives `defaultValue`; text that is not a whole decimal number gives 0.
  int Int(const char* section, const CString& key, int defaultValue) const;
  // Sets all the keys in one replace of the file, or none of them.
  bool Write(const std::vector<ProfileKey>& keys) const;
  // The highest entry number any "Name_<n>" key of the section carries (0 for none): a numbered
  // list cannot hold more entries than that, whatever its stored count says.
  int HighestEntryNumber(const char* section) const;
  const CString& path() const { return path_; }

 private:
  CString path_;
};

// The stored count of a numbered list bounded by the entries the section holds: never negative,
// never more than what is there.
int EntriesThere(const LoginIni& ini, const char* section, int storedCount);
// "Name_3" and the like: a key with its entry number or counter type.
CString NumberedKey(const char* name, int number);

}  // namespace order_login
