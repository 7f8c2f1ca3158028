// The order panel: object, initialisation, colours, the option-mode switch, the spins and the keys.
#include "TradeDesk/OrderDlg.h"

#include "OptionCatalog.h"
#include "PanelToggles.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CounterFamily.h"
#include "PanelPlacer.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "StrategyBox.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::kCustomStrategy;
using tradedesk::TextOf;

namespace {

constexpr const char* kBuy = "买入";
constexpr const char* kSell = "卖出";
constexpr const char* kOptionActions[] = {"买入看涨期权", "卖出看涨期权", "买入看跌期权", "卖出看跌期权"};

}  // namespace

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
    : CDialog(IDD_ORDER_DLG, pView),
      m_pView(pView),
      m_crBuy(RGB(255, 128, 128)),
      m_crSell(RGB(128, 255, 128)),
      m_toggles(std::make_unique<tradedesk::PanelToggles>()),
      m_options(std::make_unique<tradedesk::OptionCatalog>()) {
  m_brBuy.CreateSolidBrush(m_crBuy);
  m_brSell.CreateSolidBrush(m_crSell);
}

COrderDlg::~COrderDlg() {
  // The toggle buttons draw with the panel's font: they go first.
  m_toggles->Destroy();
}

bool COrderDlg::IsFixedPrice() const { return m_toggles->FixedPrice(); }
bool COrderDlg::IsAutoOpenClose() const { return m_toggles->AutomaticOffset(); }
CVQDButton* COrderDlg::GetPriceTypeButton() const { return m_toggles->PriceTypeButton(); }
CVQDButton* COrderDlg::GetOpenCloseButton() const { return m_toggles->OpenCloseButton(); }
const std::map<CString, CString>& COrderDlg::OptionContracts() const { return m_options->Contracts(); }

bool COrderDlg::bCreate() {
  if (!Create(IDD_ORDER_DLG, m_pView)) return false;
  ShowWindow(SW_SHOW);
  return true;
}

void COrderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CMB_EXCHANGE, m_cmbExchange);
  DDX_Control(pDX, IDC_CMB_INSTRUMENT1, m_cmbInstrument1);
  DDX_Control(pDX, IDC_CMB_INSTRUMENT, m_cmbInstrument);
  DDX_Control(pDX, IDC_CMB_STRIKE1, m_cmbStrike1);
  DDX_Control(pDX, IDC_CMB_STRIKE, m_cmbStrike);
  DDX_Control(pDX, IDC_CMB_DIRECTION1, m_cmbDirection1);
  DDX_Control(pDX, IDC_CMB_DIRECTION, m_cmbDirection);
  DDX_Control(pDX, IDC_EDT_PRICE1, m_edtPrice1);
  DDX_Control(pDX, IDC_EDT_PRICE, m_edtPrice);
  DDX_Control(pDX, IDC_EDT_VOLUME, m_edtVolume);
  DDX_Control(pDX, IDC_CMB_OFFSET, m_cmbOffset);
  DDX_Control(pDX, IDC_BTN_ORDER, m_btnOrder);
  DDX_Control(pDX, IDC_CHK_OPTION, m_chkOption);
  DDX_Control(pDX, IDC_CMB_STRATEGY, m_cmbStrategy);
  DDX_Control(pDX, IDC_BTN_SETTING, m_btnSetting);
  DDX_Control(pDX, IDC_STC_INSTRUMENT, m_stcInstrument);
  DDX_Control(pDX, IDC_STC_DIRECTION, m_stcDirection);
  DDX_Control(pDX, IDC_STC_VOLUME, m_stcVolume);
  DDX_Control(pDX, IDC_STC_PRICE, m_stcPrice);
  DDX_Control(pDX, IDC_STC_OFFSET, m_stcOffset);
  DDX_Control(pDX, IDC_STC_HEDGE, m_stcHedge);
  DDX_Control(pDX, IDC_STC_EXCHANGE, m_stcExchange);
  DDX_Control(pDX, IDC_CHK_ARBITRAGE, m_chkArbitrage);
  DDX_Control(pDX, IDC_CHK_HEDGE, m_chkHedge);
  DDX_Control(pDX, IDC_STC_STRIKE, m_stcStrike);
  DDX_Control(pDX, IDC_SPIN_VOLUME, m_spinVolume);
  DDX_Control(pDX, IDC_STC_YEARMONTH, m_stcYearMonth);
  DDX_Control(pDX, IDC_CMB_YEARMONTH1, m_cmbYearMonth1);
  DDX_Control(pDX, IDC_CMB_YEARMONTH, m_cmbYearMonth);
  DDX_Control(pDX, IDC_CHK_COVERED, m_chkCovered);
  DDX_Control(pDX, IDC_STC_LOTS, m_stcLots);
  DDX_Control(pDX, IDC_STC_UNIT, m_stcUnit);
  DDX_Control(pDX, IDC_STC_UNITVALUE, m_stcUnitValue);
  DDX_Control(pDX, IDC_BTN_FORQUOTE, m_btnForQuote);
  DDX_Control(pDX, IDC_SPIN_PRICE, m_spinPrice);
  DDX_Control(pDX, IDC_SPIN_PRICE1, m_spinPrice1);
  DDX_Control(pDX, IDC_STC_SPLIT, m_stcSplit);
  DDX_Control(pDX, IDC_BTN_TRIALCALC, m_btnTrialCalc);
  DDX_Control(pDX, IDC_STC_TRIALMARGIN, m_stcTrialMargin);
}

