/*
 * Gives the quote views neutral defaults: the notification receivers and settings hooks do
 * nothing, the view supports every symbol, and nothing is offered for dragging or accepted on a
 * drop. Each view joins the quote back end's listeners when its window is created and leaves them
 * when it is destroyed. Authorisation, link-group symbols and the journal are kept in one static
 * shared by every view. Sending an order, requesting a tick file, saving base info and key presses
 * are only written to that journal.
 */
#include "PricePaneRoot/VQDQuoteBaseView.h"

#include <map>
#include <set>

#include "Afx/CMenu.h"
#include "HubClient/SymbolRegistry.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"

namespace {

// Shared by every view in the process; only ResetControl clears all three parts at once.
struct QuoteViewControl {
  std::set<unsigned char> unauthorised;
  std::map<unsigned char, CSymbolInfo> syncSymbols;
  std::vector<std::string> journal;
};

// A function-local static, created on first use.
QuoteViewControl& Control() {
  static QuoteViewControl control;
  return control;
}

// Market 9 and "cu2001" give "9:cu2001".
std::string SymbolText(unsigned char market, const CString& symbol) {
  return std::to_string(market) + ":" + symbol.str();
}

// Menu ids of the base's entries.
constexpr UINT kLinkRelateId = 9160;
constexpr UINT kLinkTAId = 9161;
constexpr UINT kLinkSymbolId = 9162;

}  // namespace

IMPLEMENT_DYNAMIC(VQDQuoteBaseView, JWComVirtualBaseView)

BEGIN_MESSAGE_MAP(VQDQuoteBaseView, JWComVirtualBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

VQDQuoteBaseView::VQDQuoteBaseView() { vChangeCast(); }

// Repeats OnDestroy's cleanup, so a view whose OnDestroy never ran is still taken off the listener
// list and out of the registry.
VQDQuoteBaseView::~VQDQuoteBaseView() {
  BKQuoteInterface::GetBKInterface().RemoveListener(this);
  CSymbolRegistry::Instance().UnregisterAll(this);
}

void VQDQuoteBaseView::Note(const std::string& line) { Control().journal.push_back(line); }

// The view is added as a listener only after the base creation succeeds; when it returns -1,
// nothing is registered.
int VQDQuoteBaseView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (JWComVirtualBaseView::OnCreate(lpCreateStruct) == -1) return -1;
  BKQuoteInterface::GetBKInterface().AddListener(this);
  return 0;
}

// Quote notifications and symbol registrations are dropped before the base view tears down its
// window.
void VQDQuoteBaseView::OnDestroy() {
  BKQuoteInterface::GetBKInterface().RemoveListener(this);
  CSymbolRegistry::Instance().UnregisterAll(this);
  JWComVirtualBaseView::OnDestroy();
}

// Keys are only journaled as "key " followed by the key code.
void VQDQuoteBaseView::OnKeyDown(UINT nChar, UINT, UINT) { Note("key " + std::to_string(nChar)); }

// Default receivers ignore every notification; a derived view overrides only the ones it needs.
void VQDQuoteBaseView::vRecvNewTick(unsigned char, const CString&) {}
void VQDQuoteBaseView::vRecvTickRecovery(unsigned char, const CString&) {}
void VQDQuoteBaseView::vRecvNewMemory(const CMemoryInfo*) {}
void VQDQuoteBaseView::vRecvMemoryRecovery(const CMemoryInfo*) {}
void VQDQuoteBaseView::vRecvDataCorrect(unsigned char, const CString&, char) {}
void VQDQuoteBaseView::vRecvNewMarketStatus(const CMarketStatus*) {}
void VQDQuoteBaseView::vRecvMultiMarketStatusRecovery(const CMultiMarketStatusInfo*) {}
void VQDQuoteBaseView::vDoSymbolUpdate(const std::vector<CSymbolUpdate>&) {}
void VQDQuoteBaseView::vReRegisterSymbols() {}

