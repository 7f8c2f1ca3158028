#pragma once
// The host's and the tests' face of the bridge: the order window it delivers to, what is
// registered, and the journal of calls.
#include <string>
#include <vector>

#include "Afx/CString.h"
#include "Win32/Types.h"

namespace pricebridge {

// An order request as the order window receives it: sent as WM_SENDORDERBYITEMNO with wParam
// pointing to this record (the bridge's, valid during the call) and lParam its price item.
struct OrderRequest {
  enum Kind { kPriceClick = 1, kClickSend = 2 };
  Kind kind = kPriceClick;
  unsigned char market = 0;
  CString symbol;
  WORD priceItem = 0;
  int volume = 0;
  char offsetFlag = 0;      // price clicks only
  char hedgeFlag = 0;       // price clicks only
  int clickKind = 0;        // click-sends only
  int orderKind = 0;        // click-sends only
  bool sendAtOnce = false;  // click-sends only
  double price = 0.0;       // the price item's value in the back end's quote table; 0 when it has none
};

// The window that receives the order requests (the order view); null: none is delivered.
void SetOrderWindow(HWND hWnd);

std::vector<HWND> ClientWindows();
// One line per call, in order: "<function> <market>:<symbol> item=<n> volume=<n> ...".
std::vector<std::string> Journal();
void Reset();

}  // namespace pricebridge