void COrderDlg::PostNcDestroy() { CDialog::PostNcDestroy(); }
void COrderDlg::OnOK() {}
void COrderDlg::OnCancel() {}

BOOL COrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateFontsAndToggles();
  m_bSending = false;
  m_row.preSettle = 0;
  m_row1.preSettle = 0;

  m_chkOption.SetCheck(BST_CHECKED);
  for (CWnd* rowOne : std::initializer_list<CWnd*>{&m_cmbStrategy, &m_cmbInstrument1, &m_cmbStrike, &m_cmbStrike1,
                                                   &m_cmbDirection1, &m_edtPrice1, &m_spinPrice1}) {
    rowOne->ShowWindow(SW_SHOW);
  }
  m_edtVolume.SetWindowText("1");
  Order_SetOrderDlgHedge('1');
  FillStartingLists();
  ColourToggleButtons();

  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) {
    std::vector<CString> instruments;
    Order_GetAllInstrumentByPositionDetail(instruments);
    if (!instruments.empty()) m_pView->SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&instruments));
  }
  return TRUE;
}

void COrderDlg::CreateFontsAndToggles() {
  {
    CClientDC dc(this);
    const int pixelsPerInch = dc.GetDeviceCaps(LOGPIXELSY);
    auto makeFont = [&](int points) {
      auto font = std::make_unique<CFont>();
      font->CreateFont(-MulDiv(points, pixelsPerInch, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
      return font;
    };
    m_pFontBig = makeFont(11);
    m_pFontSmall = makeFont(9);
  }
  auto setFont = [this](std::initializer_list<UINT> ids, CFont* font) {
    for (const UINT id : ids) {
      if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetFont(font);
    }
  };
  setFont({IDC_CHK_OPTION, IDC_STC_EXCHANGE, IDC_CMB_EXCHANGE, IDC_CMB_STRATEGY, IDC_STC_INSTRUMENT, IDC_CMB_INSTRUMENT,
           IDC_CMB_INSTRUMENT1, IDC_STC_STRIKE, IDC_CMB_STRIKE, IDC_CMB_STRIKE1, IDC_CMB_YEARMONTH, IDC_CMB_YEARMONTH1,
           IDC_STC_YEARMONTH, IDC_STC_DIRECTION, IDC_CMB_DIRECTION, IDC_CMB_DIRECTION1},
          m_pFontBig.get());
  m_toggles->Create(*this, m_pFontBig.get(), IDC_BTN_PRICETYPE, IDC_BTN_OPENCLOSE);
  setFont({IDC_EDT_PRICE, IDC_EDT_PRICE1, IDC_STC_VOLUME, IDC_EDT_VOLUME, IDC_STC_OFFSET, IDC_CMB_OFFSET, IDC_STC_HEDGE,
           IDC_BTN_ORDER, IDC_BTN_FORQUOTE, IDC_BTN_SETTING},
          m_pFontBig.get());
  setFont({IDC_CHK_ARBITRAGE, IDC_CHK_HEDGE, IDC_CHK_COVERED, IDC_STC_LOTS, IDC_STC_UNIT, IDC_STC_UNITVALUE, IDC_STC_SPLIT,
           IDC_STC_TRIALMARGIN},
          m_pFontSmall.get());
  setFont({IDC_BTN_TRIALCALC}, m_pFontBig.get());
}

void COrderDlg::FillStartingLists() {
  m_edtVolume.SetDropList({"5", "10", "15", "20", "25", "30", "50", "100", "500"});
  const std::vector<CString> pricePresets{"市价", "1.0", "5.0", "10.0", "20.0", "30.0", "50.0", "100.0", "500.0"};
  m_edtPrice.SetDropList(pricePresets);
  m_edtPrice1.SetDropList(pricePresets);
  m_acInstrument.Attach(this, IDC_CMB_INSTRUMENT);
  m_acInstrument1.Attach(this, IDC_CMB_INSTRUMENT1);
  auto fill = [](CComboBox& combo, std::initializer_list<const char*> items, int selected) {
    for (const char* item : items) combo.AddString(item);
    combo.SetCurSel(selected);
  };
  fill(m_cmbDirection, {kBuy, kSell}, 0);
  fill(m_cmbDirection1, {kOptionActions[0], kOptionActions[1], kOptionActions[2], kOptionActions[3]}, 0);
  fill(m_cmbOffset, {"开仓", "平仓", "平今"}, 0);
  fill(m_cmbStrategy,
       {"一般单式", "Price 价格", "Time 时间价差", "Straddles 跨式", "Strangles 勒式", "Reversals 逆转", "自选组合"},
       kCustomStrategy);
}

void COrderDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_pView == nullptr) return;
  m_edtPrice.m_bDropOnClick = 1;
  m_edtPrice1.m_bDropOnClick = 1;
  if (m_pView->GetSafeHwnd() == nullptr) return;
  CRect area;
  m_pView->GetClientRect(&area);
  area.top += m_nTopInset;
  if (area.Width() < 500) area.right = area.left + 500;
  if (area.Height() < 300) area.bottom = area.top + 300;
  CRect now;
  GetWindowRect(&now);
  m_pView->ScreenToClient(&now);
  if (now != area) MoveWindow(&area);
}

