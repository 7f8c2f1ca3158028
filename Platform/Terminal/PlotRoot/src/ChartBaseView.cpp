/*
 * Holds the chart views' shared command handling on top of the quote view. The base owns the draw
 * information, whose common property block holds the grid, cursor, cross and indicator-information
 * switches. The menu commands toggle these switches and then repaint both the view and its panes
 * through RedrawPanes. Arrow and Home/End keys become cursor steps through MoveCursor; both
 * MoveCursor and RedrawPanes do nothing in the base. The time-chart base fills them in from its
 * list of panes and its data interface's repository, and on each resize it asks the derived view
 * to lay out again. The load, save and trend-line calls only record a Note.
 */
#include "PlotRoot/ChartBaseView.h"

#include <algorithm>
#include <string>

#include "Afx/CMenu.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"

IMPLEMENT_DYNAMIC(CChartBaseView, VQDQuoteBaseView)

BEGIN_MESSAGE_MAP(CChartBaseView, VQDQuoteBaseView)
  ON_COMMAND(chart_commands::kGrid, &CChartBaseView::OnCommandGrid)
  ON_COMMAND(chart_commands::kCursor, &CChartBaseView::OnCommandCursor)
  ON_COMMAND(chart_commands::kTAInfo, &CChartBaseView::OnCommandTAInfo)
  ON_COMMAND(chart_commands::kCross, &CChartBaseView::OnCommandCross)
END_MESSAGE_MAP()

CChartBaseView::CChartBaseView() = default;
CChartBaseView::~CChartBaseView() = default;

void CChartBaseView::InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                                     const CString& extra) {
  // Adds nothing, so a chart view's settings go through the quote base unchanged.
  VQDQuoteBaseView::InitialViewInfo(cfg, name, id, index, extra);
}

void CChartBaseView::vChangeCast() {
  if (m_pDrawInfo) {
    CSyncInfo& settings = CSyncInfo::GetSettingCFG();
    // The chart background is overwritten only when the setting exists; otherwise the draw
    // information keeps its value. The base's colours and repaint follow either way.
    if (settings.HasOtherColor("COLOR_CHART_BACKGROUND")) {
      m_pDrawInfo->CommonProperty().m_crBackground = settings.SYS_crGetOtherColor("COLOR_CHART_BACKGROUND");
    }
  }
  VQDQuoteBaseView::vChangeCast();
}

// Only records a Note, e.g. "LoadViewDrawInfoFormCFG chart#3" for name "chart" and id 3; nothing
// is read from cfg.
void CChartBaseView::LoadViewDrawInfoFormCFG(VQDCfgIO2*, const CString& name, int id) {
  Note("LoadViewDrawInfoFormCFG " + name.str() + "#" + std::to_string(id));
}

void CChartBaseView::SaveViewDrawInfoToCFG(VQDCfgIO2*, const CString& name, int id) {
  Note("SaveViewDrawInfoToCFG " + name.str() + "#" + std::to_string(id));
}

void CChartBaseView::ReadTrendLineData(const CSymbolInfo& symbol) {
  Note("ReadTrendLineData " + std::to_string(symbol.m_cMarket) + ":" + symbol.m_strSymbol.str());
}

void CChartBaseView::DeleteAllTrendLine() { Note("DeleteAllTrendLine"); }

// Takes the first symbol of the default group whose market matches; with no configuration object,
// no group or no match, the symbol is reset to a default CSymbolInfo.
void CChartBaseView::vGetInitialSymbol(unsigned char market, CSymbolInfo& symbol) {
  VQDCfgIO2* cfg = GetCfgIOPoint();
  std::vector<CSymbolInfo> symbols;
  if (cfg != nullptr && ExSymbolGroup(cfg, cfg->GetSystemSymbolGroupDefault(), symbols)) {
    for (const CSymbolInfo& candidate : symbols) {
      if (candidate.m_cMarket == market) {
        symbol = candidate;
        return;
      }
    }
  }
  symbol = CSymbolInfo();
}

