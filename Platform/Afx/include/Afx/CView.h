#pragma once
// Views and frames: a view is a child window that draws itself in OnDraw and is told of its
// first update; a frame holds one active view and keeps it filling its client area. Both delete
// themselves when their window is gone, as MFC's do.
#include "Afx/CWnd.h"

class CDocument;
class CView;
class CFrameWnd;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CFrameWnd* GetParentFrame() const;
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC);

 protected:
  CView() = default;
  void PostNcDestroy() override;
  afx_msg void OnPaint();
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  // A mouse button pressed in the view or in a window inside it makes it its frame's active view.
  afx_msg LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd() = default;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = CRect(0, 0, 800, 600), CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // Makes a view of the context's class as the pane of this frame; null when it cannot.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  CView* GetActiveView() const;
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  // Sends the first update to the active view (WM_INITIALUPDATE) and shows the frame.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  void PostNcDestroy() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CView* activeView_ = nullptr;
  HWND activeViewHandle_ = nullptr;
};
