/*
 * Works out the order panel's volume hints from TradeCore's queries and the panel's controls.
 * ShowCloseableVolume writes the contract unit and a lots figure: with an offset other than the
 * first it shows what the position can close, otherwise what can be opened, from the account's
 * available money or, when covered is checked, from the stock held. ShowOpenCloseSplit, in the
 * automatic offset mode only, splits the typed volume into close and open. Both store what the
 * position can close in state_.closeable.free. CloseHedgeFlag and CloseTodayFlag pick the flags
 * that query is made with.
 */
#include "VolumeHints.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CounterFamily.h"
#include "PanelText.h"
#include "TradeDesk/src/Shared/OrderInput.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "OrderReader.h"
#include "PanelControls.h"
#include "PanelState.h"
#include "PanelToggles.h"

namespace tradedesk {
namespace {

// For example, a volume of 5 gives "5 手".
CString HintLots(int volume) {
  CString text;
  text.Format("%d 手", volume);
  return text;
}

// Whole lots of an estimate, within int: a large account over a tiny price says as much as int can.
int LotsWithin(double lots) {
  // NaN would be undefined to cast to int, so it counts as no lots. For example, 1e12 of money
  // over a unit of 1 and a price of 0.0001 gives 1e16, which is held to INT_MAX.
  if (std::isnan(lots)) return 0;
  if (lots >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (lots <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(lots);
}

// The close-today flag TradeCore expects: the ma counters close without it.
bool CloseTodayFlag() {
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  // With no trader API the flag stays true.
  if (trader == nullptr) return true;
  return !tradecore::IsMaCounter(trader->m_nCounterType);
}

}  // namespace

char VolumeHints::CloseHedgeFlag() const {
  const CString exchange = TextOf(c_.m_cmbExchange);
  // The exchange is matched as a substring of the combo box text.
  if (exchange.Find("SSE") >= 0 || exchange.Find("SZE") >= 0) {
    const char productClass = Order_GetProductClassTypeByInstrumentID(state_.row.instrumentID);
    if (productClass == '5' || productClass == '6') return '5';
  }
  return reader_.Hedge();
}

void VolumeHints::ShowCloseableVolume(const CString& instrumentID) {
  const bool buy = reader_.IsBuy();
  const int unit = Order_GetContractPCost(instrumentID);
  CString unitText;
  unitText.Format("%d", unit);
  c_.m_stcUnitValue.SetWindowText(unitText);
  // The first offset entry counts as opening and any other entry as closing.
  const bool close = c_.m_cmbOffset.GetCurSel() != 0;
  CString text;
  if (c_.m_chkCovered.GetCheck() == 0) {
    if (close) {
      state_.closeable.free = Order_GetPositionCloseVol(instrumentID, CloseHedgeFlag(), buy, CloseTodayFlag(),
                                                  state_.closeable.pending);
      text = HintLots(state_.closeable.free);
    } else {
      PriceInput typed;
      double price = ParsePrice(TextOf(c_.m_edtPrice), typed) ? typed.value : 0.0;
      // A price that is unparsable, zero, negative or NaN falls back to the selected row's price.
      if (!(price > 0.0)) price = state_.row.price;
      const double money = Order_stGetTradingAccount().Available;
      // Without a unit or a price there is nothing to divide by: nothing can be opened.
      text = unit > 0 && price > 0.0 ? HintLots(LotsWithin(money / unit / price)) : HintLots(0);
    }
  } else if (close) {
    // A covered close is asked with hedge flag '4' and the close-today flag off.
    state_.closeable.free = Order_GetPositionCloseVol(instrumentID, '4', buy, false, state_.closeable.pending);
    text = HintLots(state_.closeable.free);
  } else {
    // Integer division: 2500 of stock with a unit of 1000 gives 2 lots, and a unit of zero gives
    // 0.
    const int stock = Order_GetCvdStkByInstrumentID(Order_GetContractTarget(instrumentID));
    text = HintLots(unit > 0 ? stock / unit : 0);
  }
  c_.m_stcLots.SetWindowText(text);
}

void VolumeHints::ShowOpenCloseSplit() {
  // The label is cleared first, so a panel outside the automatic offset mode shows no split.
  c_.m_stcSplit.SetWindowText("");
  if (!toggles_.AutomaticOffset()) return;
  const bool buy = reader_.IsBuy();
  int quantity = 0;
  // An unparsable volume counts as 0, which leaves the text empty in both branches below.
  if (!ParseVolume(TextOf(c_.m_edtVolume), quantity)) quantity = 0;
  const int closeable =
      Order_GetPositionCloseVol(state_.row.instrumentID, CloseHedgeFlag(), buy, CloseTodayFlag(), state_.closeable.pending);
  state_.closeable.free = closeable;
  const int pending = state_.closeable.pending;
  CString text;
  // When close orders are pending, text shows only if the volume exceeds what is free. For
  // example, closeable 3, pending 2 and volume 10 gives "撤原平仓单2手，平仓5手", since 5 is the smaller of
  // 10 and 3 + 2.
  if (closeable >= 0 && pending >= 1) {
    if (quantity > closeable) text.Format("撤原平仓单%d手，平仓%d手", pending, std::min(quantity, closeable + pending));
  } else if (closeable > 0 && pending == 0) {
    if (quantity > closeable) {
      text.Format("先平仓%d手, 再开仓%d手", closeable, quantity - closeable);
    } else {
      text.Format("平仓%d手", quantity);
    }
  }
  c_.m_stcSplit.SetWindowText(text);
}

}  // namespace tradedesk
