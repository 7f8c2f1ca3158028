// The plain answers of the sink, as one table: what the client gets with and without a vendor
// record, the request id and last flag it hears, and the account's computed amounts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KsAdapterFixture.h"

namespace ks_test {
namespace {

// What one answer brought: whether a record came, the request id and last flag, its bytes.
struct AnswerHeard {
  bool record = false;
  // A requestId of -1 marks an answer that carries no id, as with OnRtnExecOrder.
  int requestId = -1;
  bool last = false;
  std::vector<unsigned char> bytes;
};

class AnswerSpi : public ClientSpi {
 public:
  std::vector<AnswerHeard> heard;

  // Keep stores the raw bytes of the client record, so tests can check byte offsets and zeroed
  // ranges directly.
  template <class Record>
  void Keep(const Record* record, int id, bool last) {
    AnswerHeard h{record != nullptr, id, last, {}};
    if (record) {
      const auto* first = reinterpret_cast<const unsigned char*>(record);
      h.bytes.assign(first, first + sizeof(Record));
    }
    heard.push_back(h);
  }
  void OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* p, const CThostFtdcRspInfoFieldEx*, int id,
                              bool last) override {
    Keep(p, id, last);
  }
  void OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* p, const CThostFtdcRspInfoFieldEx*, int id,
                          bool last) override {
    Keep(p, id, last);
  }
  void OnRspSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* p, const CThostFtdcRspInfoFieldEx*,
                                  int id, bool last) override {
    Keep(p, id, last);
  }
  void OnRspQrySettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* p,
                                     const CThostFtdcRspInfoFieldEx*, int id, bool last) override {
    Keep(p, id, last);
  }
  void OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* p) override { Keep(p, -1, false); }
  void OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* p, const CThostFtdcRspInfoFieldEx*, int id,
                               bool last) override {
    Keep(p, id, last);
  }
  // These callbacks receive a void record, so Keep<char>(nullptr) records the answer as having no
  // record.
  void OnRspQryInstrumentMarginRate(const void*, const CThostFtdcRspInfoFieldEx*, int id, bool last) override {
    Keep<char>(nullptr, id, last);
  }
  void OnRspQryInstrumentCommissionRate(const void*, const CThostFtdcRspInfoFieldEx*, int id, bool last) override {
    Keep<char>(nullptr, id, last);
  }
  void OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* p, const CThostFtdcRspInfoFieldEx* r) override {
    // This callback puts ErrorID in the requestId slot, and it dereferences r, so the test must
    // post non-null response info.
    Keep(p, r->ErrorID, false);
  }
  void OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* p, const CThostFtdcRspInfoFieldEx*, int id,
                                     bool last) override {
    Keep(p, id, last);
  }
};

class KsAnswerTest : public KsAdapterTest {
 protected:
  void SetUp() override {
    KsAdapterTest::SetUp();
    adapter_ = Started(&client_);
  }

  // Answer clears what was heard, posts the vendor callback, waits until the queue drains and
  // expects exactly one client answer. If nothing was heard it returns a default AnswerHeard (no
  // record, id -1).
  template <class... Params, class... Args>
  AnswerHeard Answer(void (VendorSpi::*callback)(Params...), Args&&... args) {
    client_.heard.clear();
    EXPECT_TRUE(Control().Post(callback, std::forward<Args>(args)...));
    EXPECT_TRUE(Control().WaitUntilDrained());
    EXPECT_EQ(client_.heard.size(), 1u);
    return client_.heard.empty() ? AnswerHeard{} : client_.heard.back();
  }

  AnswerSpi client_;
};

