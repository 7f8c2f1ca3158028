#pragma once
// Names table-driven test cases after their `name` member, so CTest lists readable names.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct CaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string out;
    for (const char* p = info.param.name; *p; ++p) {
      out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return out + "_" + std::to_string(info.index);
  }
};

}  // namespace testing_support