// ---------------------------------------------------------------------------------------------
// Colours: the panel shows the side of the order.

bool COrderDlg::BuyColours() const {
  const int selected = m_cmbDirection.GetCurSel();
  if (selected < 0) return false;
  CString text;
  m_cmbDirection.GetLBText(selected, text);
  return text.Find(kBuy) >= 0;
}

void COrderDlg::ColourToggleButtons() {
  m_toggles->Colour(BuyColours() ? m_crBuy : m_crSell);
}

void COrderDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_cmbDirection.GetCurSel() < 0) return;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, BuyColours() ? m_crBuy : m_crSell);
}

HBRUSH COrderDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN) return brush;
  pDC->SetBkMode(TRANSPARENT);
  if (m_cmbDirection.GetCurSel() < 0) return brush;
  return static_cast<HBRUSH>(BuyColours() ? m_brBuy.GetSafeHandle() : m_brSell.GetSafeHandle());
}

void COrderDlg::OnDestroy() {
  CDialog::OnDestroy();
  C_ObserVerUnRegisterSymbol(this, this);
  m_brBuy.DeleteObject();
  m_brSell.DeleteObject();
}

// ---------------------------------------------------------------------------------------------
// Directions and option mode

void COrderDlg::OnSelchangeDirection() {
  const int selected = m_cmbDirection.GetCurSel();
  if (selected < 0) return;
  ColourToggleButtons();
  OnSelchangeStrike();
  if (m_cmbStrategy.GetCurSel() > kCustomStrategy) {
    // The CZCE combinations: the second leg is the same side of the other option type.
    static constexpr int kOtherType[] = {2, 3, 0, 1};
    if (selected < 4) m_cmbDirection1.SetCurSel(kOtherType[selected]);
  }
  Invalidate();
}

void COrderDlg::OnSelchangeDirection1() {
  if (m_cmbDirection1.GetCurSel() >= 0) OnSelchangeStrike1();
}

char COrderDlg::HedgeFromChecks() const {
  if (m_chkHedge.GetCheck() != 0) return '3';
  if (m_chkArbitrage.GetCheck() != 0) return '2';
  return '1';
}

void COrderDlg::RefillDirections(std::initializer_list<const char*> items, std::initializer_list<const char*> items1) {
  CString kept;
  CString kept1;
  m_cmbDirection.GetWindowText(kept);
  m_cmbDirection1.GetWindowText(kept1);
  m_cmbDirection.ResetContent();
  m_cmbDirection1.ResetContent();
  for (const char* item : items) m_cmbDirection.AddString(item);
  for (const char* item : items1) m_cmbDirection1.AddString(item);
  for (auto [combo, text] : {std::pair{&m_cmbDirection, &kept}, std::pair{&m_cmbDirection1, &kept1}}) {
    const int found = combo->FindStringExact(-1, *text);
    combo->SetCurSel(found >= 0 ? found : 0);
  }
}

void COrderDlg::ShowRowOne(bool show) {
  const int command = show ? SW_SHOW : SW_HIDE;
  for (CWnd* rowOne : std::initializer_list<CWnd*>{&m_cmbStrategy, &m_cmbInstrument1, &m_cmbStrike, &m_cmbStrike1,
                                                   &m_cmbDirection1, &m_edtPrice1, &m_spinPrice1, &m_stcStrike}) {
    rowOne->ShowWindow(command);
  }
}

