/*
 * Holds the window layer's shared state: the class registry, made of classes registered statically
 * plus aliases added at run time, and the map from handle to owned WindowCore, guarded by
 * CoresLock. CreateWindowCore finds the class, creates and registers the core, builds the widget,
 * and sends WM_CREATE. It then applies geometry through SetGeometry and shows the window through
 * ShowIfAllowed. DestroyWindowCore sends WM_DESTROY, destroys owned windows and children, and
 * moves the core into a graveyard. The graveyard is emptied only when g_handlerDepth is back at
 * zero. The file also holds the shared class procedure, text conversion, and colour helpers.
 */
#include "WindowCore.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "Afx/CMenu.h"
#include "Afx/Gdi.h"
#include "Win32/CodePage.h"
#include "Afx/src/drawing/GdiObjects.h"
#include "Afx/src/threads/UiThread.h"
#include "Win32/Mutex.h"

namespace afx::detail {
namespace {

// The classes list is read without a lock. It is filled by WindowClassRegistration, while aliases
// change at run time and are guarded by aliasLock.
struct ClassRegistry {
  std::vector<const WindowClass*> classes;
  win32::Mutex aliasLock;
  std::vector<std::pair<std::string, const WindowClass*>> aliases GUARDED_BY(aliasLock);
};
ClassRegistry& Classes() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Windows by handle; handles grow, so the map's order is the creation order. Other threads look
// windows up too (FromHandle, IsWindow-style checks before a call is carried over), so every
// access to the map holds its lock; a core itself is only changed by the UI thread.
win32::Mutex& CoresLock() {
  static auto* lock = new win32::Mutex;
  return *lock;
}
// REQUIRES means every caller must already hold CoresLock.
std::map<HWND, std::unique_ptr<WindowCore>>& Cores() REQUIRES(CoresLock()) {
  static auto* cores = new std::map<HWND, std::unique_ptr<WindowCore>>;
  return *cores;
}

// Cores of windows already gone, freed once no message handler is running, so that a handler
// that destroys its own window returns through memory that is still there.
std::vector<std::unique_ptr<WindowCore>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<WindowCore>>;
  return *graveyard;
}
// Counts the HandleMessage and DestroyWindowCore calls currently running, including nested ones.
int g_handlerDepth = 0;

void FlushGraveyard() {
  // Example: a handler running at depth 1 destroys its own window, so its core goes to the
  // graveyard. The core is freed only when HandleMessage brings the depth back to 0.
  if (g_handlerDepth == 0) Graveyard().clear();
}

}  // namespace

// Only the pointer is stored, so the class object must outlive every lookup.
WindowClassRegistration::WindowClassRegistration(const WindowClass& cls) { Classes().classes.push_back(&cls); }

const WindowClass* FindWindowClass(const char* name) {
  ClassRegistry& registry = Classes();
  for (const WindowClass* cls : registry.classes) {
    // Registered classes are searched before aliases, and RegisterClassAlias rejects any name
    // already found here.
    if (SameName(cls->Name(), name)) return cls;
  }
  win32::MutexLock lock(registry.aliasLock);
  for (const auto& [alias, cls] : registry.aliases) {
    if (SameName(alias, name)) return cls;
  }
  return nullptr;
}

bool RegisterClassAlias(const char* alias, const WindowClass& base) {
  // Rejects null, empty, or already-known names (compared case-insensitively), so "edit" cannot
  // become an alias beside "Edit".
  if (!alias || !*alias || FindWindowClass(alias)) return false;
  ClassRegistry& registry = Classes();
  win32::MutexLock lock(registry.aliasLock);
  registry.aliases.emplace_back(alias, &base);
  return true;
}

bool UnregisterClassAlias(const char* alias) {
  ClassRegistry& registry = Classes();
  win32::MutexLock lock(registry.aliasLock);
  const auto it = std::find_if(registry.aliases.begin(), registry.aliases.end(),
                               [&](const auto& entry) { return alias && SameName(entry.first, alias); });
  if (it == registry.aliases.end()) return false;
  registry.aliases.erase(it);
  return true;
}

std::vector<std::string> WindowClassNames() {
  ClassRegistry& registry = Classes();
  std::vector<std::string> names;
  for (const WindowClass* cls : registry.classes) names.emplace_back(cls->Name());
  win32::MutexLock lock(registry.aliasLock);
  // Aliases come last, which is the order that RegisterClassA's atom count relies on.
  for (const auto& entry : registry.aliases) names.push_back(entry.first);
  return names;
}

