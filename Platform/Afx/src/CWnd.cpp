/*
 * Carries CWnd and CCmdTarget over the window layer's cores: each handle maps to a WindowCore
 * holding the style, id, parent, QWidget and the CWnd object attached to it. Messages enter
 * through WindowProc, which records them for Default. OnWndMsg then offers commands and notifies
 * first to the sending control's OnChildNotify (reflection), then walks the message-map chain, and
 * finally falls back to the class procedure. Methods that touch a window's state re-run themselves
 * on the UI thread when called from another thread. The wait-cursor count, the application name
 * and the main window are process-wide.
 */
#include "Afx/CWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Afx/CWinApp.h"
#include "Afx/Gdi.h"
#include "Afx/WindowCalls.h"
#include "WindowCore.h"
#include "Afx/src/threads/UiThread.h"
#include "Win32/Mutex.h"

using afx::detail::CoreOf;
using afx::detail::WindowCore;
using afx::detail::CallOnUiThread;
using afx::detail::RunOnUiThread;

namespace {

// The messages being handled on this thread, innermost last, for CWnd::Default.
thread_local std::vector<MSG> t_currentMessages;

// Carries a notify's header and result pointer through OnCmdMsg's void* pExtra; a non-null pExtra
// is what marks the call as WM_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// The nesting depth of wait-cursor requests. The override cursor changes only when the depth goes
// from 0 to 1 and back.
int g_waitCursorDepth = 0;

}  // namespace

// ---- CCmdTarget ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The table holds only the terminating entry (pfn null) and the map has no base, so every lookup
  // that reaches CCmdTarget ends here.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  // The walk goes from the most derived map through pfnGetBaseMap, and the first match wins, so a
  // derived class's entry hides its base's entry.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      // An entry with pnRegistered matches a message number held at run time. A value of 0 matches
      // nothing.
      if (e->pnRegistered) {
        if (*e->pnRegistered != 0 && *e->pnRegistered == message) return e;
        continue;
      }
      if (e->nMessage != message) continue;
      // Commands and notifies, plain or reflected, must also match the code and fall in
      // nID..nLastID; for example an entry with range 100..105 and code 0 takes WM_COMMAND id 103
      // with code 0.
      if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
          message == WM_REFLECT_BASE + WM_NOTIFY) {
        if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
        continue;
      }
      return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const UINT message = pExtra ? WM_NOTIFY : WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, static_cast<UINT>(nCode), nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) return TRUE;  // only asked whether someone handles it
  if (pExtra) {
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    entry->pfn(this, WM_NOTIFY, nID, reinterpret_cast<LPARAM>(notify->pNMHDR), notify->pResult);
  } else {
    LRESULT ignored = 0;
    // The handler gets the id in the low word of wParam and the code in the high word, with lParam
    // 0; its result is discarded.
    entry->pfn(this, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0, &ignored);
  }
  return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
  // The post-increment means only the first request sets the cursor. A plain QCoreApplication has
  // no cursor, so nothing is set then.
  if (g_waitCursorDepth++ == 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
}

void CCmdTarget::EndWaitCursor() {
  // An End without a matching Begin is ignored, so the depth never goes below 0.
  if (g_waitCursorDepth == 0) return;
  if (--g_waitCursorDepth == 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QApplication::restoreOverrideCursor();
  }
}

