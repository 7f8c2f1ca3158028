// The order panel: the object, its message map and the handlers the window layer calls. Each
// handler asks the panel's parts (PanelParts.h) in the order the message needs.
#include "TradeDesk/OrderDlg.h"

#include <vector>

#include "PanelParts.h"
#include "PanelPosting.h"
#include "PanelSpins.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"

// Routes the panel's control notifications and the posted order messages to the handlers below;
// most handlers pass their work to the parts held in m_parts.
BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
  ON_WM_SIZE()
  ON_CBN_SELCHANGE(IDC_CMB_DIRECTION, &COrderDlg::OnSelchangeDirection)
  ON_CBN_SELCHANGE(IDC_CMB_DIRECTION1, &COrderDlg::OnSelchangeDirection1)
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_BN_CLICKED(IDC_BTN_ORDER, &COrderDlg::OnBtnOrder)
  ON_BN_CLICKED(IDC_CHK_OPTION, &COrderDlg::OnCheckOption)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ORDERPRICEAGENT, &COrderDlg::OnOrderPriceAgent)
  ON_MESSAGE(WM_SENDORDERBYPRICE, &COrderDlg::OnSendOrderByPrice)
  ON_MESSAGE(WM_SENDORDERBYITEMNO, &COrderDlg::OnSendOrderByItemNo)
  ON_MESSAGE(WM_CLEAROPTIONMODE, &COrderDlg::OnClearOptionMode)
  ON_CBN_SELCHANGE(IDC_CMB_EXCHANGE, &COrderDlg::OnSelchangeExchange)
  ON_CBN_SELCHANGE(IDC_CMB_STRATEGY, &COrderDlg::OnSelchangeStrategy)
  ON_CBN_SELCHANGE(IDC_CMB_INSTRUMENT, &COrderDlg::OnSelchangeInstrument)
  ON_CBN_SELCHANGE(IDC_CMB_INSTRUMENT1, &COrderDlg::OnSelchangeInstrument1)
  ON_CBN_EDITCHANGE(IDC_CMB_INSTRUMENT, &COrderDlg::OnEditchangeInstrument)
  ON_NOTIFY_RANGE(NM_VQDBUTTON_CLICK, IDC_BTN_PRICETYPE, IDC_BTN_OPENCLOSE, &COrderDlg::OnToggleButtonNotify)
  ON_BN_CLICKED(IDC_BTN_TRIALCALC, &COrderDlg::OnBtnTrialCalc)
  ON_BN_CLICKED(IDC_BTN_FORQUOTE, &COrderDlg::OnBtnForQuote)
  ON_BN_CLICKED(IDC_BTN_SETTING, &COrderDlg::OnBtnSetting)
  ON_BN_CLICKED(IDC_CHK_HEDGE, &COrderDlg::OnCheckHedge)
  ON_BN_CLICKED(IDC_CHK_ARBITRAGE, &COrderDlg::OnCheckArbitrage)
  ON_CBN_SELCHANGE(IDC_CMB_YEARMONTH, &COrderDlg::OnSelchangeYearMonth)
  ON_CBN_SELCHANGE(IDC_CMB_YEARMONTH1, &COrderDlg::OnSelchangeYearMonth1)
  ON_CBN_SELCHANGE(IDC_CMB_STRIKE, &COrderDlg::OnSelchangeStrike)
  ON_CBN_SELCHANGE(IDC_CMB_STRIKE1, &COrderDlg::OnSelchangeStrike1)
  ON_BN_CLICKED(IDC_CHK_COVERED, &COrderDlg::OnCheckCovered)
  ON_CBN_SELCHANGE(IDC_CMB_OFFSET, &COrderDlg::OnSelchangeOffset)
  ON_EN_CHANGE(IDC_EDT_PRICE, &COrderDlg::OnChangePrice)
  ON_EN_CHANGE(IDC_EDT_VOLUME, &COrderDlg::OnChangeVolume)
  ON_WM_TIMER()
END_MESSAGE_MAP()

COrderDlg::COrderDlg(CWnd* pView)
    : CDialog(IDD_ORDER_DLG, pView), m_pView(pView), m_parts(std::make_unique<tradedesk::PanelParts>(*this, *this)) {}

// Defaulted here, where PanelParts.h is included, so that the unique_ptr can delete a complete
// PanelParts.
COrderDlg::~COrderDlg() = default;

