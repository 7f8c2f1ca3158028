#pragma once
// The decimal text of a number, on the stack: the benchmarks' own texts stay out of the
// allocation counts.
#include <charconv>
#include <string_view>

namespace ksbench {

class Digits {
 public:
  explicit Digits(long long value) : end_(std::to_chars(text_, text_ + sizeof text_, value).ptr) {}
  std::string_view View() const { return {text_, static_cast<std::size_t>(end_ - text_)}; }

 private:
  char text_[24];
  char* end_;
};

}  // namespace ksbench