// Puts the wait cursor back after something else replaced it, but only while a request is open.
void CCmdTarget::RestoreWaitCursor() {
  if (g_waitCursorDepth > 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
}

// A temporary CCmdTarget is enough because the depth is shared; constructing and destroying a
// CWaitCursor brackets a scope.
CWaitCursor::CWaitCursor() { CCmdTarget().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { CCmdTarget().EndWaitCursor(); }
void CWaitCursor::Restore() { CCmdTarget().RestoreWaitCursor(); }

namespace afx {
int WaitCursorDepth() { return g_waitCursorDepth; }
}  // namespace afx

// ---- CWnd ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The window is destroyed only when this object is the one attached to the core. A wrapper made by
// FromHandle, or an object that was never attached, leaves the window alone.
CWnd::~CWnd() {
  if (WindowCore* core = m_hWnd ? CoreOf(m_hWnd) : nullptr; core && core->attached == this) {
    afx::detail::DestroyWindowCore(m_hWnd);
  }
}

// Returns the attached object when there is one. Otherwise it makes, once, a wrapper of the
// class's type that the core keeps, so repeated calls return the same pointer. An unknown handle
// gives null.
CWnd* CWnd::FromHandle(HWND hWnd) {
  WindowCore* core = hWnd ? CoreOf(hWnd) : nullptr;
  if (!core) return nullptr;
  if (core->attached) return core->attached;
  // The lock keeps two threads asking at the same time from each creating a wrapper.
  win32::MutexLock lock(core->wrapperLock);
  if (!core->wrapper) {
    core->wrapper = core->cls->NewWrapper();
    core->wrapper->m_hWnd = hWnd;
  }
  return core->wrapper.get();
}

// This never makes a wrapper, so dispatch code that uses it reaches only objects a program
// attached itself.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  WindowCore* core = hWnd ? CoreOf(hWnd) : nullptr;
  return core ? core->attached : nullptr;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  (void)pContext;
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  (void)lpParam;
  // Creation is refused while this object has a live window. A handle whose window is gone is
  // dropped, and creation goes ahead.
  if (m_hWnd && IsWindow(m_hWnd)) return FALSE;
  m_hWnd = nullptr;
  HWND created = afx::detail::CreateWindowCore(lpszClassName, lpszWindowName, dwStyle, dwExStyle, rect,
                                               pParentWnd ? pParentWnd->m_hWnd : nullptr, nID, this);
  return created ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  // From another thread, the method runs again on the UI thread, with FALSE given as the result of
  // a call that is not carried out.
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return DestroyWindow(); });
  if (!m_hWnd || !CoreOf(m_hWnd)) return FALSE;
  afx::detail::DestroyWindowCore(m_hWnd);  // `this` may be deleted now (PostNcDestroy)
  return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  WindowCore* core = hWnd ? CoreOf(hWnd) : nullptr;
  // Fails for an unknown handle, when this object already has a window, or when a different object
  // is attached to the handle.
  if (!core || m_hWnd || (core->attached && core->attached != this)) return FALSE;
  core->attached = this;
  m_hWnd = hWnd;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// The core is detached only if it points at this object. m_hWnd is cleared in every case, and the
// old handle, possibly null, is returned.
HWND CWnd::UnsubclassWindow() {
  HWND hWnd = m_hWnd;
  if (WindowCore* core = hWnd ? CoreOf(hWnd) : nullptr; core && core->attached == this) core->attached = nullptr;
  m_hWnd = nullptr;
  return hWnd;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Every control call goes through here: a view that drives a control from another thread
  // (a vendor's callback) stops at once; other threads post to the window instead.
  ASSERT_ON_UI_THREAD();
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* item = GetDlgItem(nID);
  return item ? item->SendMessage(message, wParam, lParam) : 0;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  (void)pMsg;
  return FALSE;
}

// Each attached object from the message's window up through its parents may consume the message.
// The walk stops after the first window that is not a child.
BOOL CWnd::WalkPreTranslateTree(MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd;) {
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd && wnd->PreTranslateMessage(pMsg)) return TRUE;
    WindowCore* core = CoreOf(hWnd);
    if (!core || !core->IsChild()) break;
    hWnd = core->parent;
  }
  return FALSE;
}

