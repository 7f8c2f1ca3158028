#include "LoginIni.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"
#include "Win32/Profile.h"

namespace order_login {

LoginIni LoginIni::InSystemFolder() {
  CString path;
  path.Format("%s\\O_PLTNetPlatform.ini", BKOrderInterface::GetBKInterface().PathGetSysPath(0).GetString());
  return LoginIni(path);
}

CString LoginIni::Text(const char* section, const CString& key, const char* defaultValue) const {
  // The profile reader cuts a value to the buffer; grow it until the value fits with room left.
  std::vector<char> buffer(260);
  for (;;) {
    const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), path_);
    if (copied + 1 < buffer.size()) return CString(std::string_view(buffer.data(), copied));
    buffer.resize(buffer.size() * 2);
  }
}

int LoginIni::Int(const char* section, const CString& key, int defaultValue) const {
  const CString text = Text(section, key);
  if (text.IsEmpty()) return defaultValue;
  // The whole value is the number, with an optional sign; anything else, or a number beyond int,
  // reads as 0.
  const auto number = number_text::ParseLeadingDecimal<int>(std::string_view(text.GetString(), text.GetLength()));
  return number.complete && !number.saturated ? number.value : 0;
}

int LoginIni::HighestEntryNumber(const char* section) const {
  // The key names come NUL-separated with an extra NUL at the end; a cut list ends two short.
  std::vector<char> buffer(1024);
  DWORD copied = 0;
  for (;;) {
    copied = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()), path_);
    if (copied + 2 < buffer.size()) break;
    buffer.resize(buffer.size() * 2);
  }
  int highest = 0;
  std::string_view names(buffer.data(), copied);
  while (!names.empty()) {
    const std::string_view name = names.substr(0, names.find('\0'));
    names.remove_prefix(std::min(names.size(), name.size() + 1));
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos) continue;
    std::uint64_t number = 0;
    if (number_text::ParseDigits(name.substr(underscore + 1), std::numeric_limits<int>::max(), number) &&
        static_cast<int>(number) > highest) {
      highest = static_cast<int>(number);
    }
  }
  return highest;
}

int EntriesThere(const LoginIni& ini, const char* section, int storedCount) {
  if (storedCount <= 0) return 0;
  return std::min(storedCount, ini.HighestEntryNumber(section));
}

// The file holds the servers, their brokers and the accounts kept: it is the user's alone.
bool LoginIni::Write(const std::vector<ProfileKey>& keys) const {
  return WritePrivateProfileKeys(keys, path_, win32::Readers::OwnerOnly) != FALSE;
}

CString NumberedKey(const char* name, int number) {
  CString key;
  key.Format("%s_%d", name, number);
  return key;
}

}  // namespace order_login
