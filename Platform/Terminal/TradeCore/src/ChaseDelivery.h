#pragma once
// Brings the re-price dialogs their news: every order return the book took, an order query's row
// that ended an order, trades that ended one, the end of TradeCore's wait for an order's end, every
// refused order and every refused cancel, sent on the UI thread to each
// window registered with Order_iAddCatchPriceOrderDlgHwnd. The record sent is TradeCore's own
// copy, freed when the last window has read it.
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

class WindowRegistry;

class ChaseDelivery {
 public:
  // `windows` holds the dialogs' registrations; `relay` runs the sends on the UI thread.
  ChaseDelivery(const WindowRegistry& windows, win32::UiWorkQueue& relay) : windows_(windows), relay_(relay) {}
  ChaseDelivery(const ChaseDelivery&) = delete;
  ChaseDelivery& operator=(const ChaseDelivery&) = delete;

  // `ended`: the record is the counter's own word that the order ended (order_messages::kChaseOrderEnded).
  void SendOrder(const CThostFtdcOrderFieldEx& order, bool ended);
  // Only a refusal (ErrorID not 0) goes out, with the cancel it refused: each dialog knows its own.
  void SendActionRefusal(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx& rsp);
  // TradeCore's wait for the counter's record of the order's end ran out (order_messages::kChaseEndUntold).
  void SendEndUntold(const CThostFtdcOrderFieldEx& order);
  // The front dropped: no cancel a dialog awaits is answered (order_messages::kChaseCancelsLost).
  void SendDrop();

 private:
  bool NoDialog() const;
  // Sends to the windows registered when the work runs: a dialog closed meanwhile gets nothing.
  void SendToEachDialog(UINT message, WPARAM wParam, LPARAM lParam) const;

  const WindowRegistry& windows_;
  win32::UiWorkQueue& relay_;
};

}  // namespace tradecore