CWnd* CWnd::GetParent() const {
  WindowCore* core = CoreOf(m_hWnd);
  return core && core->parent ? FromHandle(core->parent) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND hWnd = m_hWnd;
  // Climbs while the window is a child. The result is the first non-child, which is the window
  // itself when it has no parent.
  for (WindowCore* core = CoreOf(hWnd); core && core->IsChild(); core = CoreOf(hWnd)) hWnd = core->parent;
  return FromHandle(hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const {
  for (HWND child : afx::detail::ChildrenOf(m_hWnd)) {
    // Among several children with the same ID, the first in ChildrenOf order wins.
    if (CoreOf(child)->id == static_cast<UINT>(nID)) return FromHandle(child);
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  WindowCore* core = CoreOf(m_hWnd);
  return core ? static_cast<int>(core->id) : 0;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
  if (!pWnd) return FALSE;
  // Follows pWnd's parent chain, so grandchildren count too; a window is not its own child.
  for (WindowCore* core = CoreOf(pWnd->m_hWnd); core && core->IsChild(); core = CoreOf(core->parent)) {
    if (core->parent == m_hWnd) return TRUE;
  }
  return FALSE;
}

namespace {

bool CanTabTo(HWND hWnd) {
  const WindowCore* core = CoreOf(hWnd);
  return core && (core->style & WS_TABSTOP) && (core->style & WS_VISIBLE) && !(core->style & WS_DISABLED);
}

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  const std::vector<HWND> children = afx::detail::ChildrenOf(m_hWnd);
  if (children.empty()) return nullptr;
  const int n = static_cast<int>(children.size());
  int start = bPrevious ? 0 : n - 1;  // so that the first step lands on the first (or last) child
  for (int i = 0; i < n; ++i) {
    if (pWndCtl && children[static_cast<std::size_t>(i)] == pWndCtl->m_hWnd) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    // The double modulo keeps negative indexes in range; for example with n = 4, start 0 and going
    // backward, (-1 % 4 + 4) % 4 = 3. With no current control going forward, start 3 makes the
    // first step land on 0.
    const int i = ((bPrevious ? start - step : start + step) % n + n) % n;
    if (CanTabTo(children[static_cast<std::size_t>(i)])) return FromHandle(children[static_cast<std::size_t>(i)]);
  }
  // When no child can take focus, the given control (possibly null) comes back.
  return pWndCtl;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  const std::vector<HWND> children = afx::detail::ChildrenOf(m_hWnd);
  std::size_t at = 0;
  while (at < children.size() && (!pWndCtl || children[at] != pWndCtl->m_hWnd)) ++at;
  // Null when pWndCtl is null or is not one of the children.
  if (at == children.size()) return nullptr;
  std::size_t first = at;
  while (first > 0 && !(CoreOf(children[first])->style & WS_GROUP)) --first;
  std::size_t last = at + 1;
  while (last < children.size() && !(CoreOf(children[last])->style & WS_GROUP)) ++last;
  const std::size_t size = last - first;
  const std::size_t next = bPrevious ? first + (at - first + size - 1) % size : first + (at - first + 1) % size;
  return FromHandle(children[next]);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { MoveWindow(x, y, nWidth, nHeight, bRepaint); });
    return;
  }
  (void)bRepaint;
  // bRepaint has no effect here; SetGeometry moves and resizes the widget.
  if (WindowCore* core = CoreOf(m_hWnd)) afx::detail::SetGeometry(*core, x, y, nWidth, nHeight);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  if (!win32::IsUiThread()) {
    return CallOnUiThread(m_hWnd, FALSE, [&] { return SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags); });
  }
  WindowCore* core = CoreOf(m_hWnd);
  if (!core) return FALSE;
  QWidget* widget = core->widget;
  // SWP_SHOWWINDOW counts as showing only while the window is hidden.
  const bool showing = (nFlags & SWP_SHOWWINDOW) && !(core->style & WS_VISIBLE);
  // Placement is needed unless both SWP_NOMOVE and SWP_NOSIZE are given.
  const bool placing = (nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
  UINT flags = nFlags;
  if (widget && (showing || placing)) {  // the window may change the place, the size and the flags
    flags = afx::detail::SetGeometry(*core, x, y, cx, cy, nFlags);
    // Handlers run inside SetGeometry may destroy the window, so the core is checked again before
    // it is touched.
    if (CoreOf(m_hWnd) != core) return FALSE;
  }
  if (widget && !(nFlags & SWP_NOZORDER)) {
    // The insert-after object is compared by address with the static wndTop, wndTopMost and
    // wndBottom objects; null and both top ones raise the widget.
    if (!pWndInsertAfter || pWndInsertAfter == &wndTop || pWndInsertAfter == &wndTopMost) {
      widget->raise();
    } else if (pWndInsertAfter == &wndBottom) {
      widget->lower();
    } else if (WindowCore* after = CoreOf(pWndInsertAfter->m_hWnd); after && after->widget) {
      widget->stackUnder(after->widget);
    }
  }
  // The flags returned by SetGeometry decide showing and hiding here, not the caller's flags.
  if (flags & SWP_SHOWWINDOW) afx::detail::SetVisible(*core, true);
  if (flags & SWP_HIDEWINDOW) afx::detail::SetVisible(*core, false);
  return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  // The rectangle is zeroed first, so a call that is not carried out on the UI thread leaves an
  // empty rectangle.
  if (!win32::IsUiThread()) {
    *lpRect = RECT{0, 0, 0, 0};
    RunOnUiThread(m_hWnd, [&] { GetClientRect(lpRect); });
    return;
  }
  WindowCore* core = CoreOf(m_hWnd);
  // The client rectangle always starts at 0,0 and has the widget's size.
  const QSize size = core && core->widget ? core->widget->size() : QSize(0, 0);
  *lpRect = RECT{0, 0, size.width(), size.height()};
}

// Windows have no frame here, so the window rectangle is the client rectangle in screen
// coordinates.
void CWnd::GetWindowRect(LPRECT lpRect) const {
  GetClientRect(lpRect);
  ClientToScreen(lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { ClientToScreen(lpPoint); });
    return;
  }
  WindowCore* core = CoreOf(m_hWnd);
  // An unknown window or one without a widget leaves the point unchanged.
  if (!core || !core->widget) return;
  const QPoint p = core->widget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  POINT topLeft{lpRect->left, lpRect->top};
  POINT bottomRight{lpRect->right, lpRect->bottom};
  ClientToScreen(&topLeft);
  ClientToScreen(&bottomRight);
  *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { ScreenToClient(lpPoint); });
    return;
  }
  WindowCore* core = CoreOf(m_hWnd);
  if (!core || !core->widget) return;
  const QPoint p = core->widget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  POINT topLeft{lpRect->left, lpRect->top};
  POINT bottomRight{lpRect->right, lpRect->bottom};
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  WindowCore* core = CoreOf(m_hWnd);
  if (!core || !core->widget) return;
  CRect area;
  CWnd* around = pAlternateOwner ? pAlternateOwner : GetParent();
  if (around && around->m_hWnd) {
    around->GetClientRect(&area);
    // A child is placed in its parent's client coordinates, so only a top-level window needs the
    // area converted to screen coordinates.
    if (!core->IsChild()) around->ClientToScreen(&area);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->availableGeometry();
    area = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
  const QSize size = core->widget->size();
  // Centers within the area; for example an 800-wide area at 0 and a 200-wide window gives a left
  // edge of 300.
  core->widget->move(area.left + (area.Width() - size.width()) / 2, area.top + (area.Height() - size.height()) / 2);
}

