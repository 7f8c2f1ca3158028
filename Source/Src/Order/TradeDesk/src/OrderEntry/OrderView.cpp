/*
 * Hosts the order panel dialog and an error dialog inside a document view, and relays TradeCore's
 * window messages to them. On its initial update the view registers as a client order window and
 * creates both dialogs; it unregisters itself on destroy. Returns and responses go through
 * PassRecords whatever state the panel is in. Price proposals, order requests and status changes
 * reach the panel only while its window exists. Quote subscriptions are tracked in
 * m_registeredKeys and m_vecSymbols, so each symbol, compared case-insensitively, is subscribed
 * once; all of them are unsubscribed when the view is destroyed.
 */
#include "TradeDesk/OrderView.h"

#include <cctype>
#include <memory>

#include "PaneRoot/OrderPriceAgent.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "SharedState/SyncInfo.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ExpireNoticeDlg.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderErrDlg.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

// Lower-cases byte by byte through unsigned char, so bytes above 127 never reach tolower as
// negative values. AB12 gives ab12.
std::string FoldedKey(const CString& symbol) {
  std::string key(static_cast<const char*>(symbol));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

IMPLEMENT_DYNCREATE(COrderView, VQDBaseView)

BEGIN_MESSAGE_MAP(COrderView, VQDBaseView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_ORDERINSERTRSP, &COrderView::OnOrderInsertRsp)
  ON_MESSAGE(WM_ORDERPRICEAGENT, &COrderView::OnOrderPriceAgent)
  ON_MESSAGE(WM_SENDORDERBYPRICE, &COrderView::OnSendOrderByPrice)
  ON_MESSAGE(WM_SENDORDERBYITEMNO, &COrderView::OnSendOrderByItemNo)
  ON_MESSAGE(WM_REGISTERINSTRUMENT, &COrderView::OnRegisterInstrument)
  ON_MESSAGE(WM_REGISTERINSTRUMENTS, &COrderView::OnRegisterInstruments)
  ON_MESSAGE(WM_UNREGISTERINSTRUMENT, &COrderView::OnUnregisterInstrument)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ORDERRTN, &COrderView::OnOrderRtn)
  ON_MESSAGE(WM_TRADERTN, &COrderView::OnTradeRtn)
  ON_MESSAGE(WM_SENDSELFORDERSTATUS, &COrderView::OnSendSelfOrderStatus)
  ON_MESSAGE(WM_SENDGUITAIEXCHANGE, &COrderView::OnSendGuitaiExchange)
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOkUiClean, &COrderView::OnCleanOrderUIData)
  ON_REGISTERED_MESSAGE(g_uMsgShowNoticeInfo, &COrderView::OnShowNoticeInfo)
  ON_REGISTERED_MESSAGE(g_uMsgOptionStrategyOrder, &COrderView::OnOrderOptionStrategy)
  ON_REGISTERED_MESSAGE(g_uMsgShowRspErrInfo, &COrderView::OnShowRspErrInfo)
END_MESSAGE_MAP()

COrderView::COrderView() { m_strViewName = "COrderView"; }

COrderView::~COrderView() {
  // The window is destroyed before the object is deleted, and only when it was created.
  if (m_pOrderDlg != nullptr) {
    if (m_pOrderDlg->GetSafeHwnd() != nullptr) m_pOrderDlg->DestroyWindow();
    delete m_pOrderDlg;
    m_pOrderDlg = nullptr;
  }
  if (m_pErrDlg != nullptr) {
    if (m_pErrDlg->GetSafeHwnd() != nullptr) m_pErrDlg->DestroyWindow();
    delete m_pErrDlg;
    m_pErrDlg = nullptr;
  }
}

void COrderView::FreeOrderDlg() {
  // Deletes the panel object and clears the pointer, so the next OnInitialUpdate makes a new one.
  delete m_pOrderDlg;
  m_pOrderDlg = nullptr;
}

