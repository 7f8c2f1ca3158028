/*
 * Hands order news to the re-price dialogs. Each function returns at once when no window of the
 * CatchPrice family is registered. Otherwise it queues work on the relay, and that work sends the
 * message to every such window still alive when the work runs. The lambda captures the record by
 * value, so the pointer each window receives points at that copy.
 */
#include "ChaseDelivery.h"

#include "TradeCore/src/Core.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

using order_messages::Family;

// Sends to the windows registered when the work runs: a dialog closed meanwhile gets nothing.
void SendToEachDialog(Core& core, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const WindowRegistry::Entry& entry : core.windows.Entries(Family::CatchPrice)) {
    // SendMessageA returns only after the window has handled the message, so the pointer into the
    // lambda's copy stays valid for the whole of each handler.
    if (::IsWindow(entry.window)) SendMessageA(entry.window, message, wParam, lParam);
  }
}

}  // namespace

void SendOrderToChaseDialogs(Core& core, const CThostFtdcOrderFieldEx& order, bool ended) {
  if (core.windows.Entries(Family::CatchPrice).empty()) return;
  const LPARAM end = ended ? order_messages::kChaseOrderEnded : 0;
  core.relay.Run([&core, order, end] {
    // `end` goes as the LPARAM: kChaseOrderEnded when the counter reported the order ended, else
    // 0.
    SendToEachDialog(core, WM_CATCHPRICEORDERRTN, reinterpret_cast<WPARAM>(&order), end);
  });
}

void SendActionRefusalToChaseDialogs(Core& core, const CThostFtdcRspInfoFieldEx& rsp) {
  // An ErrorID of 0 is a success, and a success sends nothing.
  if (rsp.ErrorID == 0 || core.windows.Entries(Family::CatchPrice).empty()) return;
  core.relay.Run([&core, rsp] {
    SendToEachDialog(core, WM_CATCHPRICEORDERACTIONRSP, 0, reinterpret_cast<LPARAM>(&rsp));
  });
}

void SendDropToChaseDialogs(Core& core) {
  if (core.windows.Entries(Family::CatchPrice).empty()) return;
  core.relay.Run([&core] { SendToEachDialog(core, WM_CATCHPRICEORDERACTIONRSP, order_messages::kChaseCancelsLost, 0); });
}

}  // namespace tradecore
