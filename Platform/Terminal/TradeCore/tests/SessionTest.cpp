// Session values, order local ids, request ids, counter predicates, settings, the account record
// and the log.
#include <cctype>
#include <chrono>
#include <cstdint>
#include <thread>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "Win32/Profile.h"

namespace {

// Every case of this fixture and of the parameterized suites built on it makes order local ids
// through MakeFakeOrderLocalId, which is installed once the base fixture's SetUp has run.
class SessionTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
  }

  // The manual clock bounds the wait in AHeldAccountRecordKeepsOtherWritersOut: the test moves it
  // by hand, a millisecond per look.
  testing_support::ManualClock clock;
};

// Order local ids into buffers of the sizes the senders pass.
struct LocalIdCase {
  const char* name;
  int counterType;
  // The size handed to Order_GetOrderLocalID. It must stay at most 32, the test buffer's size, for
  // the check past the size to mean anything.
  int size;
  std::size_t length;  // 0: nothing written
  // True asks for uppercase hexadecimal digits; false asks for decimal digits only.
  bool hex;
};

class OrderLocalIdTest : public SessionTest, public ::testing::WithParamInterface<LocalIdCase> {};

TEST_P(OrderLocalIdTest, FitsTheBufferItIsGiven) {
  const LocalIdCase& c = GetParam();
  char buffer[32];
  // Filling with '#' shows every byte the call did not touch. In a nothing-written case, the first
  // byte must still be '#'.
  std::memset(buffer, '#', sizeof buffer);
  Order_GetOrderLocalID(c.counterType, buffer, c.size);
  if (c.length == 0) {
    EXPECT_EQ(buffer[0], '#');
    return;
  }
  // The count is bounded by the 32-byte buffer, so a missing terminator cannot run past it.
  const std::size_t length = strnlen(buffer, sizeof buffer);
  EXPECT_EQ(length, c.length);
  for (std::size_t i = 0; i < length; ++i) {
    EXPECT_TRUE(c.hex ? std::isxdigit(static_cast<unsigned char>(buffer[i])) && !std::islower(buffer[i])
                      : std::isdigit(static_cast<unsigned char>(buffer[i])))
        << buffer;
  }
  // Every byte from the given size to the end of the buffer must be untouched. For ctp_futures: 16
  // digits and a terminator fit in 19 bytes, and bytes 19 to 31 must still be '#'.
  for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) EXPECT_EQ(buffer[i], '#') << "written past the size";
}

// Each size keeps room for a terminator. 17 bytes take 16 characters, and 9 bytes take 8. An
// unknown counter type (7) or a one-byte buffer gets nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Sizes, OrderLocalIdTest,
    ::testing::Values(LocalIdCase{"ctp_futures", kCounterCtp, 19, 16, true},
                      LocalIdCase{"ctp_stock_exact", kCounterCtpStk, 17, 16, true},
                      LocalIdCase{"ctp_options_short_buffer", kCounterCtpOpt, 9, 8, true},
                      LocalIdCase{"ma_stock_nine_of_ten_bytes", kCounterJzStk, 9, 8, false},
                      LocalIdCase{"unknown_counter", 7, 19, 0, false},
                      LocalIdCase{"no_room", kCounterCtp, 1, 0, false}),
    testing_support::CaseName());

// Unlike the 9-byte case, which holds 8 digits, a 19-byte buffer must hold at least nine.
TEST_F(SessionTest, MaIdsHaveAtLeastNineDigitsGivenRoom) {
  char buffer[19] = {};
  Order_GetOrderLocalID(kCounterJz, buffer, sizeof buffer);
  EXPECT_GE(strnlen(buffer, sizeof buffer), 9u);
  Order_GetOrderLocalID(kCounterJz, nullptr, 19);  // no buffer: nothing happens
}

// A false argument returns the last request id. A true argument moves it on by one and returns the
// new value. An order insert makes the order's own RequestID the last, so 7 is followed by 8.
TEST_F(SessionTest, RequestIdsCountOnFromTheLastRequest) {
  EXPECT_EQ(Order_iGetRequestID(false), 0);
  EXPECT_EQ(Order_iGetRequestID(true), 1);
  EXPECT_EQ(Order_iGetRequestID(false), 1);
  tradecore::AttachTrader(new FakeTrader());
  CThostFtdcInputOrderFieldEx order = MakeInputOrder("00000000000000E5");
  order.RequestID = 7;
  ASSERT_EQ(Order_ReqOrderInsert(&order), 0);
  EXPECT_EQ(Order_iGetRequestID(false), 7);
  EXPECT_EQ(Order_iGetRequestID(true), 8);
}

