// The panel's toggle buttons, its reset to the logged-in counter and its hook on failed inserts;
// the handlers of the order flow, the quote fill, the lists and the settings join here with
// their own parts of the panel.
#include "CounterFamily.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;

void COrderDlg::ResetByCounterType() {
  const CounterFamily family = CurrentCounterFamily();
  if (family != CounterFamily::None) {
    int exchange = m_cmbExchange.GetCurSel();
    const int offset = m_cmbOffset.GetCurSel() < 0 ? 0 : m_cmbOffset.GetCurSel();
    if (exchange < 0) exchange = 0;
    m_cmbExchange.ResetContent();
    m_cmbOffset.ResetContent();
    auto showAll = [](std::initializer_list<CWnd*> windows, bool show) {
      for (CWnd* window : windows) {
        if (window != nullptr) window->ShowWindow(show ? SW_SHOW : SW_HIDE);
      }
    };
    if (family == CounterFamily::Futures) {
      showAll({&m_btnTrialCalc, &m_stcTrialMargin, &m_btnForQuote}, true);
      m_stcTrialMargin.SetWindowText("");
      showAll({&m_cmbYearMonth, &m_cmbYearMonth1, &m_stcYearMonth}, false);
      for (const char* item : {"CFFEX-中金所", "DCE-大商所", "CZCE-郑商所", "SHFE-上期所"}) m_cmbExchange.AddString(item);
      for (const char* item : {"开仓", "平仓", "平今"}) m_cmbOffset.AddString(item);
      showAll({m_toggles->OpenCloseButton(), &m_stcSplit, &m_stcOffset, &m_cmbOffset}, true);
    } else {
      showAll({&m_btnTrialCalc, &m_stcTrialMargin, &m_btnForQuote}, false);
      for (const char* item : {"SSE-上交所", "SZE-深交所"}) m_cmbExchange.AddString(item);
      if (exchange > 1) exchange = 0;
      for (const char* item : {"开仓", "平仓"}) m_cmbOffset.AddString(item);
      showAll({&m_cmbYearMonth, &m_cmbYearMonth1, &m_stcYearMonth, m_toggles->OpenCloseButton(), &m_stcSplit, &m_stcOffset,
               &m_cmbOffset},
              family == CounterFamily::Option);
    }
    m_cmbExchange.SetCurSel(exchange);
    m_cmbOffset.SetCurSel(offset);
  }
  OnCheckOption();
}

void COrderDlg::OnSendSelfOrderStatus() {
  for (CWnd* control : std::initializer_list<CWnd*>{&m_chkOption, &m_cmbStrategy, &m_cmbExchange, &m_edtVolume,
                                                    &m_spinVolume}) {
    control->EnableWindow(TRUE);
  }
  ResetByCounterType();
}

void COrderDlg::OnOrderInsertRsp(const CThostFtdcInputOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRsp) {
  if (pOrder == nullptr || pRsp == nullptr || pRsp->ErrorID == 0) return;
  Order_DeleteStrategyFromCombineContractList(pOrder);
}

void COrderDlg::OnTimer(UINT_PTR nIDEvent) { CDialog::OnTimer(nIDEvent); }
