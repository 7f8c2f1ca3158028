// Message boxes and the one hook that stands in for the user at every nested loop.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Afx/AfxUi.h"
#include "Win32/CodePage.h"
#include "WindowCore.h"

namespace afx {
namespace {
// When set, every message box and popup menu asks this handler instead of showing any UI.
ModalHandler* g_handler = nullptr;
std::vector<QMessageBox*> g_openBoxes;  // UI thread only, innermost last
}  // namespace

// The previous handler is returned so the caller can restore it later.
ModalHandler* SetModalHandler(ModalHandler* handler) { return std::exchange(g_handler, handler); }
ModalHandler* GetModalHandler() { return g_handler; }

// Each box rejected here has no clicked button, so MessageBoxA falls through to its final return.
void EndMessageBoxes() {
  for (QMessageBox* box : g_openBoxes) box->done(QDialog::Rejected);
}

}  // namespace afx

namespace {

struct ButtonSpec {
  int id;
  QMessageBox::StandardButton button;
};

// The order of the list matters: the default-button index counts from it, and its first entry
// answers when there is no UI.
std::vector<ButtonSpec> Buttons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default: return {{IDOK, QMessageBox::Ok}};
  }
}

QMessageBox::Icon Icon(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  // A missing caption gets a fixed default, converted from UTF-8.
  afx::MessageBoxInfo info{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : win32::FromUtf8("错误"), uType};
  if (afx::ModalHandler* handler = afx::GetModalHandler()) return handler->MessageBox(info);
  const std::vector<ButtonSpec> buttons = Buttons(uType);
  if (!afx::detail::EnsureUi()) {
    std::fprintf(stderr, "%s: %s\n", win32::ToUtf8(info.caption).c_str(), win32::ToUtf8(info.text).c_str());
    // For MB_YESNO this returns IDYES.
    return buttons.front().id;
  }
  afx::detail::WindowCore* owner = afx::detail::CoreOf(hWnd);
  QMessageBox box(Icon(uType), afx::detail::ToQt(info.caption), afx::detail::ToQt(info.text), QMessageBox::NoButton,
                  owner && owner->widget ? owner->widget->window() : nullptr);
  for (const ButtonSpec& item : buttons) box.addButton(item.button);
  // MB_DEFMASK shifted right by 8 gives a zero-based index, so MB_DEFBUTTON2 (0x100) selects the
  // second button. An index past the end falls back to the first button.
  const std::size_t defaultIndex = ((uType & MB_DEFMASK) >> 8) < buttons.size() ? (uType & MB_DEFMASK) >> 8 : 0;
  box.setDefaultButton(buttons[defaultIndex].button);
  // The box is registered for EndMessageBoxes while it runs and removed once exec returns.
  afx::g_openBoxes.push_back(&box);
  {
    const afx::detail::RunLevel modalLoop;
    box.exec();
  }
  afx::g_openBoxes.erase(std::find(afx::g_openBoxes.begin(), afx::g_openBoxes.end(), &box));
  QAbstractButton* clicked = box.clickedButton();
  for (const ButtonSpec& item : buttons) {
    if (clicked && box.standardButton(clicked) == item.button) return item.id;
  }
  // When no button was clicked, because the box was closed or ended, MB_OK reports IDOK and every
  // other type reports IDCANCEL.
  return (uType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  (void)nIDHelp;
  CWnd* main = AfxGetMainWnd();
  CWnd* focus = CWnd::GetFocus();
  // The box is owned by the focused window's top-level parent, or by the main window when nothing
  // has focus.
  CWnd* owner = focus ? focus->GetTopLevelParent() : main;
  const CString caption = AfxGetAppName();
  return MessageBoxA(owner ? owner->m_hWnd : nullptr, lpszText, caption, nType);
}
