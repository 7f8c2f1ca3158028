// What both ma sinks do alike, one typed test over the counter: the disconnect line when the
// counter passes no error text, and the per-row line of an instrument answer with ENABLE_LOG -1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "MaSinkFixture.h"
#include "Vendors/Ma/MaControl.h"

namespace {

// The option counter answers instruments as one list.
struct OptionSink {
  using Api = CJZ_TradeApi;
  static constexpr const char* kClass = "CJZ_TradeSpi";
  static constexpr const char* kInstrumentRow = "OnRspQryBaseInfo, nRequestID=[7]";
  static int TwoInstruments(CJZ_TradeSpi& sink) {
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptBaseInfoField> rows(2);
    return sink.OnRspQryBaseInfo(&first, rows, (1LL << 32) + 7);
  }
};

// The stock counter answers instruments one row per callback.
struct StockSink {
  using Api = CJZ_STK_TradeApi;
  static constexpr const char* kClass = "CJZ_STK_TradeSpi";
  static constexpr const char* kInstrumentRow = "OnRspQryStkInfoEx, nRequestID=[7]";
  static int TwoInstruments(CJZ_STK_TradeSpi& sink) {
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    macli::CRspStkQryInfoExField row{};
    const int firstResult = sink.OnRspQryStkInfoEx(&first, &row, (1LL << 32) + 7, 2, 1);
    return firstResult != 0 ? firstResult : sink.OnRspQryStkInfoEx(&first, &row, (1LL << 32) + 7, 2, 2);
  }
};

template <class Counter>
class MaSinkSharedTest : public ma_client::MaSinkTest<typename Counter::Api> {};

using Counters = ::testing::Types<OptionSink, StockSink>;
TYPED_TEST_SUITE(MaSinkSharedTest, Counters);

TYPED_TEST(MaSinkSharedTest, ADisconnectWithoutErrorTextLogsAnEmptyText) {
  this->OpenLog();
  EXPECT_EQ(this->sink().OnDisconnected(4097, nullptr), 0);
  EXPECT_THAT(this->LogLines(), ::testing::ElementsAre(std::string(TypeParam::kClass) +
                                                       "::OnDisconnected into! p_nReason=4097, p_pszErrInfo="));
}

// With ENABLE_LOG -1 the log another Init opened names each instrument row's request (the low 32
// bits of its id), and no detail line; with ENABLE_LOG 1 no row line.
TYPED_TEST(MaSinkSharedTest, InstrumentRowsNameTheirRequestOnlyWithLogMinusOne) {
  for (const int enableLog : {-1, 1}) {
    SCOPED_TRACE(enableLog);
    this->OpenLog(enableLog, 0);
    ASSERT_EQ(TypeParam::TwoInstruments(this->sink()), 0);
    int rowLines = 0;
    for (const std::string& text : this->LogLines()) rowLines += text == TypeParam::kInstrumentRow ? 1 : 0;
    EXPECT_EQ(rowLines, enableLog == -1 ? 2 : 0);
    std::filesystem::remove(this->kLogFile);
  }
  EXPECT_EQ(this->Heard().size(), 4u);  // every row reaches the client either way
}

}  // namespace
