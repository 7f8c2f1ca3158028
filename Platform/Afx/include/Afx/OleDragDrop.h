#pragma once
// Drag and drop between the program's windows, with data in clipboard formats (registered ones
// such as "CF_SYMBOL" included).
//
// The source caches its data in a COleDataSource and calls DoDragDrop from a mouse handler while
// the left button is down. DoDragDrop follows the mouse until the button is released (or Escape
// is pressed): the drop target registered for the window under the mouse, or for the nearest of
// its parents, is told OnDragEnter / OnDragOver / OnDragLeave, and OnDrop on release. The result is
// the effect of the drop, DROPEFFECT_NONE when nothing took it.
#include <map>
#include <string>

#include "Afx/CWnd.h"
#include "Win32/GlobalMemory.h"

using DROPEFFECT = DWORD;
using CLIPFORMAT = WORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

struct FORMATETC;
struct STGMEDIUM;

class COleDataSource;

// What a drop target reads: the data of the drag in progress.
class COleDataObject {
 public:
  BOOL IsDataAvailable(CLIPFORMAT cfFormat, FORMATETC* lpFormatEtc = nullptr) const;
  // A copy of the data in a new block the caller frees with GlobalFree; null when the format is
  // not offered.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, FORMATETC* lpFormatEtc = nullptr) const;
  void Attach(const COleDataSource* source) { source_ = source; }

 private:
  const COleDataSource* source_ = nullptr;
};

class COleDataSource : public CCmdTarget {
 public:
  ~COleDataSource() override;
  // Offers `hGlobal` in `cfFormat`; the source owns and frees the block from then on.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, FORMATETC* lpFormatEtc = nullptr);
  void Empty();
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT lpRectStartDrag = nullptr, void* pDropSource = nullptr);

 private:
  friend class COleDataObject;
  std::map<CLIPFORMAT, HGLOBAL> cache_;
};

class COleDropTarget : public CCmdTarget {
 public:
  ~COleDropTarget() override;
  // Makes this object the drop target of the window; FALSE when the window has one already.
  BOOL Register(CWnd* pWnd);
  void Revoke();

  // The effect the target would give (DROPEFFECT_NONE: refuses), for the point in client
  // coordinates of `pWnd`; `dwKeyState` holds MK_ flags.
  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

 private:
  HWND window_ = nullptr;
};

namespace afx {
// The drop target registered for a window; null for none.
COleDropTarget* DropTargetOf(HWND window);
}  // namespace afx
