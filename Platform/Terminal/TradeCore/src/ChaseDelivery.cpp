/*
 * Relays the book's order news to the re-price dialogs on the UI thread. Each Send returns at once
 * when no dialog is registered. Otherwise it queues work that captures the record by value and
 * passes the address of that copy. SendMessageA is synchronous, so every dialog has read the copy
 * before the work ends.
 */
#include "ChaseDelivery.h"

#include "TradeDesk/OrderMessages.h"
#include "Win32/UiWorkQueue.h"
#include "Win32/Window.h"
#include "WindowRegistry.h"

namespace tradecore {
namespace {

using order_messages::Family;

}  // namespace

// This is checked when the news comes. A dialog that registers before the queued work runs still
// gets the news, because SendToEachDialog reads the registry again.
bool ChaseDelivery::NoDialog() const { return windows_.Entries(Family::CatchPrice).empty(); }

void ChaseDelivery::SendToEachDialog(UINT message, WPARAM wParam, LPARAM lParam) const {
  for (const WindowRegistry::Entry& entry : windows_.Entries(Family::CatchPrice)) {
    // A handle that is no longer a window is skipped rather than sent to.
    if (::IsWindow(entry.window)) SendMessageA(entry.window, message, wParam, lParam);
  }
}

void ChaseDelivery::SendOrder(const CThostFtdcOrderFieldEx& order, bool ended) {
  if (NoDialog()) return;
  const LPARAM end = ended ? order_messages::kChaseOrderEnded : 0;
  relay_.Run([this, order, end] { SendToEachDialog(WM_CATCHPRICEORDERRTN, reinterpret_cast<WPARAM>(&order), end); });
}

void ChaseDelivery::SendEndUntold(const CThostFtdcOrderFieldEx& order) {
  if (NoDialog()) return;
  relay_.Run([this, order] {
    SendToEachDialog(WM_CATCHPRICEORDERRTN, reinterpret_cast<WPARAM>(&order), order_messages::kChaseEndUntold);
  });
}

void ChaseDelivery::SendActionRefusal(const CThostFtdcInputOrderActionFieldEx& action,
                                      const CThostFtdcRspInfoFieldEx& rsp) {
  // A successful cancel (ErrorID 0) tells the dialogs nothing; they learn of it from the order
  // returns.
  if (rsp.ErrorID == 0 || NoDialog()) return;
  relay_.Run([this, action, rsp] {
    SendToEachDialog(WM_CATCHPRICEORDERACTIONRSP, reinterpret_cast<WPARAM>(&action), reinterpret_cast<LPARAM>(&rsp));
  });
}

void ChaseDelivery::SendDrop() {
  if (NoDialog()) return;
  relay_.Run([this] { SendToEachDialog(WM_CATCHPRICEORDERACTIONRSP, order_messages::kChaseCancelsLost, 0); });
}

}  // namespace tradecore