TEST_F(SessionTest, CounterPredicatesTellTheFamilies) {
  using Predicate = bool (*)(int);
  const std::vector<std::pair<Predicate, int>> predicates = {
      {&Order_IsCTPCounter, kCounterCtp},       {&Order_IsJZCounter, kCounterJz},
      {&Order_IsJZ_STKCounter, kCounterJzStk},  {&Order_IsCTP_STKCounter, kCounterCtpStk},
      {&Order_IsCTP_OPTCounter, kCounterCtpOpt},
  };
  // For each type from 0 to 6, exactly the predicate of that type's family says yes.
  for (int type = 0; type <= 6; ++type) {
    for (const auto& [predicate, family] : predicates) EXPECT_EQ(predicate(type), type == family) << type;
  }
  EXPECT_EQ(Order_GetJZCounter(), kCounterJz);
  EXPECT_EQ(Order_GetCTP_OPTCounter(), kCounterCtpOpt);
  EXPECT_EQ(Order_GetJZ_STKCounter(), kCounterJzStk);
  EXPECT_EQ(Order_GetCTP_STKCounter(), kCounterCtpStk);

  // The argument-less forms read the attached trader's counter type. It is false with no trader,
  // and only the stock form is true once a kCounterCtpStk trader is attached.
  EXPECT_FALSE(Order_IsCTPCounter());
  tradecore::AttachTrader(new FakeTrader(kCounterCtpStk));
  EXPECT_TRUE(Order_IsCTP_STKCounter());
  EXPECT_FALSE(Order_IsCTPCounter());
}

TEST_F(SessionTest, SessionTextsAndTheTradingDay) {
  // Before any session sets a trading day, the trading day reads as today's date string.
  EXPECT_EQ(Order_strGetTodayString(), CString("20191216"));
  EXPECT_EQ(Order_GetTradingDay(), CString("20191216"));
  tradecore::SetSession("9999", "00012345", "pw", "20191217");
  EXPECT_EQ(Order_GetBrokerID(), CString("9999"));
  EXPECT_EQ(Order_GetUserID(), CString("00012345"));
  EXPECT_EQ(Order_GetUserPassword(), CString("pw"));
  EXPECT_EQ(Order_GetTradingDay(), CString("20191217"));
  tradecore::SetSessionState(false, true);
  EXPECT_EQ(Order_IsLogin(), 0) << "logged in without a connection";
}

// The setters change only what is held in memory. ReloadSettings rereads the ini file, so unsaved
// values are lost and only what Order_SaveInit wrote comes back.
TEST_F(SessionTest, SettingsAreStoredBySaveInitAndReadBack) {
  EXPECT_EQ(Order_bIsOrderBefore(), 1);
  EXPECT_EQ(Order_nGetQuickOrderDefVol(), 1);
  Order_iSetClosePercent(1);
  Order_fSetClosePercent(0.25f);
  Order_nSetQuickOrderDefVol(500);
  Order_SetOrderBeforeType(0);
  Order_iSetAnvanceDate(12);
  tradecore::ReloadSettings();
  EXPECT_EQ(Order_nGetQuickOrderDefVol(), 1) << "kept without Order_SaveInit";

  Order_nSetQuickOrderDefVol(500);
  Order_fSetClosePercent(0.25f);
  Order_iSetAnvanceDate(12);
  ASSERT_TRUE(Order_SaveInit());
  tradecore::ReloadSettings();
  EXPECT_EQ(Order_nGetQuickOrderDefVol(), 500);
  EXPECT_FLOAT_EQ(Order_fGetClosePercent(), 0.25f);
  EXPECT_EQ(Order_iGetAnvanceDate(), 12);

  // A value that is no number falls back to the default.
  WritePrivateProfileStringA("OrderSetting", "QuickOrderDefVol", "12abc", ".\\O_TradeCoreSetting.ini");
  tradecore::ReloadSettings();
  EXPECT_EQ(Order_nGetQuickOrderDefVol(), 1);
}

// A stored value its getter cannot hold is damage: the default stands. The edges still read.
struct StoredSettingCase {
  const char* name;
  const char* key;
  // The raw text written under the key in the OrderSetting section, before the settings are
  // reloaded.
  const char* text;
  double (*read)();
  double expected;
};

// Lets gtest print a case by its name alone.
void PrintTo(const StoredSettingCase& c, std::ostream* out) { *out << c.name; }

// The adapters widen each getter to double, so a single case type can cover wait, fraction, volume
// and day settings.
double SyncWait() { return Order_GetSyncWaitTime(); }
double LoginWait() { return Order_GetSyncWaitTimeLogin(); }
double ClosePercent() { return Order_fGetClosePercent(); }
double DefaultVolume() { return static_cast<double>(Order_nGetQuickOrderDefVol()); }
double AdvanceDays() { return Order_iGetAnvanceDate(); }

class StoredSettingTest : public SessionTest, public ::testing::WithParamInterface<StoredSettingCase> {};

