// The back-end interface: item-number encoding of quote values and the tables it answers from.
#include <gtest/gtest.h>

#include "TradeBackend/BKOrderInterface.h"
#include "TestSupport/CaseName.h"

namespace {

// One encoding case: an item number and the two bytes K9Format must store it in, with a name for
// the test output.
struct ItemCase {
  const char* name;
  WORD itemNo;
  BYTE b0;
  BYTE b1;
};

class K9FormatItemNo : public ::testing::TestWithParam<ItemCase> {};

// Checks the raw bytes, the round trip back to the item number, and that the double value is
// untouched by the encoding.
TEST_P(K9FormatItemNo, TravelsInTheFirstTwoBytes) {
  const ItemCase& c = GetParam();
  const K9Format value(c.itemNo, 12.5);
  EXPECT_EQ(value.b0, c.b0);
  EXPECT_EQ(value.b1, c.b1);
  EXPECT_EQ(value.GetItemNo(), c.itemNo);
  EXPECT_DOUBLE_EQ(static_cast<double>(value), 12.5);
}

// The cases show the layout. b1 is the item's low byte. The high part (item / 256) is split in b0:
// its value mod 8 goes in the low three bits and its value / 8 in the top two bits. So 323 =
// 1*256+67 gives b0 0x01 and b1 0x43. 8191 = 31*256+255, and 31 = 3*8+7, so b0 is 0xC7.
INSTANTIATE_TEST_SUITE_P(Items, K9FormatItemNo,
                         ::testing::Values(ItemCase{"last_price", 125, 0x00, 125},
                                           ItemCase{"delta", 323, 0x01, 0x43},
                                           ItemCase{"high_part_seven", 7 * 256 + 1, 0x07, 0x01},
                                           ItemCase{"high_part_eight_uses_top_bits", 8 * 256, 0x40, 0x00},
                                           ItemCase{"largest", 8191, 0xC7, 0xFF}),
                         testing_support::CaseName());

// The bytes are set by hand, so decoding is tested apart from the encoding constructor.
TEST(K9Format, DecodesBytesWrittenByTheQuoteSide) {
  K9Format value;
  value.b0 = 0x41;  // low bits 1, top bits 1: high part 9
  value.b1 = 0x02;
  EXPECT_EQ(value.GetItemNo(), 9 * 256 + 2);
}

class BKOrderInterfaceTest : public ::testing::Test {
 protected:
  // The interface is one object for the whole process, so each test resets it before and after to
  // keep tables from leaking between tests.
  void SetUp() override { backend().Reset(); }
  void TearDown() override { backend().Reset(); }
  static BKOrderInterface& backend() { return BKOrderInterface::GetBKInterface(); }
};

TEST_F(BKOrderInterfaceTest, GivesTheHeldValuesOfTheAskedItemsByItemNumber) {
  backend().SetQuoteValue(9, "cu2001", quote_items::kLastPrice, 47000);
  backend().SetQuoteValue(9, "cu2001", quote_items::kAskPrice1, 47010);
  backend().SetQuoteValue(27, "cu2001", quote_items::kLastPrice, 1.0);  // another market
  // 9*256+7 = 2311. Its high part 9 is 1*8+1, so b0 is 0x41 and b1 is 7, as checked below.
  constexpr WORD kHighItem = 9 * 256 + 7;  // needs both parts of the first byte
  backend().SetQuoteValue(9, "cu2001", kHighItem, -3.25);

  std::vector<K9Format> values;
  ASSERT_TRUE(backend().bGetItemDataByItemNo(
      9, "cu2001", {quote_items::kBidPrice1, quote_items::kAskPrice1, quote_items::kLastPrice}, values));
  ASSERT_EQ(values.size(), 2u);  // no bid price held
  double price = 0;
  EXPECT_TRUE(FindK9Value(values, quote_items::kLastPrice, price));
  EXPECT_DOUBLE_EQ(price, 47000);
  EXPECT_TRUE(FindK9Value(values, quote_items::kAskPrice1, price));
  EXPECT_DOUBLE_EQ(price, 47010);
  EXPECT_FALSE(FindK9Value(values, quote_items::kBidPrice1, price));
  // Cleared because bGetItemDataByItemNo appends to the vector.
  values.clear();
  ASSERT_TRUE(backend().bGetItemDataByItemNo(9, "cu2001", {kHighItem}, values));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].b0, 0x41);
  EXPECT_EQ(values[0].b1, 7);
  EXPECT_TRUE(FindK9Value(values, kHighItem, price));
  EXPECT_DOUBLE_EQ(price, -3.25);

  // The snapshot holds the three market 9 values, not the market 27 value of the same code.
  const CMemoryInfo snapshot = backend().QuoteSnapshot(9, "cu2001");
  EXPECT_EQ(snapshot.m_strSymbol, CString("cu2001"));
  EXPECT_EQ(snapshot.m_vecData.GetK9DataVec().size(), 3u);
  EXPECT_TRUE(FindK9Value(snapshot.m_vecData.GetK9DataVec(), kHighItem, price));

  // A held symbol without the asked item and an unknown symbol both give false and add nothing.
  std::vector<K9Format> none;
  EXPECT_FALSE(backend().bGetItemDataByItemNo(9, "cu2001", {quote_items::kDelta}, none));
  EXPECT_FALSE(backend().bGetItemDataByItemNo(9, "unknown", {quote_items::kLastPrice}, none));
  EXPECT_TRUE(none.empty());
}

