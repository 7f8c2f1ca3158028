#include "MaLocalId.h"

#include <climits>
#include <cstring>

#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"

namespace tradedesk {
namespace {

constexpr int kLocalIdDraws = 8;  // ids beyond int are drawn again, this many times at most
// What an order record's OrderLocalID field holds, its terminator aside.
constexpr std::size_t kLocalIdLength = 18;

}  // namespace

bool DrawMaLocalId(int counterType, CString& id, int& orderBsn) {
  for (int draw = 0; draw < kLocalIdDraws; ++draw) {
    char drawn[20] = {};
    Order_GetOrderLocalID(counterType, drawn, static_cast<int>(sizeof drawn));
    std::uint64_t value = 0;
    const std::string_view text(drawn, strnlen(drawn, sizeof drawn));
    if (text.size() > kLocalIdLength || !number_text::ParseDigits(text, INT_MAX, value)) continue;
    id = CString(text);
    orderBsn = static_cast<int>(value);
    return true;
  }
  return false;
}

bool DrawAndRegisterMaLocalId(int counterType, char (&id)[kMaLocalIdBuffer], int& orderBsn) {
  CString drawn;
  if (!DrawMaLocalId(counterType, drawn, orderBsn)) return false;
  std::memset(id, 0, sizeof id);
  std::memcpy(id, drawn.GetString(), static_cast<std::size_t>(drawn.GetLength()));
  Order_SetOrderLocalID(id, orderBsn);
  return true;
}

}  // namespace tradedesk
