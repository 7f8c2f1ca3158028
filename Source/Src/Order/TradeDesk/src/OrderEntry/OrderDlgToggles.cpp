// The order panel's toggle buttons (price mode, offset mode), the hedge and covered check boxes
// with the direction lists that depend on them, and the offset, price and volume handlers.
#include "CounterFamily.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/TradeDeskResource.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::TextOf;

// The control id comes from the notification header when there is one, and from nID otherwise.
// Each toggle flips only when its button exists.
void COrderDlg::OnToggleButtonNotify(UINT nID, NMHDR* pNMHDR, LRESULT*) {
  const UINT id = pNMHDR != nullptr ? static_cast<UINT>(pNMHDR->idFrom) : nID;
  if (id == IDC_BTN_PRICETYPE && m_toggles->PriceTypeButton() != nullptr) {
    m_toggles->FlipPriceMode();
  } else if (id == IDC_BTN_OPENCLOSE && m_toggles->OpenCloseButton() != nullptr) {
    // A two-leg option order takes its offsets from the list.
    if (m_chkOption.GetCheck() != 0 && m_cmbStrategy.GetCurSel() > 0) return;
    m_toggles->FlipOffsetMode();
    // The split label is shown exactly when automatic offset is on after the flip, and its text is
    // then refreshed.
    m_stcSplit.ShowWindow(m_toggles->AutomaticOffset() ? SW_SHOW : SW_HIDE);
    if (m_toggles->AutomaticOffset()) ShowOpenCloseSplit();
  }
}

// Hedge and arbitrage exclude each other: checking one clears the other before the hedge flag is
// recomputed from both.
void COrderDlg::OnCheckHedge() {
  m_chkArbitrage.SetCheck(BST_UNCHECKED);
  Order_SetOrderDlgHedge(HedgeFromChecks());
}

void COrderDlg::OnCheckArbitrage() {
  m_chkHedge.SetCheck(BST_UNCHECKED);
  Order_SetOrderDlgHedge(HedgeFromChecks());
}

// Refills the direction lists for the counter family and the option mode. Every family except
// Option gets the futures option texts (看涨/看跌, call/put) with the hedge taken from the check
// boxes. The Option family gets 认购/认沽 (call/put), with hedge '4' when covered and '5' otherwise.
void COrderDlg::RefillDirectionsByCounter(bool optionMode) {
  static constexpr std::initializer_list<const char*> kBuySell{"买入", "卖出"};
  static constexpr std::initializer_list<const char*> kOptionActions{"买入看涨期权", "卖出看涨期权", "买入看跌期权",
                                                                     "卖出看跌期权"};
  static constexpr std::initializer_list<const char*> kStockOptionActions{"买入认购期权", "卖出认购期权",
                                                                          "买入认沽期权", "卖出认沽期权"};
  if (CurrentCounterFamily() != CounterFamily::Option) {
    Order_SetOrderDlgHedge(HedgeFromChecks());
    if (optionMode) {
      RefillDirections(kOptionActions, kOptionActions);
    } else {
      RefillDirections(kBuySell, {});
    }
  } else if (!optionMode) {
    RefillDirections(kBuySell, kBuySell);
  } else if (m_chkCovered.GetCheck() != 0) {
    // A covered call: open by selling the call, close by buying it back.
    Order_SetOrderDlgHedge('4');
    // The strategy is reset to the first entry, and its handler runs before the offset is read.
    m_cmbStrategy.SetCurSel(0);
    OnSelchangeStrategy();
    const CString offset = TextOf(m_cmbOffset);
    if (offset == "开仓") {
      RefillDirections({"卖出认购期权"}, {"卖出认购期权"});
    } else if (offset == "平仓") {
      RefillDirections({"买入认购期权"}, {"买入认购期权"});
    } else {
      // An offset that is neither "开仓" (open) nor "平仓" (close) leaves both lists empty.
      RefillDirections({}, {});
    }
  } else {
    Order_SetOrderDlgHedge('5');
    RefillDirections(kStockOptionActions, kStockOptionActions);
  }
}

// With no counter family this does nothing. Otherwise it refills the lists and reruns the
// direction handler, so the controls that depend on the direction follow the new lists.
void COrderDlg::OnCheckCovered() {
  if (CurrentCounterFamily() == CounterFamily::None) return;
  RefillDirectionsByCounter(m_chkOption.GetCheck() != 0);
  OnSelchangeDirection();
}

// Any offset other than "平仓" (close) ends automatic offset and hides the split label; choosing
// close keeps both.
void COrderDlg::OnSelchangeOffset() {
  OnCheckCovered();
  if (TextOf(m_cmbOffset) == "平仓") return;
  m_toggles->EndAutomaticOffset();
  m_stcSplit.ShowWindow(SW_HIDE);
}

// A price edit refreshes the closeable volume of the row-2 instrument, and a volume edit refreshes
// the open/close split.
void COrderDlg::OnChangePrice() { ShowCloseableVolume(m_row.instrumentID); }
void COrderDlg::OnChangeVolume() { ShowOpenCloseSplit(); }
