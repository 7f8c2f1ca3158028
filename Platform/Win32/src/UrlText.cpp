#include "Win32/UrlText.h"

#include <cstring>

namespace win32 {

std::string MaskUrlUserInfo(const std::string& text) {
  static constexpr char kSchemeEnd[] = "://";
  // Where a URL's authority ends: its path, query or fragment, or the text around it.
  static constexpr char kAuthorityEnd[] = "/?#\\ \t\r\n\"'<>";
  std::string out;
  std::size_t from = 0;
  for (std::size_t mark = text.find(kSchemeEnd); mark != std::string::npos; mark = text.find(kSchemeEnd, from)) {
    const std::size_t authority = mark + std::strlen(kSchemeEnd);
    std::size_t end = text.find_first_of(kAuthorityEnd, authority);
    if (end == std::string::npos) end = text.size();
    // The last @ before the authority's end is used, so a password that itself contains @ is
    // masked whole.
    const std::size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    out.append(text, from, authority - from);
    if (at != std::string::npos && at >= authority && at < end) {
      out += kMaskedUserInfo;
      from = at;
    } else {
      from = authority;
    }
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace win32
