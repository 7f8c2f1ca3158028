/*
 * Builds the main trading window: each requested pane's view is made from its registered runtime
 * class, placed in one of four areas, and laid out again on every resize. Tab-area views share one
 * page rectangle, and only the view of the selected tab is shown. The frame registers itself in
 * the shared settings and in TradeCore before any view exists, and removes only those entries that
 * still name it when it is destroyed. A repeating timer runs the host's tick, and the registered
 * exercise message opens the exercise dialog.
 */
#include "TerminalFrame.h"

#include <cstdio>

#include "SharedState/SyncInfo.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeDesk/OrderMessages.h"

namespace {

constexpr UINT kTabsId = 0xE800;
constexpr int kTopHeight = 110;
constexpr int kBottomHeight = 44;
constexpr int kTabHeight = 24;
constexpr UINT_PTR kTickTimer = 1;

// Registered by name, so the frame receives the positions page's exercise request under whatever
// id the system assigns to that name.
const UINT g_uMsgExerciseAsked = RegisterWindowMessageA(order_messages::kMsgAmericaOptionExec);

}  // namespace

BEGIN_MESSAGE_MAP(CTerminalFrame, CFrameWnd)
  ON_NOTIFY(TCN_SELCHANGE, kTabsId, &CTerminalFrame::OnTabChange)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(g_uMsgExerciseAsked, &CTerminalFrame::OnExerciseAsked)
END_MESSAGE_MAP()

BOOL CTerminalFrame::CreateTerminal(const char* title, const std::vector<Pane>& panes, const CRect& place) {
  if (!Create(nullptr, title, WS_OVERLAPPEDWINDOW, place)) return FALSE;
  // Before the views: they look for their application's frame as they are made.
  StandAsApplicationFrame(true);
  tabFont_.CreatePointFont(90, "Tahoma");
  tabs_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kTabsId);
  tabs_.SetFont(&tabFont_);
  // Each view gets the next child id, starting from the frame's first pane id; a skipped class
  // does not use up an id.
  UINT id = AFX_IDW_PANE_FIRST;
  for (const Pane& pane : panes) {
    CRuntimeClass* viewClass = CRuntimeClass::FromName(pane.className);
    if (viewClass == nullptr) {
      std::fprintf(stderr, "TerminalHost: no library registers %s; its place stays empty\n", pane.className);
      continue;
    }
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    // The cast gives null when the created window is no CView, so that case is reported like a
    // failed creation.
    auto* view = DYNAMIC_DOWNCAST(CView, CreateView(&context, id++));
    if (view == nullptr) {
      std::fprintf(stderr, "TerminalHost: the view %s could not be created\n", pane.className);
      continue;
    }
    placed_.push_back({pane.className, pane.area, view});
    if (pane.area == Area::Tabs) {
      tabs_.InsertItem(tabs_.GetItemCount(), pane.tabCaption);
      tabViews_.push_back(view);
    }
  }
  // The first placed view becomes active, whatever its area; with no views placed, nothing is made
  // active.
  if (!placed_.empty()) SetActiveView(placed_.front().view);
  // Shows only the first tab's view and hides the rest; with no tab views the loop does nothing.
  ShowTabPage(0);
  return TRUE;
}

CView* CTerminalFrame::ViewOf(const char* className) const {
  for (const Placed& placed : placed_) {
    // Compares the string contents, so any pointer to the same name matches; the first placed view
    // of that class wins.
    if (placed.className == className) return placed.view;
  }
  return nullptr;
}

void CTerminalFrame::SelectTab(int index) {
  tabs_.SetCurSel(index);
  ShowTabPage(index);
}

void CTerminalFrame::OnTabChange(NMHDR*, LRESULT* result) {
  ShowTabPage(tabs_.GetCurSel());
  *result = 0;
}

void CTerminalFrame::ShowTabPage(int index) {
  for (std::size_t i = 0; i < tabViews_.size(); ++i) {
    tabViews_[i]->ShowWindow(static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
  }
}

void CTerminalFrame::RecalcLayout(BOOL) {
  // Layout can run while Create is still in progress, before the tab control exists; moving it
  // then would act on no window.
  if (tabs_.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int middleTop = client.top + kTopHeight;
  const int middleBottom = client.bottom - kBottomHeight;
  // For a 1000×600 client: the top band covers rows 0–110, the middle covers rows 110–556, split
  // at x 500, and the bottom covers rows 556–600. The tab strip covers rows 110–134 on the right,
  // and each tab page covers rows 134–556.
  const int split = client.left + client.Width() / 2;
  const CRect top(client.left, client.top, client.right, middleTop);
  const CRect left(client.left, middleTop, split, middleBottom);
  const CRect tabSet(split, middleTop, client.right, middleBottom);
  const CRect bottom(client.left, middleBottom, client.right, client.bottom);
  tabs_.MoveWindow(CRect(tabSet.left, tabSet.top, tabSet.right, tabSet.top + kTabHeight));
  const CRect page(tabSet.left, tabSet.top + kTabHeight, tabSet.right, tabSet.bottom);
  for (const Placed& placed : placed_) {
    switch (placed.area) {
      case Area::Top: placed.view->MoveWindow(&top); break;
      case Area::Left: placed.view->MoveWindow(&left); break;
      case Area::Tabs: placed.view->MoveWindow(&page); break;
      case Area::Bottom: placed.view->MoveWindow(&bottom); break;
    }
  }
}

void CTerminalFrame::SetTicker(std::function<void()> tick, UINT milliseconds) {
  tick_ = std::move(tick);
  // A second call keeps the same timer id, so it replaces both the callback and the period.
  SetTimer(kTickTimer, milliseconds, nullptr);
}

void CTerminalFrame::OnTimer(UINT_PTR nIDEvent) {
  // Other timer ids pass straight to the base handler.
  if (nIDEvent == kTickTimer && tick_) tick_();
  CFrameWnd::OnTimer(nIDEvent);
}

void CTerminalFrame::StandAsApplicationFrame(bool standing) {
  CSyncInfo& shared = CSyncInfo::GetSettingCFG();
  if (standing) {
    shared.SetStaticFrameWnd(this);
    shared.SetActiveFrameWnd(this);
    tradecore::SetStaticFrameWnd(this);
    return;
  }
  // Only what still names this window: nothing is left pointing to it once it is gone.
  if (shared.CApi_GetStaticFrameWnd() == this) shared.SetStaticFrameWnd(nullptr);
  if (shared.CApi_GetActiveFrameWnd() == this) shared.SetActiveFrameWnd(nullptr);
  if (Order_GetStaticFrameWnd() == this) tradecore::SetStaticFrameWnd(nullptr);
}

void CTerminalFrame::OnDestroy() {
  StandAsApplicationFrame(false);
  CFrameWnd::OnDestroy();
}

LRESULT CTerminalFrame::OnExerciseAsked(WPARAM, LPARAM) {
  // The frame itself is the dialog's owner, so the dialog stands over the main window.
  exercise_.Open(*this);
  return 0;
}
