// TradeCore's service answers: the settlement statement joined from its pieces, the option
// statement rows, and the password flag set from the answer, each waking the query that waits
// for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/FixedText.h"

namespace {

// Keeps TradeCore's callback interface so the test can answer as a counter would.
class AnsweringTrader final : public NullTraderApi {
 public:
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi = pSpi; }
  CThostFtdcTraderSpiEx* spi = nullptr;
};

class ServicesTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader.m_nCounterType = kCounterCtp;
    tradecore::AttachTrader(&trader);
  }
  AnsweringTrader trader;
};

TEST_F(ServicesTest, SettlementPiecesJoinInOrderWithinTheirWidth) {
  Order_StartTodayQuery();
  CThostFtdcQrySettlementInfoFieldEx query{};
  ASSERT_EQ(Order_ReqQrySettlementInfo(&query), 0);
  const int id = Order_iGetRequestID(false);
  CThostFtdcSettlementInfoFieldEx piece{};
  fixed_text::SetText(piece.Content, "第一段\r\n");
  trader.spi->OnRspQrySettlementInfo(&piece, nullptr, id, false);
  std::fill(std::begin(piece.Content), std::end(piece.Content), 'x');  // no terminator
  trader.spi->OnRspQrySettlementInfo(&piece, nullptr, id, true);
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), WAIT_OBJECT_0);
  Order_StopTodayQuery();
  const CString text = Order_strGetSettlementInfo();
  EXPECT_EQ(std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())),
            "第一段\r\n" + std::string(sizeof piece.Content, 'x'));
  Order_ClearSettlementInfo();
  EXPECT_TRUE(Order_strGetSettlementInfo().IsEmpty());
}

// Rows are the answer of the last request alone: a late one of an earlier request is dropped.
TEST_F(ServicesTest, StatementRowsOfTheLastRequestAreKeptUntilCleared) {
  const CReqOptStateDeliHisFieldEx request{};
  ASSERT_EQ(Order_ReqQryOptStatement(&request), 0);
  const int late = Order_iGetRequestID(false);
  ASSERT_EQ(Order_ReqQryOptStatement(&request), 0);
  const int id = Order_iGetRequestID(false);
  CRspOptStateDeliHisFieldEx row{};
  row.llSerialNo = 6;
  trader.spi->OnRspStateDeliHis(&row, nullptr, late, true);
  row.llSerialNo = 7;
  trader.spi->OnRspStateDeliHis(&row, nullptr, id, false);
  trader.spi->OnRspStateDeliHis(nullptr, nullptr, id, true);
  std::vector<CRspOptStateDeliHisFieldEx> rows;
  Order_GetOptStatementList(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].llSerialNo, 7);
  Order_ClearOptStatementList();
  Order_GetOptStatementList(rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(ServicesTest, PasswordFlagFollowsTheAnswerAndNothingSecretIsJournaled) {
  for (int errorId : {0, 15}) {
    Order_SetPasswordUpdate(0);
    Order_StartQuery();
    CThostFtdcUserPasswordUpdateFieldEx update{};
    fixed_text::SetText(update.OldPassword, "old-secret");
    ASSERT_EQ(Order_ReqUserPasswordUpdate(&update), 0);
    CThostFtdcRspInfoFieldEx info{};
    info.ErrorID = errorId;
    trader.spi->OnRspUserPasswordUpdate(&update, &info, Order_iGetRequestID(false), true);
    EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), WAIT_OBJECT_0);
    Order_StopQuery();
    EXPECT_EQ(Order_GetPasswordUpdate(), errorId == 0 ? 1 : 0);
  }
  // An answer under the id of no change sent since leaves the flag as it is.
  Order_SetPasswordUpdate(0);
  const CThostFtdcRspInfoFieldEx ok{};
  trader.spi->OnRspTradingAccountPasswordUpdate(nullptr, &ok, 99, true);
  EXPECT_EQ(Order_GetPasswordUpdate(), 0);
  for (const std::string& call : tradecore::CallJournal()) EXPECT_EQ(call.find("secret"), std::string::npos);

  tradecore::Reset();
  EXPECT_EQ(Order_GetPasswordUpdate(), 0);
  CThostFtdcTradingAccountPasswordUpdateFieldEx update{};
  EXPECT_NE(Order_ReqTradingAccountPasswordUpdate(&update), 0) << "no trader object";
}

// A change of the login password that the counter confirms is the password kept for logging in
// again, whenever its answer comes: after its wait ran out, or after another change went out. A
// refused change keeps the old one.
TEST_F(ServicesTest, AConfirmedLoginPasswordIsKeptWheneverItsAnswerComes) {
  tradecore::SetSession("9999", "00012345", "old-pw", "");
  const auto change = [](const char* newPassword) {
    CThostFtdcUserPasswordUpdateFieldEx update{};
    fixed_text::SetText(update.OldPassword, "old-pw");
    fixed_text::SetText(update.NewPassword, newPassword);
    Order_StartQuery();
    EXPECT_EQ(Order_ReqUserPasswordUpdate(&update), 0);
    Order_StopQuery();  // the wait ran out
    return Order_iGetRequestID(false);
  };
  const CThostFtdcRspInfoFieldEx ok{};
  CThostFtdcRspInfoFieldEx refused{};
  refused.ErrorID = 15;
  trader.spi->OnRspUserPasswordUpdate(nullptr, &refused, change("pw-1"), true);
  EXPECT_EQ(Order_GetUserPassword(), "old-pw");
  const int second = change("pw-2");
  const int third = change("pw-3");
  trader.spi->OnRspUserPasswordUpdate(nullptr, &ok, second, true);
  EXPECT_EQ(Order_GetUserPassword(), "pw-2") << "confirmed after another change went out";
  trader.spi->OnRspUserPasswordUpdate(nullptr, &ok, third, true);
  EXPECT_EQ(Order_GetUserPassword(), "pw-3");
  trader.spi->OnRspUserPasswordUpdate(nullptr, &ok, second, true);
  EXPECT_EQ(Order_GetUserPassword(), "pw-3") << "an answer delivered again changes nothing";
}

// A reader of the notice list takes the notices added since it last read, and all of them again
// after the list was emptied.
TEST_F(ServicesTest, AReaderTakesTheNoticesAddedSinceItLastRead) {
  NoticeListMark mark;
  std::vector<std::string> taken;
  auto take = [&] {
    taken.clear();
    Order_TakeNewNotices(
        mark, [&] { taken.push_back("restart"); },
        [&](const st_LocalNoticeField& notice) { taken.emplace_back(notice.strText.GetString()); });
    return taken;
  };
  tradecore::AddNotice({"客户通知", "09:00:00", "甲"});
  tradecore::AddNotice({"交易通知", "09:01:00", "乙"});
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "甲", "乙"}));
  EXPECT_EQ(take(), std::vector<std::string>{}) << "nothing came since";
  tradecore::AddNotice({"客户通知", "09:02:00", "丙"});
  EXPECT_EQ(take(), std::vector<std::string>{"丙"});
  tradecore::Reset();
  tradecore::AddNotice({"客户通知", "09:03:00", "丁"});
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "丁"}));
}

}  // namespace
