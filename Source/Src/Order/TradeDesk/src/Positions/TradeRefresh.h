#pragma once
// The rebuild after trades: a trade return arms a wait that ends once no trade came for the quiet
// time, or at the latest the cap after the wait's first trade; trades while it waits only move
// its end.
#include <cstdint>

#include "Afx/AfxWin.h"

namespace positions {

class TradeRefresh {
 public:
  // A trade return: starts the wait, or moves the end of the one running.
  void OnTrade(CWnd& page);
  enum class Tick { NotMine, Waiting, Rebuild };
  // A timer of the page: whether it is the wait's, and whether the wait ended.
  Tick OnTimer(CWnd& page, UINT_PTR id);

 private:
  bool pending_ = false;
  std::uint32_t lastTradeTick_ = 0;
  std::uint32_t firstPendingTick_ = 0;
};

}  // namespace positions
