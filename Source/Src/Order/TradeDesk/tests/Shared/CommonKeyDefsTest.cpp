// The shared constants: their values in order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TradeDesk/CommonKeyDefs.h"

namespace {

// Expands COMMON_KEY_TEXTS with a collector macro, so the vector holds each identifier's str() in
// the order the list macro names them.
std::vector<std::string> TextsOfThisUnit() {
#define COLLECT_TEXT(identifier, value) identifier.str(),
  return {COMMON_KEY_TEXTS(COLLECT_TEXT)};
#undef COLLECT_TEXT
}

// The texts numbered firstNumber to lastNumber (from 1); empty when the list is shorter.
std::vector<std::string> Slice(const std::vector<std::string>& texts, int firstNumber, int lastNumber) {
  // firstNumber is not checked, so callers pass at least 1; for example, Slice(texts, 1, 6)
  // returns texts[0] to texts[5].
  if (static_cast<std::size_t>(lastNumber) > texts.size()) return {};
  return {texts.begin() + (firstNumber - 1), texts.begin() + lastNumber};
}

TEST(CommonKeyDefs, HoldsTheTextsInTheirGroupsAndOrder) {
  const std::vector<std::string> texts = TextsOfThisUnit();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "SellSampleHouseCount") << "the last key";
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "a text twice";

  EXPECT_EQ(Slice(texts, 1, 6), (std::vector<std::string>{"9999", "1", "2", "3", "4", "5"}));
  // 7 to 129: each stem three times in a row, with the levels 0, 1 and 2.
  for (int number = 7; number <= 129; number += 3) {
    // The stem drops the last character, the level digit, so "R_Vol0" gives "R_Vol". The loop
    // starts groups at 7, 10, … 127, which is 41 groups covering texts 7 to 129.
    const std::string stem = texts.at(number - 1).substr(0, texts.at(number - 1).size() - 1);
    ASSERT_EQ(stem.rfind("R_", 0), 0u) << number;
    for (int level = 0; level < 3; ++level) {
      EXPECT_EQ(texts.at(number - 1 + level), stem + std::to_string(level)) << number + level;
    }
  }
  // at() is zero-based, so at(6) is text number 7, the first level group.
  EXPECT_EQ(texts.at(6), "R_Vol0");
  EXPECT_EQ(texts.at(93), "R_5HP0");
  EXPECT_EQ(texts.at(128), "R_UFall2");
  EXPECT_EQ(Slice(texts, 130, 135),
            (std::vector<std::string>{"R_InMoney1", "R_OutMoney1", "R_TUpDown", "R_PauseT", "R_ExtendT",
                                      "AHKSSI2.SYM"}));
  // Texts 136 to 146 are eleven Rank_ keys; at(135) and at(145) below are the first and last.
  for (const std::string& key : Slice(texts, 136, 146)) EXPECT_EQ(key.rfind("Rank_", 0), 0u) << key;
  EXPECT_EQ(texts.at(135), "Rank_UpPercentage");
  EXPECT_EQ(texts.at(145), "Rank_DownContribution");
  EXPECT_EQ(Slice(texts, 147, 151),
            (std::vector<std::string>{"Sym_Signal", "Sym_Magic", "Sym_Wizard", "NewIssue", "Sym_MainContract"}));
  EXPECT_EQ(texts.at(151), "TradeDate");
  EXPECT_EQ(texts.at(177), "AccountIO");
}

}  // namespace
