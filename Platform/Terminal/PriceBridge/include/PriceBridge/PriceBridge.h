#pragma once
// The quote-board to order bridge: views register their windows with it, and price clicks on
// quote rows become order requests for the order panel.
#include "Afx/CString.h"
#include "Win32/Types.h"

class CView;
class CFrameWnd;

// Registers a client window and its frame for the bridge's messages; a window registered again
// stays once. 0 on success, -1 for a null window.
int OrderQB_iAddClientOrderWnd(HWND hWnd, CFrameWnd* pFrame);

// A click on a price of a quote row: the order panel is filled from the price item (101 bid, 102
// ask, ...) of the symbol, the volume, the offset flag and the hedge flag. `pView` may be null.
void OrderQB_QuotePrice_OnLButtonDown(CView* pView, unsigned char market, const CString& symbol, WORD priceItem,
                                      int volume, char offsetFlag, char hedgeFlag);

// The same proposal handed over again with the current quote; the two kinds and the flag are
// passed on as callers give them.
void OrderQB_vClickSendOrder(CView* pView, unsigned char market, const CString& symbol, WORD priceItem,
                             int nClickKind, int volume, int nOrderKind, bool bSendAtOnce);
