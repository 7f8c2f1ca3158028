#pragma once
// URLs in texts that leave the process (the event log, the list): the user part before '@' of
// every "scheme://user:password@host" is replaced, so no FTP or HTTP password is written.
#include <string>

namespace patchwarden {

inline constexpr char kMaskedUserInfo[] = "***";

std::string MaskUrlUserInfo(const std::string& text);

}  // namespace patchwarden
