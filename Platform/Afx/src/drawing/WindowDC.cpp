#include "Afx/WindowDC.h"

#include <QPainter>

#include <map>
#include <memory>

#include "Afx/CWnd.h"
#include "Afx/src/WindowCore.h"
#include "Win32/Mutex.h"

using afx::detail::CoreOf;
using afx::detail::WindowCore;

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CClientDC)

// The painter on the window's image while this context lives; inside the paint handler (or
// another context of the same window) the painter already at work is shared instead.
struct CClientDC::Drawing {
  std::unique_ptr<QPainter> painter;
  QPainter* previous = nullptr;
};

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  WindowCore* core = CoreOf(m_hWnd);
  if (!core || !core->widget) return;
  if (core->painter) {
    SetPainter(core->painter);
    return;
  }
  const QSize size = core->widget->size().expandedTo(QSize(1, 1));
  if (!core->backing || core->backing->size() != size) {
    // Not painted yet at this size: start from the window's background; its next paint
    // event paints it properly.
    core->backing = std::make_unique<QImage>(size, QImage::Format_RGB32);
    core->backing->fill(afx::detail::ToQColor(GetSysColor(COLOR_WINDOW)));
    core->invalid = true;
  }
  drawing_ = new Drawing;
  drawing_->painter = std::make_unique<QPainter>(core->backing.get());
  drawing_->painter->setFont(core->widget->font());
  drawing_->previous = core->painter;
  core->painter = drawing_->painter.get();
  SetPainter(drawing_->painter.get());
}

CClientDC::~CClientDC() {
  if (!drawing_) return;
  SetPainter(nullptr);
  drawing_->painter->end();
  if (WindowCore* core = CoreOf(m_hWnd)) {
    core->painter = drawing_->previous;
    if (core->widget) core->widget->update();  // shows the image; no WM_PAINT
  }
  delete drawing_;
}

namespace {

// Contexts handed out by GetDC, until ReleaseDC.
win32::Mutex g_handedOutLock;
std::map<HDC, std::unique_ptr<CClientDC>>& HandedOut() REQUIRES(g_handedOutLock) {
  static auto* contexts = new std::map<HDC, std::unique_ptr<CClientDC>>;
  return *contexts;
}

}  // namespace

HDC GetDC(HWND hWnd) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (!wnd) return nullptr;
  auto dc = std::make_unique<CClientDC>(wnd);
  const HDC handle = dc->GetSafeHdc();
  win32::MutexLock lock(g_handedOutLock);
  HandedOut().emplace(handle, std::move(dc));
  return handle;
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

int ReleaseDC(HWND hWnd, HDC hDC) {
  (void)hWnd;
  std::unique_ptr<CClientDC> released;
  {
    win32::MutexLock lock(g_handedOutLock);
    auto it = HandedOut().find(hDC);
    if (it == HandedOut().end()) return 0;
    released = std::move(it->second);
    HandedOut().erase(it);
  }
  return 1;
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0; }
