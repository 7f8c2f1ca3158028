#include "PostedRecords.h"

#include <cstring>
#include <new>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradecore {
namespace {

using order_messages::Payload;

template <class Record>
void BlankSecrets(Record&) {}
void BlankSecrets(CThostFtdcInputOrderFieldEx& record) { std::memset(record.Password, 0, sizeof record.Password); }
void BlankSecrets(CThostFtdcInputOrderActionFieldEx& record) {
  std::memset(record.Password, 0, sizeof record.Password);
}

template <class Record>
struct RecordType {
  using type = Record;
};

// Calls visit(RecordType<R>{}) for the record type of the kind; false for a kind without one.
template <class Visit>
bool VisitRecordType(Payload kind, Visit&& visit) {
  switch (kind) {
    case Payload::InputOrder:
      visit(RecordType<CThostFtdcInputOrderFieldEx>{});
      return true;
    case Payload::Order:
      visit(RecordType<CThostFtdcOrderFieldEx>{});
      return true;
    case Payload::Trade:
      visit(RecordType<CThostFtdcTradeFieldEx>{});
      return true;
    case Payload::OrderAction:
      visit(RecordType<CThostFtdcInputOrderActionFieldEx>{});
      return true;
    case Payload::AmericaExecute:
      visit(RecordType<CThostFtdcAmericaOptionsExecuteFieldEx>{});
      return true;
    case Payload::RspInfo:
      visit(RecordType<CThostFtdcRspInfoFieldEx>{});
      return true;
    case Payload::None:
    case Payload::Other:
      return false;
  }
  return false;
}

}  // namespace

bool IsCopiedRecord(Payload kind) {
  return VisitRecordType(kind, [](auto) {});
}

std::uintptr_t CopyRecordForWindow(Payload kind, std::uintptr_t source, bool& failed) {
  if (source == 0) return 0;
  std::uintptr_t copy = 0;
  VisitRecordType(kind, [&](auto type) {
    using Record = typename decltype(type)::type;
    Record* record = new (std::nothrow) Record(*reinterpret_cast<const Record*>(source));
    if (record == nullptr) {
      failed = true;
      return;
    }
    BlankSecrets(*record);
    copy = reinterpret_cast<std::uintptr_t>(record);
  });
  return copy;
}

void FreeRecord(Payload kind, std::uintptr_t record) {
  if (record == 0) return;
  VisitRecordType(kind, [&](auto type) {
    using Record = typename decltype(type)::type;
    delete reinterpret_cast<Record*>(record);
  });
}

}  // namespace tradecore