// Returns the index of the first match or -1; e.g. item 7 in {5, 7, 7} gives 1.
int CChartBaseView::iFindItemNo(WORD item, const std::vector<WORD>& items) {
  const auto found = std::find(items.begin(), items.end(), item);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Clears the output first, then keeps markets in order of first appearance, e.g. symbols on
// markets 9, 9, 3 give {9, 3}; an unknown group leaves it empty.
void CChartBaseView::GetGroupFullService(VQDCfgIO2* cfg, const CString& group, std::vector<BYTE>& services) {
  services.clear();
  std::vector<CSymbolInfo> symbols;
  ExSymbolGroup(cfg, group, symbols);
  for (const CSymbolInfo& symbol : symbols) {
    if (std::find(services.begin(), services.end(), symbol.m_cMarket) == services.end()) {
      services.push_back(symbol.m_cMarket);
    }
  }
}

// The cfg argument is not used; the group is looked up by name only.
bool CChartBaseView::ExSymbolGroup(VQDCfgIO2*, const CString& group, std::vector<CSymbolInfo>& symbols) {
  return Client_bGetSymbolGroup(group, symbols);
}

void CChartBaseView::shutdownTechWnds() {}

void CChartBaseView::reSize(int cx, int cy) {
  // Sends rather than posts, so the resize has been handled on return; each size is cut to 16 bits
  // to fit MAKELPARAM.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
}

// Left, Right, Home and End map to cursor steps and are noted first; Up, Down, Prior and Next are
// only noted.
void CChartBaseView::keyLeft() {
  Note("keyLeft");
  MoveCursor(CursorStep::Back);
}
void CChartBaseView::keyRight() {
  Note("keyRight");
  MoveCursor(CursorStep::On);
}
void CChartBaseView::keyHome() {
  Note("keyHome");
  MoveCursor(CursorStep::First);
}
void CChartBaseView::keyEnd() {
  Note("keyEnd");
  MoveCursor(CursorStep::Newest);
}
void CChartBaseView::keyUp() { Note("keyUp"); }
void CChartBaseView::keyDown() { Note("keyDown"); }
void CChartBaseView::keyPrior() { Note("keyPrior"); }
void CChartBaseView::keyNext() { Note("keyNext"); }

// Only clears the flag and notes it; returns false when no line was being drawn, so callers can
// tell whether anything was dropped.
bool CChartBaseView::DeleteLastUncompletedTL() {
  if (!m_bDrawingTrendLine) return false;
  m_bDrawingTrendLine = false;
  Note("DeleteLastUncompletedTL");
  return true;
}

void CChartBaseView::ContextSymbolGroupMenu(CMenu* menu, UINT& position) {
  // Each builder inserts by position and then advances it, so builders called in turn on the same
  // position leave their items in call order.
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, chart_commands::kSymbolGroup, "选择板块");
}

void CChartBaseView::ContextChangeScaleMenu(CMenu* menu, UINT& position) {
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, chart_commands::kScale, "坐标");
}

void CChartBaseView::SetTrendLineItemInContextMenu(CMenu* menu, UINT& position) {
  menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, chart_commands::kTrendLine, "画线工具");
}

// Each switch handler does nothing before the draw information exists. It repaints the view and
// then the panes, which are separate windows.
void CChartBaseView::OnCommandGrid() {
  if (!m_pDrawInfo) return;
  m_pDrawInfo->CommonProperty().m_bShowGrid = !m_pDrawInfo->CommonProperty().m_bShowGrid;
  Invalidate();
  RedrawPanes();
}

void CChartBaseView::OnCommandCursor() {
  if (!m_pDrawInfo) return;
  ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  common.m_bCursor = !common.m_bCursor;
  // Turning the cursor off also turns the cross off; turning it on leaves the cross as it was.
  if (!common.m_bCursor) common.m_bCross = false;
  common.m_lCursorMinute = -1;  // it comes on at the newest minute
  Invalidate();
  RedrawPanes();
}

