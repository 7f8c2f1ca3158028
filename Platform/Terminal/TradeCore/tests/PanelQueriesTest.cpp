// What the order panel asks TradeCore: option ids split into their parts, the closeable volume
// from positions and resting closes, and the quote cache.
#include <limits>
#include <string>
#include <vector>

#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TestSupport/TradeCoreFixture.h"
#include "Win32/FixedText.h"

namespace {

// One row of the split table: the id, which splitter it goes to, whether that split should
// succeed, and the parts expected. The suffix is checked only on stock rows, and the parts are
// checked only when the split succeeds.
struct SplitCase {
  const char* id;
  bool stock;
  bool ok;
  const char* key;
  char letter;
  const char* strike;
  const char* month;
  char suffix;
};

// Futures rows expect a key, letter and strike with an empty month. Stock rows expect a key,
// letter and month with an empty strike, plus a suffix that is 0 for "M" and 'A' for "A". The
// failing rows are a code with no letter, a code with no strike, a two-digit underlying and a
// three-digit month.
TEST(OptionIdsTest, SplitsEveryExchangesOptionIds) {
  const SplitCase cases[] = {
      {"m1707-C-2500", false, true, "m1707", 'C', "2500", "", 0},
      {"SR707C6000", false, true, "SR707", 'C', "6000", "", 0},
      // Products holding the letters split after their digits, not inside the product code.
      {"AP010C8000", false, true, "AP010", 'C', "8000", "", 0},
      {"CF005P12000", false, true, "CF005", 'P', "12000", "", 0},
      {"PP2005C7000", false, true, "PP2005", 'C', "7000", "", 0},
      {"cu2001P48000", false, true, "cu2001", 'P', "48000", "", 0},
      {"IO2002-P-4000", false, true, "IO2002", 'P', "4000", "", 0},
      {"SR707", false, false, "", 0, "", "", 0},
      {"SR707C", false, false, "", 0, "", "", 0},
      {"510050C1906M02500", true, true, "510050", 'C', "", "1906", 0},
      {"510050P1906A02450", true, true, "510050", 'P', "", "1906", 'A'},
      // A code that ends after its month counts as "M".
      {"510050C1906", true, true, "510050", 'C', "", "1906", 0},
      {"51C1906M02500", true, false, "", 0, "", "", 0},
      {"510050C190", true, false, "", 0, "", "", 0},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.id);
    option_ids::OptionParts parts;
    // Seeding the suffix with 'x' means a stock splitter that never writes it fails against the
    // expected 0 or 'A'.
    char suffix = 'x';
    const bool ok = c.stock ? option_ids::SplitStockOption(c.id, parts, suffix)
                            : option_ids::SplitFuturesOption(c.id, parts);
    EXPECT_EQ(ok, c.ok);
    // Parts are not checked after a failed split, so this test says nothing about what a failure
    // leaves in them.
    if (!c.ok) continue;
    EXPECT_EQ(parts.key, c.key);
    EXPECT_EQ(parts.letter, c.letter);
    EXPECT_EQ(parts.strike, c.strike);
    EXPECT_EQ(parts.month, c.month);
    if (c.stock) {
      EXPECT_EQ(suffix, c.suffix);
    }
  }
}

// Builds bare position and order records. Fields that are not set stay zeroed by the `{}`
// initialisation.
class PanelQueriesTest : public TradeCoreTest {
 protected:
  // In these tests side '2' is a long position and '3' a short one. Hedge flags '1' and '3' keep
  // positions apart.
  static CThostFtdcInvestorPositionFieldEx Position(const char* instrument, char side, char hedge, int volume) {
    CThostFtdcInvestorPositionFieldEx position{};
    fixed_text::SetText(position.InstrumentID, instrument);
    position.PosiDirection = side;
    position.HedgeFlag = hedge;
    position.Position = volume;
    return position;
  }

  // Every order is on SHFE. Only the first offset leg is set, and the hedge flag stays 0 unless
  // the caller sets it.
  static CThostFtdcOrderFieldEx Order(const char* sysID, const char* instrument, char direction, char offset,
                                      char status, int volume) {
    CThostFtdcOrderFieldEx order{};
    fixed_text::SetText(order.OrderSysID, sysID);
    fixed_text::SetText(order.ExchangeID, "SHFE");
    fixed_text::SetText(order.InstrumentID, instrument);
    order.Direction = direction;
    order.CombOffsetFlag[0] = offset;
    order.OrderStatus = status;
    order.VolumeTotal = volume;
    return order;
  }
};

