/*
 * Hosts the returns page (COrderRtnDlg) inside a VQDBaseView and keeps the quote registration of
 * the symbols the page lists. The page is created on the first initial update and laid over the
 * client area below the view name, and TradeCore's messages are handed to it. The page sends
 * WM_REGISTERINSTRUMENTS with a vector of names and WM_UNREGISTERINSTRUMENT with one name at a
 * time. The view skips symbols it already holds by a case-folded key, and keeps m_vecRegSymbols so
 * it can withdraw all of them when it is destroyed. FreeDlg destroys the page's window before
 * deleting it, so the page's withdrawals reach a view that still exists.
 */
#include "TradeDesk/OrderRtnView.h"

#include <cctype>
#include <cstdint>
#include <memory>

#include "PriceBridge/PriceBridge.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"

namespace {

// The key in m_registeredKeys, so symbols that differ only in case count once: "Ab1" becomes
// "ab1". Each byte is cast to unsigned char first, because tolower on a negative char is
// undefined.
std::string FoldedSymbol(const CString& symbol) {
  std::string key(symbol.GetString());
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The view registers every symbol with 'm' or 9, whatever its exchange.
CSymbolInfo SymbolOf(const CString& symbolID) {
  return CSymbolInfo(tradedesk::MarketCodeOptionOrOther(symbolID), symbolID);
}

}  // namespace

IMPLEMENT_DYNCREATE(COrderRtnView, VQDBaseView)

BEGIN_MESSAGE_MAP(COrderRtnView, VQDBaseView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_ORDERINSERTREQ, &COrderRtnView::OnOrderInsertReq)
  ON_MESSAGE(WM_ORDERINSERTRSP, &COrderRtnView::OnOrderInsertRsp)
  ON_MESSAGE(WM_CATCHPRICEORDERINSERTRSP, &COrderRtnView::OnOrderInsertRsp)
  ON_MESSAGE(WM_AMERICAOPTEXECINSERTREQ, &COrderRtnView::OnAmericaOptExecInsertReq)
  ON_MESSAGE(WM_AMERICAOPTEXECINSERTRSP, &COrderRtnView::OnAmericaOptExecInsertRsp)
  ON_MESSAGE(WM_AMERICAOPTEXECCANCELREQ, &COrderRtnView::OnAmericaOptExecCancelReq)
  ON_MESSAGE(WM_AMERICAOPTEXECCANCELRSP, &COrderRtnView::OnAmericaOptExecCancelRsp)
  ON_MESSAGE(WM_ORDERACTIONREQ, &COrderRtnView::OnOrderActionReq)
  ON_MESSAGE(WM_ORDERACTIONRSP, &COrderRtnView::OnOrderActionRsp)
  ON_MESSAGE(WM_ORDERRTN, &COrderRtnView::OnOrderRtn)
  ON_MESSAGE(WM_TRADERTN, &COrderRtnView::OnTradeRtn)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_REGISTERINSTRUMENTS, &COrderRtnView::OnRegisterInstruments)
  ON_MESSAGE(WM_UNREGISTERINSTRUMENT, &COrderRtnView::OnUnregisterInstrument)
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOkUiClean, &COrderRtnView::OnCleanOrderUIData)
END_MESSAGE_MAP()

COrderRtnView::COrderRtnView() { m_strViewName = "委托回报"; }

// FreeDlg does nothing when there is no page, so a view whose page failed to create still
// destructs without error.
COrderRtnView::~COrderRtnView() { FreeDlg(); }

void COrderRtnView::FreeDlg() {
  if (m_pOrderRtnDlg == nullptr) return;
  // The window goes first: its OnDestroy withdraws the page's instruments from this view.
  if (m_pOrderRtnDlg->GetSafeHwnd() != nullptr) m_pOrderRtnDlg->DestroyWindow();
  // The pointer is set to null afterwards, so PageWindowExists sees no page from then on.
  delete m_pOrderRtnDlg;
  m_pOrderRtnDlg = nullptr;
}

// Checks both the object and its window, because the object still exists for a moment after
// DestroyWindow and before delete.
bool COrderRtnView::PageWindowExists() const {
  return m_pOrderRtnDlg != nullptr && m_pOrderRtnDlg->GetSafeHwnd() != nullptr;
}

void COrderRtnView::OnInitialUpdate() {
  // The page is made only once; a repeated initial update reuses it. If CreateDlg fails, the page
  // is deleted and the method returns, so the view is neither added to OrderQB nor passed to
  // CView::OnInitialUpdate.
  if (m_pOrderRtnDlg == nullptr) {
    m_pOrderRtnDlg = new COrderRtnDlg(this);
    if (!m_pOrderRtnDlg->CreateDlg()) {
      delete m_pOrderRtnDlg;
      m_pOrderRtnDlg = nullptr;
      return;
    }
  }
  // Lays the page out at once. This view's own layout reads GetClientRect, so the zero sizes reach
  // only VQDBaseView::OnSize.
  OnSize(0, 0, 0);
  OrderQB_iAddClientOrderWnd(m_hWnd, GetParentFrame());
  CView::OnInitialUpdate();
}

void COrderRtnView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  if (!PageWindowExists()) return;
  CRect client;
  GetClientRect(&client);
  // The page starts below a strip m_nViewNameHeight pixels high: a client area 400 pixels tall
  // with a strip of 20 gives the page rows 20 to 400.
  client.top += m_nViewNameHeight;
  m_pOrderRtnDlg->MoveWindow(&client);
  m_pOrderRtnDlg->Invalidate();
}