// Creates the panel as a modeless child of the view and shows it; false when the window could not
// be created.
bool COrderDlg::bCreate() {
  if (!Create(IDD_ORDER_DLG, m_pView)) return false;
  ShowWindow(SW_SHOW);
  return true;
}

// CDialog::OnInitDialog calls UpdateData(FALSE), which reaches this, so the controls are bound
// before OnInitDialog's own steps touch them.
void COrderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  m_parts->controls.Bind(pDX);
}

void COrderDlg::PostNcDestroy() { CDialog::PostNcDestroy(); }
// Left empty so that Enter and Escape, which CDialog would answer with EndDialog, never close the
// panel.
void COrderDlg::OnOK() {}
void COrderDlg::OnCancel() {}

BOOL COrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  tradedesk::PanelParts& parts = *m_parts;
  parts.start.CreateFontsAndToggles(*this, parts.toggles);
  parts.state.row.preSettle = 0;
  parts.state.row1.preSettle = 0;

  // The panel starts in option mode with both option rows shown, one lot and the speculation hedge
  // flag '1' handed to TradeCore, before the starting lists are filled.
  parts.controls.m_chkOption.SetCheck(BST_CHECKED);
  tradedesk::PanelControls& c = parts.controls;
  tradedesk::ShowWindows({&c.m_cmbStrategy, &c.m_cmbInstrument1, &c.m_cmbStrike, &c.m_cmbStrike1, &c.m_cmbDirection1,
                          &c.m_edtPrice1, &c.m_spinPrice1},
                         true);
  c.m_edtVolume.SetWindowText("1");
  Order_SetOrderDlgHedge('1');
  parts.start.FillStartingLists(*this, c);
  parts.colours.ColourToggles();

  // SendMessage returns only after the view has handled the message, so the pointer to the local
  // vector stays valid while the view reads it; an empty list is not sent.
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) {
    std::vector<CString> instruments;
    Order_GetAllInstrumentByPositionDetail(instruments);
    if (!instruments.empty()) m_pView->SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&instruments));
  }
  // TRUE lets the dialog manager set the first focus.
  return TRUE;
}

// Keeps the panel filling the view's client area below m_nTopInset, at least 500 wide and 300
// high. Example: a 400 by 250 client area with an inset of 20 gives a rectangle from (left, 20) to
// (left + 500, 320).
void COrderDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_pView == nullptr) return;
  m_parts->controls.m_edtPrice.m_bDropOnClick = 1;
  m_parts->controls.m_edtPrice1.m_bDropOnClick = 1;
  if (m_pView->GetSafeHwnd() == nullptr) return;
  CRect area;
  m_pView->GetClientRect(&area);
  area.top += m_nTopInset;
  if (area.Width() < 500) area.right = area.left + 500;
  if (area.Height() < 300) area.bottom = area.top + 300;
  CRect now;
  GetWindowRect(&now);
  m_pView->ScreenToClient(&now);
  // Moving only when the rectangle differs stops the WM_SIZE that MoveWindow raises from moving
  // the window again.
  if (now != area) MoveWindow(&area);
}

void COrderDlg::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  m_parts->colours.Paint(dc, client);
}

// The colour part picks the brush and gets CDialog's own brush to fall back on.
HBRUSH COrderDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return m_parts->colours.ControlBrush(*pDC, nCtlColor, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

void COrderDlg::OnDestroy() {
  // The quote registrations are dropped and the brushes deleted once the base handler has run.
  CDialog::OnDestroy();
  m_parts->quotes.UnregisterAll();
  m_parts->colours.DeleteBrushes();
}

void COrderDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A null scroll bar, which is the window's own, gives id 0; the id and scroll code go to
  // StepSpin.
  const int id = pScrollBar != nullptr ? pScrollBar->GetDlgCtrlID() : 0;
  tradedesk::StepSpin(m_parts->controls, m_parts->state, id, nSBCode);
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL COrderDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter on 下单 places the order once, on the key's release: the press must not click the
  // button as well.
  const HWND orderButton = m_parts->controls.m_btnOrder.GetSafeHwnd();
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    CWnd* focused = CWnd::GetFocus();
    if (focused != nullptr && focused->GetSafeHwnd() == orderButton) return TRUE;
  }
  // On release over the order button the order is placed and the focus goes back to the exchange
  // box for the next order; on any other control Enter moves the focus to the next tab stop, as
  // Tab would.
  if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN) {
    CWnd* focused = CWnd::GetFocus();
    if (focused != nullptr && focused->GetSafeHwnd() == orderButton) {
      m_parts->flow.PlaceOrder();
      m_parts->controls.m_cmbExchange.SetFocus();
    } else if (CWnd* next = GetNextDlgTabItem(focused, FALSE)) {
      next->SetFocus();
    }
  }
  // Everything but the swallowed press on the order button still reaches CDialog's own handling.
  return CDialog::PreTranslateMessage(pMsg);
}

