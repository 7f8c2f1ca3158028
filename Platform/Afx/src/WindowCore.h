#pragma once
// Inside the window layer: one WindowCore per window handle holds the Qt widget, the window's
// class (its default behaviour), style, id, parent and the CWnd attached to it.
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Afx/CWnd.h"
#include "Win32/CommCtrl.h"
#include "Win32/Input.h"
#include "Win32/Mutex.h"

class CMenu;
class QPainter;

namespace afx::detail {

class WindowCore;

// What a window class does: makes the widget and handles what no message map handled.
class WindowClass {
 public:
  virtual ~WindowClass() = default;
  virtual const char* Name() const = 0;
  virtual QWidget* CreateWidget(WindowCore& core, QWidget* parent) const = 0;
  // The class's behaviour for a message; the default covers text, fonts and the rest that
  // every window shares.
  virtual LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const;
  // Shown text changed (WM_SETTEXT): put it into the widget.
  virtual void ShowText(WindowCore& core) const;
  // The text a user may have changed; the stored text unless the widget owns it.
  virtual std::string CurrentText(const WindowCore& core) const;
  // The height the widget shows for a window `requested` pixels high (a combo box's height
  // includes its drop-down list, which only shows when dropped).
  virtual int ShownHeight(const WindowCore& core, int requested) const { return requested; }
  // The object FromHandle gives for a window no CWnd is attached to (a CEdit for an edit, ...).
  virtual std::unique_ptr<CWnd> NewWrapper() const { return std::make_unique<CWnd>(); }
};

// Registers a class under its name (compared without case) while static data is initialised.
class WindowClassRegistration {
 public:
  explicit WindowClassRegistration(const WindowClass& cls);
};
const WindowClass* FindWindowClass(const char* name);
// Makes `alias` a name of the class `base` (a class a program registers as a copy of another).
// False when the name is taken.
bool RegisterClassAlias(const char* alias, const WindowClass& base);
bool UnregisterClassAlias(const char* alias);
// The registered classes, the aliases last.
std::vector<std::string> WindowClassNames();

// Per-class state kept beside the widget (the items of a combo box, ...).
class ClassData {
 public:
  virtual ~ClassData() = default;
};

class WindowCore final : public win32::WindowProcedure {
 public:
  WindowCore(const WindowClass& cls, UINT id, DWORD style, DWORD exStyle, HWND parent);
  ~WindowCore();
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT CallClassProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsInputMessage(message)) ++inputDefaults;
    return cls->Procedure(*this, message, wParam, lParam);
  }
  // Mouse, key and context-menu messages: the widget acts on one (a click, a typed character)
  // only when the window's default procedure was reached, so a handler that does not call
  // Default keeps it from the widget, as on Windows.
  static bool IsInputMessage(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) || (message >= WM_KEYDOWN && message <= WM_CHAR) ||
           message == WM_CONTEXTMENU;
  }

  // WM_COMMAND with this control's id and `code` to the parent.
  void NotifyCommand(UINT code);
  // WM_NOTIFY to the parent; fills hwndFrom, idFrom and code.
  LRESULT NotifyParent(NMHDR& header, UINT code);
  // WM_CTLCOLOR* to the parent, with `dc` as the context; the brush it returns, or null.
  HBRUSH AskParentColours(UINT message, CDC& dc);
  bool IsChild() const { return (style & WS_CHILD) != 0; }
  template <typename T>
  T* Data() const { return static_cast<T*>(data.get()); }

  HWND hwnd = nullptr;
  const WindowClass* cls;
  std::string className;  // the name it was made with: the class's own or an alias of it
  QPointer<QWidget> widget;
  UINT id;
  DWORD style;
  DWORD exStyle;
  HWND parent;  // parent of a child window, owner of a top-level one
  CWnd* attached = nullptr;
  win32::Mutex wrapperLock;  // a worker thread may ask for the wrapper too
  std::unique_ptr<CWnd> wrapper GUARDED_BY(wrapperLock);  // what FromHandle gives when no CWnd is attached
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr};  // WM_SETICON's small and big icons
  std::string text;  // process code page
  QPainter* painter = nullptr;  // set while the window paints
  QSize lastSize{-1, -1};
  std::uint64_t inputDefaults = 0;  // input messages that reached the class procedure
  // What a plain window shows: its paint handler and every context taken outside painting draw
  // here, and the widget shows it. `invalid` asks for WM_PAINT at the next paint event.
  std::unique_ptr<QImage> backing;
  bool invalid = true;
  std::unique_ptr<ClassData> data;
  std::unique_ptr<CMenu> systemMenu;  // made when first asked for
};

WindowCore* CoreOf(HWND window);
// The window a widget belongs to: the nearest widget, itself or a parent, that is a window.
WindowCore* CoreOfWidget(const QWidget* widget);
// Children of a window in creation order (which is also the tab order).
std::vector<HWND> ChildrenOf(HWND window);
std::vector<HWND> TopLevels();

// Creates a window; `attach` (may be null) receives its messages from the start. Position in
// pixels, relative to the parent's client area for a child.
HWND CreateWindowCore(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect,
                      HWND parent, UINT id, CWnd* attach);
void DestroyWindowCore(HWND window);
// Sets geometry and sends WM_SIZE when the size changed.
// The window first gets WM_WINDOWPOSCHANGING with `flags` and may change the place, the size and
// the flags; returns the flags it left (SWP_SHOWWINDOW cleared: the window stays hidden).
UINT SetGeometry(WindowCore& core, int x, int y, int cx, int cy, UINT flags = 0);
// Shows a hidden window unless its WM_WINDOWPOSCHANGING handler keeps it hidden; false then.
bool ShowIfAllowed(WindowCore& core);
// Opens the system menu at the window's top-left corner and posts the chosen command.
void TrackSystemMenu(WindowCore& core);
void SetVisible(WindowCore& core, bool visible);

// Text at the Qt boundary.
QString ToQt(const std::string& processText);
QString ToQt(const char* processText);
std::string FromQt(const QString& text);
// Copies `text` into a caller's buffer of `size` bytes with its terminator; returns the length.
int CopyOut(const std::string& text, char* buffer, int size);

// The Qt objects of GDI handles.
QFont FontOf(HFONT font);
bool BrushColour(HBRUSH brush, QColor* colour);  // false for a null or hollow brush
QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);

// Ensures the QApplication hooks (wake-up, key filter, timer) are in place; false without a
// QApplication.
bool EnsureUi();
// Counts messages dispatched by the pump, so PumpMessage can tell whether anything ran.
void CountDispatched();
// Runs a message through PreTranslateMessage and then to its window.
void DispatchWithPreTranslate(MSG& msg);
// Marks a level of the UI thread's work for as long as it lives: a message or input event being
// run, or a modal loop. Pumps at a deeper level than a WindowTimersHeld run every timer.
class RunLevel {
 public:
  RunLevel();
  ~RunLevel();
  RunLevel(const RunLevel&) = delete;
  RunLevel& operator=(const RunLevel&) = delete;
};

}  // namespace afx::detail