// The cases run in array order, and each Answer clears the previous one. For example, the account
// posted with id 9 and last false must reach the client with id 0 and last true. The settlement
// confirm posted with no record must still arrive with a record.
TEST_F(KsAnswerTest, RecordsIdsAndLastFlagsAsTheTableSays) {
  using namespace KingstarAPI;
  struct Case {
    const char* name;
    AnswerHeard heard;
    bool record;
    int requestId;
    bool last;
  };
  CThostFtdcTradingAccountField account{};
  CThostFtdcInstrumentField instrument{};
  // The nonzero ProductClass is checked after the table, to show the instrument's bytes are passed
  // through.
  instrument.ProductClass = '1';
  const Case cases[] = {
      {"account", Answer(&VendorSpi::OnRspQryTradingAccount, account, nullptr, 9, false), true, 0, true},
      {"account, none", Answer(&VendorSpi::OnRspQryTradingAccount, nullptr, nullptr, 9, false), false, 0, true},
      {"instrument", Answer(&VendorSpi::OnRspQryInstrument, instrument, nullptr, 9, false), true, 0, false},
      {"confirm, none", Answer(&VendorSpi::OnRspSettlementInfoConfirm, nullptr, nullptr, 4, true), true, 4, true},
      {"confirm query, none", Answer(&VendorSpi::OnRspQrySettlementInfoConfirm, nullptr, nullptr, 5, false), false,
       5, false},
      {"exec return, none", Answer(&VendorSpi::OnRtnExecOrder, nullptr), false, -1, false},
      {"transfer error return, none",
       Answer(&VendorSpi::OnErrRtnBankToFutureByFuture, nullptr, kingstar::MakeRspInfo(12, "x")), true, 12, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.heard.record, c.record) << c.name;
    EXPECT_EQ(c.heard.requestId, c.requestId) << c.name;
    EXPECT_EQ(c.heard.last, c.last) << c.name;
  }
  CThostFtdcInstrumentFieldEx passed;
  // cases[2] is the instrument case, the only one here whose record bytes are read back.
  std::memcpy(&passed, cases[2].heard.bytes.data(), sizeof passed);
  EXPECT_EQ(passed.ProductClass, '1');
  // A zeroed record where the table says so.
  EXPECT_EQ(cases[3].heard.bytes, std::vector<unsigned char>(sizeof(CThostFtdcSettlementInfoConfirmFieldEx), 0));
}

// All three answers are posted and drained. The client overrides would record any of them, so an
// empty list shows the adapter forwards none of them.
TEST_F(KsAnswerTest, PasswordAndRateAnswersAreNotPassedOn) {
  KingstarAPI::CThostFtdcUserPasswordUpdateField password{};
  KingstarAPI::CThostFtdcInstrumentMarginRateField margin{};
  KingstarAPI::CThostFtdcInstrumentCommissionRateField commission{};
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspUserPasswordUpdate, password, nullptr, 1, true));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryInstrumentMarginRate, margin, nullptr, 2, true));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryInstrumentCommissionRate, commission, nullptr, 3, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_TRUE(client_.heard.empty());
}

