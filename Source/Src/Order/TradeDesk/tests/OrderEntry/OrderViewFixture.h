#pragma once
// What the order view's tests share: a clean TradeCore with its test windows, an instrument table,
// a trader object of the counter a test chooses, and the order view shown in a frame as the host
// shows it.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "PanelUi.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "Win32/FixedText.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderErrDlg.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeDeskResource.h"

inline constexpr int kNoCounter = 0;

// An instrument record as the counter's instrument query gives it.
inline CThostFtdcInstrumentFieldEx InstrumentRecord(const char* id, const char* exchange, char productClass,
                                                    int unit = 10, const char* strike = "") {
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, id);
  fixed_text::SetText(record.ExchangeID, exchange);
  fixed_text::SetText(record.InstrumentName, id);
  fixed_text::SetText(record.szExepcisePrice, strike);
  record.ProductClass = productClass;
  record.VolumeMultiple = unit;
  return record;
}

// TradeCore's clean start, with the symbol registry emptied and the instrument tables filled.
class OrderViewTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    CSymbolRegistry::Instance().Reset();
    FillInstrumentTables();
  }

  void TearDown() override {
    CloseView();
    CSymbolRegistry::Instance().Reset();
    TradeCoreTest::TearDown();
  }

  // The instruments TradeCore knows; again after a test's own tradecore::Reset().
  static void FillInstrumentTables() {
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0},
                                   {"IF1912", "IF1912", "CFFEX", 1, 0.2},
                                   {"600000", "600000", "SSE", 2, 0.01},
                                   {"000001", "000001", "SZE", 2, 0.01},
                                   {"10001234", "5;10001234", "SSE", 4, 0.0001},
                                   {"semi0", ";semi0", "SZE", 2, 0.01},
                                   {"CU1912X", "CU1912", "SHFE", 0, 10.0}});
    // The exchange lists' instruments: futures (class '0') and stocks ('7').
    tradecore::SetInstrumentRecords({InstrumentRecord("cu1912", "SHFE", '0'), InstrumentRecord("IF1912", "CFFEX", '0'),
                                     InstrumentRecord("600000", "SSE", '7'), InstrumentRecord("000001", "SZE", '7')});
  }

  // The trader object of a counter type (kNoCounter: none) before the view is shown.
  void UseCounter(int counterType) {
    if (counterType == kNoCounter) return;
    trader_.m_nCounterType = counterType;
    tradecore::AttachTrader(&trader_);
  }

  COrderView& ShowView(int width = 900, int height = 300) {
    view_ = DYNAMIC_DOWNCAST(COrderView, frame_.Show(RUNTIME_CLASS(COrderView), "order", width, height));
    EXPECT_NE(view_, nullptr);
    return *view_;
  }

  void CloseView() {
    frame_.Close();
    view_ = nullptr;
  }

  COrderDlg& Panel() { return *view_->GetOrderDlg(); }
  COrderView& View() { return *view_; }
  CFrameWnd& Frame() { return *frame_.Frame(); }

 private:
  NullTraderApi trader_;
  testing_support::ViewFrame frame_;
  COrderView* view_ = nullptr;
};

// A control's text.
inline CString TextOf(const CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

// The entries of a combo box, in order.
inline std::vector<CString> EntriesOf(const CComboBox& combo) {
  std::vector<CString> entries;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    entries.push_back(text);
  }
  return entries;
}