void COrderRtnView::OnDraw(CDC* pDC) {
  // With the name hidden nothing is drawn here, since the page covers everything below the strip.
  if (!m_bShowViewName) return;
  PaintIcon(pDC);
  vDrawViewName(pDC);
}

void COrderRtnView::GetCurrSymbolInfo(unsigned char& market, CString& code) {
  CSymbolInfo symbol = GetCurrentSymbol();
  market = symbol.m_cMarket;
  code = symbol.GetSymbol();
}

void COrderRtnView::vChangeCast() { VQDBaseView::vChangeCast(); }

void COrderRtnView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  VQDBaseView::SaveViewInfo(cfg, name, id, index);
}

// The saved configuration is ignored. The qualified call runs this class's vChangeCast, which in
// turn calls the base version.
void COrderRtnView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {
  COrderRtnView::vChangeCast();
}

void COrderRtnView::OnDestroy() {
  VQDBaseView::OnDestroy();
  // One batch withdraws every symbol this view ever registered, including those whose unregister
  // message already arrived, because OnUnregisterInstrument leaves them listed.
  if (!m_vecRegSymbols.empty()) vUnregisterSymbol(m_vecRegSymbols);
}

// lParam points to the page's m_vecInstruments, which is read during the SendMessage. Each name
// becomes its symbol id; empty ids and ids already keyed are skipped. If the names give the ids
// "X1", "x1" and "Y2" with none registered yet, the batch holds X1 and Y2, and a later refresh
// that names them again registers nothing.
LRESULT COrderRtnView::OnRegisterInstruments(WPARAM, LPARAM lParam) {
  const auto* instruments = reinterpret_cast<const std::vector<CString>*>(lParam);
  if (instruments == nullptr) return 0;
  std::vector<CSymbolInfo> batch;
  for (const CString& instrument : *instruments) {
    const CString symbolID = Order_GetSymbolID(instrument);
    if (symbolID.IsEmpty()) continue;
    // insert returns false in its second member when the folded key is already held.
    if (!m_registeredKeys.insert(FoldedSymbol(symbolID)).second) continue;
    batch.push_back(SymbolOf(symbolID));
    m_vecRegSymbols.push_back(batch.back());
  }
  // Only one vRegisterSymbol call is made per message, and none when every name was skipped.
  if (!batch.empty()) vRegisterSymbol(batch);
  return 0;
}

LRESULT COrderRtnView::OnUnregisterInstrument(WPARAM, LPARAM lParam) {
  // The sender passes a CString of its own, which lives for the duration of the synchronous
  // SendMessage.
  const auto* instrument = reinterpret_cast<const CString*>(lParam);
  if (instrument == nullptr) return 0;
  const CString symbolID = Order_GetSymbolID(*instrument);
  if (symbolID.IsEmpty()) return 0;
  std::vector<CSymbolInfo> one{SymbolOf(symbolID)};
  vUnregisterSymbol(one);
  // The symbol stays listed as registered: the view withdraws it again when it is destroyed.
  return 0;
}

// ---------------------------------------------------------------------------------------------
// TradeCore's messages: passed to the page, then freed, page or not. WM_CATCHPRICEORDERINSERTRSP
// carries the records of WM_ORDERINSERTRSP and comes to the same handler.

LRESULT COrderRtnView::OnOrderInsertReq(WPARAM wParam, LPARAM lParam) {
  // The page pointer is passed as it stands, null included.
  return tradedesk::PassRecords<WM_ORDERINSERTREQ>(m_pOrderRtnDlg, &COrderRtnDlg::OnOrderInsertReq, wParam, lParam);
}

LRESULT COrderRtnView::OnOrderInsertRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERINSERTRSP>(m_pOrderRtnDlg, &COrderRtnDlg::OnOrderInsertRsp, wParam, lParam);
}

LRESULT COrderRtnView::OnAmericaOptExecInsertReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECINSERTREQ>(m_pOrderRtnDlg, &COrderRtnDlg::OnAmericaOptExecInsertReq, wParam, lParam);
}

LRESULT COrderRtnView::OnAmericaOptExecInsertRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECINSERTRSP>(m_pOrderRtnDlg, &COrderRtnDlg::OnAmericaOptExecInsertRsp, wParam, lParam);
}

LRESULT COrderRtnView::OnAmericaOptExecCancelReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECCANCELREQ>(m_pOrderRtnDlg, &COrderRtnDlg::OnAmericaOptExecCancelReq, wParam, lParam);
}

LRESULT COrderRtnView::OnAmericaOptExecCancelRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECCANCELRSP>(m_pOrderRtnDlg, &COrderRtnDlg::OnAmericaOptExecCancelRsp, wParam, lParam);
}

LRESULT COrderRtnView::OnOrderActionReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERACTIONREQ>(m_pOrderRtnDlg, &COrderRtnDlg::OnOrderActionReq, wParam, lParam);
}

LRESULT COrderRtnView::OnOrderActionRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERACTIONRSP>(m_pOrderRtnDlg, &COrderRtnDlg::OnOrderActionRsp, wParam, lParam);
}

LRESULT COrderRtnView::OnOrderRtn(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERRTN>(m_pOrderRtnDlg, &COrderRtnDlg::OnOrderRtn, wParam, lParam);
}

LRESULT COrderRtnView::OnTradeRtn(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_TRADERTN>(m_pOrderRtnDlg, &COrderRtnDlg::OnTradeRtn, wParam, lParam);
}

LRESULT COrderRtnView::OnCleanOrderUIData(WPARAM, LPARAM) {
  // Reaches the page only while its window exists, because its handler resizes a list column and
  // rebuilds the rows.
  if (PageWindowExists()) m_pOrderRtnDlg->OnCleanOrderUIData();
  return 0;
}
