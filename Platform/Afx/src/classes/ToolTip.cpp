// Tooltip controls. The control's own window never shows; it watches its tools' widgets for
// Qt's "the mouse rests here" event and shows the text of the tool under the mouse.
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "Afx/CToolTipCtrl.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// One registered tool, identified by its hwnd and id together.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  bool callback = false;  // the text is asked for each time
  std::string text;       // process code page

  // flags and rect are not compared, so adding the same hwnd and id again replaces the tool.
  bool Same(const TOOLINFO& info) const { return hwnd == info.hwnd && id == info.uId; }
  // The window whose widget the mouse rests on.
  HWND Window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
};

struct TipData final : ClassData {
  std::vector<Tool> tools;
  bool active = true;
  int maxWidth = -1;

  // Returns the first tool with the same hwnd and id, or null.
  Tool* Find(const TOOLINFO& info) {
    auto it = std::find_if(tools.begin(), tools.end(), [&](const Tool& tool) { return tool.Same(info); });
    return it == tools.end() ? nullptr : &*it;
  }
};

class TipWidget final : public QWidget {
 public:
  explicit TipWidget(HWND hwnd) : hwnd_(hwnd) { setAttribute(Qt::WA_DontShowOnScreen); }

  // A window without a widget is not watched, and its tools never show.
  void Watch(HWND window) {
    WindowCore* core = CoreOf(window);
    if (core && core->widget) core->widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    WindowCore* self = CoreOf(hwnd_);
    const WindowCore* under = CoreOfWidget(widget);
    // The watched widget must be the window's own top widget, not a child inside it.
    if (!self || !under || under->widget != widget) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    auto* tips = self->Data<TipData>();
    const Tool* found = nullptr;
    for (const Tool& tool : tips->tools) {
      // The first tool of this window containing the point wins. A TTF_IDISHWND tool covers the
      // whole widget.
      if (tool.Window() != under->hwnd) continue;
      const bool inside = (tool.flags & TTF_IDISHWND) ||
                          QRect(QPoint(tool.rect.left, tool.rect.top), QPoint(tool.rect.right - 1, tool.rect.bottom - 1))
                              .contains(help->pos());
      if (inside) {
        found = &tool;
        break;
      }
    }
    if (!found) return false;
    if (!tips->active) {
      QToolTip::hideText();
      // Consumed even while inactive, so Qt shows no tooltip of the widget's own.
      return true;
    }
    const Tool tool = *found;  // the owner's answer may change the tools
    const std::string text = TextOf(*self, tool);
    if (text.empty()) {
      QToolTip::hideText();
    } else {
      const QRect area = (tool.flags & TTF_IDISHWND) ? widget->rect()
                                                     : QRect(tool.rect.left, tool.rect.top, tool.rect.right - tool.rect.left,
                                                             tool.rect.bottom - tool.rect.top);
      // The area passed in is the tool's own rectangle, or the whole widget for TTF_IDISHWND.
      QToolTip::showText(help->globalPos(), ToQt(text), widget, area);
    }
    return true;
  }

 private:
  // A callback tool's text comes from its hwnd through WM_NOTIFY with TTN_GETDISPINFO, sent with
  // the tool's id in wParam.
  static std::string TextOf(WindowCore& self, const Tool& tool) {
    if (!tool.callback) return tool.text;
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = self.hwnd;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFO;
    info.uFlags = tool.flags;
    SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACK) {
      // Read only up to szText's size, so a missing terminator is tolerated.
      return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
    }
    if (reinterpret_cast<std::uintptr_t>(info.lpszText) < 0x10000) {  // a string resource id
      CString text;
      text.LoadString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)));
      return text.GetString();
    }
    return info.lpszText;
  }

  HWND hwnd_;
};

class ToolTipClass final : public WindowClass {
 public:
  const char* Name() const override { return TOOLTIPS_CLASS; }

