#pragma once
// What the adapters' order-flow callbacks decide without looking at a record type: how an order
// return is classified, which answer an exchange's reply stands for, whether an order is done
// with (the status table's word), and the two keys an order is found by (its {FrontID, SessionID,
// OrderRef} and its ExchangeID followed by OrderSysID), built on the stack.
#include <cstddef>
#include <string_view>

#include "CounterBridge/OrderStatus.h"
#include "CounterCommon/OrderKeys.h"
#include "Win32/FixedText.h"

namespace orderflow {

// Orders not done with yet, and orders done with, as the status table tells them.
constexpr bool IsOrderActive(char status) { return !order_status::Ended(status); }
constexpr bool IsOrderFinished(char status) { return order_status::Ended(status); }

// What an order return is, from its OrderSysID (empty until the exchange has the order) and its
// NotifySequence.
enum class ReturnKind {
  FrontReply,     // no OrderSysID, NotifySequence 0: the front's own early reply, dropped
  Rejection,      // no OrderSysID, NotifySequence set: a rejected order
  ExchangeReply,  // an OrderSysID: the exchange has the order
};
constexpr ReturnKind ClassifyReturn(bool hasOrderSysId, int notifySequence) {
  if (hasOrderSysId) return ReturnKind::ExchangeReply;
  return notifySequence == 0 ? ReturnKind::FrontReply : ReturnKind::Rejection;
}

// The answer an exchange reply is turned into before the return itself reaches the client.
enum class Synthesised { None, InsertAnswer, ActionAnswer };
constexpr Synthesised SynthesisedFor(bool hasExchangeId, char status) {
  if (!hasExchangeId) return Synthesised::None;
  if (IsOrderActive(status)) return Synthesised::InsertAnswer;
  return status == order_status::kCancelled ? Synthesised::ActionAnswer : Synthesised::None;
}

// {FrontID, SessionID, OrderRef}: the key of the order-key map.
template <std::size_t N>
CTHKey OrderKey(int frontId, int sessionId, const char (&orderRef)[N]) {
  CTHKey key{};
  key.FrontID = frontId;
  key.SessionID = sessionId;
  fixed_text::SetText(key.OrderRef, fixed_text::Text(orderRef));
  return key;
}

// ExchangeID followed by OrderSysID in a stack buffer: the key of an order action.
struct ActionKey {
  template <std::size_t A, std::size_t B>
  ActionKey(const char (&exchangeId)[A], const char (&orderSysId)[B]) {
    static_assert(A + B <= sizeof text, "an action key fits its buffer");
    const std::string_view exchange = fixed_text::Text(exchangeId);
    const std::string_view sysId = fixed_text::Text(orderSysId);
    exchange.copy(text, exchange.size());
    sysId.copy(text + exchange.size(), sysId.size());
    length = exchange.size() + sysId.size();
  }
  std::string_view view() const { return {text, length}; }

  char text[64] = {};
  std::size_t length = 0;
};

}  // namespace orderflow
