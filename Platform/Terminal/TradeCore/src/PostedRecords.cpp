/*
 * Makes and frees heap copies of records by message kind. VisitRecordType hands the lambda the
 * record type for a kind. The copy is built with nothrow new and has its password fields zeroed.
 * FreeRecord must get the same kind the copy was made under, so that delete uses the matching
 * type.
 */
#include "PostedRecords.h"

#include <cstring>
#include <new>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradecore {
namespace {

using order_messages::Payload;

// The template does nothing for most types. The two plain overloads for order and cancel records
// win overload resolution over it and zero their Password fields.
template <class Record>
void BlankSecrets(Record&) {}
void BlankSecrets(CThostFtdcInputOrderFieldEx& record) { std::memset(record.Password, 0, sizeof record.Password); }
void BlankSecrets(CThostFtdcInputOrderActionFieldEx& record) {
  std::memset(record.Password, 0, sizeof record.Password);
}

}  // namespace

bool IsCopiedRecord(Payload kind) { return order_messages::IsRecord(kind); }

std::uintptr_t CopyRecordForWindow(Payload kind, std::uintptr_t source, bool& failed) {
  // A null source returns 0 and leaves `failed` unchanged.
  if (source == 0) return 0;
  std::uintptr_t copy = 0;
  order_messages::VisitRecordType(kind, [&](auto type) {
    using Record = typename decltype(type)::type;
    // Nothrow allocation turns a failure into `failed` and a 0 result instead of an exception.
    Record* record = new (std::nothrow) Record(*reinterpret_cast<const Record*>(source));
    if (record == nullptr) {
      failed = true;
      return;
    }
    // Only the copy is blanked; the source record keeps its password.
    BlankSecrets(*record);
    copy = reinterpret_cast<std::uintptr_t>(record);
  });
  return copy;
}

void FreeRecord(Payload kind, std::uintptr_t record) {
  if (record == 0) return;
  order_messages::VisitRecordType(kind, [&](auto type) {
    using Record = typename decltype(type)::type;
    delete reinterpret_cast<Record*>(record);
  });
}

}  // namespace tradecore
