// The positions page's rebuild after trades, on the page's timer.
#include "TradeRefresh.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Clock.h"

namespace positions {
namespace {

constexpr UINT_PTR kTradeRefreshTimer = 1001;
constexpr UINT kTradeQuietMs = 1500;
constexpr UINT kTradeRearmMs = 1000;
constexpr DWORD kTradeCapMs = 5000;

}  // namespace

// Every trade moves the last-trade tick. Only the first trade of a wait arms the timer, so later
// trades do not restart it.
void TradeRefresh::OnTrade(CWnd& page) {
  lastTradeTick_ = GetTickCount();
  if (pending_) return;
  pending_ = true;
  firstPendingTick_ = lastTradeTick_;
  page.SetTimer(kTradeRefreshTimer, kTradeQuietMs, nullptr);
}

TradeRefresh::Tick TradeRefresh::OnTimer(CWnd& page, UINT_PTR id) {
  if (id != kTradeRefreshTimer) return Tick::NotMine;
  page.KillTimer(kTradeRefreshTimer);
  const DWORD now = GetTickCount();
  // Unsigned tick differences stay right across a GetTickCount wrap. Trades at 0 and 1200: at
  // 1500, 300 ≤ 1500 re-arms; at 2500 it re-arms; at 3500, 2300 > 1500 rebuilds.
  if (now - lastTradeTick_ <= kTradeQuietMs && now - firstPendingTick_ <= kTradeCapMs) {
    page.SetTimer(kTradeRefreshTimer, kTradeRearmMs, nullptr);
    return Tick::Waiting;
  }
  pending_ = false;
  return Tick::Rebuild;
}

}  // namespace positions