void CWnd::BringWindowToTop() {
  WindowCore* core = CoreOf(m_hWnd);
  if (!core || !core->widget) return;
  core->widget->raise();
  // Only a top-level window is also activated.
  if (!core->IsChild()) core->widget->activateWindow();
}

BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return ShowWindow(nCmdShow); });
  WindowCore* core = CoreOf(m_hWnd);
  if (!core) return FALSE;
  // The return value is the previous visibility, not whether the call succeeded.
  const BOOL wasVisible = (core->style & WS_VISIBLE) ? TRUE : FALSE;
  if (nCmdShow == SW_HIDE) {
    afx::detail::SetVisible(*core, false);
  } else if (!afx::detail::ShowIfAllowed(*core)) {
    return wasVisible;  // its WM_WINDOWPOSCHANGING handler kept it hidden
  }
  // A top-level window is activated for every show command except SW_SHOWNA and SW_SHOWNOACTIVATE.
  if (core->widget && !core->IsChild() && nCmdShow != SW_HIDE && nCmdShow != SW_SHOWNA &&
      nCmdShow != SW_SHOWNOACTIVATE) {
    core->widget->activateWindow();
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return IsWindowVisible(); });
  // The window counts as visible only when it and every parent up to the top-level window carry
  // WS_VISIBLE.
  for (WindowCore* core = CoreOf(m_hWnd); core; core = core->IsChild() ? CoreOf(core->parent) : nullptr) {
    if (!(core->style & WS_VISIBLE)) return FALSE;
    if (!core->IsChild()) return TRUE;
  }
  return FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return EnableWindow(bEnable); });
  WindowCore* core = CoreOf(m_hWnd);
  if (!core) return FALSE;
  // Returns whether the window was disabled before this call.
  const BOOL wasDisabled = (core->style & WS_DISABLED) ? TRUE : FALSE;
  if (bEnable) {
    core->style &= ~WS_DISABLED;
  } else {
    core->style |= WS_DISABLED;
  }
  if (core->widget) {
    core->widget->setEnabled(bEnable != FALSE);
    // An owned window is a Qt child of its owner's window, but keeps its own state: a modal
    // dialog stays usable while its owner is disabled.
    for (QWidget* child : core->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Qt sets WA_ForceDisabled on a widget disabled in its own right, so owned windows disabled
      // that way stay disabled.
      if (child->isWindow() && !child->testAttribute(Qt::WA_ForceDisabled)) child->setEnabled(true);
    }
  }
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return IsWindowEnabled(); });
  WindowCore* core = CoreOf(m_hWnd);
  return core && !(core->style & WS_DISABLED) ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, static_cast<CWnd*>(nullptr), [&] { return SetFocus(); });
  // The previous focus is read before the change so that it can be returned.
  CWnd* previous = GetFocus();
  WindowCore* core = CoreOf(m_hWnd);
  if (core && core->widget) {
    // As on Windows, focusing a control of another top-level window activates that window.
    QWidget* window = core->widget->window();
    if (window && !window->isActiveWindow() && window->isVisible()) {
      window->activateWindow();
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      QApplication::setActiveWindow(window);
      QT_WARNING_POP
    }
    core->widget->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

CWnd* CWnd::GetFocus() {
  // A focus widget that belongs to no window core gives null.
  QWidget* focus = QApplication::focusWidget();
  WindowCore* core = focus ? afx::detail::CoreOfWidget(focus) : nullptr;
  return core ? FromHandle(core->hwnd) : nullptr;
}

DWORD CWnd::GetStyle() const {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, DWORD{0}, [&] { return GetStyle(); });
  WindowCore* core = CoreOf(m_hWnd);
  return core ? core->style : 0;
}

