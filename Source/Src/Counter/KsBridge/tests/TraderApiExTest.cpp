// The exported statics and the base class: order local ids, the factory, copies.
#include "KsBridge/ThostFtdcTraderApiEx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "Win32/Guid.h"

namespace {

// Puts the GUID source back when the test ends.
class GuidSourceGuard {
 public:
  // The value SetGuidSource returns is kept as the source to put back. The destructor restores it
  // when the guard leaves scope, including when an ASSERT ends the test early.
  explicit GuidSourceGuard(win32::GuidSource source) : previous_(win32::SetGuidSource(std::move(source))) {}
  ~GuidSourceGuard() { win32::SetGuidSource(previous_); }

 private:
  win32::GuidSource previous_;
};

// Only digits and uppercase A–F pass, so a lowercase hex digit in an id fails the check.
bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Each case is a length with the expected outcome. At nLen 16 or less the buffer stays all '#'. At
// 17 and above, 16 digits and a terminator are written and nothing more: nLen 64 still touches
// only bytes 0..16.
TEST(KsOrderLocalId, ShortBuffersAreLeftAloneAndLongerOnesGetSixteenDigits) {
  struct Case {
    int nLen;
    bool written;
  };
  for (const Case c : {Case{0, false}, Case{16, false}, Case{17, true}, Case{64, true}}) {
    char buffer[80];
    // Filling with '#' makes any written byte visible, including ones past the terminator.
    std::memset(buffer, '#', sizeof buffer);
    CThostFtdcTraderApiEx::GetOrderLocalID(buffer, c.nLen);
    if (!c.written) {
      EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#')) << c.nLen;
      continue;
    }
    // A length of exactly 16 means the terminator sits at index 16.
    EXPECT_EQ(std::strlen(buffer), 16u) << c.nLen;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(IsUpperHex(buffer[i])) << c.nLen << " at " << i;
    EXPECT_EQ(buffer[17], '#') << "nothing is written after the terminator";
  }
  // A null buffer with a length that would otherwise be written must return without touching
  // memory. The test passes if it does not crash.
  CThostFtdcTraderApiEx::GetOrderLocalID(nullptr, 17);  // no crash
}

// The arrays hold exactly 17 bytes, the smallest length that gets written, so both come back
// terminated and EXPECT_STRNE can compare them as strings.
TEST(KsOrderLocalId, TwoCallsDiffer) {
  char first[17];
  char second[17];
  CThostFtdcTraderApiEx::GetOrderLocalID(first, sizeof first);
  CThostFtdcTraderApiEx::GetOrderLocalID(second, sizeof second);
  EXPECT_STRNE(first, second);
}

// When the GUID source yields nothing, the whole nLen bytes are zeroed, not just 17. With nLen 20,
// bytes 0..19 are '\0' and byte 20 keeps its '#'.
TEST(KsOrderLocalId, FailingGuidGivesZeros) {
  GuidSourceGuard failing([] { return std::optional<GUID>(); });
  char buffer[24];
  std::memset(buffer, '#', sizeof buffer);
  CThostFtdcTraderApiEx::GetOrderLocalID(buffer, 20);
  EXPECT_EQ(std::string(buffer, 20), std::string(20, '\0'));
  EXPECT_EQ(buffer[20], '#');
}

// Three paths (null, empty, a folder) times two udp values give six objects. Each one is non-null,
// starts with the flag off, and refuses a query.
TEST(KsFactory, IgnoresItsArguments) {
  for (const char* path : {static_cast<const char*>(nullptr), "", "./flow/"}) {
    for (bool udp : {false, true}) {
      TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi(path, udp));
      ASSERT_NE(api, nullptr);
      EXPECT_FALSE(api->GetOrderRefMapFlag());
      // A fresh object refuses requests: it has no vendor object yet.
      CThostFtdcQryOrderFieldEx query{};
      EXPECT_EQ(api->ReqQryOrder(&query, 1), -1);
    }
  }
}

