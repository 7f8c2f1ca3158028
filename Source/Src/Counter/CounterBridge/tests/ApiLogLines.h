#pragma once
// The texts of an API log's lines, as the sink tests compare them whole.
#include <sstream>
#include <string>
#include <vector>

namespace api_log_test {

// Each line without its time prefix "[hh:mm:ss.mmm-T]->[", its closing bracket and the
// millisecond stamp of a detail line; a line of another shape is kept marked as unexpected.
inline std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> texts;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    constexpr std::size_t kPrefix = 19;
    if (line.size() < kPrefix + 1 || line.compare(14, 5, "T]->[") != 0 || line.back() != ']') {
      texts.push_back("UNEXPECTED LINE: " + line);
      continue;
    }
    std::string text = line.substr(kPrefix, line.size() - kPrefix - 1);
    const std::size_t stampEnd = text.find(", ");
    const std::size_t point = text.find('.');
    const bool stamped = stampEnd != std::string::npos && point != std::string::npos && point + 4 == stampEnd &&
                         text.find_first_not_of("0123456789.") == point + 4;
    if (stamped) text.erase(0, stampEnd + 2);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace api_log_test
