#pragma once
// The tests are written in UTF-8; the tool's texts are code page 950 bytes.
#include <string>

#include "Win32/CodePage.h"

namespace logcourier_test {

inline std::string Big5(const std::string& utf8) {
  return win32::ConvertCodePage(utf8, CP_UTF8, win32::kCodePageBig5).text;
}

}  // namespace logcourier_test
