/*
 * Turns price clicks on quote rows into order requests for one order window, and keeps a journal
 * of every request. The two entry points fill an OrderRequest and pass it to Deliver. Deliver
 * looks the price item up in the back end's quote table, journals the request under the bridge's
 * mutex and sends it synchronously to the window set by SetOrderWindow. With no window set, or one
 * that no longer exists, a request is only journalled. Client window registration goes to
 * TradeCore; the bridge keeps no list of its own.
 */
#include "PriceBridge/PriceBridge.h"


#include "Afx/AfxWin.h"
#include "PriceBridge/PriceBridgeControl.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Mutex.h"

namespace {

// The journal and the order window are shared by every caller and only touched under the mutex.
struct Bridge {
  win32::Mutex mutex;
  std::vector<std::string> journal GUARDED_BY(mutex);
  HWND orderWindow GUARDED_BY(mutex) = nullptr;
};

Bridge& TheBridge() {
  // Built on first use and shared for the rest of the process.
  static Bridge bridge;
  return bridge;
}

// E.g. a price click on 9:cu2001, item 101, volume 2, offset '0', hedge '1' gives
// "OrderQB_QuotePrice_OnLButtonDown 9:cu2001 item=101 volume=2 offset=0 hedge=1"; the flags are
// appended as raw chars.
std::string Describe(const char* function, const pricebridge::OrderRequest& request) {
  std::string line = std::string(function) + " " + std::to_string(request.market) + ":" + request.symbol.GetString() +
                     " item=" + std::to_string(request.priceItem) + " volume=" + std::to_string(request.volume);
  if (request.kind == pricebridge::OrderRequest::kPriceClick) {
    line += std::string(" offset=") + request.offsetFlag + " hedge=" + request.hedgeFlag;
  } else {
    line += " kind=" + std::to_string(request.clickKind) + " order=" + std::to_string(request.orderKind) +
            (request.sendAtOnce ? " send" : " fill");
  }
  return line;
}

// Journals the request and hands it to the order window, with the price the quote table holds.
void Deliver(const char* function, pricebridge::OrderRequest& request) {
  std::vector<K9Format> values;
  double price = 0.0;
  // Looked up before taking the lock; if the back end fails or returns no value for the item,
  // price stays 0.
  if (BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(request.market, request.symbol, {request.priceItem},
                                                              values, true, nullptr, false) &&
      FindK9Value(values, request.priceItem, price)) {
    request.price = price;
  }
  HWND target = nullptr;
  {
    // The lock covers only the journal and the window read, so the order window's handler, which
    // runs during SendMessageA, does not run under it.
    win32::MutexLock lock(TheBridge().mutex);
    TheBridge().journal.push_back(Describe(function, request));
    target = TheBridge().orderWindow;
  }
  // The request lives on the caller's stack; this works because SendMessageA returns only after
  // the window has handled it.
  if (target != nullptr && ::IsWindow(target)) {
    ::SendMessageA(target, WM_SENDORDERBYITEMNO, reinterpret_cast<WPARAM>(&request), request.priceItem);
  }
}

}  // namespace

// The bridge's clients are TradeCore's client windows: one registry, which TradeCore's news reach.
// Nothing removes them; a post to a window that is gone fails and its copies are freed there.
int OrderQB_iAddClientOrderWnd(HWND hWnd, CFrameWnd* pFrame) {
  // Only a null window is refused; repeats are passed on to TradeCore.
  if (hWnd == nullptr) return -1;
  Order_iAddClientOrderWnd(hWnd, pFrame);
  return 0;
}

// The view argument is not used.
void OrderQB_QuotePrice_OnLButtonDown(CView*, unsigned char market, const CString& symbol, WORD priceItem, int volume,
                                      char offsetFlag, char hedgeFlag) {
  pricebridge::OrderRequest request;
  request.kind = pricebridge::OrderRequest::kPriceClick;
  request.market = market;
  request.symbol = symbol;
  request.priceItem = priceItem;
  request.volume = volume;
  request.offsetFlag = offsetFlag;
  request.hedgeFlag = hedgeFlag;
  Deliver("OrderQB_QuotePrice_OnLButtonDown", request);
}

void OrderQB_vClickSendOrder(CView*, unsigned char market, const CString& symbol, WORD priceItem, int nClickKind,
                             int volume, int nOrderKind, bool bSendAtOnce) {
  pricebridge::OrderRequest request;
  request.kind = pricebridge::OrderRequest::kClickSend;
  request.market = market;
  request.symbol = symbol;
  request.priceItem = priceItem;
  request.volume = volume;
  request.clickKind = nClickKind;
  request.orderKind = nOrderKind;
  request.sendAtOnce = bSendAtOnce;
  Deliver("OrderQB_vClickSendOrder", request);
}

namespace pricebridge {

void SetOrderWindow(HWND hWnd) {
  win32::MutexLock lock(TheBridge().mutex);
  TheBridge().orderWindow = hWnd;
}

// Reads TradeCore's registry; the frames it returns are discarded.
std::vector<HWND> ClientWindows() {
  std::vector<HWND> windows;
  std::vector<HWND> frames;
  GetHwndClientWndVec(windows, frames);
  return windows;
}

std::vector<std::string> Journal() {
  win32::MutexLock lock(TheBridge().mutex);
  return TheBridge().journal;
}

// Clears only the bridge's own state; windows registered with TradeCore stay.
void Reset() {
  win32::MutexLock lock(TheBridge().mutex);
  TheBridge().journal.clear();
  TheBridge().orderWindow = nullptr;
}

}  // namespace pricebridge
