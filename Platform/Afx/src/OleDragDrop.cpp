// Drag and drop inside the program. DoDragDrop runs a nested event loop with an application event
// filter that takes the mouse and keys while the drag lasts, finds the drop target under the
// mouse among the program's windows and talks to it; nothing goes through the platform's drag
// machinery, so it works the same on a desktop and offscreen.
#include "Afx/OleDragDrop.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "WindowCore.h"
#include "Win32/Mutex.h"

using afx::detail::CoreOf;
using afx::detail::WindowCore;

namespace {

// Maps each window handle to the one drop target registered for it. The mutex lets registration,
// revocation and lookup run from any thread.
struct TargetTable {
  win32::Mutex mutex;
  std::map<HWND, COleDropTarget*> targets GUARDED_BY(mutex);
};
// Allocated once and never deleted, so lookups still work during static destruction.
TargetTable& Targets() {
  static auto* table = new TargetTable;
  return *table;
}

// Builds the key-state word handed to targets. The left button is always reported, because a drag
// starts only while it is held and ends when it is released.
DWORD KeyState(Qt::KeyboardModifiers modifiers) {
  DWORD state = MK_LBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  return state;
}

// The window with a drop target under a screen point: the topmost window there, or the nearest
// of its parents that has a target. Null when that window and its parents have none.
HWND TargetAt(QPoint global, CPoint* client) {
  std::vector<HWND> windows = afx::detail::TopLevels();
  std::reverse(windows.begin(), windows.end());  // the newest first
  for (HWND top : windows) {
    WindowCore* core = CoreOf(top);
    QWidget* widget = core ? core->widget.data() : nullptr;
    // Skips windows that have no widget, are hidden, or whose on-screen rectangle does not contain
    // the point.
    if (!widget || !widget->isVisible() || !QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global)) {
      continue;
    }
    // childAt gives the deepest child widget under the point, if there is one. The walk starts
    // there, or at the top-level widget itself when there is none.
    QWidget* deepest = widget->childAt(widget->mapFromGlobal(global));
    // Climbs from that window through its parents and takes the first one with a registered target
    // and a live widget. The climb stops after the first window that is not a child. The point is
    // converted into that window's client coordinates.
    for (WindowCore* at = afx::detail::CoreOfWidget(deepest ? deepest : widget); at;
         at = at->IsChild() ? CoreOf(at->parent) : nullptr) {
      if (afx::DropTargetOf(at->hwnd) && at->widget) {
        const QPoint local = at->widget->mapFromGlobal(global);
        *client = CPoint(local.x(), local.y());
        return at->hwnd;
      }
    }
    // Only the topmost window that contains the point is searched; windows beneath it are never
    // tried.
    return nullptr;
  }
  return nullptr;
}

// One drag. It holds the data, the allowed effects, the target currently under the mouse and the
// effect that target last answered. It runs a nested loop until a drop or Escape ends it.
class DragSession final : public QObject {
 public:
  // The scroll bit is cleared here, so a target's answer can never carry it into the result.
  DragSession(const COleDataSource& source, DWORD allowed) : allowed_(allowed & ~DROPEFFECT_SCROLL) {
    data_.Attach(&source);
  }

  // Blocks in a nested loop. The filter is application-wide, so input meant for any window reaches
  // this session first. The filter and the cursor are removed before result_ is returned.
  DROPEFFECT Run() {
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    qApp->installEventFilter(this);
    loop_.exec();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    return result_;
  }

 protected:
  // Swallows buttons, wheel and keys so that no window reacts during the drag. Other events, such
  // as paints and timers, pass through. Only a left-button release drops, and only Escape cancels.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Track(mouse->globalPosition().toPoint(), mouse->modifiers());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) Drop(mouse->globalPosition().toPoint(), mouse->modifiers());
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Finish(DROPEFFECT_NONE);
        return true;
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  // When the window under the mouse changes, the old target gets a leave and the new one gets
  // OnDragEnter. While it stays the same, the target gets OnDragOver. For example, a target asking
  // for COPY|MOVE while only COPY is allowed yields COPY and the copy cursor.
  void Track(QPoint global, Qt::KeyboardModifiers modifiers) {
    CPoint point;
    const HWND under = TargetAt(global, &point);
    if (under != current_) Leave();
    COleDropTarget* target = under ? afx::DropTargetOf(under) : nullptr;
    if (!target) {
      effect_ = DROPEFFECT_NONE;
    } else {
      CWnd* window = CWnd::FromHandle(under);
      const DROPEFFECT asked = under != current_ ? target->OnDragEnter(window, &data_, KeyState(modifiers), point)
                                                 : target->OnDragOver(window, &data_, KeyState(modifiers), point);
      current_ = under;
      effect_ = asked & allowed_;
    }
    // When several bits remain, move wins over copy and copy wins over link.
    QApplication::changeOverrideCursor(effect_ & DROPEFFECT_MOVE   ? Qt::DragMoveCursor
                                       : effect_ & DROPEFFECT_COPY ? Qt::DragCopyCursor
                                       : effect_ & DROPEFFECT_LINK ? Qt::DragLinkCursor
                                                                   : Qt::ForbiddenCursor);
  }

