// Arbitrary bytes as the error-text file: loading never fails on them, and every text of a
// "number=text" line then gives the number of the last line that names it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "Win32/NumberText.h"
#include "CounterCommon/ErrorMsgMap.h"

namespace {

// One file in a folder of this process's own, removed when the process ends.
const std::string& FilePath() {
  static const std::string path = [] {
    static char folder[] = "/tmp/err_msg_fuzz_XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::atexit([] {
      std::remove((std::string(folder) + "/err_msg.ini").c_str());
      ::rmdir(folder);
    });
    return std::string(folder) + "/err_msg.ini";
  }();
  return path;
}

// What the file says, line by line: the text before a NUL, lines split at LF, one CR before
// the line end dropped, the number before the first '=' and the text after it.
std::map<std::string, int> ExpectedTexts(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::map<std::string, int> texts;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    texts[std::string(line.substr(equals + 1))] = number_text::ParseLeadingDecimal<int>(line.substr(0, equals)).value;
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
  }
  CErrorMsgMap map(FilePath().c_str());
  if (!map.Load()) std::abort();
  for (const auto& [text, number] : ExpectedTexts(bytes)) {
    if (map.GetErrorCode(text.c_str()) != (text.empty() ? -1 : number)) std::abort();
  }
  if (map.GetErrorCode("\n") != -1 || map.GetErrorCode("") != -1 || map.GetErrorCode(nullptr) != -1) std::abort();
  return 0;
}
