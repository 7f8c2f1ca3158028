#pragma once
// Styles changed after a window was made, and a window's drawing turned off and on.
#include "Win32/Messages.h"

constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_STYLECHANGING = 0x007C;
// Sent after SetWindowLong/ModifyStyle changed a style; wParam GWL_STYLE or GWL_EXSTYLE.
constexpr UINT WM_STYLECHANGED = 0x007D;
struct STYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;
