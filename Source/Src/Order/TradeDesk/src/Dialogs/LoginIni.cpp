#include "LoginIni.h"

#include <charconv>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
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
  int value = 0;
  return ParseWholeNumber(text, value) ? value : 0;
}

bool LoginIni::Write(const char* section, const CString& key, const CString& value) const {
  return WritePrivateProfileStringA(section, key, value, path_) != FALSE;
}

CString NumberedKey(const char* name, int number) {
  CString key;
  key.Format("%s_%d", name, number);
  return key;
}

bool ParseWholeNumber(const CString& text, int& value) {
  const char* first = text.GetString();
  const char* last = first + text.GetLength();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

}  // namespace order_login
