// The system's cursors behind handles, shown over the program's windows through Qt's override
// cursor. Used on the UI thread only.
#include <QApplication>
#include <QCursor>
#include <QImage>

#include <cstdint>
#include <map>

#include "Afx/Images.h"
#include "Afx/src/drawing/GdiObjects.h"

namespace {

struct SystemCursor {
  std::uintptr_t id;
  Qt::CursorShape shape;
};
constexpr SystemCursor kSystemCursors[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},   {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
};

struct CursorState {
  std::map<std::uintptr_t, HCURSOR> byId;
  std::map<HCURSOR, Qt::CursorShape> shapes;
  HCURSOR shown = nullptr;  // null until a program sets one: the arrow
  bool overriding = false;  // this file put an override cursor on Qt's stack
};
CursorState& Cursors() {
  static auto* state = new CursorState;
  return *state;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  const auto id = reinterpret_cast<std::uintptr_t>(lpCursorName);
  if (hInstance != nullptr || id == 0 || id > 0xFFFF) return nullptr;
  CursorState& state = Cursors();
  if (auto it = state.byId.find(id); it != state.byId.end()) return it->second;
  for (const SystemCursor& cursor : kSystemCursors) {
    if (cursor.id != id) continue;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const HCURSOR handle = afx::detail::AddIcon(picture);
    state.byId.emplace(id, handle);
    state.shapes.emplace(handle, cursor.shape);
    return handle;
  }
  return nullptr;
}

HCURSOR GetCursor() {
  CursorState& state = Cursors();
  return state.shown ? state.shown : LoadCursorA(nullptr, IDC_ARROW);
}

HCURSOR SetCursor(HCURSOR hCursor) {
  CursorState& state = Cursors();
  const HCURSOR previous = GetCursor();
  state.shown = hCursor;
  const auto known = state.shapes.find(hCursor);
  const Qt::CursorShape shape = hCursor == nullptr ? Qt::BlankCursor
                                : known != state.shapes.end() ? known->second
                                                              : Qt::ArrowCursor;
  if (!QApplication::instance()) return previous;
  if (shape == Qt::ArrowCursor && state.overriding && QApplication::overrideCursor()) {
    QApplication::restoreOverrideCursor();
    state.overriding = false;
  } else if (QApplication::overrideCursor()) {
    QApplication::changeOverrideCursor(QCursor(shape));  // over a wait cursor too, until it is restored
  } else if (shape != Qt::ArrowCursor) {
    QApplication::setOverrideCursor(QCursor(shape));
    state.overriding = true;
  }
  return previous;
}
