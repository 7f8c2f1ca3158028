// The error-text file under fuzzing, checked by what loading must keep rather than by a second
// parser: any bytes load, twice the same way (a second map, and the same map again, answer alike
// for every text the bytes hold); and a file written as "number=text" lines, with LF or CRLF
// ends, reads back with each text's last number.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CounterCommon/ErrorMsgMap.h"
#include "TestSupport/FuzzInput.h"

namespace {

// The error-text file with `bytes` in it; its path.
std::string WriteFile(std::string_view bytes) { return fuzzing::WriteInput("err_msg.ini", bytes); }

// Every piece of the bytes between two separators ('=', LF, CR, NUL): whatever the file format,
// the texts the map can hold are made of them, so these probe it well.
std::vector<std::string> Probes(std::string_view bytes) {
  std::vector<std::string> probes;
  std::string piece;
  for (const char c : bytes) {
    if (c == '=' || c == '\n' || c == '\r' || c == '\0') {
      probes.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  probes.push_back(piece);
  return probes;
}

void AnyBytesLoadTheSameWayTwice(std::string_view bytes) {
  const std::string path = WriteFile(bytes);
  CErrorMsgMap first(path.c_str());
  CErrorMsgMap second(path.c_str());
  if (!first.Load() || !second.Load()) std::abort();
  std::vector<int> answers;
  for (const std::string& probe : Probes(bytes)) {
    const int answer = first.GetErrorCode(probe.c_str());
    if (answer != second.GetErrorCode(probe.c_str())) std::abort();
    answers.push_back(answer);
  }
  // Loading the same file again changes no answer.
  if (!first.Load()) std::abort();
  std::size_t i = 0;
  for (const std::string& probe : Probes(bytes)) {
    if (first.GetErrorCode(probe.c_str()) != answers[i++]) std::abort();
  }
  if (first.GetErrorCode("") != -1 || first.GetErrorCode(nullptr) != -1) std::abort();
}

void WrittenLinesReadBack(FuzzedDataProvider& input) {
  std::string file;
  std::map<std::string, int> last;
  while (input.remaining_bytes() > 0) {
    const int number = input.ConsumeIntegral<int>();
    std::string text = input.ConsumeRandomLengthString(64);
    // A text is one line of its own: no line end, NUL or trailing CR in it, and not empty.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\0'; });
    while (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) continue;
    file += std::to_string(number) + "=" + text + (input.ConsumeBool() ? "\r\n" : "\n");
    last[text] = number;
  }
  const std::string path = WriteFile(file);
  CErrorMsgMap map(path.c_str());
  if (!map.Load()) std::abort();
  for (const auto& [text, number] : last) {
    if (map.GetErrorCode(text.c_str()) != number) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    AnyBytesLoadTheSameWayTwice(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  } else {
    FuzzedDataProvider input(data + 1, size - 1);
    WrittenLinesReadBack(input);
  }
  return 0;
}