DWORD CWnd::GetExStyle() const {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, DWORD{0}, [&] { return GetExStyle(); });
  WindowCore* core = CoreOf(m_hWnd);
  return core ? core->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return ModifyStyle(dwRemove, dwAdd, nFlags); });
  (void)nFlags;
  WindowCore* core = CoreOf(m_hWnd);
  if (!core) return FALSE;
  const DWORD before = core->style;
  // Removal is applied before addition, so a bit in both sets ends up set.
  core->style = (core->style & ~dwRemove) | dwAdd;
  // Visibility and enabling are applied to the widget here. Any other bit reaches the control only
  // through WM_STYLECHANGED, which is not sent when the style did not change.
  if ((before ^ core->style) & WS_VISIBLE) afx::detail::SetVisible(*core, (core->style & WS_VISIBLE) != 0);
  if (core->widget && ((before ^ core->style) & WS_DISABLED)) core->widget->setEnabled(!(core->style & WS_DISABLED));
  if (before == core->style) return FALSE;
  // The window's class puts the change into effect on the live control.
  STYLESTRUCT change{before, core->style};
  SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&change));
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (!win32::IsUiThread()) return CallOnUiThread(m_hWnd, FALSE, [&] { return ModifyStyleEx(dwRemove, dwAdd, nFlags); });
  (void)nFlags;
  WindowCore* core = CoreOf(m_hWnd);
  if (!core) return FALSE;
  const DWORD before = core->exStyle;
  core->exStyle = (core->exStyle & ~dwRemove) | dwAdd;
  // Extended styles have no widget counterpart here; only WM_STYLECHANGED carries the change.
  if (before == core->exStyle) return FALSE;
  STYLESTRUCT change{before, core->exStyle};
  SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&change));
  return TRUE;
}