// A close whose status holds its position back (it works, or is sent and not yet answered) counts
// against the closeable volume and is the resting close the senders find; one done with, or a
// condition order not yet triggered, is neither.
TEST_F(PanelQueriesTest, AClosesStatusDecidesWhetherItHoldsThePosition) {
  // The position is a long of 7 under hedge '1'. Each round adds a sell close of 2 against it.
  tradecore::AddPosition(Position("rb2001", '2', '1', 7));
  struct Case {
    char status;
    bool holds;
  };
  // Statuses '1', '3', 'a' and 'c' hold the position back; every other listed status leaves all 7
  // closeable.
  const Case cases[] = {{'1', true},  {'3', true},  {'a', true},  {'c', true}, {'0', false},
                        {'2', false}, {'4', false}, {'5', false}, {'6', false}, {'b', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.status));
    // Only the order list is cleared, so each round sees its own close alone against the same 7
    // held.
    Order_ClearOrderList();
    CThostFtdcOrderFieldEx close = Order("1", "rb2001", '1', '1', c.status, 2);
    // The close carries hedge '1' so that it matches both the position and the detail lookup
    // below, which asks for hedge '1'.
    close.CombHedgeFlag[0] = '1';
    tradecore::AddOrderReturn(close);
    // Pending starts at -1 so the test sees that the call always writes it, 0 included.
    int pending = -1;
    // Traced: 7 held less the resting 2 gives 5 when the status holds; otherwise all 7 stay
    // closeable.
    EXPECT_EQ(Order_GetPositionCloseVol("rb2001", '1', false, false, pending), c.holds ? 5 : 7);
    EXPECT_EQ(pending, c.holds ? 2 : 0);
    CThostFtdcOrderFieldEx found{};
    // The arguments are instrument, direction, offset, hedge and volume, matching the close added
    // above.
    EXPECT_EQ(Order_GetOrderInfoByDetail(found, "rb2001", '1', '1', '1', 2), c.holds);
  }
}

// Order 1 sets no hedge flag, yet it is taken off the short position under hedge '1' (5 − 2 = 3)
// and under hedge '3' (4 − 2 = 2).
TEST_F(PanelQueriesTest, CloseableVolumeIsTheOppositePositionLessRestingCloses) {
  tradecore::AddPosition(Position("rb2001", '3', '1', 5));  // short: a buy closes it
  tradecore::AddPosition(Position("rb2001", '2', '1', 7));  // long: a sell closes it
  tradecore::AddPosition(Position("rb2001", '3', '3', 4));  // hedge positions count apart
  tradecore::AddOrderReturn(Order("1", "rb2001", '0', '1', '3', 2));  // resting buy close
  tradecore::AddOrderReturn(Order("2", "rb2001", '0', '0', '3', 9));  // an open does not count
  tradecore::AddOrderReturn(Order("3", "rb2001", '0', '1', '0', 9));  // a filled close neither
  tradecore::AddOrderReturn(Order("4", "cu1912", '0', '1', '3', 9));  // another instrument
  int pending = -1;
  EXPECT_EQ(Order_GetPositionCloseVol("rb2001", '1', true, true, pending), 3);
  EXPECT_EQ(pending, 2);
  // The long of 7 has no resting sell close against it, so nothing is taken off and pending is 0.
  EXPECT_EQ(Order_GetPositionCloseVol("rb2001", '1', false, true, pending), 7);
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(Order_GetPositionCloseVol("rb2001", '3', true, false, pending), 2);
  // With no position at all, both the result and pending are 0.
  EXPECT_EQ(Order_GetPositionCloseVol("none", '1', true, true, pending), 0);
  EXPECT_EQ(pending, 0);
}

// Volumes no counter should give, summed as they come: the closeable volume is never below 0 nor
// above what is held, and the resting closes are told within what an int holds.
TEST_F(PanelQueriesTest, CloseableVolumeSumsInSixtyFourBitsAndStaysWithinWhatIsHeld) {
  // 2147483647, the largest int; doubling it or adding 1 leaves int's range.
  constexpr int kIntMax = std::numeric_limits<int>::max();
  tradecore::AddPosition(Position("rb2001", '2', '1', kIntMax));  // two long records of one contract
  tradecore::AddPosition(Position("rb2001", '2', '1', 1));
  tradecore::AddPosition(Position("cu1912", '2', '1', 10));
  tradecore::AddOrderReturn(Order("1", "cu1912", '1', '1', '3', kIntMax));  // two working closes
  tradecore::AddOrderReturn(Order("2", "cu1912", '1', '1', '3', kIntMax));
  int pending = -1;
  // The two long records sum to 2147483648, one past int. The answer is held at 2147483647.
  EXPECT_EQ(Order_GetPositionCloseVol("rb2001", '1', false, false, pending), kIntMax) << "2^31 held";
  EXPECT_EQ(pending, 0);
  // Traced: 10 − 2 × 2147483647 = 10 − 4294967294 is negative, so the answer is 0. The resting
  // 4294967294 is told as 2147483647.
  EXPECT_EQ(Order_GetPositionCloseVol("cu1912", '1', false, false, pending), 0) << "10 held, closes of 2^32 - 2 resting";
  EXPECT_EQ(pending, kIntMax);
}

