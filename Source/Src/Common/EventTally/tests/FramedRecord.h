#pragma once
// A record text as the tests write it: the body between its header and checksum fields.
#include <string>

namespace eventtally_test {

// A record text around `body` with the right length and checksum.
inline std::string Framed(const std::string& body) {
  unsigned sum = 0;
  for (const char ch : body) sum += static_cast<unsigned char>(ch);
  return "8=1.0\x01" "9=" + std::to_string(body.size()) + "\x01" + body + "10=" + std::to_string(sum % 256) + "\x01";
}

}  // namespace eventtally_test