void COrderDlg::OnCheckOption() {
  const CounterFamily family = CurrentCounterFamily();
  switch (family) {
    case CounterFamily::Option:
      m_chkOption.SetCheck(BST_CHECKED);
      m_chkOption.EnableWindow(FALSE);
      break;
    case CounterFamily::Stock:
      m_chkOption.SetCheck(BST_UNCHECKED);
      m_chkOption.EnableWindow(FALSE);
      break;
    case CounterFamily::Futures:
      m_chkOption.EnableWindow(TRUE);
      break;
    case CounterFamily::None:
      break;
  }
  const bool optionMode = m_chkOption.GetCheck() != 0;

  if (family != CounterFamily::None) RefillDirectionsByCounter(optionMode);

  OnSelchangeExchange();
  OnSelchangeDirection();
  ShowRowOne(optionMode);

  bool yearMonthShown = optionMode;
  if (family == CounterFamily::Futures) {
    m_chkArbitrage.ShowWindow(SW_SHOW);
    m_chkHedge.ShowWindow(SW_SHOW);
    m_stcHedge.ShowWindow(SW_SHOW);  // the column's caption
    yearMonthShown = false;
  } else if (family != CounterFamily::None) {
    m_chkArbitrage.ShowWindow(SW_HIDE);
    m_chkHedge.ShowWindow(SW_HIDE);
    m_stcHedge.ShowWindow(SW_HIDE);
  }
  for (CWnd* yearMonth : std::initializer_list<CWnd*>{&m_stcYearMonth, &m_cmbYearMonth, &m_cmbYearMonth1}) {
    yearMonth->ShowWindow(yearMonthShown ? SW_SHOW : SW_HIDE);
  }
  const bool coveredShown = m_cmbStrategy.GetCurSel() == 0 && yearMonthShown;
  for (CWnd* covered : std::initializer_list<CWnd*>{&m_chkCovered, &m_stcLots, &m_stcUnit, &m_stcUnitValue}) {
    covered->ShowWindow(coveredShown ? SW_SHOW : SW_HIDE);
  }

  LayoutControls(optionMode);
  if (optionMode) OnSelchangeStrategy();
  m_cmbExchange.SetFocus();
  OnSelchangeDirection();
}

// ---------------------------------------------------------------------------------------------
// Spins and keys

void COrderDlg::StepVolume(UINT nSBCode) {
  const int volume = tradedesk::StepVolume(TextOf(m_edtVolume), nSBCode);
  CString text;
  text.Format("%d", volume);
  m_edtVolume.SetWindowText(text);
  m_edtVolume.SetSel(0, -1);
  m_edtVolume.SetFocus();
}

void COrderDlg::StepPrice(UINT nSBCode, const CString& instrumentID, CEditList& edit) {
  double tick = 1.0;
  const int decimals = Order_GetContractPreci(instrumentID, tick);
  edit.SetWindowText(tradedesk::StepPrice(TextOf(edit), nSBCode, tick, decimals));
  edit.SetSel(0, -1);
  edit.SetFocus();
}

void COrderDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  const int id = pScrollBar != nullptr ? pScrollBar->GetDlgCtrlID() : 0;
  if (id == static_cast<int>(IDC_SPIN_VOLUME)) {
    StepVolume(nSBCode);
  } else if (id == static_cast<int>(IDC_SPIN_PRICE)) {
    StepPrice(nSBCode, m_row.instrumentID, m_edtPrice);
  } else if (id == static_cast<int>(IDC_SPIN_PRICE1)) {
    StepPrice(nSBCode, m_row1.instrumentID, m_edtPrice1);
  }
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL COrderDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter on 下单 places the order once, on the key's release: the press must not click the
  // button as well.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    CWnd* focused = CWnd::GetFocus();
    if (focused != nullptr && focused->GetSafeHwnd() == m_btnOrder.GetSafeHwnd()) return TRUE;
  }
  if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN) {
    CWnd* focused = CWnd::GetFocus();
    if (focused != nullptr && focused->GetSafeHwnd() == m_btnOrder.GetSafeHwnd()) {
      PlaceOrder();
      m_cmbExchange.SetFocus();
    } else if (CWnd* next = GetNextDlgTabItem(focused, FALSE)) {
      next->SetFocus();
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

CString COrderDlg::GetCurExchangeID() const {
  const int position = m_cmbExchange.GetCurSel();
  switch (CurrentCounterFamily()) {
    case CounterFamily::None:
      return CString();
    case CounterFamily::Futures: {
      static constexpr const char* kFutures[] = {"CFFEX", "DCE", "CZCE"};
      return position >= 0 && position < 3 ? kFutures[position] : "SHFE";
    }
    case CounterFamily::Option:
    case CounterFamily::Stock:
      if (position == 0) return "SSE";
      if (position == 1) return "SZE";
      return CString();
  }
  return CString();
}

void COrderDlg::OnBtnOrder() {
  PlaceOrder();
  ShowOpenCloseSplit();
}
