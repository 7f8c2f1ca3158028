/*
 * Builds dialog windows from templates registered per module and id, runs them modeless, as
 * children or modal, handles their keyboard navigation, and moves values between controls and
 * member variables. CreateFromTemplate turns dialog units into pixels with the template's font,
 * creates the hidden window and each item, then sends WM_INITDIALOG, whose handler calls
 * UpdateData(FALSE) to fill the controls. DoModal disables the owner and pumps messages until
 * EndDialog or the window's destruction sets ended_, then returns the result EndDialog stored.
 * OnOK calls UpdateData(TRUE); each DDX and DDV function returns early once an earlier one has
 * failed, and Fail puts the focus on the last control prepared.
 */
#include "Afx/CDialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "Afx/AfxUi.h"
#include "Afx/DialogUnits.h"
#include "Afx/Gdi.h"
#include "Win32/Clock.h"
#include "Win32/CodePage.h"
#include "WindowCore.h"
#include "Afx/src/input/InputEvents.h"
#include "Win32/Mutex.h"

using afx::detail::CoreOf;
using afx::detail::WindowCore;

// ---- templates -------------------------------------------------------------------------------

namespace afx {
namespace {

// Templates keyed by (module, template id); every access to the map takes the mutex.
struct TemplateRegistry {
  win32::Mutex mutex;
  std::map<std::pair<HMODULE, UINT>, DialogTemplate> templates GUARDED_BY(mutex);
};

TemplateRegistry& Templates() {
  // Allocated once and never deleted, so the registry stays usable while static objects are being
  // destroyed.
  static TemplateRegistry* registry = new TemplateRegistry;
  return *registry;
}

}  // namespace

bool RegisterDialogTemplate(const DialogTemplate& dialogTemplate, HMODULE module) {
  TemplateRegistry& registry = Templates();
  win32::MutexLock lock(registry.mutex);
  // A null module stands for the main module when registering.
  if (module == nullptr) module = win32::MainModule();
  // emplace keeps an existing entry: registering the same module and id twice returns false and
  // leaves the first template in place.
  return registry.templates.emplace(std::pair{module, dialogTemplate.id}, dialogTemplate).second;
}

void UnregisterDialogTemplate(UINT id, HMODULE module) {
  TemplateRegistry& registry = Templates();
  win32::MutexLock lock(registry.mutex);
  // Erasing a key that is not there does nothing.
  registry.templates.erase({module, id});
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  // Modules are tried in the order ResourceSearchOrder gives, and the first that has the id wins;
  // the returned pointer refers to the map's node and stays valid until that entry is erased.
  const std::vector<HMODULE> order = ResourceSearchOrder();
  TemplateRegistry& registry = Templates();
  win32::MutexLock lock(registry.mutex);
  for (const HMODULE module : order) {
    auto it = registry.templates.find({module, id});
    if (it != registry.templates.end()) return &it->second;
  }
  // A module linked to the program at start is in no chain; its templates are still found.
  for (auto& [key, dialogTemplate] : registry.templates)
    if (key.second == id) return &dialogTemplate;
  // The fallback loop walks the map in key order, so among several modules holding the id the one
  // with the smallest module key is returned; nullptr only when no module has the id.
  return nullptr;
}

}  // namespace afx

namespace {

// True only for a known window of the button class whose BS_TYPEMASK bits equal one of `types`; an
// unknown handle gives false.
bool IsButtonOfType(HWND hwnd, std::initializer_list<DWORD> types) {
  const WindowCore* core = CoreOf(hwnd);
  if (!core || std::strcmp(core->cls->Name(), WC_BUTTON) != 0) return false;
  for (DWORD type : types) {
    if ((core->style & BS_TYPEMASK) == type) return true;
  }
  return false;
}

// The child of `dialog` that is `hwnd` or holds it.
HWND DirectChild(HWND dialog, HWND hwnd) {
  // Climbs the parent chain while each window is a child; a handle outside the dialog, or the
  // dialog itself, reaches a window that is not a child and gives nullptr.
  for (WindowCore* core = CoreOf(hwnd); core && core->IsChild(); core = CoreOf(core->parent)) {
    if (core->parent == dialog) return core->hwnd;
  }
  return nullptr;
}

std::string WindowText(HWND hwnd) {
  // The length is asked for first; one extra byte leaves room for the terminator WM_GETTEXT
  // writes, then the string is cut to the count actually copied, and a negative count gives an
  // empty string.
  const auto length = static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto got = static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

}  // namespace

// ---- CDialog ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// The window goes first, then the template font that was given to it and its controls.
CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
  if (templateFont_) DeleteObject(templateFont_);
}