void COrderDlg::OnBtnOrder() {
  // After the order, the hint of how it splits into close and open is shown.
  m_parts->flow.PlaceOrder();
  m_parts->hints.ShowOpenCloseSplit();
}

// ---------------------------------------------------------------------------------------------
// What callers read

bool COrderDlg::IsSending() const { return m_parts->flow.Sending(); }
// These readers return what the panel's parts hold; a returned reference lasts only as long as the
// panel.
const CString& COrderDlg::InstrumentID() const { return m_parts->state.row.instrumentID; }
const CString& COrderDlg::QuoteSymbol() const { return m_parts->state.row.quoteSymbol; }
double COrderDlg::PreSettlePrice() const { return m_parts->state.row.preSettle; }
// Only the free closeable lots; lots held by pending close orders are not counted.
int COrderDlg::CloseableVolume() const { return m_parts->state.closeable.free; }
const CString& COrderDlg::StrategyKey() const { return m_parts->state.agentKey; }
const std::map<CString, CString>& COrderDlg::OptionContracts() const { return m_parts->options.Contracts(); }
bool COrderDlg::IsFixedPrice() const { return m_parts->toggles.FixedPrice(); }
bool COrderDlg::IsAutoOpenClose() const { return m_parts->toggles.AutomaticOffset(); }
CVQDButton* COrderDlg::GetPriceTypeButton() const { return m_parts->toggles.PriceTypeButton(); }
CVQDButton* COrderDlg::GetOpenCloseButton() const { return m_parts->toggles.OpenCloseButton(); }
COLORREF COrderDlg::GetBuyColor() const { return m_parts->colours.Buy(); }
COLORREF COrderDlg::GetSellColor() const { return m_parts->colours.Sell(); }
CString COrderDlg::GetCurExchangeID() const { return m_parts->reader.ExchangeID(); }

// ---------------------------------------------------------------------------------------------
// Posting, senders and quotes

void COrderDlg::PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order) { tradedesk::PostOrderInsertReq(order); }

// The posting calls hand their records to the tradedesk functions of the same names.
void COrderDlg::PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  tradedesk::PostAmericaExecInsertReq(execute);
}

void COrderDlg::PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                                         const CThostFtdcRspInfoFieldEx& rsp) {
  tradedesk::PostAmericaExecInsertRsp(execute, rsp);
}

void COrderDlg::BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  tradedesk::BroadcastOrderInsertRsp(order, rsp);
}

void COrderDlg::BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action,
                                        const CThostFtdcRspInfoFieldEx& rsp) {
  tradedesk::BroadcastOrderActionRsp(action, rsp);
}

// Each sender reads the panel itself, so these take no order; only the CZCE combination needs the
// strategy code it joins to the legs.
void COrderDlg::SendFuturesOrder() { m_parts->senders.Futures(); }
void COrderDlg::SendStockOrder() { m_parts->senders.Stock(); }
void COrderDlg::SendAmericaExecute() { m_parts->senders.AmericaExecute(); }
// SendOptionOrder is the CZCE combination: one order named by the strategy code and both legs.
void COrderDlg::SendOptionOrder(CString strStrategyCode) { m_parts->senders.CzceCombination(strStrategyCode); }
// The option combination sends the legs one by one and, on a non-ma counter with a strategy key,
// registers them as one strategy.
void COrderDlg::SendOptionComboOrder() { m_parts->senders.OptionCombination(); }
// The stock option order uses the automatic offset: it closes what the position can close and
// opens the rest.
void COrderDlg::SendStockOptionOrder() { m_parts->senders.AutoOffsetOption(); }
int COrderDlg::CancelCloseOrders(CThostFtdcOrderFieldEx& order) { return m_parts->senders.CancelClose(order); }

// Pushed and recovered quote memory reach the quote part through separate calls.
void COrderDlg::RecvNewMemory(const CMemoryInfo& info) { m_parts->quotes.Pushed(info); }
void COrderDlg::RecvMemoryRecovery(const CMemoryInfo& info) { m_parts->quotes.Recovered(info); }