TEST_F(BKOrderInterfaceTest, KnowsASymbolByItsHeldValuesAndAServiceByItsMarket) {
  EXPECT_FALSE(backend().bIsSymbolIDExist(9, "cu2001"));
  backend().SetQuoteValue(9, "cu2001", quote_items::kLastPrice, 47000);
  EXPECT_TRUE(backend().bIsSymbolIDExist(9, "cu2001"));
  EXPECT_FALSE(backend().bIsSymbolIDExist(27, "cu2001")) << "another market";
  // Removing the only value leaves the symbol unknown even though its entry remains.
  backend().RemoveQuoteValue(9, "cu2001", quote_items::kLastPrice);
  EXPECT_FALSE(backend().bIsSymbolIDExist(9, "cu2001")) << "no value left";
  EXPECT_EQ(backend().bGetServiceExName(9), CString("FUT"));
  EXPECT_EQ(backend().bGetServiceExName('m'), CString("OPT"));
  EXPECT_EQ(backend().bGetServiceExName(1), CString());
  backend().SetServiceExName(9, "CFUT");
  EXPECT_EQ(backend().bGetServiceExName(9), CString("CFUT"));
  EXPECT_EQ(backend().LangGetLangString("IDS_QUOTEVIEW_STRING_ADD2USERSYMBOLGROUP"), CString("加入自选板块"));
  // Reset restores the default service names, undoing the "CFUT" override.
  backend().Reset();
  EXPECT_EQ(backend().bGetServiceExName(9), CString("FUT"));
}

TEST_F(BKOrderInterfaceTest, AnswersTextsFoldersUnderlyingsAndCombinations) {
  EXPECT_EQ(backend().LangGetLangString("IDS_DIALOG-CONNECT_BUTTON_OK"), CString("登录"));
  EXPECT_EQ(backend().LangGetLangString("IDS_OPTION-STRATEGY_CHARTSTRING_DEFAULTFONT"), CString("宋体"));
  // The key holds format directives to show that it comes back as plain text, never used as a
  // format.
  EXPECT_EQ(backend().LangGetLangString("IDS_NO_SUCH_KEY %s%n"), CString("IDS_NO_SUCH_KEY %s%n"))
      << "an unknown key comes back as it is";
  backend().SetLangString("IDS_DIALOG-CONNECT_ACCOUNT", "帐号");
  EXPECT_EQ(backend().LangGetLangString("IDS_DIALOG-CONNECT_ACCOUNT"), CString("帐号"));
  // Reset brings back the default text over the one set above.
  backend().Reset();
  EXPECT_EQ(backend().LangGetLangString("IDS_DIALOG-CONNECT_ACCOUNT"), CString("请输入正确的帐号！"));
  EXPECT_EQ(backend().PathGetSysPath(0), CString("..\\sys"));
  backend().SetSysPath("C:\\app\\sys");
  EXPECT_EQ(backend().PathGetSysPath(0), CString("C:\\app\\sys"));

  unsigned char market = 0;
  CString code = "kept";
  // A miss leaves both `market` and `code` as they were.
  EXPECT_FALSE(backend().bGetObjectInfo('m', "10002001", market, code));
  EXPECT_EQ(code, CString("kept"));
  backend().SetUnderlying('m', "10002001", 27, "510050");
  ASSERT_TRUE(backend().bGetObjectInfo('m', "10002001", market, code));
  EXPECT_EQ(market, 27);
  EXPECT_EQ(code, CString("510050"));

  backend().SetTransferSymbol(9, "SP a2001&a2005", "SPa01_05");
  // Set under a plain code to show that the '&'/'@' check refuses it before any lookup.
  backend().SetTransferSymbol(9, "a2001", "never");
  CString symbolId = "kept";
  EXPECT_FALSE(backend().bGetTransferTableSymbolID(symbolId, 9, "a2001"));  // no combination
  EXPECT_EQ(symbolId, CString("kept"));
  EXPECT_TRUE(backend().bGetTransferTableSymbolID(symbolId, 9, "SP a2001&a2005"));
  EXPECT_EQ(symbolId, CString("SPa01_05"));
}

}  // namespace
