#include "InputEvents.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

bool g_keyTakenByDialog = false;
HWND g_focusWindow = nullptr;
Qt::KeyboardModifiers g_modifiers;

// A mouse event that a widget ignored comes again, as a new event, to each parent; a window's
// message is sent once, for the first widget of the window that gets it.
struct LastPointerEvent {
  QEvent::Type type = QEvent::None;
  quint64 timestamp = 0;
  QPointF global;
} g_lastPointer;

bool SeenAlready(QEvent::Type type, quint64 timestamp, QPointF global) {
  if (timestamp != 0 && g_lastPointer.type == type && g_lastPointer.timestamp == timestamp &&
      g_lastPointer.global == global) {
    return true;
  }
  g_lastPointer = {type, timestamp, global};
  return false;
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

LPARAM PointParam(QPoint p) { return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())); }

// Sends an input message; true when the window's default procedure got it (the widget may act).
bool SendInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowCore* core = CoreOf(hwnd);
  if (!core) return false;
  const std::uint64_t before = core->inputDefaults;
  SendMessageA(hwnd, message, wParam, lParam);
  WindowCore* after = CoreOf(hwnd);
  return after && after->inputDefaults != before;
}

UINT MouseMessage(QEvent::Type type, Qt::MouseButton button) {
  const bool left = button == Qt::LeftButton;
  const bool right = button == Qt::RightButton;
  switch (type) {
    case QEvent::MouseButtonPress: return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease: return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick: return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    default: return 0;
  }
}

// A button press first asks the window whether it takes it (WM_MOUSEACTIVATE, which its parents
// answer first): a view so becomes its frame's active view. False when the answer keeps the press
// from the window, or the window went meanwhile.
bool PressTaken(HWND hwnd, UINT buttonMessage) {
  const CWnd* window = CWnd::FromHandle(hwnd);
  const CWnd* topLevel = window ? window->GetTopLevelParent() : nullptr;
  const LRESULT answer =
      SendMessageA(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel ? topLevel->m_hWnd : hwnd),
                   MAKELPARAM(HTCLIENT, static_cast<WORD>(buttonMessage)));
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT && IsWindow(hwnd);
}

// Focus moved between windows: WM_KILLFOCUS to the one that had it, WM_SETFOCUS to the new one.
void SyncFocus() {
  const QWidget* focus = QApplication::focusWidget();
  const WindowCore* core = focus ? CoreOfWidget(focus) : nullptr;
  const HWND now = core ? core->hwnd : nullptr;
  if (now == g_focusWindow) return;
  const HWND old = g_focusWindow;
  g_focusWindow = now;
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(now), 0);
  if (now && IsWindow(now)) SendMessageA(now, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

UINT VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Comma: return 0xBC;   // VK_OEM_COMMA
    case Qt::Key_Minus: return 0xBD;   // VK_OEM_MINUS
    case Qt::Key_Period: return 0xBE;  // VK_OEM_PERIOD
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<UINT>(key);
  return 0;
}

// Offers a keyboard message to PreTranslateMessage of the window and its parents; true when one
// of them kept it from the window.
bool PreTranslated(MSG& msg) {
  g_keyTakenByDialog = false;
  const bool taken = CWnd::WalkPreTranslateTree(&msg) != FALSE;
  const bool byDialog = g_keyTakenByDialog;
  g_keyTakenByDialog = false;
  return taken && !byDialog;
}

}  // namespace

void MarkKeyTakenByDialog() { g_keyTakenByDialog = true; }

bool DeliverPointerOrFocusEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    SyncFocus();
    return false;
  }
  if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      WindowCore* core = CoreOfWidget(widget);
      if (!core || !core->widget) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const UINT message = MouseMessage(type, mouse->button());
      if (!message || SeenAlready(type, mouse->timestamp(), mouse->globalPosition())) return false;
      const QPoint client = core->widget->mapFromGlobal(mouse->globalPosition().toPoint());
      g_modifiers = mouse->modifiers();
      const HWND hwnd = core->hwnd;
      if (type == QEvent::MouseButtonPress && !PressTaken(hwnd, message)) return true;
      return !SendInput(hwnd, message, MouseKeys(mouse->buttons(), mouse->modifiers()), PointParam(client));
    }
    case QEvent::Wheel: {
      WindowCore* core = CoreOfWidget(widget);
      if (!core) return false;
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (SeenAlready(type, wheel->timestamp(), wheel->globalPosition())) return false;
      const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeys(wheel->buttons(), wheel->modifiers())),
                                       static_cast<WORD>(static_cast<short>(wheel->angleDelta().y())));
      return !SendInput(core->hwnd, WM_MOUSEWHEEL, wParam, PointParam(wheel->globalPosition().toPoint()));
    }
    case QEvent::ContextMenu: {
      // The message goes up the parents itself (a child that does not handle it hands it on),
      // so the Qt event stops at the first window.
      WindowCore* core = CoreOfWidget(widget);
      if (!core) return false;
      auto* menu = static_cast<QContextMenuEvent*>(event);
      const LPARAM where = menu->reason() == QContextMenuEvent::Keyboard ? static_cast<LPARAM>(-1)
                                                                        : PointParam(menu->globalPos());
      SendInput(core->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(core->hwnd), where);
      return true;
    }
    default:
      return false;
  }
}

bool DeliverKeyEvent(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != widget) return false;  // only where the key is first delivered
  WindowCore* core = CoreOfWidget(widget);
  if (!core) return false;
  const HWND hwnd = core->hwnd;
  auto* key = static_cast<QKeyEvent*>(event);
  g_modifiers = key->modifiers();
  const bool press = event->type() == QEvent::KeyPress;
  if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::AltModifier)) {
    // Alt+Space opens the system menu of the top-level window the key is typed in.
    if (press) {
      const CWnd* window = CWnd::FromHandle(hwnd);
      const CWnd* topLevel = window ? window->GetTopLevelParent() : nullptr;
      if (topLevel) SendInput(topLevel->m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    }
    return true;
  }
  // The widget acts on the key when the window's default procedure got it: the character
  // messages for a key that types one, the key message otherwise.
  bool widgetMayAct = true;
  if (const UINT vk = VirtualKey(*key)) {
    const LPARAM flags = press ? 1 : static_cast<LPARAM>(0xC0000001u);
    MSG msg{hwnd, press ? WM_KEYDOWN : WM_KEYUP, vk, flags, 0, {0, 0}};
    if (PreTranslated(msg)) return true;  // kept keys make no characters
    widgetMayAct = SendInput(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  }
  if (!press || key->text().isEmpty() || !key->text().at(0).isPrint()) return !widgetMayAct;
  // A character in the process code page; a double-byte one comes as its two bytes, in order.
  widgetMayAct = true;
  for (const char byte : FromQt(key->text())) {
    MSG msg{hwnd, WM_CHAR, static_cast<unsigned char>(byte), 1, 0, {0, 0}};
    if (PreTranslated(msg)) {
      widgetMayAct = false;
      continue;
    }
    if (!SendInput(msg.hwnd, msg.message, msg.wParam, msg.lParam)) widgetMayAct = false;
  }
  return !widgetMayAct;
}

Qt::KeyboardModifiers LastInputModifiers() { return g_modifiers; }

}  // namespace afx::detail
