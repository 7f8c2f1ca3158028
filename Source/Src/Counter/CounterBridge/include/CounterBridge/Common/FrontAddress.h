#pragma once
// A registered front address, "host:port", split at its last ':' as every adapter does: the host
// is the text before it, the port the decimal number after it (0 when there is no ':').
#include <cstring>
#include <string_view>

#include "Win32/NumberText.h"

struct FrontAddress {
  std::string_view host;
  int port = 0;
};

inline FrontAddress SplitFrontAddress(std::string_view address) {
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return {address, 0};
  return {address.substr(0, colon), number_text::ParseLeadingDecimal<int>(address.substr(colon + 1)).value};
}

// GetFrontAddress of every adapter: the host text and its terminator to pszHost (which holds
// the front address; nothing past the terminator is written), the port to pnPort.
inline void WriteFrontAddress(std::string_view address, char* pszHost, int* pnPort) {
  const FrontAddress front = SplitFrontAddress(address);
  if (pszHost != nullptr) {
    std::memcpy(pszHost, front.host.data(), front.host.size());
    pszHost[front.host.size()] = '\0';
  }
  if (pnPort != nullptr) *pnPort = front.port;
}
