#pragma once
// What the tests of the account dialogs share: a clean TradeCore and back end on the manual clock,
// a trader object that answers the service requests on the caller's thread as the test scripts
// them and keeps what it was sent, a host window for the dialogs, and clicks as a user makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TestSupport/ViewFrame.h"
#include "Win32/FixedText.h"

namespace account_tests {

// Answers the service requests at once, on the caller's thread, with what the test put in.
class ServiceTrader final : public NullTraderApi {
 public:
  explicit ServiceTrader(int counterType) { m_nCounterType = counterType; }

  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi = pSpi; }

  int result = 0;        // what every request returns
  bool answer = true;    // false: no answer comes (the query times out)
  int answerErrorID = 0;  // of a password answer
  std::function<void()> lateAnswer;  // an earlier request's answer, coming just before each answer
  std::vector<std::string> settlementPieces;
  std::vector<CThostFtdcForQuoteFieldEx> quotes;
  std::vector<CRspOptStateDeliHisFieldEx> statementRows;
  std::vector<CThostFtdcTradeFieldEx> trades;  // the answer to a trade query

  std::vector<std::string> requests;
  std::vector<CThostFtdcQrySettlementInfoFieldEx> settlementQueries;
  std::vector<CThostFtdcQryTradeFieldEx> tradeQueries;
  std::vector<CThostFtdcQryForQuoteFieldEx> quoteQueries;
  std::vector<CReqOptStateDeliHisFieldEx> statementQueries;
  std::vector<CThostFtdcUserPasswordUpdateFieldEx> userPasswordUpdates;
  std::vector<CThostFtdcTradingAccountPasswordUpdateFieldEx> accountPasswordUpdates;

  int ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* query, int id) override {
    settlementQueries.push_back(*query);
    return Answer("ReqQrySettlementInfo", [&] {
      for (std::size_t i = 0; i < settlementPieces.size(); ++i) {
        CThostFtdcSettlementInfoFieldEx piece{};
        fixed_text::SetText(piece.Content, settlementPieces[i]);
        spi->OnRspQrySettlementInfo(&piece, nullptr, id, i + 1 == settlementPieces.size());
      }
      if (settlementPieces.empty()) spi->OnRspQrySettlementInfo(nullptr, nullptr, id, true);
    });
  }
  int ReqQryTrade(const CThostFtdcQryTradeFieldEx* query, int id) override {
    tradeQueries.push_back(*query);
    return Answer("ReqQryTrade", [&] {
      for (const auto& trade : trades) spi->OnRspQryTrade(&trade, nullptr, id, false);
      spi->OnRspQryTrade(nullptr, nullptr, id, true);
    });
  }
  int ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* query, int id) override {
    quoteQueries.push_back(*query);
    return Answer("ReqQryForQuote", [&] {
      for (const auto& quote : quotes) spi->OnRspQryForQuote(&quote, nullptr, id, false);
      spi->OnRspQryForQuote(nullptr, nullptr, id, true);
    });
  }
  int ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* query, long long id) override {
    statementQueries.push_back(*query);
    return Answer("ReqStateDeliHis", [&] {
      for (const auto& row : statementRows) spi->OnRspStateDeliHis(&row, nullptr, static_cast<int>(id), false);
      spi->OnRspStateDeliHis(nullptr, nullptr, static_cast<int>(id), true);
    });
  }
  int ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* update, int id) override {
    userPasswordUpdates.push_back(*update);
    return Answer("ReqUserPasswordUpdate", [&] {
      CThostFtdcRspInfoFieldEx info{};
    info.ErrorID = answerErrorID;
      spi->OnRspUserPasswordUpdate(update, &info, id, true);
    });
  }
  int ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* update, int id) override {
    accountPasswordUpdates.push_back(*update);
    return Answer("ReqTradingAccountPasswordUpdate", [&] {
      CThostFtdcRspInfoFieldEx info{};
    info.ErrorID = answerErrorID;
      spi->OnRspTradingAccountPasswordUpdate(update, &info, id, true);
    });
  }

  CThostFtdcTraderSpiEx* spi = nullptr;

 private:
  int Answer(const char* name, const std::function<void()>& deliver) {
    requests.emplace_back(name);
    if (result != 0 || spi == nullptr) return result;
    if (lateAnswer) lateAnswer();
    if (answer) deliver();
    return result;
  }
};

// The ma counters' customer and capital-account codes of the logged-in account.
inline void SetMaCodes(long long custCode, long long cuacctCode) {
  tradecore::MaAccountValues values;
  values.custCode = custCode;
  values.cuacctCode = cuacctCode;
  tradecore::SetMaAccountValues(values);
}

class AccountServiceTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    StartCleanTradeCore();
    CSymbolRegistry::Instance().Reset();
    tradecore::SetWaitTimes(3000, 3000);
  }
  void TearDown() override {
    CloseFrame();
    if (host_.GetSafeHwnd() != nullptr) host_.DestroyWindow();
    testing_support::PumpUntilIdle();
    EmptyTradeCore();
    CSymbolRegistry::Instance().Reset();
    TempDirTest::TearDown();
  }

  // The trader object of the counter type, kept by the test; logged in as broker 9999, user
  // 00012345.
  ServiceTrader& UseCounter(int counterType) {
    auto next = std::make_unique<ServiceTrader>(counterType);
    tradecore::AttachTrader(next.get());
    tradecore::SetSession("9999", "00012345", "pw", "20191216");
    tradecore::SetSessionState(true, true);
    trader_ = std::move(next);
    return *trader_;
  }
  ServiceTrader& Trader() { return *trader_; }

  // A shown top-level window to put the dialogs in.
  CWnd& Host(int width = 1000, int height = 400) {
    if (host_.GetSafeHwnd() == nullptr) {
      EXPECT_TRUE(host_.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height),
                                 nullptr, 0));
    }
    return host_;
  }

  // A frame titled `title` whose one view is of `viewClass`; the view after its initial update.
  CView* ShowFrameView(CRuntimeClass* viewClass, const char* title, int width, int height) {
    return frame_.Show(viewClass, title, width, height);
  }
  void CloseFrame() { frame_.Close(); }

  // Clicks the caption of tab `index`, as a user does.
  static void ClickTabOf(CTabCtrl& tabs, int index) {
    CRect item;
    ASSERT_TRUE(tabs.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    testing_support::Click(tabs, item.CenterPoint());
    testing_support::PumpUntilIdle();
  }

  // Clicks a control of `dialog` in its middle, as a user does.
  static void ClickControl(CWnd& dialog, UINT id) {
    ASSERT_TRUE(testing_support::ClickDialogItem(dialog, static_cast<int>(id)));
  }

  // Runs `act`, which waits on TradeCore's event, while another thread moves the clock past the
  // wait: the query times out.
  void TimeOut(const std::function<void()>& act) {
    std::thread mover([this] {
      clock_.AwaitWaiters(1);
      clock_.Advance(3000);
    });
    act();
    mover.join();
  }

  testing_support::ManualClock clock_;  // 2019-12-16 09:30

 private:
  std::unique_ptr<ServiceTrader> trader_;
  CWnd host_;
  testing_support::ViewFrame frame_;
};

}  // namespace account_tests