namespace {

LRESULT SystemCommand(WindowCore& core, UINT command, LPARAM lParam) {
  QWidget* widget = core.widget;
  // SC_CLOSE goes through WM_CLOSE for every window, children included, so a WM_CLOSE handler can
  // refuse to close.
  if (command == SC_CLOSE) return SendMessageA(core.hwnd, WM_CLOSE, 0, 0);
  // The remaining commands act only on top-level windows that have a widget.
  if (!widget || core.IsChild()) return 0;
  switch (command) {
    case SC_KEYMENU:
      // Only a space in lParam (Alt+Space) opens the system menu; other SC_KEYMENU values are
      // ignored.
      if (lParam == ' ') TrackSystemMenu(core);
      break;
    case SC_MINIMIZE: widget->showMinimized(); break;
    case SC_MAXIMIZE: widget->showMaximized(); break;
    case SC_RESTORE: widget->showNormal(); break;
    default: break;
  }
  return 0;
}

}  // namespace

LRESULT WindowClass::Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const {
  switch (message) {
    case WM_SETTEXT:
      // A null lParam clears the text.
      core.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      ShowText(core);
      return TRUE;
    case WM_GETTEXT:
      // wParam is the buffer size in bytes. The return value is the number of bytes copied, not
      // counting the terminator.
      return CopyOut(CurrentText(core), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(CurrentText(core).size());
    case WM_SETFONT:
      core.font = reinterpret_cast<HFONT>(wParam);
      if (core.widget) core.widget->setFont(FontOf(core.font));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(core.font);
    case WM_SETICON: {
      // icons has two slots, so only ICON_SMALL and ICON_BIG are accepted; any larger wParam
      // returns 0 and changes nothing.
      if (wParam > ICON_BIG) return 0;
      const HICON previous = std::exchange(core.icons[wParam], reinterpret_cast<HICON>(lParam));
      // The title bar shows the big icon, or the small one when there is no big one.
      const QImage shown = IconImage(core.icons[ICON_BIG] ? core.icons[ICON_BIG] : core.icons[ICON_SMALL]);
      // A child window only stores the icon; only a top-level widget shows it.
      if (core.widget && !core.IsChild()) core.widget->setWindowIcon(QIcon(QPixmap::fromImage(shown)));
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_SETREDRAW:
      if (core.widget) core.widget->setUpdatesEnabled(wParam != 0);
      return 0;
    case WM_GETICON:
      return wParam <= ICON_BIG ? reinterpret_cast<LRESULT>(core.icons[wParam]) : 0;
    case WM_CLOSE:
      DestroyWindowCore(core.hwnd);
      return 0;
    case WM_CONTEXTMENU:  // a child that does not handle it hands it to its parent
      if (core.IsChild() && core.parent) return SendMessageA(core.parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_MOUSEACTIVATE:  // the parent's answer first, when it gives one
      if (core.IsChild() && core.parent) {
        // A nonzero answer from the parent wins; zero falls through to MA_ACTIVATE.
        if (const LRESULT parents = SendMessageA(core.parent, WM_MOUSEACTIVATE, wParam, lParam)) return parents;
      }
      return MA_ACTIVATE;
    case WM_SYSCOMMAND:
      // The low four bits are masked off, so for example 0xF012 becomes 0xF010.
      return SystemCommand(core, static_cast<UINT>(wParam) & 0xFFF0u, lParam);
    default:
      return 0;
  }
}

void WindowClass::ShowText(WindowCore& core) const {
  if (core.widget && !core.IsChild()) core.widget->setWindowTitle(ToQt(core.text));
  if (core.widget) core.widget->update();
}

// Returns the stored text; subclasses whose widget edits the text override this.
std::string WindowClass::CurrentText(const WindowCore& core) const { return core.text; }

WindowCore::WindowCore(const WindowClass& windowClass, UINT controlId, DWORD windowStyle, DWORD extendedStyle,
                       HWND parentWindow)
    : cls(&windowClass), id(controlId), style(windowStyle), exStyle(extendedStyle), parent(parentWindow) {}

WindowCore::~WindowCore() = default;

LRESULT WindowCore::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Message 0 is never taken as a carried call, even when RunOnUiThreadMessage() yields 0.
  if (message == RunOnUiThreadMessage() && message != 0) {  // a call carried over from another thread
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 1;
  }
  ASSERT_ON_UI_THREAD();  // every handler runs on the UI thread; a call from elsewhere is carried over
  ++g_handlerDepth;
  LRESULT result;
  // An attached CWnd gets the message through its WindowProc; without one, the class procedure
  // handles it directly.
  if (CWnd* target = attached) {
    result = target->WindowProc(message, wParam, lParam);
  } else {
    result = CallClassProcedure(message, wParam, lParam);
  }
  --g_handlerDepth;
  FlushGraveyard();  // `this` may be gone after this line
  (void)window;
  return result;
}

void WindowCore::NotifyCommand(UINT code) {
  if (!parent) return;
  // The low word is the id and the high word is the code; for example, id 1001 with code 0 gives a
  // wParam of 1001. lParam is this window's handle.
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(hwnd));
}

LRESULT WindowCore::NotifyParent(NMHDR& header, UINT code) {
  // The header is filled even when there is no parent, so the caller always sees it complete.
  header.hwndFrom = hwnd;
  header.idFrom = id;
  header.code = code;
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

HBRUSH WindowCore::AskParentColours(UINT message, CDC& dc) {
  if (!parent) return nullptr;
  // The message carries the context's HDC in wParam and this control's handle in lParam. A parent
  // that returns 0 yields a null brush.
  return reinterpret_cast<HBRUSH>(
      SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(hwnd)));
}

WindowCore* CoreOf(HWND window) {
  // The lock covers only the lookup. A destroyed core leaves the map but is freed later from the
  // graveyard, not at once.
  win32::MutexLock lock(CoresLock());
  auto& cores = Cores();
  auto it = cores.find(window);
  return it == cores.end() ? nullptr : it->second.get();
}

WindowCore* CoreOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // "tk_hwnd" is set by CreateWindowCore and cleared by DestroyWindowCore. Walking up the
    // parents maps inner Qt widgets to the window they belong to.
    const QVariant handle = w->property("tk_hwnd");
    if (handle.isValid()) return CoreOf(reinterpret_cast<HWND>(handle.toULongLong()));
  }
  return nullptr;
}