bool COrderView::PanelWindowExists() const { return m_pOrderDlg != nullptr && m_pOrderDlg->GetSafeHwnd() != nullptr; }

BOOL COrderView::PreTranslateMessage(MSG* pMsg) {
  // Every key-down is sent straight to the view itself and reported as handled, so the message
  // loop does not translate or dispatch it again. Other messages take the base route.
  if (pMsg->message == WM_KEYDOWN) {
    SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void COrderView::OnInitialUpdate() {
  // Registration comes first, so it happens even when the panel cannot be made.
  Order_iAddClientOrderWnd(m_hWnd, GetParentFrame());
  if (m_pOrderDlg == nullptr) {
    m_pOrderDlg = new COrderDlg(this);
    // A panel that fails to create leaves the pointer null. The method then returns before the
    // error dialog, the layout and the base initial update.
    if (!m_pOrderDlg->bCreate()) {
      delete m_pOrderDlg;
      m_pOrderDlg = nullptr;
      return;
    }
  }
  if (m_pErrDlg == nullptr) {
    m_pErrDlg = new COrderErrDlg(this);
    // An error dialog that fails only leaves m_pErrDlg null; OnShowRspErrInfo then drops every
    // error text.
    if (!m_pErrDlg->Create(IDD_ORDER_ERR, this)) {
      delete m_pErrDlg;
      m_pErrDlg = nullptr;
    }
  }
  // Lays out the panel once now that it exists.
  OnSize(0, 0, 0);
  CView::OnInitialUpdate();
}

void COrderView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (PanelWindowExists()) {
    CRect panel;
    m_pOrderDlg->GetClientRect(&panel);
    // The panel keeps its own size and sits at the client's left edge, below the caption height.
    // The posted WM_SIZE lets it handle its size change after the move.
    m_pOrderDlg->MoveWindow(client.left, client.top + m_nCaptionHeight, panel.Width(), panel.Height());
    m_pOrderDlg->PostMessage(WM_SIZE, 0, 0);
  }
  // Clearing the flag makes the next error text centre the error dialog again.
  if (m_pErrDlg != nullptr && m_pErrDlg->GetSafeHwnd() != nullptr) m_bErrDlgPlaced = false;
}

void COrderView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, m_crBackground);
  if (m_bShowViewName) {
    PaintIcon(pDC);
    vDrawViewName(pDC);
  }
}

void COrderView::vChangeCast() {
  VQDBaseView::vChangeCast();
  const CSyncInfo& settings = CSyncInfo::GetSettingCFG();
  // Background and text colours are reread from the list-control colour settings each time the
  // cast changes.
  m_crBackground = settings.SYS_crGetOtherColor("COLOR_LISTCTL_BACKGROUND");
  m_crText = settings.SYS_crGetOtherColor("COLOR_LISTCTL_NORMALTEXT");
}

void COrderView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  VQDBaseView::SaveViewInfo(cfg, name, id, index);
}

void COrderView::InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                                 const CString& extra) {
  VQDBaseView::InitialViewInfo(cfg, name, id, index, extra);
  // Calling it with the class name runs this class's version, even when a derived class overrides
  // vChangeCast.
  COrderView::vChangeCast();
}

// Every call is ignored, so this view follows no symbol.
void COrderView::ChangeSymbol(const CView*, unsigned char, unsigned char, const CString&, const CString&) {}

// ---------------------------------------------------------------------------------------------
// Returns and responses: the records are the view's to free, with or without a panel.

LRESULT COrderView::OnOrderInsertRsp(WPARAM wParam, LPARAM lParam) {
  // PassRecords gets the message id as a template argument and is called even when m_pOrderDlg is
  // null.
  return tradedesk::PassRecords<WM_ORDERINSERTRSP>(m_pOrderDlg, &COrderDlg::OnOrderInsertRsp, wParam, lParam);
}

LRESULT COrderView::OnOrderRtn(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERRTN>(m_pOrderDlg, &COrderDlg::OnOrderRtn, wParam, lParam);
}

