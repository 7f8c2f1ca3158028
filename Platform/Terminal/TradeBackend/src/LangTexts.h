#pragma once
// The language texts of a new installation (simplified Chinese), by key.

namespace tradebackend {

struct LangText {
  const char* key;
  const char* text;
};

extern const LangText kDefaultLangTexts[];
extern const int kDefaultLangTextCount;

}  // namespace tradebackend