void CChartBaseView::OnCommandTAInfo() {
  if (!m_pDrawInfo) return;
  ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  common.m_bShowTAInfo = !common.m_bShowTAInfo;
  // Hiding the indicator information turns off both cursor and cross; showing it turns neither
  // back on.
  if (!common.m_bShowTAInfo) common.m_bCursor = common.m_bCross = false;
  Invalidate();
  RedrawPanes();
}

void CChartBaseView::OnCommandCross() {
  if (!m_pDrawInfo) return;
  m_pDrawInfo->CommonProperty().m_bCross = !m_pDrawInfo->CommonProperty().m_bCross;
  Invalidate();
  RedrawPanes();
}

void CChartBaseView::OnChar(UINT nChar, UINT, UINT) { Note("OnChar " + std::to_string(nChar)); }

// The flag is set only while StartDrag runs, so it only keeps a mouse move handled during that
// call from starting a second drag.
void CChartBaseView::OnMouseMove(UINT nFlags, CPoint) {
  // Moving with the left button down drags the view's symbol to another view.
  if ((nFlags & MK_LBUTTON) != 0 && !m_bDragging) {
    m_bDragging = true;
    StartDrag();
    m_bDragging = false;
  }
}

void CChartBaseView::OnLButtonDblClk(UINT, CPoint point) {
  Note("OnLButtonDblClk " + std::to_string(point.x) + "," + std::to_string(point.y));
}

IMPLEMENT_DYNAMIC(SChartTimeBaseBaseView, CChartBaseView)

BEGIN_MESSAGE_MAP(SChartTimeBaseBaseView, CChartBaseView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

void SChartTimeBaseBaseView::OnSize(UINT nType, int cx, int cy) {
  // The base handles the size first; changeLayout(0) then lets the derived view re-lay its panes
  // in the new client.
  CChartBaseView::OnSize(nType, cx, cy);
  changeLayout(0);
  Invalidate();
}

// Both counts are stored as given and only read back through MaxPanes and StudiesPerPane.
SChartTimeBaseBaseView::SChartTimeBaseBaseView(int maxPanes, int studiesPerPane)
    : m_nMaxTechWnd(maxPanes), m_nStudiesPerPane(studiesPerPane) {}

SChartTimeBaseBaseView::~SChartTimeBaseBaseView() = default;

bool SChartTimeBaseBaseView::IsXScale(int pane) const {
  return pane >= 0 && pane < static_cast<int>(m_vecTechWnd.size());
}

// Steps only while the cursor is on and some ticks exist. The cursor minute is clamped between the
// first and newest tick minutes, and -1 means the newest. E.g. ticks at 0 s and 7200 s give 0 to
// 120: from -1, Back gives 119; from 300, On clamps to 120 and stays there.
void SChartTimeBaseBaseView::MoveCursor(CursorStep step) {
  if (!m_pDrawInfo || !m_pDrawInfo->CommonProperty().m_bCursor) return;
  const CChartDataRepository* repository = m_DataInterface.ChartRepository();
  if (repository == nullptr || repository->Series().Empty()) return;
  const long first = repository->Series().Ticks().front().tradingSeconds / 60;
  const long newest = repository->Series().Ticks().back().tradingSeconds / 60;
  long& minute = m_pDrawInfo->CommonProperty().m_lCursorMinute;
  const long now = minute < 0 ? newest : std::clamp(minute, first, newest);
  switch (step) {
    case CursorStep::Back:
      minute = std::max(first, now - 1);
      break;
    case CursorStep::On:
      minute = std::min(newest, now + 1);
      break;
    case CursorStep::First:
      minute = first;
      break;
    case CursorStep::Newest:
      minute = newest;
      break;
  }
  RedrawPanes();
}

void SChartTimeBaseBaseView::RedrawPanes() {
  for (TechWnd* pane : m_vecTechWnd) {
    // Panes without a window yet are skipped. FALSE repaints without erasing the background first.
    if (pane->GetSafeHwnd() != nullptr) pane->Invalidate(FALSE);
  }
}

void SChartTimeBaseBaseView::shutdownTechWnds() {
  // Every pane is called; the pointers are not checked for null.
  for (TechWnd* pane : m_vecTechWnd) pane->vReleaseStudy();
}