const afx::DialogTemplate* CDialog::FindTemplate() const { return afx::FindDialogTemplate(m_nIDTemplate); }

// Fails without creating anything when the template is missing, the window already exists or the
// UI cannot start.
BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, Kind kind) {
  const bool modal = kind == Kind::Modal;
  const afx::DialogTemplate* t = FindTemplate();
  if (!t || m_hWnd || !afx::detail::EnsureUi()) return FALSE;
  // The font is made once per CDialog and reused by later creations; with a screen DPI of 96, the
  // default 9 points gives a height of -MulDiv(9, 96, 72) = -12, the negative sign asking for a
  // character height.
  if (!templateFont_) {
    CFont font;
    font.CreateFont(-MulDiv(t->pointSize > 0 ? t->pointSize : 9, kScreenDpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                    DEFAULT_CHARSET, 0, 0, 0, 0, t->fontFace ? t->fontFace : "");
    // Detach hands the handle to templateFont_, so the CFont's destructor leaves it alone and
    // ~CDialog deletes it.
    templateFont_ = font.Detach();
  }
  // Dialog units: a quarter of the font's average character width, an eighth of its height.
  const CSize base = afx::DialogBaseUnits(t->fontFace, t->pointSize);
  // Kept so MapDialogRect converts with the same units the controls were laid out with.
  baseUnits_ = base;
  const int baseX = base.cx;
  const int baseY = base.cy;
  // MulDiv rounds: with base units 6 x 12, x = 10 gives MulDiv(10, 6, 4) = 15 pixels and y = 8
  // gives MulDiv(8, 12, 8) = 12.
  auto px = [&](int du) { return MulDiv(du, baseX, 4); };
  auto py = [&](int du) { return MulDiv(du, baseY, 8); };

  DWORD style = t->style;
  // A modal dialog is forced to a hidden popup; DoModal shows it after WM_INITDIALOG.
  if (modal) style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  // A child dialog loses its caption, frame and visibility and must have a parent, checked below.
  if (kind == Kind::Child) style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE)) | WS_CHILD;
  const HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  if ((style & WS_CHILD) && !parent) return FALSE;
  // Position and size are rounded separately, so the right edge is px(x) + px(cx), not px(x + cx).
  CRect rect(px(t->x), py(t->y), px(t->x) + px(t->cx), py(t->y) + py(t->cy));
  // Top-level dialogs are centred over the parent window or the primary screen's available area;
  // the template's x and y are then overridden.
  if (!(style & WS_CHILD)) {
    CRect around;
    if (pParentWnd && pParentWnd->m_hWnd) {
      pParentWnd->GetWindowRect(&around);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect g = screen->availableGeometry();
      around = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    }
    // For an area from 0 to 1920 wide and a dialog 300 wide, left = 0 + (1920 - 300) / 2 = 810.
    rect.MoveToXY(around.left + (around.Width() - rect.Width()) / 2, around.top + (around.Height() - rect.Height()) / 2);
  }
  // The template's class name is used only when it is non-empty.
  const char* windowClass = t->windowClass && *t->windowClass ? t->windowClass : WC_DIALOG;
  // Created without WS_VISIBLE so every control exists before anything is shown; passing this
  // binds the window to this object, which sets m_hWnd.
  if (!afx::detail::CreateWindowCore(windowClass, t->caption, style & ~WS_VISIBLE, 0, rect, parent, 0, this)) {
    return FALSE;
  }
  const HWND self = m_hWnd;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(templateFont_));
  for (const afx::DialogItem& item : t->items) {
    const CRect itemRect(px(item.x), py(item.y), px(item.x) + px(item.cx), py(item.y) + py(item.cy));
    // Each item is forced to be a child, never a popup, of the dialog, and its id becomes the
    // control id GetDlgItem looks up.
    HWND control = afx::detail::CreateWindowCore(item.className, item.text, (item.style | WS_CHILD) & ~WS_POPUP,
                                                 item.exStyle, itemRect, self, item.id, nullptr);
    // One failed item destroys the dialog with all items made so far.
    if (!control) {
      DestroyWindow();
      return FALSE;
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(templateFont_), 0);
    // Combo box entries are appended in template order.
    for (const char* text : item.comboItems)
      SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // Handled by HandleInitDialog and OnInitDialog; a non-zero result asks for focus on the first
  // tab stop, and the handler may already have destroyed the window.
  const LRESULT setFocus = SendMessage(WM_INITDIALOG);
  if (!IsWindow(self)) return FALSE;
  // Only a modeless dialog whose template asks for WS_VISIBLE is shown here; DoModal shows a modal
  // one and a child stays hidden.
  if (kind == Kind::Modeless && (t->style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  if (setFocus) {
    if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
  }
  return TRUE;
}

// Without a new parent the one given earlier is kept; ended_ is reset so a dialog created again is
// not taken as ended.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  ended_ = false;
  return CreateFromTemplate(m_pParentWnd, Kind::Modeless);
}

BOOL CDialog::CreateChild(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  ended_ = false;
  return CreateFromTemplate(pParentWnd, Kind::Child);
}

// The owner is the top-level parent of the given parent, or else the main window; -1 is returned
// when creation fails.
INT_PTR CDialog::DoModal() {
  CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
  const HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
  ended_ = false;
  modalResult_ = -1;
  modalRunning_ = true;
  if (!CreateFromTemplate(owner, Kind::Modal)) {
    modalRunning_ = false;
    return -1;
  }
  const HWND self = m_hWnd;
  // The owner is disabled only if it was enabled, and only then enabled again, so an inner modal
  // dialog does not enable an owner an outer one disabled.
  const bool disableOwner = ownerHandle && IsWindow(ownerHandle) && CWnd::FromHandle(ownerHandle)->IsWindowEnabled();
  if (disableOwner) CWnd::FromHandle(ownerHandle)->EnableWindow(FALSE);
  // OnInitDialog may already have called EndDialog; the dialog is then never shown.
  if (!ended_) {
    ShowWindow(SW_SHOW);
    if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
  }

  const afx::detail::RunLevel modalLoop;
  // With a modal handler the loop pumps messages itself, and when no message can be pumped while
  // the dialog is still open the handler picks the result; otherwise a nested Qt event loop runs
  // until EndDialog or PostNcDestroy quits it through loop_.
  if (afx::ModalHandler* handler = afx::GetModalHandler()) {
    if (!ended_) handler->DialogShown(*this);
    while (!ended_ && IsWindow(self)) {
      if (!afx::PumpMessage() && !ended_ && IsWindow(self)) EndDialog(handler->DialogStalled(*this));
    }
  } else if (!ended_) {
    QEventLoop loop;
    // loop_ points at a stack object and is only set while exec runs.
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }

  modalRunning_ = false;
  // The owner is enabled again before the dialog is destroyed.
  if (disableOwner && IsWindow(ownerHandle)) CWnd::FromHandle(ownerHandle)->EnableWindow(TRUE);
  if (IsWindow(self)) DestroyWindow();
  // Stays -1 when the window was destroyed without EndDialog.
  return modalResult_;
}

// Only records the result and hides the window; DoModal destroys it afterwards, while a modeless
// dialog stays hidden.
void CDialog::EndDialog(int nResult) {
  modalResult_ = nResult;
  ended_ = true;
  if (loop_) static_cast<QEventLoop*>(loop_)->quit();
  if (m_hWnd) ShowWindow(SW_HIDE);
}

// TRUE reads controls into members and validates them, FALSE writes members into controls; the
// result is FALSE once any exchange called Fail.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  DoDataExchange(&exchange);
  return exchange.m_bFailed ? FALSE : TRUE;
}

