/*
 * Decides how each record of an order is taken against the ends already known. Settle looks up the
 * end kept under the record's local id and then does one of four things: replaces that end, leaves
 * a kept order alone, rewrites the record to the end, or keeps the record as a new end. Keep also
 * drops any cancel noted for that id.
 */
#include "OrderEnds.h"

#include "CounterBridge/OrderStatus.h"
#include "TradeCore/CounterKind.h"
#include "Text.h"

namespace tradecore {

OrderSource SourceOfReturn(int counterType, char status) {
  return IsMaCounter(counterType) && status == order_status::kCancelled ? OrderSource::CancelAnswer : OrderSource::Return;
}

OrderEnds::Verdict OrderEnds::Settle(CThostFtdcOrderFieldEx& record, bool kept, OrderSource source) {
  const bool provisional = source == OrderSource::CancelAnswer;
  const bool ends = order_status::Ended(record.OrderStatus) && !provisional;
  if (const auto* end = Find(fixed_text::Text(record.OrderLocalID), fixed_text::Text(record.OrderSysID))) {
    // The counter telling the end again (a return delivered twice, a refresh's answer after it).
    if (ends && source != OrderSource::LateQuery) {
      Keep(record);
      return {true, true, false};
    }
    // A record that does not end the order, or a late query's, leaves a kept order as it is, and
    // nobody is told.
    if (kept) return {};
    // An order the book no longer keeps (its list was cleared) is listed as it ended, whatever the
    // record says.
    record.OrderStatus = end->OrderStatus;
    record.VolumeTotalOriginal = end->VolumeTotalOriginal;
    record.VolumeTraded = end->VolumeTraded;
    record.VolumeTotal = end->VolumeTotal;
    SetText(record.StatusMsg, fixed_text::Text(end->StatusMsg));
    return {true, true, false};
  }
  // A ma cancel answer with no end known: only the cancel is noted, and the order's state stays as
  // it was.
  if (provisional) {
    const std::string_view localID = fixed_text::Text(record.OrderLocalID);
    if (!localID.empty()) cancelsAwaited_.insert(std::string(localID));
    return {true, false, false, true};
  }
  // A late query's working row is taken only for an order the book does not keep.
  if (!ends) return {!(kept && source == OrderSource::LateQuery), false, false};
  // endedNow is false for a record without a local id, since Keep stores nothing for it.
  return {true, true, Keep(record)};
}

void OrderEnds::NoteEnd(const CThostFtdcOrderFieldEx& order) { Keep(order); }

bool OrderEnds::CancelAwaited(std::string_view localID) const {
  return !localID.empty() && cancelsAwaited_.count(std::string(localID)) != 0;
}

void OrderEnds::Forget(std::string_view localID) {
  ends_.erase(std::string(localID));
  cancelsAwaited_.erase(std::string(localID));
}

void OrderEnds::Clear() {
  ends_.clear();
  cancelsAwaited_.clear();
}

const CThostFtdcOrderFieldEx* OrderEnds::Find(std::string_view localID, std::string_view sysID) const {
  if (localID.empty()) return nullptr;
  const auto found = ends_.find(std::string(localID));
  if (found == ends_.end()) return nullptr;
  const std::string_view endSysID = fixed_text::Text(found->second.OrderSysID);
  // The numbers count as different only when both are set, so a record from before the counter
  // numbered the order matches its local id's end.
  if (!sysID.empty() && !endSysID.empty() && sysID != endSysID) return nullptr;
  return &found->second;
}

bool OrderEnds::Keep(const CThostFtdcOrderFieldEx& record) {
  const std::string_view localID = fixed_text::Text(record.OrderLocalID);
  if (localID.empty()) return false;
  ends_.insert_or_assign(std::string(localID), record);
  cancelsAwaited_.erase(std::string(localID));
  return true;
}

}  // namespace tradecore
