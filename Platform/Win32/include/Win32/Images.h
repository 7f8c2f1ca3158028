#pragma once
// Icons and images loaded from resources or files: the kinds, load flags, resource names made
// from numbers, the system icons, and the messages that give a window or a static its picture.
#include <cstdint>

#include "Win32/Input.h"

// A resource named by a number rather than by text.
inline LPSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(id)); }
inline LPSTR MAKEINTRESOURCE(WORD id) { return MAKEINTRESOURCEA(id); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// The system's icons (LoadIcon with no module).
inline LPSTR const IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline LPSTR const IDI_HAND = MAKEINTRESOURCEA(32513);
inline LPSTR const IDI_QUESTION = MAKEINTRESOURCEA(32514);
inline LPSTR const IDI_EXCLAMATION = MAKEINTRESOURCEA(32515);
inline LPSTR const IDI_ASTERISK = MAKEINTRESOURCEA(32516);
inline LPSTR const IDI_ERROR = IDI_HAND;
inline LPSTR const IDI_WARNING = IDI_EXCLAMATION;
inline LPSTR const IDI_INFORMATION = IDI_ASTERISK;
// The system's cursors (LoadCursor with no module).
inline LPSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPSTR const IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline LPSTR const IDC_WAIT = MAKEINTRESOURCEA(32514);
inline LPSTR const IDC_CROSS = MAKEINTRESOURCEA(32515);
inline LPSTR const IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline LPSTR const IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline LPSTR const IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline LPSTR const IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline LPSTR const IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline LPSTR const IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline LPSTR const IDC_NO = MAKEINTRESOURCEA(32648);
inline LPSTR const IDC_HAND = MAKEINTRESOURCEA(32649);
inline LPSTR const IDC_APPSTARTING = MAKEINTRESOURCEA(32650);
inline LPSTR const IDC_HELP = MAKEINTRESOURCEA(32651);

constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BITMAP = 0x0E;
constexpr DWORD SS_REALSIZEIMAGE = 0x800;
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;

constexpr UINT DI_MASK = 0x1;
constexpr UINT DI_IMAGE = 0x2;
constexpr UINT DI_NORMAL = 0x3;
