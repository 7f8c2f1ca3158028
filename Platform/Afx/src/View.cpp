/*
 * Views paint by preparing the context and then drawing, and they become their frame's active view
 * when clicked unless activation is refused. A frame is always created top-level. It builds its
 * view from the create context's runtime class and makes the first CView it creates active.
 * RecalcLayout stretches the active view over the client area, including on every resize. Commands
 * go to the active view before the frame's own handlers. The active view is stored as a pointer
 * plus its handle and is reported only while that handle still maps to the same object. Both
 * classes delete themselves in PostNcDestroy, so they must be allocated with new.
 */
#include "Afx/CView.h"

#include "Afx/Gdi.h"
#include "WindowCore.h"

// ---- CView -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
  ON_MESSAGE(WM_MOUSEACTIVATE, &CView::OnMouseActivateMessage)
END_MESSAGE_MAP()

CFrameWnd* CView::GetParentFrame() const {
  // Returns the first parent that is a CFrameWnd. A parent without WS_CHILD is still checked, but
  // the climb ends there.
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
    if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(parent);
    if (!(parent->GetStyle() & WS_CHILD)) break;
  }
  return nullptr;
}

void CView::OnInitialUpdate() { Invalidate(); }
void CView::OnPrepareDC(CDC* pDC) { (void)pDC; }
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

LRESULT CView::OnMouseActivateMessage(WPARAM wParam, LPARAM lParam) {
  // The default answer decides first: when it refuses activation, the view is not made active.
  const LRESULT answer = DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
  if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
  // The view pressed in is the one its frame's commands go to.
  if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this) {
    frame->SetActiveView(this);
  }
  return answer;
}

// ---- CFrameWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  (void)lpszMenuName;
  // WS_CHILD is removed from the style. If the context names a view class and that view cannot be
  // created, the new frame is destroyed again.
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~WS_CHILD, rect, pParentWnd, 0)) return FALSE;
  if (pContext && pContext->m_pNewViewClass && !CreateView(pContext)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  // The class must have a factory and derive from CWnd; any other object it makes is deleted.
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  if (!object) return nullptr;
  if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
    delete object;
    return nullptr;
  }
  auto* view = static_cast<CWnd*>(object);
  CRect client;
  GetClientRect(&client);
  // The view is created covering the frame's whole client area.
  if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
    delete view;  // creation fails before the window exists, so the view did not delete itself
    return nullptr;
  }
  if (view->IsKindOf(RUNTIME_CLASS(CView)) && !GetActiveView()) SetActiveView(static_cast<CView*>(view));
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  (void)bNotify;
  activeView_ = pViewNew;
  activeViewHandle_ = pViewNew ? pViewNew->m_hWnd : nullptr;
}

CView* CFrameWnd::GetActiveView() const {
  // A view destroyed on its own leaves no dangling pointer behind.
  return activeView_ && CWnd::FromHandlePermanent(activeViewHandle_) == activeView_ ? activeView_ : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  (void)pDoc;
  // Only direct children that are CView objects get WM_INITIALUPDATE. The layout runs after all of
  // them have handled it.
  for (HWND child : afx::detail::ChildrenOf(m_hWnd)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CView))) wnd->SendMessage(WM_INITIALUPDATE);
  }
  RecalcLayout();
  if (bMakeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::RecalcLayout(BOOL bNotify) {
  (void)bNotify;
  if (CView* view = GetActiveView()) {
    CRect client;
    GetClientRect(&client);
    view->MoveWindow(&client);
  }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The active view gets the first chance; the frame's own map is tried only when the view does
  // not handle the command.
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CFrameWnd::PostNcDestroy() { delete this; }