// This runs from the constructor before a window exists, so no repaint is asked for then, and by
// language rule a derived override does not run for that call.
void VQDQuoteBaseView::vChangeCast() {
  // Quote views are dark: their name in the quote text colour (light grey by default).
  const CSyncInfo& settings = CSyncInfo::GetSettingCFG();
  m_crViewName = settings.HasOtherColor("COLOR_QUOTE_VIEWNAME") ? settings.SYS_crGetOtherColor("COLOR_QUOTE_VIEWNAME")
                                                                 : RGB(192, 192, 192);
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void VQDQuoteBaseView::SaveViewInfo(VQDCfgIO2*, const CString&, const int&, const int&) {}

void VQDQuoteBaseView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {}

void VQDQuoteBaseView::ToolBarDropDown() {}
void VQDQuoteBaseView::ChangeSymbolGroup(VQDCfgIO2*, const CString&) {}
void VQDQuoteBaseView::SymbolGroupReExtend(VQDCfgIO2*, const CString&, const CView*) {}
void VQDQuoteBaseView::SymbolGroupChangedEX(VQDCfgIO2*, const std::vector<CString>&, const CView*) {}

// The base view supports any symbol.
bool VQDQuoteBaseView::bIsCheckSymbolSupportView(unsigned char, const CString&) { return true; }

BOOL VQDQuoteBaseView::DragData(UINT, HGLOBAL&) { return FALSE; }
BOOL VQDQuoteBaseView::DropData(UINT, HGLOBAL, DROPEFFECT, CPoint) { return FALSE; }
// The maps are cleared so that callers such as StartDrag and the drop target see an empty map, not
// stale entries.
void VQDQuoteBaseView::ExportDragMap(int, CDragFormatMap& map) { map.clear(); }
void VQDQuoteBaseView::ExportDropMap(int, CDropFormatMap& map) { map.clear(); }

// Formats whose DragData fails or returns no block are skipped. CacheGlobalData hands the block to
// the data source, which then owns it. When no format offers data, no drag starts and
// DROPEFFECT_NONE is returned.
DROPEFFECT VQDQuoteBaseView::StartDrag() {
  CDragFormatMap formats;
  ExportDragMap(1, formats);
  COleDataSource source;
  bool offered = false;
  for (UINT format : formats) {
    HGLOBAL data = nullptr;
    if (!DragData(format, data) || data == nullptr) continue;
    source.CacheGlobalData(static_cast<CLIPFORMAT>(format), data);
    offered = true;
  }
  if (!offered) return DROPEFFECT_NONE;
  return source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

// Empty lists never reach the registry.
void VQDQuoteBaseView::vRegisterSymbol(std::vector<CSymbolInfo>& symbols) {
  if (!symbols.empty()) CSymbolRegistry::Instance().Register(this, symbols);
}

void VQDQuoteBaseView::vUnregisterSymbol(std::vector<CSymbolInfo>& symbols) {
  if (!symbols.empty()) CSymbolRegistry::Instance().Unregister(this, symbols);
}

// Any market not explicitly marked unauthorised counts as authorised.
bool VQDQuoteBaseView::bIsAuthService(unsigned char market) { return Control().unauthorised.count(market) == 0; }

// The lookup uses only this view's link group from GetSyncType; the cfg and name arguments are
// ignored.
bool VQDQuoteBaseView::GetCfgorSyncSymbolInfo(VQDCfgIO2*, const CString&, int, CSymbolInfo& symbol) {
  const auto found = Control().syncSymbols.find(GetSyncType());
  if (found == Control().syncSymbols.end()) return false;
  symbol = found->second;
  return true;
}

// Writes "SaveViewBaseInfo name#id" to the journal; the index is ignored.
void VQDQuoteBaseView::SaveViewBaseInfo(VQDCfgIO2*, const CString& name, int id, int) {
  Note("SaveViewBaseInfo " + name.str() + "#" + std::to_string(id));
}

CRect VQDQuoteBaseView::GetViewTitleRect() const {
  CRect client;
  GetClientRect(&client);
  // The band's height comes from m_nViewNameHeight and is not clipped to the client height.
  return CRect(client.left, client.top, client.right, client.top + m_nViewNameHeight);
}

void VQDQuoteBaseView::vNotSupportSymbol(CDC* pDC) {
  if (pDC == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // The message is centred in the area below the title band.
  client.top = GetViewTitleRect().bottom;
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(160, 160, 160));
  pDC->DrawText("不支持此商品", &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(previousMode);
}

void VQDQuoteBaseView::vDrawViewName(CDC* pDC) {
  if (pDC == nullptr) return;
  CRect band = GetViewTitleRect();
  // The text starts one band height plus 4 pixels from the left edge.
  band.left += m_nViewNameHeight + 4;
  CFont* previous = pDC->SelectObject(GetViewFont());
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_crViewName);
  pDC->DrawText(m_strViewName, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(previousMode);
  // The previous font and background mode are restored so the caller's DC is unchanged.
  pDC->SelectObject(previous);
}

// Only journaled, for example "SendOrder 9:cu2001 item 101 group 1 flag 0"; the sender is ignored.
void VQDQuoteBaseView::SendOrder(const CView*, unsigned char market, const CString& symbol, WORD item,
                                 unsigned char group, int flag) {
  Note("SendOrder " + SymbolText(market, symbol) + " item " + std::to_string(item) + " group " +
       std::to_string(group) + " flag " + std::to_string(flag));
}

// Always reports success after journaling; the text is ignored.
bool VQDQuoteBaseView::bRequestTickFile(unsigned char market, const CString& symbol, const CString&) {
  Note("bRequestTickFile " + SymbolText(market, symbol));
  return true;
}

// The checks run in this order: authorisation, the view's support, then the back end. The result
// is the first candidate in the group's own order that passes all three.
bool VQDQuoteBaseView::bGetSupportFirstSymbolInfo(VQDCfgIO2*, const CString& group, CSymbolInfo& symbol) {
  std::vector<CSymbolInfo> symbols;
  if (!Client_bGetSymbolGroup(group, symbols)) return false;
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  for (const CSymbolInfo& candidate : symbols) {
    if (bIsAuthService(candidate.m_cMarket) && bIsCheckSymbolSupportView(candidate.m_cMarket, candidate.m_strSymbol) &&
        backend.bIsSymbolIDExist(candidate.m_cMarket, candidate.m_strSymbol)) {
      symbol = candidate;
      return true;
    }
  }
  return false;
}

void VQDQuoteBaseView::ContextLinkRelateMenu(CMenu* menu, UINT& position) {
  // Each builder inserts at position and then increments it, so the next builder adds its items
  // directly after.
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, kLinkRelateId, "相关报价");
}

void VQDQuoteBaseView::ContextLinkTAMenu(CMenu* menu, UINT& position) {
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, kLinkTAId, "技术分析");
}

void VQDQuoteBaseView::ContextLinkSymbolMenu(CMenu* menu, UINT& position, const CSymbolInfo& symbol) {
  // No entry is added for a symbol without a code, and position does not move.
  if (symbol.m_strSymbol.IsEmpty()) return;
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, kLinkSymbolId, "商品资料");
}

void VQDQuoteBaseView::SetServiceAuthorised(unsigned char market, bool authorised) {
  if (authorised) {
    Control().unauthorised.erase(market);
  } else {
    Control().unauthorised.insert(market);
  }
}

// A later call for the same group replaces the earlier symbol.
void VQDQuoteBaseView::SetSyncSymbol(unsigned char group, const CSymbolInfo& symbol) {
  Control().syncSymbols[group] = symbol;
}

// Returns a copy, so the caller's vector does not change as more notes are added.
std::vector<std::string> VQDQuoteBaseView::Journal() { return Control().journal; }
void VQDQuoteBaseView::ClearJournal() { Control().journal.clear(); }

void VQDQuoteBaseView::ResetControl() {
  Control().unauthorised.clear();
  Control().syncSymbols.clear();
  Control().journal.clear();
}
