#pragma once
// Icons behind HICON handles and images loaded from a module's resources or from files. Icon
// resources and files are .ico (the size nearest the one asked for is taken) or .png; bitmaps
// are .bmp or .png. Names are resource ids (MAKEINTRESOURCE, or text "#<id>") or file paths.
#include <string_view>

#include "Win32/Gdi.h"
#include "Win32/Images.h"
#include "Win32/Input.h"

// The module's icon at the system's icon size (32 x 32); with no module, a system icon
// (IDI_...). Icons loaded this way are shared: every call gives the same handle and
// DestroyIcon leaves them. Null when there is no such icon.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
inline HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) { return LoadIconA(hInstance, lpIconName); }
// An HBITMAP (IMAGE_BITMAP) or HICON (IMAGE_ICON) from a resource of the module, or from the file
// named with LR_LOADFROMFILE. cx, cy: the size wanted (0: the image's own, or the system size
// with LR_DEFAULTSIZE). The caller deletes the result (DeleteObject, DestroyIcon) unless
// LR_SHARED. Null when it cannot be loaded.
HANDLE LoadImageA(HINSTANCE hInstance, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
inline HANDLE LoadImage(HINSTANCE hInstance, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  return LoadImageA(hInstance, name, type, cx, cy, fuLoad);
}
BOOL DestroyIcon(HICON hIcon);

namespace afx {
// The icon LoadImage with LR_LOADFROMFILE makes of a file, from the file's bytes the caller has
// read (through a descriptor of its own, say). Null when they are no image; the caller destroys it.
HICON IconFromFileBytes(std::string_view bytes, int cx, int cy);
}  // namespace afx

// The system's cursors: LoadCursor with no module and an IDC_ id gives one shared handle per
// cursor (null for another id or a module's cursor). SetCursor shows the cursor over every window
// of the program (null: none) and returns the one shown before; the arrow is the usual one.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
inline HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) { return LoadCursorA(hInstance, lpCursorName); }
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
HICON CopyIcon(HICON hIcon);
// Draws the icon at its own size (DrawIconEx: at cx x cy, 0 for its own), its transparent
// pixels letting the picture under it show.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw,
                UINT diFlags);