// The text goes through WM_SETTEXT, so the window's class decides how it is stored.
void CWnd::SetWindowText(LPCTSTR lpszString) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString)); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const {
  // The buffer has room for the terminator. The count returned, not the length asked for, sets the
  // CString's size.
  const int length = GetWindowTextLength();
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowText(buffer.data(), length + 1);
  rString = CString(buffer.data(), got);
}

int CWnd::GetWindowTextLength() const { return static_cast<int>(SendMessage(WM_GETTEXTLENGTH)); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString text;
  if (bSigned) {
    // The signed form prints nValue as an int, so 4294967295 shows as "-1".
    text.Format("%d", static_cast<int>(nValue));
  } else {
    text.Format("%u", nValue);
  }
  SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString text;
  GetDlgItemText(nID, text);
  // Surrounding whitespace is dropped, and then the whole rest must be a number.
  text.Trim();
  const char* s = text.GetString();
  char* end = nullptr;
  errno = 0;
  const long long value = bSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
  // The text must be non-empty, fully read, and without a range error. The unsigned form refuses a
  // leading '-', which strtoull would otherwise wrap around, and the value must fit 32 bits. So
  // "-5" unsigned and "3000000000" signed both fail.
  const bool ok = !text.IsEmpty() && end && *end == '\0' && errno == 0 && (bSigned || s[0] != '-') &&
                  (bSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX);
  if (lpTrans) *lpTrans = ok ? TRUE : FALSE;
  // Failure returns 0, and lpTrans is set only when given.
  return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Each ID in the range is set; an ID with no control makes SendDlgItemMessage return 0 and
  // nothing changes.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    // Returns the first ID whose check state is non-zero, and 0 when none is.
    if (IsDlgButtonChecked(id)) return id;
  }
  return 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A null font sends a null handle.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

void CWnd::Invalidate(BOOL bErase) {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { Invalidate(bErase); });
    return;
  }
  (void)bErase;
  // The invalid flag tells painting to redraw the kept picture instead of showing it as it is;
  // bErase has no effect.
  if (WindowCore* core = CoreOf(m_hWnd); core && core->widget) {
    core->invalid = true;
    core->widget->update();
  }
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { InvalidateRect(lpRect, bErase); });
    return;
  }
  WindowCore* core = CoreOf(m_hWnd);
  if (!core || !core->widget) return;
  // A null rectangle invalidates the whole window.
  if (!lpRect) {
    Invalidate(bErase);
    return;
  }
  core->invalid = true;
  // The RECT's right and bottom are turned into a width and height for Qt.
  core->widget->update(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
}