// Exchanges nothing, so UpdateData succeeds by default.
void CWnd::DoDataExchange(CDataExchange* pDX) { (void)pDX; }

void CDialog::NextDlgCtrl() const {
  if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE)) next->SetFocus();
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* previous = GetNextDlgTabItem(CWnd::GetFocus(), TRUE)) previous->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) pWndCtrl->SetFocus();
}

// Uses the units stored by the last CreateFromTemplate: with 6 x 12, a left of 10 becomes 15 and a
// top of 8 becomes 12.
void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (!lpRect) return;
  lpRect->left = MulDiv(lpRect->left, baseUnits_.cx, 4);
  lpRect->right = MulDiv(lpRect->right, baseUnits_.cx, 4);
  lpRect->top = MulDiv(lpRect->top, baseUnits_.cy, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, baseUnits_.cy, 8);
}

// The first default push button among the children in ChildrenOf order gives the id; IDOK when
// there is none.
DWORD CDialog::GetDefID() const {
  for (HWND child : afx::detail::ChildrenOf(m_hWnd)) {
    if (IsButtonOfType(child, {BS_DEFPUSHBUTTON})) return CoreOf(child)->id;
  }
  return IDOK;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// On failed validation the dialog stays open, with Fail having already focused the offending
// control.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::PostNcDestroy() {
  // A modal dialog whose window went away without EndDialog still ends its loop.
  ended_ = true;
  if (loop_) static_cast<QEventLoop*>(loop_)->quit();
  CWnd::PostNcDestroy();
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// Dialog keys are handled before the window's own pre-translation.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (IsDialogMessage(pMsg)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

// Only messages from WM_KEYDOWN to WM_CHAR aimed at the dialog or one of its descendants are
// considered; anything else returns FALSE.
BOOL CDialog::IsDialogMessage(MSG* pMsg) {
  if (!pMsg || !m_hWnd || pMsg->message < WM_KEYDOWN || pMsg->message > WM_CHAR) return FALSE;
  const HWND control = DirectChild(m_hWnd, pMsg->hwnd);
  if (!control && pMsg->hwnd != m_hWnd) return FALSE;
  // Keys aimed at the dialog's controls are the dialog's: the walk along the parents stops here
  // and the control still gets them (a parent view that keeps keys does not see them).
  auto keep = [] {
    afx::detail::MarkKeyTakenByDialog();
    return TRUE;
  };
  // Key releases and characters are left to the control.
  if (pMsg->message != WM_KEYDOWN) return keep();
  switch (pMsg->wParam) {
    case VK_TAB: {
      // A negative key state means Shift is down, so Tab moves backwards.
      const bool back = GetKeyState(VK_SHIFT) < 0;
      // When the dialog itself has the focus, control is null and the walk starts from the first
      // tab stop.
      if (CWnd* next = GetNextDlgTabItem(control ? CWnd::FromHandle(control) : nullptr, back)) next->SetFocus();
      return TRUE;
    }
    case VK_RETURN: {
      const WindowCore* focused = CoreOf(control);
      // A multi-line edit with ES_WANTRETURN takes Enter as a line break instead of pressing a
      // button.
      if (focused && (focused->style & ES_MULTILINE) && (focused->style & ES_WANTRETURN) &&
          std::strcmp(focused->cls->Name(), WC_EDIT) == 0) {
        return keep();
      }
      // An owner-drawn button is not clicked by Enter: it gets the key (its owner may act on
      // the key's release).
      if (control && IsButtonOfType(control, {BS_OWNERDRAW})) return keep();
      UINT id;
      HWND button;
      // A focused push button is clicked itself; otherwise the default button's id, which is IDOK
      // when there is none.
      if (control && IsButtonOfType(control, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON})) {
        id = CoreOf(control)->id;
        button = control;
      } else {
        id = GetDefID();
        CWnd* item = GetDlgItem(static_cast<int>(id));
        button = item ? item->m_hWnd : nullptr;
      }
      // A disabled target button swallows Enter; when no button has the id, the command is still
      // sent with a null control, so OnOK runs.
      if (button && !CWnd::FromHandle(button)->IsWindowEnabled()) return TRUE;
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return TRUE;
    }
    case VK_ESCAPE: {
      // Escape sends IDCANCEL even without a Cancel button, which reaches OnCancel; a disabled
      // Cancel button swallows it.
      CWnd* cancel = GetDlgItem(IDCANCEL);
      if (cancel && !cancel->IsWindowEnabled()) return TRUE;
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
      return TRUE;
    }
    default:
      return keep();
  }
}

