#pragma once
// Global memory blocks, as clipboard and drag-and-drop data and stream loads carry them. A handle
// stays a handle until GlobalFree; a handle that is not (or no longer) a block finds nothing.
#include "Win32/Types.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when `bytes` cannot be had. The block is always zero-filled here.
HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
// Null after freeing; the handle back when it is not a block.
HGLOBAL GlobalFree(HGLOBAL hMem);
// The block's bytes; null for a handle that is not a block.
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 for a handle that is not a block.
std::size_t GlobalSize(HGLOBAL hMem);

// Clipboard formats. A registered format shares its number with the window message of the same
// name, as on Windows.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;
UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
inline UINT RegisterClipboardFormat(LPCSTR lpszFormat) { return RegisterClipboardFormatA(lpszFormat); }