std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  win32::MutexLock lock(CoresLock());
  for (const auto& [handle, core] : Cores()) {
    // Owned top-level windows also store this window as their parent; the WS_CHILD test leaves
    // them out.
    if (core->parent == window && core->IsChild()) children.push_back(handle);
  }
  return children;
}

std::vector<HWND> TopLevels() {
  std::vector<HWND> windows;
  win32::MutexLock lock(CoresLock());
  for (const auto& [handle, core] : Cores()) {
    if (!core->IsChild()) windows.push_back(handle);
  }
  return windows;
}

HWND CreateWindowCore(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect,
                      HWND parent, UINT id, CWnd* attach) {
  // Without a QApplication, no window is created.
  if (!EnsureUi()) return nullptr;
  // A null or empty class name means "AfxWnd".
  const WindowClass* cls = FindWindowClass(className && *className ? className : "AfxWnd");
  if (!cls) return nullptr;
  WindowCore* parentCore = parent ? CoreOf(parent) : nullptr;
  const bool child = (style & WS_CHILD) != 0;
  // A child needs a parent window that has a widget; otherwise creation fails before any state is
  // made.
  if (child && (!parentCore || !parentCore->widget)) return nullptr;

  auto owned = std::make_unique<WindowCore>(*cls, id, style, exStyle, parent);
  WindowCore& core = *owned;
  core.text = text ? text : "";
  // cls is the base class, while className keeps the name exactly as given, so an alias is
  // reported as the alias.
  core.className = className && *className ? className : cls->Name();
  core.hwnd = win32::RegisterWindowHandle(core);
  {
    win32::MutexLock lock(CoresLock());
    // The map now owns the core. The reference `core` stays valid because moving the unique_ptr
    // does not move the object.
    Cores().emplace(core.hwnd, std::move(owned));
  }
  if (attach) {
    attach->m_hWnd = core.hwnd;
    // The CWnd is attached before the widget exists and before WM_CREATE, so it receives every
    // message from the first one.
    core.attached = attach;
  }

  QWidget* parentWidget = parentCore ? parentCore->widget.data() : nullptr;
  QWidget* widget = cls->CreateWidget(core, child ? parentWidget : nullptr);
  if (!child) {
    const bool dialog = SameName(cls->Name(), WC_DIALOG) || (style & WS_POPUP);
    // A top-level window is owned by its parent's top window. It becomes a Qt::Dialog for the
    // dialog class or WS_POPUP, and a Qt::Window otherwise.
    widget->setParent(parentWidget ? parentWidget->window() : nullptr, dialog ? Qt::Dialog : Qt::Window);
  }
  widget->setProperty("tk_hwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(core.hwnd)));
  core.widget = widget;
  if (child && widget->focusPolicy() != Qt::NoFocus) {
    // This applies only to widgets that already take focus: WS_TABSTOP gives StrongFocus (tab and
    // click), and no tab stop gives ClickFocus.
    widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  }
  widget->setEnabled(!(style & WS_DISABLED));
  // A child Qt shows with its parent unless told otherwise; one made without WS_VISIBLE stays
  // hidden until it is shown.
  if (child) widget->setVisible(false);
  cls->ShowText(core);

  const HWND hwnd = core.hwnd;
  // The fields follow CREATESTRUCTA order, with cy before cx and y before x. For rect
  // {10,20,110,70}, that gives x 10, y 20, cx 100, cy 50.
  CREATESTRUCTA create{nullptr, nullptr, nullptr, parent, rect.bottom - rect.top, rect.right - rect.left, rect.top,
                       rect.left, static_cast<LONG>(style), text, cls->Name(), exStyle};
  // A return of -1 from WM_CREATE rejects the window.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    // The creation failed: no window is left, and the object stays with its creator.
    if (WindowCore* failed = CoreOf(hwnd)) failed->attached = nullptr;
    if (attach) attach->m_hWnd = nullptr;
    DestroyWindowCore(hwnd);
    return nullptr;
  }
  // Each later step looks the core up again, because any handler it calls may have destroyed the
  // window.
  if (WindowCore* created = CoreOf(hwnd)) {
    // With flags 0, the window is both moved and sized. Since lastSize starts at -1,-1, the first
    // call always sends WM_SIZE.
    SetGeometry(*created, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  }
  if (WindowCore* created = CoreOf(hwnd); created && (style & WS_VISIBLE)) {
    // The bit is cleared so that ShowIfAllowed does not return early; SetVisible sets it again if
    // showing is allowed.
    created->style &= ~WS_VISIBLE;  // shown only if the window lets itself be shown
    ShowIfAllowed(*created);
  }
  // A WM_SIZE or WM_WINDOWPOSCHANGING handler may have destroyed the window.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

void DestroyWindowCore(HWND window) {
  WindowCore* core = CoreOf(window);
  if (!core) return;
  // Windows being destroyed now: a WM_DESTROY handler that destroys its window again is ignored.
  static auto* destroyingList = new std::vector<HWND>;
  std::vector<HWND>& destroying = *destroyingList;
  if (std::find(destroying.begin(), destroying.end(), window) != destroying.end()) return;
  destroying.push_back(window);

  // Raising the depth keeps every core freed during this destruction, including nested ones, in
  // the graveyard until the outermost call ends.
  ++g_handlerDepth;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Owned top-level windows first, then children, each with their own WM_DESTROY.
  for (HWND owned : TopLevels()) {
    // The list is a snapshot, so each entry is looked up again; an earlier destruction may already
    // have removed it.
    if (WindowCore* c = CoreOf(owned); c && c->parent == window) DestroyWindowCore(owned);
  }
  for (HWND child : ChildrenOf(window)) DestroyWindowCore(child);

  // Looked up again because WM_DESTROY handlers and the nested destructions ran in between.
  core = CoreOf(window);
  if (core && core->widget && QCoreApplication::instance()) {  // after the application, Qt is gone
    QWidget* widget = core->widget;
    // Clearing the property makes CoreOfWidget stop mapping the widget. Signals are blocked so
    // none reach handlers, and deleteLater defers deletion in case the widget's own event is still
    // running.
    widget->setProperty("tk_hwnd", QVariant());
    widget->blockSignals(true);
    widget->hide();
    widget->deleteLater();
  }
  win32::UnregisterWindowHandle(window);
  CWnd* attached = nullptr;
  {
    win32::MutexLock lock(CoresLock());
    auto& cores = Cores();
    if (auto it = cores.find(window); it != cores.end()) {
      attached = it->second->attached;
      it->second->attached = nullptr;
      // The core is moved into the graveyard with its attached pointer cleared, rather than
      // deleted, because the caller's handler may still be using it.
      Graveyard().push_back(std::move(it->second));
      cores.erase(it);
    }
  }
  destroying.erase(std::find(destroying.begin(), destroying.end(), window));
  // HandleNcDestroy runs last, outside the lock, once the handle no longer resolves to a core.
  if (attached) attached->HandleNcDestroy();
  --g_handlerDepth;
  FlushGraveyard();
}

UINT SetGeometry(WindowCore& core, int x, int y, int cx, int cy, UINT flags) {
  // The window may change the new place, size and flags before they are applied.
  const HWND window = core.hwnd;
  // The initialiser follows WINDOWPOS order: hwnd, hwndInsertAfter, x, y, cx, cy, flags.
  WINDOWPOS position{window, nullptr, x, y, cx, cy, flags};
  SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  // If the handler destroyed the window, 0 is returned and nothing is applied.
  if (CoreOf(window) != &core) return 0;
  if (!(position.flags & SWP_NOMOVE)) {
    x = position.x;
    y = position.y;
  } else if (core.widget) {
    x = core.widget->x();
    y = core.widget->y();
  }
  if (!(position.flags & SWP_NOSIZE)) {
    cx = position.cx;
    cy = position.cy;
  } else {
    // With SWP_NOSIZE, the last applied size is kept; before any size has been set (width -1), the
    // given cx and cy are used.
    cx = core.lastSize.width() >= 0 ? core.lastSize.width() : cx;
    cy = core.lastSize.height() >= 0 ? core.lastSize.height() : cy;
  }
  cx = std::max(cx, 0);
  cy = std::max(cy, 0);
  // The widget may be given a different height than the window, for example a combo box whose list
  // is included.
  if (core.widget) core.widget->setGeometry(x, y, cx, core.cls->ShownHeight(core, cy));
  const QSize size(cx, cy);
  // WM_SIZE is sent only when the size changes. The first call always sends it, because lastSize
  // starts at -1,-1.
  if (size != core.lastSize) {
    core.lastSize = size;
    // Each dimension is truncated to 16 bits to fit in lParam.
    SendMessageA(core.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
  }
  return position.flags;
}

bool ShowIfAllowed(WindowCore& core) {
  // An already visible window returns true without sending any message.
  if (core.style & WS_VISIBLE) return true;
  const HWND window = core.hwnd;
  const int x = core.widget ? core.widget->x() : 0;
  const int y = core.widget ? core.widget->y() : 0;
  // With SWP_NOMOVE and SWP_NOSIZE, the handler mainly decides on the flags; clearing
  // SWP_SHOWWINDOW keeps the window hidden.
  const UINT flags =
      SetGeometry(core, x, y, core.lastSize.width(), core.lastSize.height(),
                  SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CoreOf(window) != &core || !(flags & SWP_SHOWWINDOW)) return false;
  SetVisible(core, true);
  return true;
}

void SetVisible(WindowCore& core, bool visible) {
  if (visible) {
    core.style |= WS_VISIBLE;
  } else {
    core.style &= ~WS_VISIBLE;
  }
  // The style bit changes even when there is no widget.
  if (core.widget) core.widget->setVisible(visible);
}

namespace {
// ASCII reads the same in every code page the process may use: no conversion needed. Most
// texts a list shows (numbers, codes) are, and a conversion opens a converter each time.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

QString ToQt(const std::string& processText) {
  // fromLatin1 maps ASCII bytes one to one, avoiding the code-page conversion.
  if (IsAscii(processText)) return QString::fromLatin1(processText.data(), static_cast<qsizetype>(processText.size()));
  return QString::fromStdString(win32::ToUtf8(processText));
}
// A null pointer converts to an empty string.
QString ToQt(const char* processText) { return ToQt(std::string(processText ? processText : "")); }
std::string FromQt(const QString& text) {
  // The check is per UTF-16 unit, so any character from U+0080 upward takes the UTF-8 path.
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii) return text.toLatin1().toStdString();
  return win32::FromUtf8(text.toStdString());
}

int CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is kept for the terminator. For example, "Hello" with size 3 gives "He" and returns
  // 2, and size 1 gives an empty string and returns 0.
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

// Only red, green and blue are carried across, so FromQColor drops any alpha.
QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
COLORREF FromQColor(const QColor& colour) {
  return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}

}  // namespace afx::detail
