#pragma once
// URLs in texts that leave the process (logs, lists, packed uploads): the user part before '@' of
// every "scheme://user:password@host" is replaced by "***", so no FTP or HTTP password is written.
#include <string>

namespace win32 {

inline constexpr char kMaskedUserInfo[] = "***";

std::string MaskUrlUserInfo(const std::string& text);

}  // namespace win32
