// The order panel's volume hints: what the user can close or open in the current instrument,
// and how an order in the automatic offset mode splits into close and open.
#include <algorithm>
#include <climits>
#include <cmath>

#include "CounterFamily.h"
#include "PanelText.h"
#include "Shared/OrderInput.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::TextOf;

namespace {

CString Lots(int volume) {
  CString text;
  text.Format("%d 手", volume);
  return text;
}

// Whole lots of an estimate, within int: a large account over a tiny price says as much as int can.
int LotsWithin(double lots) {
  if (std::isnan(lots)) return 0;
  if (lots >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (lots <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(lots);
}

// The close-today flag TradeCore expects: the ma counters close without it.
bool CloseTodayFlag() {
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return true;
  return !(Order_IsJZCounter(trader->m_nCounterType) || Order_IsJZ_STKCounter(trader->m_nCounterType));
}

}  // namespace

bool COrderDlg::IsBuyOrder() const {
  const int selected = m_cmbDirection.GetCurSel();
  if (selected < 0) return true;
  CString text;
  m_cmbDirection.GetLBText(selected, text);
  return text.Find("卖出") < 0;
}

char COrderDlg::CloseHedgeFlag() const {
  const CString exchange = TextOf(m_cmbExchange);
  if (exchange.Find("SSE") >= 0 || exchange.Find("SZE") >= 0) {
    const char productClass = Order_GetProductClassTypeByInstrumentID(m_row.instrumentID);
    if (productClass == '5' || productClass == '6') return '5';
  }
  return HedgeFromChecks();
}

void COrderDlg::ShowCloseableVolume(const CString& instrumentID) {
  const bool buy = IsBuyOrder();
  const int unit = Order_GetContractPCost(instrumentID);
  CString unitText;
  unitText.Format("%d", unit);
  m_stcUnitValue.SetWindowText(unitText);
  const bool close = m_cmbOffset.GetCurSel() != 0;
  CString text;
  if (m_chkCovered.GetCheck() == 0) {
    if (close) {
      m_closeable.free = Order_GetPositionCloseVol(instrumentID, CloseHedgeFlag(), buy, CloseTodayFlag(),
                                                  m_closeable.pending);
      text = Lots(m_closeable.free);
    } else {
      tradedesk::PriceInput typed;
      double price = tradedesk::ParsePrice(TextOf(m_edtPrice), typed) ? typed.value : 0.0;
      if (!(price > 0.0)) price = m_row.price;
      const double money = Order_stGetTradingAccount().Available;
      // Without a unit or a price there is nothing to divide by: nothing can be opened.
      text = unit > 0 && price > 0.0 ? Lots(LotsWithin(money / unit / price)) : Lots(0);
    }
  } else if (close) {
    m_closeable.free = Order_GetPositionCloseVol(instrumentID, '4', buy, false, m_closeable.pending);
    text = Lots(m_closeable.free);
  } else {
    const int stock = Order_GetCvdStkByInstrumentID(Order_GetContractTarget(instrumentID));
    text = Lots(unit > 0 ? stock / unit : 0);
  }
  m_stcLots.SetWindowText(text);
}

void COrderDlg::ShowOpenCloseSplit() {
  m_stcSplit.SetWindowText("");
  if (!m_toggles->AutomaticOffset()) return;
  const bool buy = IsBuyOrder();
  int quantity = 0;
  if (!tradedesk::ParseVolume(TextOf(m_edtVolume), quantity)) quantity = 0;
  const int closeable =
      Order_GetPositionCloseVol(m_row.instrumentID, CloseHedgeFlag(), buy, CloseTodayFlag(), m_closeable.pending);
  m_closeable.free = closeable;
  const int pending = m_closeable.pending;
  CString text;
  if (closeable >= 0 && pending >= 1) {
    if (quantity > closeable) text.Format("撤原平仓单%d手，平仓%d手", pending, std::min(quantity, closeable + pending));
  } else if (closeable > 0 && pending == 0) {
    if (quantity > closeable) {
      text.Format("先平仓%d手, 再开仓%d手", closeable, quantity - closeable);
    } else {
      text.Format("平仓%d手", quantity);
    }
  }
  m_stcSplit.SetWindowText(text);
}