// ---- dialog data exchange --------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
  // Records the control for Fail and DDV_MaxChars; null when the dialog has no item with that id.
  CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
  m_hWndLastControl = control ? control->m_hWnd : nullptr;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }

// Marks the exchange failed, then focuses the last prepared control and selects all its text.
void CDataExchange::Fail() {
  m_bFailed = TRUE;
  if (CWnd* control = CWnd::FromHandle(m_hWndLastControl)) {
    control->SetFocus();
    control->SendMessage(EM_SETSEL, 0, -1);
  }
}

namespace {

// Shows the message in the local code page, then fails the exchange.
void Complain(CDataExchange* pDX, const std::string& utf8) {
  AfxMessageBox(win32::FromUtf8(utf8).c_str(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Strict decimal: optional blanks around, an optional sign, digits, nothing else.
bool ParseLong(const std::string& text, long long minValue, long long maxValue, long long* out) {
  // " -42 " gives -42, while "12a", "" and blanks alone give false; `out` is left untouched on
  // failure.
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  if (!*s) return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(s, &end, 10);
  // ERANGE catches text beyond the long long range before the type's own limits are checked.
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end || value < minValue || value > maxValue) return false;
  *out = value;
  return true;
}

// The limits are those of T and `format` matches T for snprintf; for UINT, "-1" parses to -1,
// below 0, and is rejected.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue, const char* format) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareEditCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    if (!ParseLong(WindowText(control), minValue, maxValue, &parsed)) {
      Complain(pDX, "请输入一个整数。");
      return;
    }
    // The range check above means the cast keeps the value.
    value = static_cast<T>(parsed);
  } else {
    // 32 bytes hold any 64-bit decimal with its sign.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
}

}  // namespace

