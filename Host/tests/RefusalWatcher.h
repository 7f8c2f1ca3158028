#pragma once
// An order window as TradeCore's error notice ("MSG_SHOWRSPERRINFO", what fills the order view's
// error list) reaches it: keeps the texts it was sent.
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeDesk/OrderMessages.h"

class RefusalWatcher : public CWnd {
 public:
  std::vector<std::string> texts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    static const UINT refused = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);
    if (message == refused && lParam != 0) texts.emplace_back(reinterpret_cast<const char*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