// PositionProfit is split into a gain and a loss: -120.5 gives gain 0 and loss -120.5, and 80
// gives gain 80 and loss 0. NetDeposit is 300 - 100 = 200, TotalFrozen is 1 + 2 + 4 = 7, and both
// withdraw quotas are 55.
TEST_F(KsAnswerTest, AccountComputesItsAmountsAndLeavesReservedBytesZero) {
  struct Case {
    double positionProfit;
    double gain;
    double loss;
  };
  for (const Case c : {Case{-120.5, 0, -120.5}, Case{80, 80, 0}, Case{0, 0, 0}}) {
    KingstarAPI::CThostFtdcTradingAccountField vendor;
    // Any vendor byte copied through unchanged would show up as 0xFF in the checked ranges.
    std::memset(&vendor, 0xFF, sizeof vendor);  // every byte set: what the client must not see
    SetText(vendor.BrokerID, "9999");
    SetText(vendor.AccountID, "u1");
    SetText(vendor.TradingDay, "20240102");
    vendor.PositionProfit = c.positionProfit;
    vendor.Deposit = 300;
    vendor.Withdraw = 100;
    vendor.FrozenMargin = 1;
    vendor.FrozenCash = 2;
    vendor.FrozenCommission = 4;
    vendor.WithdrawQuota = 55;
    vendor.ReserveBalance = 66;
    const AnswerHeard heard = Answer(&VendorSpi::OnRspQryTradingAccount, vendor, nullptr, 3, false);
    ASSERT_TRUE(heard.record);
    CThostFtdcTradingAccountFieldEx client;
    std::memcpy(&client, heard.bytes.data(), sizeof client);
    EXPECT_EQ(double{client.PositionGain}, c.gain) << c.positionProfit;
    EXPECT_EQ(double{client.PositionLoss}, c.loss) << c.positionProfit;
    EXPECT_EQ(double{client.NetDeposit}, 200);
    EXPECT_EQ(double{client.TotalFrozen}, 7);
    EXPECT_EQ(double{client.WithdrawQuota}, 55);
    EXPECT_EQ(double{client.WithdrawQuota2}, 55);
    EXPECT_EQ(double{client.ReserveAmount}, 66);
    EXPECT_EQ(Text(client.CurrencyName), "RMB");
    EXPECT_EQ(Text(client.TradingDay), "20240102");
    // Each pair is a byte offset and a width in the client record, and every byte in those ranges
    // must be zero.
    for (const auto& [offset, width] : std::vector<std::pair<std::size_t, std::size_t>>{
             {29, 11}, {72, 40}, {120, 24}, {152, 24}, {184, 16}, {216, 32}, {256, 8}, {280, 64}, {352, 8},
             {376, 49}, {434, 2}, {452, 52}}) {
      for (std::size_t i = offset; i < offset + width; ++i) ASSERT_EQ(heard.bytes[i], 0) << "reserved byte " << i;
    }
  }
}

// The login test fills the vendor record with 0xFF, then checks that bytes 86 to 117 of the
// client's login record are zero and that FFEXTime is passed through.
TEST_F(KsAnswerTest, LoginAnswerReservedBytesStayZero) {
  KingstarAPI::CThostFtdcRspUserLoginField vendor;
  std::memset(&vendor, 0xFF, sizeof vendor);
  SetText(vendor.MaxOrderRef, "5");
  for (auto* text : {&vendor.TradingDay, &vendor.LoginTime, &vendor.SHFETime, &vendor.DCETime, &vendor.CZCETime,
                     &vendor.FFEXTime}) {
    SetText(*text, "09:00:00");
  }
  SetText(vendor.BrokerID, "9999");
  SetText(vendor.UserID, "u1");
  SetText(vendor.SystemName, "sys");
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspUserLogin, vendor, nullptr, 1, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  const auto* bytes = reinterpret_cast<const unsigned char*>(&client_.login);
  for (std::size_t i = 86; i < 118; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(Text(client_.login.FFEXTime), "09:00:00");
}

// The vendor's CustFee sits at offset 408 while the client reads it at 404, and BrokerFee at 412.
// That 4-byte shift holds only if the adapter copies field by field rather than as one block of
// bytes.
TEST_F(KsAnswerTest, TransferFeesArriveAtTheirPackedOffsets) {
  KingstarAPI::CThostFtdcReqTransferField vendor{};
  vendor.CustFee = 1.25;
  vendor.BrokerFee = 2.5;
  SetText(vendor.Message, "ok");
  vendor.TransferStatus = '0';
  const AnswerHeard heard = Answer(&VendorSpi::OnRspFromBankToFutureByFuture, vendor, nullptr, 6, true);
  ASSERT_TRUE(heard.record);
  double custFee = 0;
  double brokerFee = 0;
  std::memcpy(&custFee, heard.bytes.data() + 404, sizeof custFee);
  std::memcpy(&brokerFee, heard.bytes.data() + 412, sizeof brokerFee);
  EXPECT_EQ(offsetof(KingstarAPI::CThostFtdcReqTransferField, CustFee), 408u) << "the vendor's natural alignment";
  EXPECT_EQ(custFee, 1.25);
  EXPECT_EQ(brokerFee, 2.5);
  EXPECT_EQ(heard.bytes[offsetof(CThostFtdcReqTransferFieldEx, TransferStatus)], '0');
}

}  // namespace
}  // namespace ks_test
