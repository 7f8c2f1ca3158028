// What the user and the other quote views do to the chart: symbol groups, the context menu and
// its history command, keys, double clicks, the wheel, and drag and drop.
#include <algorithm>

#include "Afx/CMenu.h"
#include "MarketBackend/BKQuoteInterface.h"
#include "PlotPane/JWChartView.h"
#include "SharedState/SymbolGroups.h"

namespace {

// The same number is bound in the message map to OnRecoverTick, so choosing this menu item reloads
// the tick file.
constexpr UINT kHistoryCommand = 9079;
// Double clicks with y above this go straight to the base view and never reach the title or the
// panes.
constexpr int kChartBaseClickHeight = 20;
// DropData refuses any drop that arrives with this effect.
constexpr DROPEFFECT kRefusedDropEffect = 2;

// Both the market and the code must match. The same code in another market counts as a different
// symbol.
bool SameSymbol(const CSymbolInfo& a, const CSymbolInfo& b) {
  return a.m_cMarket == b.m_cMarket && a.m_strSymbol == b.m_strSymbol;
}

// The group's symbol at `index`; null when the index lies outside the group.
const CSymbolInfo* SymbolAt(const std::vector<CSymbolInfo>& symbols, long index) {
  return index >= 0 && index < static_cast<long>(symbols.size()) ? &symbols[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// The base fills the symbol; a default CSymbolInfo comes back when it does not.
CSymbolInfo JWChartView::getInitialSymbol() {
  CSymbolInfo symbol;
  vGetInitialSymbol(1, symbol);
  return symbol;
}

// Returns false and leaves m_nGroupIndex unchanged when the group cannot be read. A symbol missing
// from the group puts the index at 0.
bool JWChartView::initialSymGroup(VQDCfgIO2* cfg, const CSymbolInfo& symbol) {
  std::vector<CSymbolInfo> symbols;
  if (!ExSymbolGroup(cfg, m_strSymbolGroup, symbols)) return false;
  const long position = Client_lGetSymbolInfoPos(symbols, symbol);
  m_nGroupIndex = position < 0 ? 0 : position;
  return true;
}

void JWChartView::ChangeSymbolGroup(VQDCfgIO2* cfg, const CString& group) {
  // Choosing the current group again while nothing is shown does nothing. With a symbol shown, the
  // same group still jumps to its first symbol.
  if (!SymbolShown() && group == m_strSymbolGroup) return;
  std::vector<CSymbolInfo> symbols;
  ExSymbolGroup(cfg, group, symbols);
  m_strSymbolGroup = group;
  // An empty group leaves nothing to draw. The index becomes -1 so no later lookup by index finds
  // a symbol.
  if (symbols.empty()) {
    m_nDrawState = kDrawNothing;
    m_nGroupIndex = -1;
    Invalidate();
    return;
  }
  // ChangeSymbol is passed m_curSymbol as ShowSymbol leaves it, after the flag makes sure the day
  // is read again.
  ShowSymbol(symbols.front());
  m_bForceReload = true;
  ChangeSymbol(this, GetSyncType(), m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, "");
}

// Forwards to SymbolGroupChangedEX as a list of one, so the same sender and group filters apply.
void JWChartView::SymbolGroupReExtend(VQDCfgIO2* cfg, const CString& group, const CView* sender) {
  SymbolGroupChangedEX(cfg, {group}, sender);
}

void JWChartView::SymbolGroupChangedEX(VQDCfgIO2* cfg, const std::vector<CString>& groups, const CView* sender) {
  // Notices the view sent itself, and changes to groups other than its own, are ignored.
  if (sender == this || std::find(groups.begin(), groups.end(), m_strSymbolGroup) == groups.end()) return;
  std::vector<CSymbolInfo> symbols;
  ExSymbolGroup(cfg, m_strSymbolGroup, symbols);
  CSymbolInfo target = m_curSymbol;
  // With nothing shown, the symbol at the stored index stands in. An index outside the refreshed
  // group ends the update.
  if (!SymbolShown()) {
    const CSymbolInfo* atIndex = SymbolAt(symbols, m_nGroupIndex);
    if (atIndex == nullptr) return;
    target = *atIndex;
  }
  const long position = Client_lGetSymbolInfoPos(symbols, target);
  // When the target has left the group, both the index and the shown symbol stay as they were.
  if (position < 0) return;
  m_nGroupIndex = position;
  // With a symbol shown, the target is that same symbol, so only the index moves and nothing is
  // reloaded.
  if (!SameSymbol(target, m_curSymbol)) ChangeSymbol(this, GetSyncType(), target.m_cMarket, target.m_strSymbol, "");
}

void JWChartView::vReRegisterSymbols() {
  if (!SymbolShown()) {
    std::vector<CSymbolInfo> symbols;
    if (!Client_bGetSymbolGroup(m_strSymbolGroup, symbols)) return;
    m_curSymbol = symbols.front();
  }
  // The shown symbol is registered again before the forced reload, so ticks for it keep arriving
  // to the chart.
  std::vector<CSymbolInfo> shown{m_curSymbol};
  vRegisterSymbol(shown);
  m_bForceReload = true;
  readHistory(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol);
}

void JWChartView::vDoSymbolUpdate(const std::vector<CSymbolUpdate>& updates) {
  VQDCfgIO2* cfg = GetCfgIOPoint();
  std::vector<CSymbolInfo> symbols;
  std::vector<BYTE> services;
  ExSymbolGroup(cfg, m_strSymbolGroup, symbols);
  GetGroupFullService(cfg, m_strSymbolGroup, services);
  bool concernsGroup = false;
  for (const CSymbolUpdate& update : updates) {
    const CSymbolInfo updated(update.m_cMarket, update.m_strSymbol);
    // Deleting the shown symbol unregisters it and clears it. SymbolShown is false from then on,
    // and the fallback below picks the symbol at the stored position.
    if (update.m_cAction == 'D' && SymbolShown() && SameSymbol(updated, m_curSymbol)) {
      std::vector<CSymbolInfo> gone{m_curSymbol};
      vUnregisterSymbol(gone);
      m_curSymbol = CSymbolInfo();
    }
    // An update concerns the group when its market is one of the group's full services, or when
    // the symbol itself is in the group.
    if (std::find(services.begin(), services.end(), update.m_cMarket) != services.end() ||
        Client_lGetSymbolInfoPos(symbols, updated) >= 0) {
      concernsGroup = true;
    }
  }
  if (symbols.empty() || !concernsGroup) return;
  // The group may have lost symbols (the shown one among them) or have been empty: the stored
  // position is taken to the nearest one inside the group.
  const long nearest = std::clamp<long>(m_nGroupIndex, 0, static_cast<long>(symbols.size()) - 1);
  // With m_nGroupIndex 5 and three symbols left, nearest is 2. With the -1 an emptied group
  // leaves, nearest is 0.
  const CSymbolInfo atPosition = symbols[static_cast<std::size_t>(nearest)];
  const CSymbolInfo shown = m_curSymbol;
  // The index is recomputed against the symbol that will stay on screen: the shown one, or the one
  // at the clamped position.
  if (SymbolShown()) {
    initialSymGroup(cfg, m_curSymbol);
  } else {
    initialSymGroup(cfg, atPosition);
  }
  // A shown symbol that is also the one at the clamped position needs nothing. Otherwise the shown
  // symbol is reloaded, or, with none shown, the one at the position is shown.
  if (SymbolShown() && SameSymbol(shown, atPosition)) return;
  const CSymbolInfo target = SymbolShown() ? shown : atPosition;
  m_bForceReload = true;
  ChangeSymbol(this, GetSyncType(), target.m_cMarket, target.m_strSymbol, "");
}

void JWChartView::OnContextMenu(CWnd*, CPoint point) {
  // No menu appears while a trend line is being drawn, for a keyboard-invoked menu at (-1, -1), or
  // before the draw info exists.
  if (IsInTrendingLineStatus() || (point.x == -1 && point.y == -1) || !m_pDrawInfo) return;
  const ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  CMenu menu;
  menu.CreatePopupMenu();
  UINT position = 0;
  // Both lambdas insert at position and then advance it. The same counter is handed to the helper
  // builders so every item keeps its place in order.
  const auto add = [&menu, &position](UINT flags, UINT id, const CString& caption) {
    menu.InsertMenu(position++, MF_BYPOSITION | flags, id, caption);
  };
  const auto separator = [&menu, &position]() { menu.InsertMenu(position++, MF_BYPOSITION | MF_SEPARATOR); };
  ContextSymbolGroupMenu(&menu, position);
  separator();
  add(MF_STRING, kHistoryCommand, LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_HISTORY"));
  separator();
  ContextChangeScaleMenu(&menu, position);
  add(common.m_bShowGrid ? MF_CHECKED : MF_UNCHECKED, chart_commands::kGrid,
      LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_GRID"));
  add(common.m_bShowTAInfo ? MF_CHECKED : MF_UNCHECKED, chart_commands::kTAInfo,
      LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_TAINFO"));
  separator();
  // The cursor item is only enabled when TA info is shown, and the cross item only when the cursor
  // is on. Grayed items carry id 0, so they send no command.
  if (common.m_bShowTAInfo) {
    add(common.m_bCursor ? MF_CHECKED : MF_UNCHECKED, chart_commands::kCursor,
        LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CURSOR"));
  } else {
    add(MF_GRAYED, 0, LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CURSOR"));
  }
  if (common.m_bCursor) {
    add(common.m_bCross ? MF_CHECKED : MF_UNCHECKED, chart_commands::kCross,
        LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CROSSCURSOR"));
  } else {
    add(MF_GRAYED, 0, LangText("IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CROSSCURSOR"));
  }
  separator();
  SetTrendLineItemInContextMenu(&menu, position);
  ContextLinkRelateMenu(&menu, position);
  ContextLinkTAMenu(&menu, position);
  ContextLinkSymbolMenu(&menu, position, m_curSymbol);
  // Only a view that is not a popup window gets the main function menu.
  if ((GetStyle() & WS_POPUP) == 0) bInsertMainFuctionMenu(&menu, LangText("IDS_QUOTEVIEW_STRING_FUNCTION"));
  CWnd* owner = GetParentFrame();
  // Menu commands go to the parent frame, or to the view itself when it has no frame.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner != nullptr ? owner : this);
}

// Requests the tick file again, shuts the panes down and re-shows the same symbol with a forced
// reload, so the day is read from the new file.
void JWChartView::OnRecoverTick() {
  bRequestTickFile(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, "");
  shutdownTechWnds();
  m_bForceReload = true;
  ChangeSymbol(this, GetSyncType(), m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, "");
}

void JWChartView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE:
      // Escape undoes in this order: an unfinished trend line first, then the cursor together with
      // its cross, and only then the base's handling.
      if (DeleteLastUncompletedTL()) return;
      if (m_pDrawInfo && m_pDrawInfo->CommonProperty().m_bCursor) {
        m_pDrawInfo->CommonProperty().m_bCursor = false;
        m_pDrawInfo->CommonProperty().m_bCross = false;
        Invalidate();
        return;
      }
      VQDQuoteBaseView::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
    case VK_LEFT: keyLeft(); return;
    case VK_RIGHT: keyRight(); return;
    case VK_HOME: keyHome(); return;
    case VK_END: keyEnd(); return;
    case VK_UP: keyUp(); return;
    case VK_DOWN: keyDown(); return;
    case VK_PRIOR: keyPrior(); return;
    case VK_NEXT: keyNext(); return;
    case VK_INSERT:
    case VK_DELETE:
      // Insert copies and Delete removes the selected trend line in every pane in use. Hidden
      // panes are left alone.
      for (int i = 0; i < PanesInUse(); ++i) {
        TechWnd* pane = m_vecTechWnd[static_cast<std::size_t>(i)];
        if (nChar == VK_INSERT) {
          pane->bCopySelectedTrendLine();
        } else {
          pane->bDeleteSelectedTrendLine();
        }
      }
      return;
    default:
      VQDQuoteBaseView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void JWChartView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { SChartTimeBaseBaseView::OnChar(nChar, nRepCnt, nFlags); }

void JWChartView::OnMouseMove(UINT nFlags, CPoint point) { SChartTimeBaseBaseView::OnMouseMove(nFlags, point); }

// The title branch below does not return, so a double click on a title item can still go on to
// turn on the cursor inside a pane.
void JWChartView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (point.y < kChartBaseClickHeight) {
    SChartTimeBaseBaseView::OnLButtonDblClk(nFlags, point);
    return;
  }
  // Items 143 and 144, and a point on no item, send no order.
  const DWORD item = m_TopTitle.dwGetMousePtOn(point);
  if (item != CTopTitle::kNoItem && item != 143 && item != 144) {
    std::vector<K9Format> values;
    // Reset first so that a failed or empty read leaves 0.0 and not the previous click's value.
    m_dbClickedValue = 0.0;
    if (BKQuoteInterface::GetBKInterface().bGetItemDataByItemNo(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol,
                                                                {static_cast<WORD>(item)}, values) &&
        !values.empty()) {
      m_dbClickedValue = values.front().GetDouble();
    }
    SendOrder(this, m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, static_cast<WORD>(item), GetSyncType(), 0);
  }
  if (!m_pDrawInfo || !m_pDrawInfo->CommonProperty().m_bShowTAInfo) return;
  for (int i = 0; i < PanesInUse(); ++i) {
    TechWnd* pane = m_vecTechWnd[static_cast<std::size_t>(i)];
    // The chart rectangle is in pane coordinates. It is taken through the screen into the view's
    // client coordinates before being tested against the view's point.
    CRect chart = pane->getChartRect();
    pane->ClientToScreen(&chart);
    ScreenToClient(&chart);
    if (chart.PtInRect(point)) {
      OnCommandCursor();
      return;
    }
  }
}

// Drags the shown symbol, or with none shown the group's symbol at the stored index. It returns
// FALSE when neither exists or the format is not supported.
BOOL JWChartView::DragData(UINT format, HGLOBAL& data) {
  std::vector<CSymbolInfo> symbols;
  if (SymbolShown()) {
    symbols.push_back(m_curSymbol);
  } else {
    std::vector<CSymbolInfo> group;
    ExSymbolGroup(GetCfgIOPoint(), m_strSymbolGroup, group);
    if (const CSymbolInfo* atIndex = SymbolAt(group, m_nGroupIndex)) symbols.push_back(*atIndex);
  }
  if (symbols.empty()) return FALSE;
  if (format == CF_TEXT) return VQDDragDrop::Drag_Text(data, symbols, {1019, 125, 101, 102, 143});
  if (format == VQDDragDrop::SymbolFormat()) return VQDDragDrop::Drag_Symbol(data, symbols);
  return FALSE;
}

// Only the symbol format is taken, and only the first dropped symbol is shown.
BOOL JWChartView::DropData(UINT format, HGLOBAL data, DROPEFFECT effect, CPoint) {
  if (format != VQDDragDrop::SymbolFormat() || effect == kRefusedDropEffect) return FALSE;
  std::vector<CSymbolInfo> symbols;
  if (!VQDDragDrop::Drop_Symbol(data, symbols)) return FALSE;
  ChangeSymbol(this, GetSyncType(), symbols.front().m_cMarket, symbols.front().m_strSymbol, "");
  return TRUE;
}

void JWChartView::ExportDragMap(int kind, CDragFormatMap& map) {
  map.clear();
  // Drag formats are offered only when bit 0 of kind is set. Otherwise the map stays empty.
  if ((kind & 1) != 0) {
    map.push_back(VQDDragDrop::SymbolFormat());
    map.push_back(CF_TEXT);
  }
}

// Kind 1 accepts symbols as a link and kind 9 as a copy. Any other kind accepts nothing.
void JWChartView::ExportDropMap(int kind, CDropFormatMap& map) {
  map.clear();
  if (kind == 1) map.emplace_back(VQDDragDrop::SymbolFormat(), DROPEFFECT_LINK);
  if (kind == 9) map.emplace_back(VQDDragDrop::SymbolFormat(), DROPEFFECT_COPY);
}
