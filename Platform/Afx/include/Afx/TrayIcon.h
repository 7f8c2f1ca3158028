#pragma once
// The notification-area (tray) icon, as Shell_NotifyIcon adds, changes and removes it: an icon
// with a tip, balloons, and the owner window's callback message for the user's clicks (wParam:
// the icon's id, lParam: the mouse message or NIN_BALLOONUSERCLICK), posted as the shell does.
//
// Where the desktop has a system tray the icons are shown there; without one (offscreen tests)
// they live only in the window layer, which a test reads with afx::TrayIcons and clicks with
// afx::ClickTrayIcon. Any thread may call Shell_NotifyIcon; the change is made on the UI thread.
#include <string>
#include <vector>

#include "Afx/CWnd.h"

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;

constexpr UINT NIF_MESSAGE = 0x01;
constexpr UINT NIF_ICON = 0x02;
constexpr UINT NIF_TIP = 0x04;
constexpr UINT NIF_STATE = 0x08;
constexpr UINT NIF_INFO = 0x10;

constexpr DWORD NIIF_NONE = 0;
constexpr DWORD NIIF_INFO = 1;
constexpr DWORD NIIF_WARNING = 2;
constexpr DWORD NIIF_ERROR = 3;
constexpr DWORD NIIF_ICON_MASK = 0xF;
constexpr DWORD NIIF_NOSOUND = 0x10;

constexpr UINT NIN_BALLOONSHOW = WM_USER + 2;
constexpr UINT NIN_BALLOONHIDE = WM_USER + 3;
constexpr UINT NIN_BALLOONTIMEOUT = WM_USER + 4;
constexpr UINT NIN_BALLOONUSERCLICK = WM_USER + 5;

// The version-2 record: tip, balloon text and balloon title hold at most 127, 255 and 63
// characters before their terminator; a text that fills its array without one is cut there.
template <typename Char>
struct NotifyIconData {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  Char szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  Char szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  Char szInfoTitle[64];
  DWORD dwInfoFlags;
};
using NOTIFYICONDATAA = NotifyIconData<char>;     // texts in the process code page
using NOTIFYICONDATAW = NotifyIconData<wchar_t>;  // texts as characters
using NOTIFYICONDATA = NOTIFYICONDATAA;
using PNOTIFYICONDATAA = NOTIFYICONDATAA*;
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// FALSE when cbSize is not the record's size, the owner window is gone, NIM_ADD finds the id
// taken, or NIM_MODIFY / NIM_DELETE find no such icon.
BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData);
BOOL Shell_NotifyIconW(DWORD dwMessage, PNOTIFYICONDATAW lpData);
inline BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAA lpData) { return Shell_NotifyIconA(dwMessage, lpData); }

namespace afx {

struct TrayIconInfo {
  HWND owner;
  UINT id;
  UINT callbackMessage;  // 0 without NIF_MESSAGE
  HICON icon;
  std::string tip;  // process code page
  std::string balloonTitle;
  std::string balloonText;  // empty while no balloon shows
  DWORD balloonFlags;
  UINT balloonTimeout;
  int balloonsShown;  // balloons shown so far
};

// One Shell_NotifyIcon call as the shell received it: the record's fields (texts as cut to
// their arrays, process code page) and what the call returned.
struct TrayCall {
  DWORD message;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
  UINT flags;     // NIF_*
  TrayIconInfo given;  // balloonsShown unused
  BOOL result;
};

// The icons shown now, in the order they were added; icons of windows that are gone are dropped.
std::vector<TrayIconInfo> TrayIcons();
// The user acts on an icon: `mouseMessage` (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
// WM_RBUTTONDBLCLK, NIN_BALLOONUSERCLICK, ...) is posted to the owner with its callback message.
// False when there is no such icon or it has no callback message.
bool ClickTrayIcon(HWND owner, UINT id, UINT mouseMessage);
// True when icons are shown in the desktop's system tray.
bool UsesSystemTray();
// True when the user sees the tray icons: the desktop has a system tray, or a test stands one in.
// Without one, a notice given only through the tray reaches nobody.
bool TrayShownToUser();
// Test face: while set, the window layer's table of icons stands for a desktop's system tray, which
// the test reads and clicks (TrayShownToUser is true off screen).
void SetTrayStandIn(bool present);
// Test face: while set, NIM_ADD fails as it does before the shell is up.
void SetTrayAddRefused(bool refused);
// Test face: the Shell_NotifyIcon calls with a record since the journal was last cleared, in order.
std::vector<TrayCall> TrayCallJournal();
void ClearTrayCallJournal();

}  // namespace afx