  // The parent is ignored; the widget has none.
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    (void)parent;
    core.data = std::make_unique<TipData>();
    return new TipWidget(core.hwnd);
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<TipData>();
    // Read for every message, but used only by those that take a TOOLINFO.
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
      case TTM_ACTIVATE:
        data->active = wParam != 0;
        if (!data->active) QToolTip::hideText();
        return 0;
      case TTM_ADDTOOL: {
        if (!info) return FALSE;
        Tool tool;
        tool.flags = info->uFlags;
        tool.hwnd = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        // Any other text is copied, so the caller's buffer need not outlive the call.
        tool.callback = info->lpszText == LPSTR_TEXTCALLBACK;
        if (!tool.callback && info->lpszText) tool.text = info->lpszText;
        // The tool's window must exist, or nothing is stored.
        if (!IsWindow(tool.Window())) return FALSE;
        // The tool is replaced in place and keeps its place in the search order.
        if (Tool* same = data->Find(*info)) {
          *same = tool;
        } else {
          data->tools.push_back(tool);
        }
        if (auto* widget = static_cast<TipWidget*>(core.widget.data())) widget->Watch(tool.Window());
        return TRUE;
      }
      case TTM_DELTOOL:
        if (info) {
          // The event filter stays installed, and eventFilter then finds no tool for that window.
          std::erase_if(data->tools, [&](const Tool& tool) { return tool.Same(*info); });
        }
        return 0;
      case TTM_UPDATETIPTEXT:
        if (Tool* tool = info ? data->Find(*info) : nullptr) {
          tool->callback = info->lpszText == LPSTR_TEXTCALLBACK;
          // A callback or null text clears the stored copy.
          tool->text = tool->callback || !info->lpszText ? std::string() : std::string(info->lpszText);
        }
        return 0;
      case TTM_NEWTOOLRECT:
        if (Tool* tool = info ? data->Find(*info) : nullptr) tool->rect = info->rect;
        return 0;
      case TTM_GETTEXT:
        // As Windows: the caller's buffer (of wParam characters) in lpszText receives the text.
        if (Tool* tool = info ? data->Find(*info) : nullptr; tool && info->lpszText) {
          // A wParam of 0 is taken as an 80-character buffer.
          CopyOut(tool->text, info->lpszText, wParam ? static_cast<int>(wParam) : 80);
        }
        return 0;
      case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(data->tools.size());
      case TTM_SETMAXTIPWIDTH:
        // Returns the previous width; the default is -1.
        return std::exchange(data->maxWidth, static_cast<int>(lParam));
      case TTM_GETMAXTIPWIDTH:
        return data->maxWidth;
      case TTM_POP:
        QToolTip::hideText();
        return 0;
      case TTM_RELAYEVENT:
      case TTM_SETDELAYTIME:
        // Both are accepted and do nothing, since showing is driven by Qt's ToolTip events in
        // eventFilter.
        return 0;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CToolTipCtrl>(); }
};

const ToolTipClass g_toolTipClass;
const WindowClassRegistration g_toolTipRegistration(g_toolTipClass);

}  // namespace
}  // namespace afx::detail

// ---- CToolTipCtrl ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  // A popup that is never a child and never made visible, with a zero rectangle and id 0.
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, (dwStyle | WS_POPUP) & ~(WS_CHILD | WS_VISIBLE), CRect(0, 0, 0, 0),
                  pParentWnd, 0);
}

// Builds the same hwnd and id key that AddTool registers, so DelTool, UpdateTipText, GetText and
// SetToolRect find that tool.
TOOLINFO CToolTipCtrl::ToolFor(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO info{};
  info.cbSize = sizeof info;
  const HWND window = pWnd ? pWnd->m_hWnd : nullptr;
  // For example, a button whose parent is a dialog gives hwnd as the dialog and uId as the
  // button's handle. Callback text is then asked of the dialog.
  if (nIDTool == 0) {  // the whole window; its parent answers for its text
    CWnd* parent = pWnd ? pWnd->GetParent() : nullptr;
    info.hwnd = parent ? parent->m_hWnd : window;
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(window);
  } else {
    info.hwnd = window;
    info.uId = nIDTool;
  }
  return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd || !pWnd->m_hWnd) return FALSE;
  TOOLINFO info = ToolFor(pWnd, nIDTool);
  if (lpRectTool) {
    info.rect = *lpRectTool;
  } else {
    // Without a rectangle the tool covers the window's client area.
    pWnd->GetClientRect(&info.rect);
  }
  // Passing LPSTR_TEXTCALLBACK here makes the tool a callback tool.
  info.lpszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  CString text;
  // A missing string resource adds nothing and returns FALSE.
  if (!text.LoadString(nIDText)) return FALSE;
  return AddTool(pWnd, text.GetString(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO info = ToolFor(pWnd, nIDTool);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO info = ToolFor(pWnd, nIDTool);
  info.lpszText = const_cast<LPSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  // Zeroed, so str comes back empty when no tool matches. Its size travels as wParam.
  char buffer[1024] = {};
  TOOLINFO info = ToolFor(pWnd, nIDTool);
  info.lpszText = buffer;
  SendMessage(TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&info));
  str = buffer;
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO info = ToolFor(pWnd, nIDTool);
  if (lpRect) info.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
}
