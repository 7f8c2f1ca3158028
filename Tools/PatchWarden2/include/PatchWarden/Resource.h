#pragma once
// Resource ids of the updater's windows, menus and commands.
#include "Win32/Types.h"

namespace patchwarden {

inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_ABOUTBOX = 101;
inline constexpr UINT IDD_PATCHWARDEN_DIALOG = 102;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDD_DOWNLOAD_PROGRESS = 133;
inline constexpr UINT IDD_DOWNLOAD_QUESTION = 134;
inline constexpr UINT IDC_INFO_LIST = 1001;
inline constexpr UINT IDC_EVENT_LIST = 1002;
inline constexpr UINT IDC_DOWNLOAD_BAR = 1003;
inline constexpr UINT IDC_DOWNLOAD_PERCENT = 1005;
inline constexpr UINT IDC_DOWNLOAD_INSTALL = 1007;
inline constexpr UINT IDC_DOWNLOAD_STATUS = 1009;
inline constexpr UINT IDC_QUESTION_TEXT = 1011;
inline constexpr UINT ID_SHOW_PROGRESS = 1026;
inline constexpr UINT IDM_ABOUTBOX = 0x0010;

// The tray icon's notifications, and the progress window's install request to its owner.
inline constexpr UINT WM_TRAY_NOTIFY = 0x0400 + 1;      // WM_USER+1
inline constexpr UINT WM_INSTALL_REQUEST = 0x0400 + 3;  // WM_USER+3
inline constexpr UINT WM_TRAY_BALLOON_CLICK = 0x0400 + 5;  // WM_USER+5, in lParam of WM_TRAY_NOTIFY
inline constexpr UINT kTrayIconId = 1;

}  // namespace patchwarden
