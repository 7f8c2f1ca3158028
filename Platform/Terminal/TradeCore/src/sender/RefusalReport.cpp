/*
 * Shows a counter refusal in every client order window, only when the error id is nonzero and only
 * on the first report for each local id. The text is built from the instrument and the error
 * message and copied into the relayed closure, so the pointer passed to SendMessageA stays valid
 * for each blocking call.
 */
#include "RefusalReport.h"

#include <string>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "SenderData.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

// Registered once, while static data is initialised.
const UINT g_uMsgShowRspErrInfo = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);

}  // namespace

void ReportRefusal(Core& core, const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  if (rsp.ErrorID == 0) return;
  const std::string localID(fixed_text::Text(order.OrderLocalID));
  // An order with an empty local id cannot be deduplicated, so every refusal for it is reported.
  if (!localID.empty() && !SenderData::Get().FirstRefusal(localID)) return;
  std::string text(fixed_text::Text(order.InstrumentID));
  text += ' ';
  text += fixed_text::Text(rsp.ErrorMsg);
  core.relay.Run([&core, text] {
    for (const WindowRegistry::Entry& entry : core.windows.Entries(order_messages::Family::ClientOrder)) {
      SendMessageA(entry.window, g_uMsgShowRspErrInfo, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  });
}

}  // namespace tradecore