void CWnd::UpdateWindow() {
  if (!win32::IsUiThread()) {
    RunOnUiThread(m_hWnd, [&] { UpdateWindow(); });
    return;
  }
  // repaint paints at once, unlike update, and only a visible widget is painted.
  if (WindowCore* core = CoreOf(m_hWnd); core && core->widget && core->widget->isVisible()) core->widget->repaint();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // A null caption is replaced by the application name.
  const CString caption = lpszCaption ? CString(lpszCaption) : AfxGetAppName();
  return ::MessageBoxA(m_hWnd, lpszText, caption, nType);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is pushed so that Default can replay it from inside a handler; nested messages
  // stack up, and each is popped on return.
  t_currentMessages.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
  LRESULT result = 0;
  // The class procedure runs only when OnWndMsg found no handler.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  t_currentMessages.pop_back();
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    // A handled command always yields 0.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    if (!OnNotify(wParam, lParam, &result)) return FALSE;
    *pResult = result;
    return TRUE;
  }
  // All the WM_CTLCOLOR* messages share the single WM_CTLCOLOR entry of a message map.
  const UINT lookup = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
  if (!entry && message == WM_DRAWITEM && lParam) {  // an owner-drawn control draws itself
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    CWnd* control = FromHandlePermanent(item->hwndItem);
    // Only an attached control other than this window is asked. The parent returns TRUE when the
    // control drew the item.
    if (!control || control == this || !control->OnChildNotify(message, wParam, lParam, pResult)) return FALSE;
    *pResult = TRUE;
    return TRUE;
  }
  if (!entry) return FALSE;
  LRESULT result = 0;
  entry->pfn(this, message, wParam, lParam, &result);
  *pResult = result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowCore* core = CoreOf(m_hWnd);
  return core ? core->CallClassProcedure(message, wParam, lParam) : 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control's notification goes to the control's own object first.
  if (CWnd* control = lParam ? FromHandlePermanent(reinterpret_cast<HWND>(lParam)) : nullptr; control && control != this) {
    LRESULT ignored = 0;
    if (control->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  }
  // When the control does not take it, the parent's map is searched with the ID in the low word
  // and the code in the high word.
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  (void)wParam;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* control = FromHandlePermanent(header->hwndFrom);
  if (control != nullptr && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) {
    return TRUE;
  }
  // The result pointer travels with the header so that the handler's result reaches the caller.
  AFX_NOTIFY notify{pResult, header};
  return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(header->code), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Reflected command and notify handlers receive, in wParam, a pointer to handled, which starts as
// TRUE. A handler that clears it makes this return FALSE, so the parent handles the message too.
// Other messages are dispatched as WM_REFLECT_BASE plus the message.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  BOOL handled = TRUE;
  const AFX_MSGMAP_ENTRY* entry = nullptr;
  switch (message) {
    case WM_COMMAND:
      // The lookup passes ID 0, so only entries whose ID range includes 0 match.
      entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
      if (!entry) return FALSE;
      entry->pfn(this, WM_REFLECT_BASE + WM_COMMAND, reinterpret_cast<WPARAM>(&handled), lParam, pResult);
      return handled;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      entry = header ? FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0) : nullptr;
      if (!entry) return FALSE;
      entry->pfn(this, WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<WPARAM>(&handled), lParam, pResult);
      return handled;
    }
    default: {
      LRESULT result = 0;
      if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &result)) return FALSE;
      // pResult may be null here, and then the result is dropped.
      if (pResult) *pResult = result;
      return TRUE;
    }
  }
}

void CWnd::PostNcDestroy() {}

// Replays the innermost message on this thread, with its original arguments, to the class
// procedure; outside dispatch it returns 0.
LRESULT CWnd::Default() {
  if (t_currentMessages.empty()) return 0;
  const MSG current = t_currentMessages.back();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

// Each base handler forwards to Default, so a derived handler that calls its base gets the class's
// own handling of the same message.
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDestroy() { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

void CWnd::HandleNcDestroy() {
  // The handle is cleared before PostNcDestroy, which may delete the object.
  m_hWnd = nullptr;
  PostNcDestroy();
}

// ---- application-wide ------------------------------------------------------------------------

namespace {
CString& AppName() {
  // Allocated and never freed, so the name stays usable during static destruction.
  static CString* name = new CString;
  return *name;
}
CWnd* g_mainWnd = nullptr;
}  // namespace

CString AfxGetAppName() {
  // While no name is set, Qt's application name is returned but not stored.
  if (AppName().IsEmpty() && QCoreApplication::instance()) {
    return CString(afx::detail::FromQt(QCoreApplication::applicationName()));
  }
  return AppName();
}

void AfxSetAppName(LPCTSTR name) { AppName() = name ? name : ""; }
CWnd* AfxGetMainWnd() {
  // The application's m_pMainWnd takes precedence over the window given to AfxSetMainWnd.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) return app->m_pMainWnd;
  return g_mainWnd;
}
void AfxSetMainWnd(CWnd* window) { g_mainWnd = window; }