// A stand-in object with the flag only: copies take nothing else.
class FlagOnly final : public CThostFtdcTraderApiEx {
 public:
  FlagOnly() = default;
  // Setting marker to 7 shows that this constructor ran. Only the base copy carries state over
  // from other.
  FlagOnly(const FlagOnly& other) : CThostFtdcTraderApiEx(other), marker(7) {}
  // This assignment copies only the base part, so the target's marker keeps whatever it had.
  FlagOnly& operator=(const FlagOnly& other) {
    CThostFtdcTraderApiEx::operator=(other);
    return *this;
  }
  int marker = 1;
  // These overrides exist only to make the class instantiable. Each does nothing or returns 0, and
  // the test calls none of them.
  void Release() override {}
  int Init() override { return 0; }
  int Join() override { return 0; }
  void RegisterFront(char*) override {}
  void RegisterSpi(CThostFtdcTraderSpiEx*) override {}
  void Reserved5(int) override {}
  int ReqUserLogin(CThostFtdcReqUserLoginFieldEx*, int) override { return 0; }
  int ReqUserLogout(CThostFtdcUserLogoutFieldEx*, int) override { return 0; }
  int ReqUserPasswordUpdate(CThostFtdcUserPasswordUpdateFieldEx*, int) override { return 0; }
  int ReqOrderInsert(CThostFtdcInputOrderFieldEx*, int) override { return 0; }
  int ReqOrderAction(CThostFtdcInputOrderActionFieldEx*, int) override { return 0; }
  int ReqQryOrder(CThostFtdcQryOrderFieldEx*, int) override { return 0; }
  int ReqQryTrade(CThostFtdcQryTradeFieldEx*, int) override { return 0; }
  int ReqQryInvestorPosition(CThostFtdcQryInvestorPositionFieldEx*, int) override { return 0; }
  int ReqQryTradingAccount(CThostFtdcQryTradingAccountFieldEx*, int) override { return 0; }
  int ReqQryInvestorPositionDetail(CThostFtdcQryInvestorPositionDetailFieldEx*, int) override { return 0; }
  int ReqReserved19(void*, int) override { return 0; }
  int ReqReserved20(void*, int) override { return 0; }
  int ReqReserved21(void*, int) override { return 0; }
  int ReqReserved22(void*, int) override { return 0; }
  int ReqQryInstrument(CThostFtdcQryInstrumentFieldEx*, int) override { return 0; }
  int ReqQryInstrumentMarginRate(CThostFtdcQryInstrumentMarginRateFieldEx*, int) override { return 0; }
  int ReqQryInstrumentCommissionRate(CThostFtdcQryInstrumentCommissionRateFieldEx*, int) override { return 0; }
  int ReqSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmFieldEx*, int) override { return 0; }
  int ReqQrySettlementInfoConfirm(CThostFtdcQrySettlementInfoConfirmFieldEx*, int) override { return 0; }
  int ReqQrySettlementInfo(CThostFtdcQrySettlementInfoFieldEx*, int) override { return 0; }
  int ReqQryTransferBank(CThostFtdcQryTransferBankFieldEx*, int) override { return 0; }
  int ReqQryContractBank(CThostFtdcQryContractBankFieldEx*, int) override { return 0; }
  int ReqFromBankToFutureByFuture(CThostFtdcReqTransferFieldEx*, int) override { return 0; }
  int ReqFromFutureToBankByFuture(CThostFtdcReqTransferFieldEx*, int) override { return 0; }
  int ReqQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountFieldEx*, int) override { return 0; }
  int ReqQryTransferSerial(CThostFtdcQryTransferSerialFieldEx*, int) override { return 0; }
  int ReqQryExecOrder(CThostFtdcQryExecOrderFieldEx*, int) override { return 0; }
  int ReqExecOrderInsert(CThostFtdcInputExecOrderFieldEx*, int) override { return 0; }
  int ReqExecOrderAction(CThostFtdcInputExecOrderActionFieldEx*, int) override { return 0; }
  void GetFrontAddress(char*, int*) override {}
  void UpdateOrderRef(int) override {}
  long long GetNextOrderRef() override { return 0; }
};

TEST(KsTraderClass, CopiesTakeTheFlagOnly) {
  FlagOnly source;
  source.SetOrderRefMapFlag(true);
  source.marker = 5;
  // The source's marker of 5 is not carried over; the copy constructor sets 7 instead.
  FlagOnly copy(source);
  EXPECT_TRUE(copy.GetOrderRefMapFlag());
  EXPECT_EQ(copy.marker, 7);
  FlagOnly assigned;
  assigned = source;
  EXPECT_TRUE(assigned.GetOrderRefMapFlag());
  // A marker still at its default of 1 proves that the assignment copied the flag and nothing
  // else.
  EXPECT_EQ(assigned.marker, 1);
}

}  // namespace
