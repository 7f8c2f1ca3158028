/*
 * Keeps a view's quote subscriptions, current symbol and colours in step with the shared symbol
 * registry and colour settings. Subscriptions go to the registry keyed by the view's own pointer.
 * They are dropped in bulk on destroy, or per instrument when WM_UNREGISTERINSTRUMENT arrives.
 * Colours are read once at construction and read again by vChangeCast, which InitialViewInfo and
 * OnInitialUpdate both call. OnDraw paints from those cached colours only, so a settings change
 * shows up only after vChangeCast runs.
 */
#include "PaneRoot/VQDBaseView.h"

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "SharedState/SyncInfo.h"
#include "TradeDesk/OrderMessages.h"

namespace {

constexpr int kNameIndent = 4;

}  // namespace

IMPLEMENT_DYNAMIC(VQDBaseView, JWComVirtualBaseView)

BEGIN_MESSAGE_MAP(VQDBaseView, JWComVirtualBaseView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_UNREGISTERINSTRUMENT, &VQDBaseView::OnUnregisterInstrument)
END_MESSAGE_MAP()

VQDBaseView::VQDBaseView()
    : m_crBackground(CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_BACKGROUND")),
      m_crViewName(CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_NORMALTEXT")) {}

// Also unregisters here, so a view deleted without its window being destroyed (for instance after
// a failed Create) leaves nothing in the registry.
VQDBaseView::~VQDBaseView() { CSymbolRegistry::Instance().UnregisterAll(this); }

// An empty list makes no registry call at all, so it leaves no register line in the registry's
// journal.
void VQDBaseView::vRegisterSymbol(std::vector<CSymbolInfo>& symbols) {
  if (!symbols.empty()) CSymbolRegistry::Instance().Register(this, symbols);
}

void VQDBaseView::vUnregisterSymbol(std::vector<CSymbolInfo>& symbols) {
  if (!symbols.empty()) CSymbolRegistry::Instance().Unregister(this, symbols);
}

void VQDBaseView::SetCurrentSymbol(unsigned char market, const CString& symbol) {
  m_curSymbol = CSymbolInfo(market, symbol);
}

void VQDBaseView::SendChangeSymbol(const CView* sender, unsigned char group) {
  // Sends the stored symbol, not one read from the screen, so SetCurrentSymbol must come first;
  // the tests show that only other views of the same non-zero group receive it.
  BroadcastChangeSymbol(sender, group, m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol);
}

void VQDBaseView::GetCurrSymbolInfo(unsigned char& market, CString& code) {
  CSymbolInfo current = GetCurrentSymbol();
  market = current.m_cMarket;
  code = current.GetSymbol();
}

void VQDBaseView::vRecvMemoryRecovery(const CMemoryInfo*) {}

void VQDBaseView::vChangeCast() {
  const CSyncInfo& settings = CSyncInfo::GetSettingCFG();
  m_crBackground = settings.SYS_crGetOtherColor("COLOR_LISTCTL_BACKGROUND");
  m_crViewName = settings.SYS_crGetOtherColor("COLOR_LISTCTL_NORMALTEXT");
  // Colours can be refreshed before the window exists (InitialViewInfo during setup), and
  // Invalidate needs a window.
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void VQDBaseView::SaveViewInfo(VQDCfgIO2*, const CString&, const int&, const int&) {}

void VQDBaseView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {
  // The configuration object is never touched, so a null cfg is accepted; only the colours are
  // refreshed.
  vChangeCast();
}

void VQDBaseView::vDrawViewName(CDC* pDC) {
  if (pDC == nullptr) return;
  CRect band = ViewNameRect();
  // The icon is painted as a square as tall as the band, so the text starts that height plus 4
  // pixels in, e.g. 24 pixels for a 20-pixel band.
  band.left += m_nViewNameHeight + kNameIndent;  // after the icon
  CFont* previous = pDC->SelectObject(GetViewFont());
  const COLORREF previousColour = pDC->SetTextColor(m_crViewName);
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strViewName, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Restores text mode, colour and font in reverse order, so the caller's DC is left as it was
  // given.
  pDC->SetBkMode(previousMode);
  pDC->SetTextColor(previousColour);
  pDC->SelectObject(previous);
}

void VQDBaseView::OnInitialUpdate() {
  // The colours are read before the base's initial update, so the first paint uses the current
  // settings, not those seen at construction.
  vChangeCast();
  JWComVirtualBaseView::OnInitialUpdate();
}

void VQDBaseView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, m_crBackground);
  if (m_bShowViewName) {
    PaintIcon(pDC);
    vDrawViewName(pDC);
  }
}

void VQDBaseView::OnSize(UINT nType, int cx, int cy) {
  JWComVirtualBaseView::OnSize(nType, cx, cy);
  // The whole client is invalidated because the background fill and the name band both span the
  // full width.
  Invalidate();
}

void VQDBaseView::OnDestroy() {
  // Unregisters while the window still exists; the destructor's call then finds nothing left.
  CSymbolRegistry::Instance().UnregisterAll(this);
  JWComVirtualBaseView::OnDestroy();
}

LRESULT VQDBaseView::OnUnregisterInstrument(WPARAM, LPARAM lParam) {
  // lParam: one instrument id, a CString the sender owns for the call.
  const auto* instrument = reinterpret_cast<const CString*>(lParam);
  if (instrument == nullptr || instrument->IsEmpty()) return 0;
  // The view's subscriptions hold market codes; drop the symbol under each market it has.
  std::vector<CSymbolInfo> dropped;
  // The message carries only symbol text, so every held entry with that text is dropped, whatever
  // its market; e.g. "CU2001" drops 9:cu2001.
  for (const CSymbolInfo& held : CSymbolRegistry::Instance().Held(this)) {
    if (held.m_strSymbol.CompareNoCase(*instrument) == 0) dropped.push_back(held);
  }
  // When nothing matched, dropped is empty and vUnregisterSymbol makes no registry call.
  vUnregisterSymbol(dropped);
  return 0;
}
