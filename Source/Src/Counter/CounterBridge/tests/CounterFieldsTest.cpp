// The ma counters' field translations: one table per function, and the bounded message copy at
// and around its limit with double-byte characters placed across it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CounterBridge/Common/CounterFields.h"

namespace {

// Every out-parameter is preset to this before a call, so an expected value equal to it asserts
// that the function left that output unwritten for the case.
constexpr char kUntouched = 'x';

TEST(CounterFieldsTest, BusinessCodeGivesDirectionOffsetAndHedge) {
  struct Case {
    int biz, action;
    char direction, offset, hedge;
  };
  // Each row pairs a business and action code with the three expected outputs. In these rows the
  // action matters only for 406 and 407: action 101 gives offset '8', the others give '7', and
  // direction stays unwritten. Code 999 writes only the hedge, and every listed code writes one:
  // '4' for 404 and 405, '5' for the rest.
  const Case cases[] = {
      {100, 7, '0', '0', '5'},          {101, 0, '1', '1', '5'},
      {400, 0, '0', '0', '5'},          {401, 0, '1', '1', '5'},
      {402, 0, '1', '0', '5'},          {403, 0, '0', '1', '5'},
      {404, 0, '1', '0', '4'},          {405, 0, '0', '1', '4'},
      {406, 101, kUntouched, '8', '5'}, {406, 100, kUntouched, '7', '5'},
      {407, 101, kUntouched, '8', '5'}, {407, 0, kUntouched, '7', '5'},
      {999, 101, kUntouched, kUntouched, '5'},
  };
  for (const Case& c : cases) {
    // The outputs are reset for each row so that a value left by an earlier row cannot pass for
    // one this call wrote.
    char direction = kUntouched, offset = kUntouched, hedge = kUntouched;
    BizToDirectionOffset(c.biz, c.action, &direction, &offset, &hedge);
    EXPECT_EQ(direction, c.direction) << c.biz << "/" << c.action;
    EXPECT_EQ(offset, c.offset) << c.biz << "/" << c.action;
    EXPECT_EQ(hedge, c.hedge) << c.biz << "/" << c.action;
  }
}

TEST(CounterFieldsTest, ActionCodeGivesPriceTypeAndTimeCondition) {
  struct Case {
    int action;
    char priceType, timeCondition;
  };
  // Actions 126 and 129 fall inside the listed range, and 100, 119 and 135 fall outside it. All
  // five must leave both outputs unwritten.
  const Case cases[] = {
      {120, '1', '1'}, {123, '1', '1'}, {124, '1', '1'}, {133, '1', '1'}, {134, '1', '1'},
      {121, '1', '7'}, {122, '1', '7'}, {125, '1', '7'}, {130, '2', '3'}, {132, '2', '3'},
      {131, '2', '1'}, {126, kUntouched, kUntouched}, {129, kUntouched, kUntouched},
      {100, kUntouched, kUntouched}, {119, kUntouched, kUntouched}, {135, kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    char priceType = kUntouched, timeCondition = kUntouched;
    BizActionToPriceType(c.action, &priceType, &timeCondition);
    EXPECT_EQ(priceType, c.priceType) << c.action;
    EXPECT_EQ(timeCondition, c.timeCondition) << c.action;
  }
}

TEST(CounterFieldsTest, CounterStatusGivesOrderStatus) {
  // The two strings are read position by position: '0' must give 'a', 'A' must give 'b', and ':'
  // and 'a' must each give a space.
  const std::string from = "0123456789A:a";
  const std::string to = "aac3145206b  ";
  for (std::size_t i = 0; i < from.size(); ++i)
    EXPECT_EQ(CounterStatusToOrderStatus(from[i]), to[i]) << from[i];
}

TEST(CounterFieldsTest, BoardGivesExchangeOrLeavesDestination) {
  struct Case {
    const char* board;
    const char* exchange;
  };
  const Case cases[] = {
      {"00", "SZE"}, {"01", "SZE"}, {"02", "GZGS"}, {"05", "SZE"}, {"10", "SSE"},
      {"11", "SSE"}, {"15", "SSE"}, {"1", "keep"},  {"100", "keep"}, {"10 ", "keep"},
      {"", "keep"},  {"03", "keep"},
  };
  for (const Case& c : cases) {
    // A nine-byte destination preset to "keep" shows any board the function does not take. Only
    // exact two-character codes from the table take effect, since "1", "100", "10 ", "" and "03"
    // all leave it unchanged.
    char exchange[9] = "keep";
    BoardToExchangeID(c.board, exchange);
    EXPECT_STREQ(exchange, c.exchange) << "'" << c.board << "'";
  }
}

TEST(CounterFieldsTest, CurrencyCodeGivesName) {
  // The explicit NUL adds code '\0' to the loop, and like '3' it must give "RMB".
  const std::string from = std::string("0123", 4) + std::string(1, '\0');
  const char* const names[] = {"CNY", "HKD", "USD", "RMB", "RMB"};
  for (std::size_t i = 0; i < from.size(); ++i) EXPECT_STREQ(CurrencyName(from[i]), names[i]) << i;
}

// A text of 'a's of the given length with a two-byte character (lead, trail) at the given index.
std::string TextWithPair(std::size_t length, std::size_t at, unsigned char trail) {
  // The pair is 0xB0 followed by the given trail, so the callers can choose a high trail (0xA1) or
  // a low one (0x41).
  std::string text(length, 'a');
  text[at] = static_cast<char>(0xB0);
  text[at + 1] = static_cast<char>(trail);
  return text;
}

// The limit is 256. A pair at 255-256 would straddle it, so the copy keeps 255 bytes rather than
// half a character. A pair ending at 255 fits, so 256 bytes are kept. A low trail still counts as
// part of the pair.
TEST(CounterFieldsTest, BoundedCopyNeverCutsADoubleByteCharacter) {
  struct Case {
    const char* name;
    std::string source;
    std::size_t kept;
  };
  const Case cases[] = {
      {"255 single bytes", std::string(255, 'a'), 255},
      {"256 single bytes", std::string(256, 'a'), 256},
      {"300 single bytes", std::string(300, 'a'), 256},
      {"pair at 254-255", TextWithPair(300, 254, 0xA1), 256},
      {"pair at 255-256", TextWithPair(300, 255, 0xA1), 255},
      {"low-trail pair at 255-256", TextWithPair(300, 255, 0x41), 255},
      {"low-trail pair at 254-255", TextWithPair(300, 254, 0x41), 256},
      {"low-trail pair at 253-254", TextWithPair(300, 253, 0x41), 256},
  };
  for (const Case& c : cases) {
    // There are 257 bytes for 256 text bytes plus the NUL, and 8 spare. Filling them with 0x7F
    // shows any write past the terminator.
    char dest[257 + 8];
    std::memset(dest, 0x7F, sizeof dest);
    const std::string before = c.source;
    CopyTextBounded(c.source.c_str(), dest, 256);
    EXPECT_EQ(std::strlen(dest), c.kept) << c.name;
    EXPECT_EQ(std::memcmp(dest, c.source.data(), c.kept), 0) << c.name;
    // The byte after the NUL is checked, not the NUL itself, so the copy may write exactly one
    // terminator and nothing beyond it.
    EXPECT_EQ(dest[c.kept + 1], 0x7F) << c.name << ": wrote past its NUL";
    EXPECT_EQ(c.source, before) << c.name;
  }
}

TEST(CounterFieldsTest, BoundedCopyTreatsLeadBeforeNulAsSingleByte) {
  // A lead byte as the text's last byte at the limit must not swallow the NUL.
  std::string source(256, 'a');
  source[255] = static_cast<char>(0xB0);
  char dest[257];
  CopyTextBounded(source.c_str(), dest, 256);
  // The result must be 256 rather than 255: the lone lead byte is copied as a single byte, not
  // dropped as half a pair.
  EXPECT_EQ(std::strlen(dest), 256u);
}

}  // namespace