  // After this, the next Track to reach a target sends it an enter rather than an over.
  void Leave() {
    if (COleDropTarget* target = current_ ? afx::DropTargetOf(current_) : nullptr) {
      target->OnDragLeave(CWnd::FromHandle(current_));
    }
    current_ = nullptr;
    effect_ = DROPEFFECT_NONE;
  }

  // Tracks at the release point first, so the target sees a last enter or over and effect_ holds
  // its final answer. With no target, or no effect, the drag ends as none with a leave.
  void Drop(QPoint global, Qt::KeyboardModifiers modifiers) {
    Track(global, modifiers);
    COleDropTarget* target = current_ ? afx::DropTargetOf(current_) : nullptr;
    if (!target || effect_ == DROPEFFECT_NONE) {
      Finish(DROPEFFECT_NONE);
      return;
    }
    CPoint point;
    TargetAt(global, &point);
    const DROPEFFECT effect = effect_;
    const HWND window = current_;
    current_ = nullptr;  // a drop ends the drag over the target: no leave follows
    // The drop's effect becomes the result only when OnDrop returns nonzero; otherwise the result
    // is none.
    Finish(target->OnDrop(CWnd::FromHandle(window), &data_, effect, point) ? effect : DROPEFFECT_NONE);
  }

  // A none result sends a leave to any target still current. After a drop, current_ is already
  // null, so no leave is sent.
  void Finish(DROPEFFECT result) {
    if (result == DROPEFFECT_NONE) Leave();
    result_ = result;
    loop_.quit();
  }

  // Attached to the source's cache. The session is local to DoDragDrop, so the source outlives it.
  COleDataObject data_;
  DWORD allowed_;
  QEventLoop loop_;
  HWND current_ = nullptr;
  DROPEFFECT effect_ = DROPEFFECT_NONE;
  DROPEFFECT result_ = DROPEFFECT_NONE;
};

}  // namespace

namespace afx {
// Returns null for a handle that is no longer a window, even if its entry was never revoked.
COleDropTarget* DropTargetOf(HWND window) {
  TargetTable& table = Targets();
  win32::MutexLock lock(table.mutex);
  const auto it = table.targets.find(window);
  return it != table.targets.end() && IsWindow(window) ? it->second : nullptr;
}
}  // namespace afx

// ---- COleDataObject --------------------------------------------------------------------------

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, FORMATETC*) const {
  // True only when the attached source has cached a block for this format.
  return source_ && source_->cache_.count(cfFormat) ? TRUE : FALSE;
}

// Returns a new movable copy, so the caller owns it and the cached block stays as it is. Returns
// null when there is no source, the format is missing, or allocation fails.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, FORMATETC*) const {
  if (!source_) return nullptr;
  const auto it = source_->cache_.find(cfFormat);
  if (it == source_->cache_.end()) return nullptr;
  const std::size_t size = GlobalSize(it->second);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return nullptr;
  if (size) std::memcpy(GlobalLock(copy), GlobalLock(it->second), size);
  GlobalUnlock(copy);
  GlobalUnlock(it->second);
  return copy;
}

// ---- COleDataSource --------------------------------------------------------------------------

COleDataSource::~COleDataSource() { Empty(); }

// Takes ownership of hGlobal. A different block already cached under the format is freed; caching
// the same handle again keeps it.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, FORMATETC*) {
  HGLOBAL& slot = cache_[cfFormat];
  if (slot && slot != hGlobal) GlobalFree(slot);
  slot = hGlobal;
}

// Frees every cached block. The destructor calls this, so cached blocks live until the source is
// emptied or destroyed.
void COleDataSource::Empty() {
  for (auto& [format, block] : cache_) GlobalFree(block);
  cache_.clear();
}

// Returns none at once when there is no UI or the left button is not held. Otherwise it blocks
// until a drop or Escape. The rectangle and the last argument are not used.
DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, void*) {
  if (!afx::detail::EnsureUi() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return DROPEFFECT_NONE;
  DragSession session(*this, dwEffects);
  return session.Run();
}

// ---- COleDropTarget --------------------------------------------------------------------------

COleDropTarget::~COleDropTarget() { Revoke(); }

// Fails for a null or dead window, when this target already serves a window, or when the window
// already has a target. On success it remembers the window so that Revoke can find the entry.
BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (!pWnd || !IsWindow(pWnd->m_hWnd) || window_) return FALSE;
  TargetTable& table = Targets();
  win32::MutexLock lock(table.mutex);
  auto [it, added] = table.targets.emplace(pWnd->m_hWnd, this);
  if (!added) return FALSE;
  window_ = pWnd->m_hWnd;
  return TRUE;
}

// Erases the entry only while it still points at this target, so another target's registration is
// never removed.
void COleDropTarget::Revoke() {
  if (!window_) return;
  TargetTable& table = Targets();
  win32::MutexLock lock(table.mutex);
  if (auto it = table.targets.find(window_); it != table.targets.end() && it->second == this) table.targets.erase(it);
  window_ = nullptr;
}

// The base target accepts nothing and refuses every drop; a target that takes data overrides
// these.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