LRESULT COrderView::OnTradeRtn(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_TRADERTN>(m_pOrderDlg, &COrderDlg::OnTradeRtn, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Proposals and status, passed on to the panel

LRESULT COrderView::OnOrderPriceAgent(WPARAM wParam, LPARAM lParam) {
  // A null proposal is dropped. SendMessage returns only after the panel has handled the message,
  // so the pointer in wParam is used before this handler returns.
  if (PanelWindowExists() && wParam != 0) m_pOrderDlg->SendMessage(WM_ORDERPRICEAGENT, wParam, lParam);
  return 0;
}

LRESULT COrderView::OnSendOrderByPrice(WPARAM wParam, LPARAM lParam) {
  if (PanelWindowExists() && lParam != 0) m_pOrderDlg->SendMessage(WM_SENDORDERBYPRICE, wParam, lParam);
  return 0;
}

LRESULT COrderView::OnSendOrderByItemNo(WPARAM wParam, LPARAM lParam) {
  // Both parameters must be set, unlike the price request, which needs only lParam.
  if (PanelWindowExists() && wParam != 0 && lParam != 0) m_pOrderDlg->SendMessage(WM_SENDORDERBYITEMNO, wParam, lParam);
  return 0;
}

LRESULT COrderView::OnSendSelfOrderStatus(WPARAM, LPARAM) {
  if (PanelWindowExists()) m_pOrderDlg->OnSendSelfOrderStatus();
  return 0;
}

LRESULT COrderView::OnSendGuitaiExchange(WPARAM, LPARAM) {
  if (PanelWindowExists()) m_pOrderDlg->ResetByCounterType();
  return 0;
}

// A cleanup after login resets the panel exactly as a counter change does.
LRESULT COrderView::OnCleanOrderUIData(WPARAM wParam, LPARAM lParam) { return OnSendGuitaiExchange(wParam, lParam); }

LRESULT COrderView::OnOrderOptionStrategy(WPARAM wParam, LPARAM) {
  if (!PanelWindowExists() || wParam == 0) return 0;
  // wParam points to a vector of proposals. Only a vector holding exactly one is passed on, as the
  // address of that element with lParam 0; empty or longer vectors are ignored.
  auto& proposals = *reinterpret_cast<std::vector<COrderPriceAgent>*>(wParam);
  if (proposals.size() == 1) {
    m_pOrderDlg->SendMessage(WM_ORDERPRICEAGENT, reinterpret_cast<WPARAM>(&proposals.front()), 0);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Quote subscriptions

bool COrderView::SymbolOf(const CString& instrument, CSymbolInfo& symbol) {
  const CString symbolID = Order_GetSymbolID(instrument);
  // An instrument with no symbol id gives false and leaves symbol untouched.
  if (symbolID.IsEmpty()) return false;
  CString exchange;
  Order_GetExchangeIDByInstrumentID(instrument, exchange);
  unsigned char market = tradedesk::kMarketOther;
  if (exchange == "SSE") market = tradedesk::kMarketSse;
  if (exchange == "SZE") market = tradedesk::kMarketSze;
  // A ';' after the first character marks an option symbol whatever the exchange, overriding SSE
  // or SZE; a ';' at position 0 does not.
  if (symbolID.Find(';') > 0) market = tradedesk::kMarketOption;
  symbol = CSymbolInfo(market, symbolID);
  return true;
}

bool COrderView::Remember(const CSymbolInfo& symbol) {
  // The key set decides duplicates, so AB12 and ab12 count as one symbol. A repeat leaves
  // m_vecSymbols unchanged.
  if (!m_registeredKeys.insert(FoldedKey(symbol.m_strSymbol)).second) return false;
  m_vecSymbols.push_back(symbol);
  return true;
}

LRESULT COrderView::OnRegisterInstrument(WPARAM, LPARAM lParam) {
  if (lParam == 0) return 0;
  CSymbolInfo symbol;
  if (!SymbolOf(*reinterpret_cast<const CString*>(lParam), symbol)) {
    AfxMessageBox("未找到该项合约！");
    return 0;
  }
  // A symbol already subscribed is skipped without a message.
  if (!Remember(symbol)) return 0;
  std::vector<CSymbolInfo> one{symbol};
  vRegisterSymbol(one);
  return 0;
}

LRESULT COrderView::OnRegisterInstruments(WPARAM, LPARAM lParam) {
  if (lParam == 0) return 0;
  std::vector<CSymbolInfo> added;
  for (const CString& instrument : *reinterpret_cast<const std::vector<CString>*>(lParam)) {
    CSymbolInfo symbol;
    // Unknown instruments and repeats, within the list or of earlier symbols, are skipped
    // silently. The new ones go out in a single subscription.
    if (SymbolOf(instrument, symbol) && Remember(symbol)) added.push_back(symbol);
  }
  if (!added.empty()) vRegisterSymbol(added);
  return 0;
}

LRESULT COrderView::OnUnregisterInstrument(WPARAM, LPARAM lParam) {
  if (lParam == 0) return 0;
  CSymbolInfo symbol;
  // Unsubscribes without touching m_registeredKeys or m_vecSymbols, and works as well for a symbol
  // this view never subscribed.
  if (!SymbolOf(*reinterpret_cast<const CString*>(lParam), symbol)) return 0;
  std::vector<CSymbolInfo> one{symbol};
  vUnregisterSymbol(one);
  return 0;
}

void COrderView::OnDestroy() {
  // The window leaves TradeCore's list before the base teardown. Every remembered symbol is then
  // unsubscribed afterwards in one call.
  Order_iRemoveClientOrderWnd(m_hWnd, false);
  VQDBaseView::OnDestroy();
  if (!m_vecSymbols.empty()) vUnregisterSymbol(m_vecSymbols);
}

// ---------------------------------------------------------------------------------------------
// Error texts and notices

LRESULT COrderView::OnShowRspErrInfo(WPARAM, LPARAM lParam) {
  if (lParam == 0) return 0;
  // The text is copied before the dialog is checked; without a live error dialog it is dropped.
  const CString text(reinterpret_cast<const char*>(lParam));
  if (m_pErrDlg == nullptr || m_pErrDlg->GetSafeHwnd() == nullptr) return 0;
  m_pErrDlg->AddError(text);
  m_pErrDlg->ShowWindow(SW_SHOW);
  m_pErrDlg->BringWindowToTop();
  // Every text is added and shown, but the dialog is placed only once, until the next resize
  // clears the flag.
  if (m_bErrDlgPlaced) return 0;
  // Centred by the frame's size: its position is not looked at.
  CWnd* frame = Order_GetStaticFrameWnd();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return 0;
  // The flag is set only once a frame exists, so a missing frame leaves placement to the next
  // error. With a 1280 by 800 frame and a 400 by 300 dialog, the dialog moves to 440, 250.
  m_bErrDlgPlaced = true;
  CRect frameRect;
  frame->GetWindowRect(&frameRect);
  CRect dialog;
  m_pErrDlg->GetWindowRect(&dialog);
  m_pErrDlg->MoveWindow(frameRect.Width() / 2 - dialog.Width() / 2, frameRect.Height() / 2 - dialog.Height() / 2,
                        dialog.Width(), dialog.Height());
  return 0;
}

LRESULT COrderView::OnShowNoticeInfo(WPARAM wParam, LPARAM lParam) {
  const char* caption = "通知";
  // A kind that matches neither constant keeps the general caption.
  if (wParam == order_messages::kNoticeKindClient) caption = "客户通知";
  if (wParam == order_messages::kNoticeKindTrading) caption = "交易通知";
  CExpireNoticeDlg notice(this);
  // A null pointer shows an empty notice. The "%s" format copies the text as it stands, percent
  // signs included.
  notice.m_strText.Format("%s", lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
  notice.m_strCaption = caption;
  // DoModal blocks this handler until the notice is closed.
  notice.DoModal();
  return 0;
}
