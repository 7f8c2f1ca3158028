#include "Shared/MaLocalId.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

constexpr int kMaLocalIdDraws = 8;  // ids beyond int are drawn again, this many times at most
constexpr std::size_t kMaLocalIdMaxLength = 18;  // what an order record's OrderLocalID holds

// The number of an id of digits only; false when it is empty, holds another character or
// exceeds int.
bool MaOrderBsnOf(const char* id, int& orderBsn) {
  if (*id == '\0' || std::strlen(id) > 10) return false;
  long long value = 0;
  for (const char* c = id; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
  }
  if (value > INT_MAX) return false;
  orderBsn = static_cast<int>(value);
  return true;
}

}  // namespace

bool DrawMaLocalId(int counterType, char (&id)[kMaLocalIdBuffer], int& orderBsn) {
  for (int draw = 0; draw < kMaLocalIdDraws; ++draw) {
    std::memset(id, 0, sizeof id);
    Order_GetOrderLocalID(counterType, id, static_cast<int>(sizeof id));
    if (MaOrderBsnOf(id, orderBsn) && std::strlen(id) <= kMaLocalIdMaxLength) {
      Order_SetOrderLocalID(id, orderBsn);
      return true;
    }
  }
  return false;
}

}  // namespace tradedesk
