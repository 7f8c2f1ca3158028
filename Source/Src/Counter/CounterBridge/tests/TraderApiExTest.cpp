// The trader class's own members: the bounded text setters, full-width copies and the factory's
// refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport/NullTraderApi.h"
#include "TestSupport/CaseName.h"

namespace {

// The packed data part that follows the vtable pointer.
constexpr std::size_t kDataSize = sizeof(CThostFtdcTraderApiEx) - sizeof(void*);

// Assumes m_bOrderRefMapFlag is the first byte after the vtable pointer, so the copy covers all
// kDataSize data bytes.
std::vector<unsigned char> DataBytes(const CThostFtdcTraderApiEx& trader) {
  const auto* first = reinterpret_cast<const unsigned char*>(&trader.m_bOrderRefMapFlag);
  return {first, first + kDataSize};
}

// Gives every byte of the data part a value, bytes after each text's terminator included.
void FillEveryByte(CThostFtdcTraderApiEx& trader, char fill) {
  trader.m_bOrderRefMapFlag = true;
  std::memset(trader.m_szAccount, fill, sizeof trader.m_szAccount);
  std::memset(trader.m_szBrokerID, fill + 1, sizeof trader.m_szBrokerID);
  std::memset(trader.m_szPassword, fill + 2, sizeof trader.m_szPassword);
  // Terminators mid-array leave fill bytes behind them, so a copy that stops at a terminator
  // instead of copying the full width shows up as a difference.
  trader.m_szAccount[5] = '\0';
  trader.m_szBrokerID[3] = '\0';
  trader.m_szPassword[7] = '\0';
  trader.m_nLoginStatus = 1;
  // Four distinct bytes, so a partly copied or reordered int is caught.
  trader.m_nConnectStatus = 0x01020304;
  trader.m_nCounterType = -5;
}

// "ABCD...": a text whose prefixes are all different.
std::string Letters(std::size_t length) {
  std::string text;
  // Letters(4) is "ABCD"; after Z the sequence wraps back to A.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

struct TextMember {
  const char* name;
  void (CThostFtdcTraderApiEx::*set)(const char*);
  char* (CThostFtdcTraderApiEx::*get)();
  // The number of bytes the tests compare, starting at the getter's pointer.
  std::size_t width;
};
// gtest calls this to print the parameter by its name rather than as raw bytes.
void PrintTo(const TextMember& m, std::ostream* os) { *os << m.name; }

const TextMember kTextMembers[] = {
    {"account", &CThostFtdcTraderApiEx::SetAccount, &CThostFtdcTraderApiEx::GetAccount, 30},
    {"broker", &CThostFtdcTraderApiEx::SetBrokerID, &CThostFtdcTraderApiEx::GetBrokerID, 10},
    {"password", &CThostFtdcTraderApiEx::SetPassword, &CThostFtdcTraderApiEx::GetPassword, 20},
};

class TextMemberTest : public ::testing::TestWithParam<TextMember> {
 protected:
  void Set(const char* text) { (trader_.*GetParam().set)(text); }
  char* Member() { return (trader_.*GetParam().get)(); }
  std::string MemberBytes() { return std::string(Member(), GetParam().width); }
  // The member's position within the data bytes, used to patch the expected copy.
  std::size_t MemberOffset() {
    return static_cast<std::size_t>(Member() - reinterpret_cast<char*>(&trader_.m_bOrderRefMapFlag));
  }

  NullTraderApi trader_;
};

TEST_P(TextMemberTest, LongTextKeepsWidthLessOneCharactersAndTouchesNoNeighbour) {
  FillEveryByte(trader_, 'q');
  const std::vector<unsigned char> before = DataBytes(trader_);
  const std::size_t width = GetParam().width;

  // 40 letters exceed every width, so each setter has to cut; for the broker's width of 10, the
  // member should hold "ABCDEFGHI" and a NUL.
  Set(Letters(40).c_str());

  EXPECT_EQ(MemberBytes(), Letters(width - 1) + '\0');
  std::vector<unsigned char> after = DataBytes(trader_);
  std::vector<unsigned char> expected = before;
  // Only the member's own span may change; any difference elsewhere means the setter wrote into a
  // neighbour.
  std::memcpy(expected.data() + MemberOffset(), Member(), width);
  EXPECT_EQ(after, expected);
}

TEST_P(TextMemberTest, TextOfWidthLessOneFitsWithItsTerminatorInTheLastByte) {
  const std::string text = Letters(GetParam().width - 1);
  Set(text.c_str());
  EXPECT_EQ(MemberBytes(), text + '\0');
}

TEST_P(TextMemberTest, ShorterTextClearsWhatALongerOneLeft) {
  Set(Letters(40).c_str());
  Set("AB");
  // With width 10 this is "AB" and eight NULs: the letters left by the 40-letter text must be
  // cleared, not just cut off by a terminator.
  EXPECT_EQ(MemberBytes(), "AB" + std::string(GetParam().width - 2, '\0'));
}

TEST_P(TextMemberTest, NullTextEmptiesTheMember) {
  Set(Letters(40).c_str());
  Set(nullptr);
  EXPECT_EQ(MemberBytes(), std::string(GetParam().width, '\0'));
}

INSTANTIATE_TEST_SUITE_P(TraderMembers, TextMemberTest, ::testing::ValuesIn(kTextMembers),
                         testing_support::CaseName());

TEST(TraderMembers, FreshObjectHasEveryMemberZero) {
  NullTraderApi trader;
  EXPECT_EQ(DataBytes(trader), std::vector<unsigned char>(kDataSize, 0));
}

TEST(TraderMembers, CopyConstructorCopiesEveryMemberInFullWidth) {
  NullTraderApi source;
  FillEveryByte(source, 'a');
  NullTraderApi copy(source);
  EXPECT_EQ(DataBytes(copy), DataBytes(source));
}

TEST(TraderMembers, AssignmentCopiesEveryMemberInFullWidthAndReturnsTheTarget) {
  NullTraderApi source;
  FillEveryByte(source, 'a');
  NullTraderApi target;
  FillEveryByte(target, 'x');
  // FillEveryByte sets the flag true in both objects, so clearing it here makes the flag one more
  // byte the assignment must overwrite.
  target.m_bOrderRefMapFlag = false;
  CThostFtdcTraderApiEx& base = target;

  // Assigning through the base reference selects the trader class's own operator=, and the test
  // then checks that it returns the target itself.
  CThostFtdcTraderApiEx& result = (base = source);

  EXPECT_EQ(&result, &base);
  EXPECT_EQ(DataBytes(target), DataBytes(source));
}

TEST(TraderMembers, SelfAssignmentKeepsEveryMember) {
  NullTraderApi trader;
  FillEveryByte(trader, 'a');
  const std::vector<unsigned char> before = DataBytes(trader);
  CThostFtdcTraderApiEx& base = trader;
  // Self-assignment through the base class must leave every byte unchanged, including the text
  // bytes after the terminators.
  base = trader;
  EXPECT_EQ(DataBytes(trader), before);
}

TEST(TraderFactory, CounterTypesOutsideOneToFiveGiveNoObject) {
  // 0 and 6 sit just outside the accepted range of 1 to 5; the other values are far off, including
  // both ends of int.
  for (int type : {0, 6, 7, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(CThostFtdcTraderApiEx::CreateFtdcTraderApi(type, "flow", true), nullptr) << type;
  }
}

}  // namespace