// Subclasses only once: a control already attached to rControl is skipped, so later UpdateData
// calls leave it alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (pDX->m_bFailed || rControl.m_hWnd) return;
  if (const HWND control = pDX->PrepareCtrl(nIDC)) rControl.SubclassWindow(control);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareEditCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = CString(WindowText(control));
  } else {
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, 0, UINT32_MAX, "%u"); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, "%ld");
}

// " 3.5 " gives 3.5; text out of range sets ERANGE, and "nan" or "inf" fail the finiteness check,
// so all of them are rejected.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareEditCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    const std::string text = WindowText(control);
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(s, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (!*s || end == s || *end || errno == ERANGE || !std::isfinite(parsed)) {
      Complain(pDX, "请输入一个数字。");
      return;
    }
    value = parsed;
  } else {
    char text[64];
    // Up to 15 significant digits, so 0.1 is shown as "0.1".
    std::snprintf(text, sizeof text, "%.15g", value);
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
}

// BM_GETCHECK's state is stored as it is, including an indeterminate state.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
  } else {
    SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// The group starts at nIDC and runs over the following children in ChildrenOf order until the next
// WS_GROUP; other controls are skipped without ending it, and the value is the index among radio
// buttons only, -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  const HWND first = pDX->PrepareCtrl(nIDC);
  if (!first) return;
  const std::vector<HWND> children = afx::detail::ChildrenOf(pDX->m_pDlgWnd->m_hWnd);
  auto it = std::find(children.begin(), children.end(), first);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (; it != children.end(); ++it) {
    // The first button usually carries WS_GROUP itself, so it must not end the group it starts.
    if (it != children.begin() && *it != first && (CoreOf(*it)->style & WS_GROUP)) break;
    if (!IsButtonOfType(*it, {BS_RADIOBUTTON, BS_AUTORADIOBUTTON})) continue;
    if (pDX->m_bSaveAndValidate) {
      if (value == -1 && SendMessageA(*it, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      // Loading an index outside the group unchecks every button.
      SendMessageA(*it, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    // CB_GETCURSEL gives CB_ERR, -1, when nothing is selected.
    index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
  } else {
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// Loading selects the first list item beginning with the value; when none matches, the text is set
// directly.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    value = CString(WindowText(control));
  } else if (SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
  }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0));
  } else {
    SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// Checks only when saving, on the value the preceding DDX already stored, so it must follow that
// DDX; with limits 1 and 10, a value of 0 shows the message and fails.
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  if (!pDX->m_bSaveAndValidate || pDX->m_bFailed) return;
  if (value >= minVal && value <= maxVal) return;
  char text[160];
  std::snprintf(text, sizeof text, "请输入一个介于 %ld 和 %ld 之间的整数。", minVal, maxVal);
  Complain(pDX, text);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

// Must follow the DDX_Text of the same control: when loading it limits m_hWndLastControl's text to
// nChars, and when saving it rejects a longer value.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bFailed) return;
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_hWndLastControl) SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  if (value.GetLength() <= nChars) return;
  char text[160];
  std::snprintf(text, sizeof text, "请输入不超过 %d 个字符。", nChars);
  Complain(pDX, text);
}

// Saving changes the value only when the control reports GDT_VALID; loading turns the seconds into
// milliseconds and then into local time.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  if (pDX->m_bFailed) return;
  const HWND control = pDX->PrepareCtrl(nIDC);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) {
    SYSTEMTIME shown{};
    if (SendMessageA(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) == GDT_VALID) value = CTime(shown);
  } else {
    const SYSTEMTIME shown = win32::ToLocalSystemTime(static_cast<std::int64_t>(value.GetTime()) * 1000);
    SendMessageA(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
  }
}