TEST_P(StoredSettingTest, ReadsAsItsGetterCanHoldIt) {
  const StoredSettingCase& c = GetParam();
  WritePrivateProfileStringA("OrderSetting", c.key, c.text, ".\\O_TradeCoreSetting.ini");
  tradecore::ReloadSettings();
  EXPECT_EQ(c.read(), c.expected);
}

// The defaults are 10000 for the wait, 5000 for the login wait, 1.0 for the close percent, 1 for
// the volume and 5 for the days. The largest DWORD and the largest int still read as written,
// while hexadecimal, negative, infinite and out-of-range text falls back.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettingTest,
    ::testing::Values(StoredSettingCase{"wait_above_a_dword", "SyncWaitTime", "1e300", &SyncWait, 10000},
                      StoredSettingCase{"negative_wait", "SyncWaitTime", "-1", &SyncWait, 10000},
                      StoredSettingCase{"hexadecimal_wait", "SyncWaitTime", "0x100", &SyncWait, 10000},
                      StoredSettingCase{"largest_wait", "SyncWaitTime", "4294967295", &SyncWait, 4294967295.0},
                      StoredSettingCase{"infinite_login_wait", "SyncWaitTimeLogin", "inf", &LoginWait, 5000},
                      StoredSettingCase{"fraction_above_a_float", "ClosePercent", "1e39", &ClosePercent, 1.0},
                      StoredSettingCase{"percentage_above_an_int", "ClosePercent", "6666666666666661", &ClosePercent, 1.0},
                      StoredSettingCase{"half_the_position", "ClosePercent", "0.5", &ClosePercent, 0.5},
                      StoredSettingCase{"volume_above_an_int", "QuickOrderDefVol", "3e9", &DefaultVolume, 1},
                      StoredSettingCase{"days_below_an_int", "AdvanceDate", "-3e9", &AdvanceDays, 5},
                      StoredSettingCase{"most_days", "AdvanceDate", "2147483647", &AdvanceDays, 2147483647}),
    testing_support::CaseName());

// The sums are derived from the setters. Option market value is 30 − 10 = 20. Dynamic equity is
// 100 − 40 − 5 = 55. Available is 55 − 1000 − 200 = −1145.
TEST_F(SessionTest, TheAccountRecordTakesTheSettersAndDerivesTheSums) {
  Order_AcctBankRollLock();
  Order_SetClosePositionProfit(100);
  Order_SetPositionProfit(-40);
  Order_SetTrdFee(5);
  Order_SetUseMargin(1000);
  Order_SetFrzMargin(200);
  Order_SetBOptionMktVal(30);
  Order_SetSOptionMktVal(10);
  Order_SetQryAmountFlag(0);
  Order_AcctBankRollUnLock();

  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, Order_GetQryAmountFlag());
  EXPECT_DOUBLE_EQ(info.CloseProfit, 100);
  EXPECT_DOUBLE_EQ(info.OptionMarketValue, 20);
  EXPECT_DOUBLE_EQ(info.DynamicEquity, 100 - 40 - 5);
  EXPECT_DOUBLE_EQ(info.Available, 55 - 1000 - 200);
}

TEST_F(SessionTest, AHeldAccountRecordKeepsOtherWritersOut) {
  Order_AcctBankRollLock();
  std::atomic<bool> written{false};
  std::thread writer([&] {
    Order_SetUseMargin(7);
    written = true;
  });
  // Each look moves the manual clock a millisecond: a writer that never comes to wait fails the
  // case after ten seconds of it instead of hanging the program.
  const std::int64_t giveUp = clock.SteadyNanoseconds() + 10'000'000'000LL;
  // Polls until the writer thread is counted as waiting on the held record, or until ten
  // manual-clock seconds have passed.
  while (tradecore::AccountRecordWaiters() == 0 && clock.SteadyNanoseconds() < giveUp) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    clock.Advance(1);
  }
  EXPECT_EQ(tradecore::AccountRecordWaiters(), 1) << "the writer never waited for the record";
  EXPECT_FALSE(written) << "written while the record was held";
  // The record must be released before the join. Otherwise the blocked writer never finishes and
  // the join hangs.
  Order_AcctBankRollUnLock();
  writer.join();
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 1);
  // The value 7 shows that the held write went through once the record was released.
  EXPECT_DOUBLE_EQ(info.UsedMargin, 7);
}

TEST_F(SessionTest, TheLogWritesTextAsItIs) {
  // Format specifiers such as %s, %n and %d must come out literally. A message that already ends
  // in a newline gets no second one, and each line is prefixed with its time.
  Order_WriteLog("COrderDlg::OptionsOrder  szOrderLocalID=%s%n%d, iOrderBsn=12\n");
  Order_WriteLog("second line");
  const std::string log = ReadFile("TradeCore_20191216.log");
  EXPECT_EQ(log,
            "[09:30:00.000] COrderDlg::OptionsOrder  szOrderLocalID=%s%n%d, iOrderBsn=12\n"
            "[09:30:00.000] second line\n");
}

}  // namespace
