#pragma once
// The receiving side of a posted message that carries records: the heap copies the sender made
// for this one window become the receiver's, wParam's and lParam's in the kinds the message table
// gives, and are freed when the receiver's handler returns, on every path, whether or not anyone
// read them. A message whose records are not the receiver's does not compile here.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeDesk/OrderMessages.h"

namespace tradedesk {

// Nothing to own: the parameter carries no record (or a plain number).
struct NoRecord {};

// The receiver's type of a parameter: the message table's record, or nothing to own.
template <order_messages::Payload kKind>
struct ReceivedType {
  using type = typename order_messages::RecordOfKind<kKind>::type;
};
template <>
struct ReceivedType<order_messages::Payload::None> {
  using type = NoRecord;
};

// The records of one received client-order message `kMessage`.
template <UINT kMessage>
class ReceivedRecords {
  // The table's row, by value: a pointer into the table is no constant to every compiler mode.
  struct Row {
    bool found = false;
    order_messages::MessageInfo info{};
  };
  static constexpr Row Lookup() {
    for (const order_messages::MessageInfo& info : order_messages::kMessages) {
      if (info.number == kMessage && info.family == order_messages::Family::ClientOrder) return {true, info};
    }
    return {};
  }
  static constexpr Row kRow = Lookup();
  static_assert(kRow.found, "not a message of the client-order windows");
  static_assert(kRow.info.owner == order_messages::Owner::Receiver, "the records of this message stay the sender's");

 public:
  using WRecord = typename ReceivedType<kRow.info.wParam>::type;
  using LRecord = typename ReceivedType<kRow.info.lParam>::type;

  ReceivedRecords(WPARAM wParam, LPARAM lParam)
      : w_(Take<WRecord>(static_cast<std::uintptr_t>(wParam))),
        l_(Take<LRecord>(static_cast<std::uintptr_t>(lParam))) {}
  // wParam's record is freed before lParam's, as the views always have.
  ~ReceivedRecords() {
    w_.reset();
    l_.reset();
  }
  ReceivedRecords(const ReceivedRecords&) = delete;
  ReceivedRecords& operator=(const ReceivedRecords&) = delete;

  // Null when the message came without that record.
  const WRecord* WParamRecord() const { return w_.get(); }
  const LRecord* LParamRecord() const { return l_.get(); }

 private:
  template <class Record>
  static std::unique_ptr<Record> Take(std::uintptr_t value) {
    if constexpr (std::is_same_v<Record, NoRecord>) {
      return nullptr;  // a number, not a record
    } else {
      return std::unique_ptr<Record>(reinterpret_cast<Record*>(value));
    }
  }

  std::unique_ptr<WRecord> w_;
  std::unique_ptr<LRecord> l_;
};

// A view's handler of a record-carrying message: the records are taken, handed to its page's
// `handler` when the view has a page (lParam's record, then wParam's for a handler of two), and
// freed either way.
template <UINT kMessage, class Page, class... Records>
LRESULT PassRecords(Page* page, void (Page::*handler)(Records...), WPARAM wParam, LPARAM lParam) {
  const ReceivedRecords<kMessage> records(wParam, lParam);
  if (page == nullptr) return 0;
  if constexpr (sizeof...(Records) == 1) {
    (page->*handler)(records.LParamRecord());
  } else {
    (page->*handler)(records.LParamRecord(), records.WParamRecord());
  }
  return 0;
}

}  // namespace tradedesk