TEST_F(PanelQueriesTest, ParsesTheOptionBehindASymbolId) {
  tradecore::SetInstrumentTable({{"SR005C5400", "m;SR005C5400", "CZCE", 0, 1.0},
                                 {"10001234", "m;10001234", "SSE", 4, 0.0001}});
  CThostFtdcInstrumentFieldEx stockOption{};
  fixed_text::SetText(stockOption.InstrumentID, "10001234");
  fixed_text::SetText(stockOption.ExchangeID, "SSE");
  fixed_text::SetText(stockOption.szOptCode, "510050P1906A02450");
  // The strike text has a trailing space. The expected strike "2.450A" shows it trimmed, with the
  // suffix letter from the option code appended.
  fixed_text::SetText(stockOption.szExepcisePrice, "2.450 ");
  tradecore::SetInstrumentRecords({stockOption});
  CString key, instrument, strike, month;
  char letter = 0;
  // The second part is the option's own instrument id, whatever form its symbol takes.
  ASSERT_TRUE(Order_ParseOptionsSymbol("m;SR005C5400", key, instrument, letter, strike, month));
  // The futures symbol gives no month, and its key is taken from the id itself.
  EXPECT_EQ(key + "|" + instrument + "|" + letter + "|" + strike + "|" + month, "SR005|SR005C5400|C|5400|");
  ASSERT_TRUE(Order_ParseOptionsSymbol("m;10001234", key, instrument, letter, strike, month));
  EXPECT_EQ(key + "|" + instrument + "|" + letter + "|" + strike + "|" + month, "510050|10001234|P|2.450A|1906");
  // An id that is in no table row still parses from its own text.
  ASSERT_TRUE(Order_ParseOptionsSymbol("m2001-C-2800", key, instrument, letter, strike, month));
  EXPECT_EQ(key + "|" + instrument + "|" + letter + "|" + strike + "|" + month, "m2001|m2001-C-2800|C|2800|");
  // A failed parse empties the key and instrument left over from the previous call.
  EXPECT_FALSE(Order_ParseOptionsSymbol("nothing", key, instrument, letter, strike, month));
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_TRUE(instrument.IsEmpty());
}

// The parts an exercise cancel names its option by, and the decimals of an instrument's prices.
TEST_F(PanelQueriesTest, SplitsAnOptionInstrumentIdForItsExerciseCancel) {
  tradecore::SetInstrumentTable({{"10001234", "m;10001234", "SSE", 4, 0.0001}, {"cu1912", "cu1912", "SHFE", 0, 10}});
  CThostFtdcInstrumentFieldEx stockOption{};
  fixed_text::SetText(stockOption.InstrumentID, "10001234");
  fixed_text::SetText(stockOption.ExchangeID, "SSE");
  fixed_text::SetText(stockOption.szOptCode, "510050P1906M02450");
  fixed_text::SetText(stockOption.szExepcisePrice, "2.450 ");
  tradecore::SetInstrumentRecords({stockOption});
  struct Case {
    const char* instrument;
    const char* exchange;
    const char* parts;  // product|month|type|strike; null: no option id
  };
  // DCE and SHFE months come back widened to six digits ("707" → "201707"), CZCE's stays "707",
  // and the stock option's "1906" becomes "201906".
  const Case cases[] = {
      {"m1707-C-2500", "DCE", "m|201707|C|2500.000"},
      {"SR707P6000", "CZCE", "SR|707|P|6000.000"},
      {"cu1912C48000", "SHFE", "cu|201912|C|48000.000"},
      {"10001234", "SSE", "510050|201906|P|2.450"},
      {"cu1912", "SHFE", nullptr},
      {"m1707-C-25x0", "DCE", nullptr},
      {"C-2500", "DCE", nullptr},
      {"", "DCE", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instrument);
    // Outputs are seeded with "x", 'x' and 1.0 so that a failed split is seen to reset them to "",
    // 0 and 0.0.
    CString product = "x", month = "x";
    char type = 'x';
    double strike = 1.0;
    const int split = Order_ParseOptionsInstrumentID(c.instrument, c.exchange, product, month, type, strike);
    EXPECT_EQ(split, c.parts != nullptr ? 1 : 0);
    CString parts;
    // A type of 0 prints as '-', so a failure formats as "||-|0.000".
    parts.Format("%s|%s|%c|%.3f", product.GetString(), month.GetString(), type == 0 ? '-' : type, strike);
    EXPECT_EQ(std::string(parts.GetString()), c.parts != nullptr ? c.parts : "||-|0.000");
  }
  EXPECT_EQ(Order_GetContractPrecisionByInstrumentID("10001234"), 4);
  // An instrument missing from the table gives precision 0.
  EXPECT_EQ(Order_GetContractPrecisionByInstrumentID("unknown"), 0);
}

