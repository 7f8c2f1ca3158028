/*
 * Implements the Win32 class calls on top of the window layer's class registry. GetClassInfoA
 * gives each class it describes its own procedure from a fixed table, and records the class name
 * at the matching index of a shared, mutex-guarded deque that only grows. RegisterClassA reads
 * that procedure back to find the base class and registers the new name as an alias of it. A
 * procedure equal to DefWindowProcA means "AfxWnd". GetClassNameA and FindWindowA read window
 * cores through CallOnUiThread.
 */
#include "Afx/WindowClasses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string>
#include <utility>

#include "WindowCore.h"
#include "Afx/src/threads/UiThread.h"
#include "Win32/Mutex.h"

using afx::detail::CoreOf;

namespace {

// Each class GetClassInfoA describes gets a procedure of its own, so RegisterClassA can tell
// which class a copy was made from. Every one of them does the window's class behaviour.
template <std::size_t N>
LRESULT ClassProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The index only makes each instantiation a distinct address. Every one forwards to
  // DefWindowProcA, which reaches the window's class procedure through its core.
  return DefWindowProcA(hWnd, message, wParam, lParam);
}
template <std::size_t... N>
constexpr std::array<WNDPROC, sizeof...(N)> MakeProcedures(std::index_sequence<N...>) {
  return {&ClassProcedure<N>...};
}
// Sixty-four procedures means that at most 64 different names can be described; GetClassInfoA
// returns FALSE for any new name after that.
constexpr auto kProcedures = MakeProcedures(std::make_index_sequence<64>());

struct Described {
  win32::Mutex mutex;
  std::deque<std::string> names GUARDED_BY(mutex);  // index = the procedure handed out for the class
};
// The object is allocated once and never deleted, so no destructor runs for it at exit.
Described& DescribedClasses() {
  static auto* described = new Described;
  return *described;
}

// Compares case-insensitively, one byte at a time, after checking that the lengths match: "Edit"
// matches "EDIT", but "Edit" does not match "Edits".
bool SameText(const std::string& a, const char* b) {
  const std::size_t n = std::char_traits<char>::length(b);
  return a.size() == n && std::equal(a.begin(), a.end(), b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  afx::detail::WindowCore* core = CoreOf(hWnd);
  // A handle with no core, such as a destroyed window, gets 0.
  return core ? core->CallClassProcedure(message, wParam, lParam) : 0;
}

BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASSA* lpWndClass) {
  // Only names that FindWindowClass knows, either registered classes or aliases, can be described.
  if (!lpClassName || !lpWndClass || !afx::detail::FindWindowClass(lpClassName)) return FALSE;
  Described& described = DescribedClasses();
  win32::MutexLock lock(described.mutex);
  auto it = std::find_if(described.names.begin(), described.names.end(),
                         [&](const std::string& name) { return SameText(name, lpClassName); });
  if (it == described.names.end()) {
    // The table is full when 64 names are already recorded; FALSE is returned and nothing is
    // added.
    if (described.names.size() == kProcedures.size()) return FALSE;
    it = described.names.insert(described.names.end(), lpClassName);
  }
  *lpWndClass = WNDCLASSA{};
  // The position in the deque chooses the procedure: the third name described gets kProcedures[2],
  // which is ClassProcedure<2>.
  lpWndClass->lpfnWndProc = kProcedures[static_cast<std::size_t>(it - described.names.begin())];
  lpWndClass->hInstance = hInstance;
  // Points into the deque's element. Inserting at the end of a deque keeps existing elements in
  // place, and no entry is ever erased, so the pointer stays valid.
  lpWndClass->lpszClassName = it->c_str();
  return TRUE;
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) return 0;
  const afx::detail::WindowClass* base = nullptr;
  // The plain default procedure registers the new name as a copy of "AfxWnd".
  if (lpWndClass->lpfnWndProc == &DefWindowProcA) {
    base = afx::detail::FindWindowClass("AfxWnd");
  } else {
    Described& described = DescribedClasses();
    win32::MutexLock lock(described.mutex);
    const auto it = std::find(kProcedures.begin(), kProcedures.end(), lpWndClass->lpfnWndProc);
    const auto index = static_cast<std::size_t>(it - kProcedures.begin());
    // A procedure from the table that has not been handed out yet has no recorded name, so base
    // stays null and 0 is returned.
    if (it != kProcedures.end() && index < described.names.size()) {
      base = afx::detail::FindWindowClass(described.names[index].c_str());
    }
  }
  if (!base || !afx::detail::RegisterClassAlias(lpWndClass->lpszClassName, *base)) return 0;
  // The atom is derived from the name count after the alias is added: for example, three classes
  // and one alias give 0xC004.
  return static_cast<ATOM>(0xC000u + afx::detail::WindowClassNames().size());
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE) {
  return afx::detail::UnregisterClassAlias(lpClassName) ? TRUE : FALSE;
}

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
  // A name that is already known returns TRUE without registering anything. RegisterClassAlias
  // would refuse a name that is taken, so repeated calls still succeed.
  if (afx::detail::FindWindowClass(lpWndClass->lpszClassName)) return TRUE;
  return RegisterClassA(lpWndClass) != 0 ? TRUE : FALSE;
}

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  // The buffer is emptied first, so a window with no core leaves an empty string.
  if (lpClassName && nMaxCount > 0) *lpClassName = '\0';
  return afx::detail::CallOnUiThread(hWnd, 0, [&] {
    const afx::detail::WindowCore* core = CoreOf(hWnd);
    return core ? afx::detail::CopyOut(core->className, lpClassName, nMaxCount) : 0;
  });
}

HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  std::vector<HWND> windows = afx::detail::TopLevels();
  // TopLevels is in creation order, so after reversing, the most recently created matching window
  // is the one found.
  std::reverse(windows.begin(), windows.end());  // the newest first
  for (HWND hWnd : windows) {
    const bool matches = afx::detail::CallOnUiThread(hWnd, false, [&] {
      const afx::detail::WindowCore* core = CoreOf(hWnd);
      // A null class name or title matches anything; non-null ones are compared
      // case-insensitively.
      return core && (!lpClassName || SameText(core->className, lpClassName)) &&
             (!lpWindowName || SameText(core->text, lpWindowName));
    });
    if (matches) return hWnd;
  }
  return nullptr;
}

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) {
  return FromHandle(FindWindowA(lpszClassName, lpszWindowName));
}