TEST_F(PanelQueriesTest, AnExchangesInstrumentsComeInTableOrderAndOutliveAReplacedTable) {
  auto record = [](const char* id, const char* exchange, char productClass, int unit) {
    CThostFtdcInstrumentFieldEx instrument{};
    fixed_text::SetText(instrument.InstrumentID, id);
    fixed_text::SetText(instrument.ExchangeID, exchange);
    instrument.ProductClass = productClass;
    instrument.VolumeMultiple = unit;
    return instrument;
  };
  // rb2001 is listed twice, once as class '0' with unit 10 and once as class '1' with unit 99.
  tradecore::SetInstrumentRecords({record("rb2001", "SHFE", '0', 10), record("IF1912", "CFFEX", '0', 300),
                                   record("cu2001P48000", "SHFE", '1', 5), record("cu1912", "SHFE", '0', 5),
                                   record("rb2001", "SHFE", '1', 99)});
  auto idsOf = [](const tradecore::InstrumentRecords& records) {
    std::vector<std::string> ids;
    for (const CThostFtdcInstrumentFieldEx& instrument : records) ids.emplace_back(fixed_text::Text(instrument.InstrumentID));
    return ids;
  };
  tradecore::InstrumentRecords shfeFutures;
  // Only SHFE records of class '0' pass: IF1912 is on another exchange, while cu2001P48000 and the
  // second rb2001 are class '1'.
  Order_GetInstrumentByExh("SHFE", '0', shfeFutures);
  EXPECT_EQ(idsOf(shfeFutures), (std::vector<std::string>{"rb2001", "cu1912"}));
  tradecore::InstrumentRecords none;
  Order_GetInstrumentByExh("DCE", '0', none);
  EXPECT_TRUE(none.empty());
  // An id listed twice answers with its first record.
  EXPECT_EQ(Order_GetContractPCost("rb2001"), 10);

  tradecore::SetInstrumentRecords({record("ag2006", "SHFE", '0', 15)});
  // After the table is replaced, the earlier answer still reads the old ids and the unit 5 of
  // cu1912.
  EXPECT_EQ(idsOf(shfeFutures), (std::vector<std::string>{"rb2001", "cu1912"})) << "an answer keeps its records";
  EXPECT_EQ(shfeFutures[1].VolumeMultiple, 5);
  // Asking again replaces the vector's contents rather than appending, leaving only ag2006.
  Order_GetInstrumentByExh("SHFE", '0', shfeFutures);
  EXPECT_EQ(idsOf(shfeFutures), (std::vector<std::string>{"ag2006"}));
  // rb2001 is gone from the new table, so its cost reads 0.
  EXPECT_EQ(Order_GetContractPCost("rb2001"), 0);
}

TEST_F(PanelQueriesTest, TheQuoteCacheKeepsTheLastRecordOfEachSymbol) {
  CMemoryInfo first;
  first.m_strSymbol = "rb2001";
  first.m_vecData.Add(K9Format(125, 3500.0));
  Order_AddToMemoryInfoMap("rb2001", first);
  // The same record is reused with a new value. The second add replaces the first instead of
  // merging, leaving one value, 3510.
  first.m_vecData.Clear();
  first.m_vecData.Add(K9Format(125, 3510.0));
  Order_AddToMemoryInfoMap("rb2001", first);
  CMemoryInfo found;
  // The lookup returns 1 when the symbol is cached and 0 when it is not.
  ASSERT_EQ(Order_GetMemoryInfoFromMemoryInfoMap("rb2001", found), 1);
  ASSERT_EQ(found.m_vecData.GetK9DataVec().size(), 1u);
  EXPECT_DOUBLE_EQ(found.m_vecData.GetK9DataVec()[0].GetDouble(), 3510.0);
  EXPECT_EQ(Order_GetMemoryInfoFromMemoryInfoMap("cu1912", found), 0);
}

}  // namespace
