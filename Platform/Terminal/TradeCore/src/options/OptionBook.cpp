/*
 * Keeps the option-service state in one process-wide book behind one mutex; the cover stock is the
 * exception, an AnswerList that locks itself. Exercise orders merge by identity: a counter
 * exercise record replaces its match or is appended, and the ma counter's orders are first turned
 * into exercise records. Give-up and lock queries copy a table into a list that the dialogs then
 * read, so a list stays fixed until the next query or clear. Each lock request can change the held
 * positions and is logged under a serial that Reset sets back to zero.
 */
#include "OptionBook.h"

#include <algorithm>
#include <string>

#include "CounterBridge/OrderStatus.h"
#include "TradeCore/CounterVolumes.h"
#include "TradeCore/src/Text.h"
#include "Win32/TimeText.h"

namespace tradecore {
namespace {

using fixed_text::Text;

// The StkBiz business codes that mark an ma order as an exercise order.
constexpr int kExerciseCall = 406;
constexpr int kExercisePut = 407;

// Whether two exercise orders are the same one: by front, session and reference, else by the
// exchange and the counter's id.
bool SameExecOrder(const CThostFtdcExecOrderFieldEx& a, const CThostFtdcExecOrderFieldEx& b) {
  // Only `a` needs a non-empty reference here; when it lacks one, the match falls to the
  // counter-id rule.
  if (!FieldEmpty(a.ExecOrderRef) && a.FrontID == b.FrontID && a.SessionID == b.SessionID &&
      SameField(a.ExecOrderRef, b.ExecOrderRef)) {
    return true;
  }
  // When both rules fail the records are distinct, so a record with neither a reference nor a
  // counter id never matches anything.
  return !FieldEmpty(a.ExecOrderSysID) && SameField(a.ExchangeID, b.ExchangeID) &&
         SameField(a.ExecOrderSysID, b.ExecOrderSysID);
}

// What the exercise list shows of an exercise order: its submit status, its result, and a status
// text of its own (null: the counter's).
struct ExerciseShown {
  char submitStatus;
  char execResult;
  const char* statusMsg;
};

constexpr ExerciseShown ExerciseShownOf(order_status::Exercise exercise) {
  switch (exercise) {
    case order_status::Exercise::Executed: return {'3', '0', nullptr};   // accepted, executed
    case order_status::Exercise::Cancelled: return {'1', 'c', "已取消"};  // cancel submitted, cancelled
    case order_status::Exercise::Refused: return {'4', 'n', nullptr};    // refused, not executed
    case order_status::Exercise::Pending: break;
  }
  // Pending shows as accepted but not yet executed.
  return {'3', 'n', nullptr};  // accepted, not executed yet
}

// An ma exercise order as the exercise-order list shows it.
CThostFtdcExecOrderFieldEx ExerciseRecordOf(const CThostFtdcOrderFieldEx& order) {
  // The record is value-initialised, so every field not set below stays zero or empty.
  CThostFtdcExecOrderFieldEx record{};
  SetText(record.BrokerID, Text(order.BrokerID));
  SetText(record.InvestorID, Text(order.InvestorID));
  SetText(record.InstrumentID, Text(order.InstrumentID));
  SetText(record.ExecOrderRef, Text(order.OrderRef));
  SetText(record.ExecOrderLocalID, Text(order.OrderLocalID));
  SetText(record.ExchangeID, Text(order.ExchangeID));
  SetText(record.ExecOrderSysID, Text(order.OrderSysID));
  SetText(record.InsertDate, Text(order.InsertDate));
  SetText(record.InsertTime, Text(order.InsertTime));
  record.Volume = order.VolumeTotalOriginal;
  // Action type, offset and direction are the same fixed values for every converted order.
  record.ActionType = '1';
  record.OffsetFlag = '1';
  record.HedgeFlag = order.CombHedgeFlag[0];
  record.PosiDirection = '2';
  // For example, a cancelled order gives '1', 'c' and the fixed text, which replaces the counter's
  // StatusMsg.
  const ExerciseShown shown = ExerciseShownOf(order_status::MeaningOf(order.OrderStatus).exercise);
  record.OrderSubmitStatus = shown.submitStatus;
  record.ExecResult = shown.execResult;
  // The dialog takes a cancelled exercise by this text.
  SetText(record.StatusMsg, shown.statusMsg != nullptr ? std::string_view(shown.statusMsg) : Text(order.StatusMsg));
  return record;
}

}  // namespace

OptionBook& OptionBook::Get() {
  static OptionBook book;
  return book;
}

void OptionBook::ApplyExecOrder(const CThostFtdcExecOrderFieldEx& execOrder) {
  win32::MutexLock lock(mutex_);
  // A linear search: the first match is overwritten whole, so fields of the new record replace the
  // old ones.
  auto found = std::find_if(execOrders_.begin(), execOrders_.end(),
                            [&](const CThostFtdcExecOrderFieldEx& kept) { return SameExecOrder(kept, execOrder); });
  if (found != execOrders_.end()) {
    *found = execOrder;
  } else {
    execOrders_.push_back(execOrder);
  }
}

bool OptionBook::ApplyExerciseOrder(const CThostFtdcOrderFieldEx& order) {
  const bool exercise = order.StkBiz == kExerciseCall || order.StkBiz == kExercisePut;
  // The record is built before the mutex is taken; building it reads only `order`.
  CThostFtdcExecOrderFieldEx record = ExerciseRecordOf(order);
  win32::MutexLock lock(mutex_);
  auto found = std::find_if(execOrders_.begin(), execOrders_.end(), [&](const CThostFtdcExecOrderFieldEx& kept) {
    // A shared local id matches any order, exercise or not, before the other rules are tried.
    if (!FieldEmpty(record.ExecOrderLocalID) && SameField(kept.ExecOrderLocalID, record.ExecOrderLocalID)) return true;
    // The adapter's return of an answer carries no business code: the counter's order number
    // names the exercise order it belongs to.
    if (!exercise) {
      return !FieldEmpty(record.ExecOrderSysID) && SameField(kept.ExecOrderSysID, record.ExecOrderSysID);
    }
    return SameExecOrder(kept, record);
  });
  // A non-exercise order that matches nothing, such as a plain stock order, is not added, and the
  // result is false.
  if (!exercise && found == execOrders_.end()) return false;
  if (found != execOrders_.end()) {
    // For example, a listed record of volume 10 keeps 10 when the answer's return carries a
    // different VolumeTotalOriginal.
    if (!exercise) record.Volume = found->Volume;  // an answer's return counts what is left
    *found = record;
  } else {
    execOrders_.push_back(record);
  }
  // True for every exercise order, whether added or replaced, and for a non-exercise order that
  // updated a listed one.
  return true;
}

std::vector<CThostFtdcExecOrderFieldEx> OptionBook::ExecOrders() const {
  win32::MutexLock lock(mutex_);
  return execOrders_;
}

void OptionBook::ClearExecOrders() {
  win32::MutexLock lock(mutex_);
  execOrders_.clear();
}

void OptionBook::SetGiveUpTable(const std::vector<CThostFtdcExecuteOptionsFieldEx>& lines) {
  win32::MutexLock lock(mutex_);
  giveUpTable_ = lines;
}

void OptionBook::AnswerGiveUpQuery(const std::string& investorID) {
  win32::MutexLock lock(mutex_);
  // The list is rebuilt from scratch, so lines of an earlier query never linger.
  giveUpList_.clear();
  for (const CThostFtdcExecuteOptionsFieldEx& line : giveUpTable_) {
    if (investorID.empty() || Text(line.InvestorID) == investorID) giveUpList_.push_back(line);
  }
}

std::vector<CThostFtdcExecuteOptionsFieldEx> OptionBook::GiveUpList() const {
  win32::MutexLock lock(mutex_);
  return giveUpList_;
}

void OptionBook::ClearGiveUpList() {
  win32::MutexLock lock(mutex_);
  giveUpList_.clear();
}

void OptionBook::AddGiveUpRequest(const CThostFtdcExecuteOptionsFieldEx& request) {
  win32::MutexLock lock(mutex_);
  // Requests are appended as they come; a repeated request is kept twice.
  giveUpRequests_.push_back(request);
}

std::vector<CThostFtdcExecuteOptionsFieldEx> OptionBook::GiveUpRequests() const {
  win32::MutexLock lock(mutex_);
  return giveUpRequests_;
}

void OptionBook::SetGiveUpWindow(HWND window) {
  win32::MutexLock lock(mutex_);
  giveUpWindow_ = window;
}

HWND OptionBook::GiveUpWindow() const {
  win32::MutexLock lock(mutex_);
  return giveUpWindow_;
}

bool OptionBook::Lock(const CThostFtdcInputLockFieldEx& request) {
  win32::MutexLock lock(mutex_);
  auto held = std::find_if(lockPositions_.begin(), lockPositions_.end(), [&](const CThostFtdcLockPositionFieldEx& kept) {
    return SameField(kept.InstrumentID, request.InstrumentID) && SameField(kept.InvestorID, request.InvestorID);
  });
  // Only types '1' and '2' with a positive volume can be accepted. Type '2' also needs a held
  // position whose free volume covers the request: with 100 held and 30 frozen, a request for 80
  // is refused and one for 70 is accepted.
  bool accepted = request.Volume > 0 && (request.LockType == '1' || request.LockType == '2');
  if (accepted && request.LockType == '2') {
    // The subtraction is done in 64 bits, so large volumes cannot overflow it.
    accepted = held != lockPositions_.end() &&
               static_cast<long long>(held->Volume) - held->FrozenVolume >= request.Volume;
  }
  if (accepted) {
    // `held` can still be end() only for type '1', because type '2' was accepted only with a held
    // position; the new position starts at volume 0.
    if (held == lockPositions_.end()) {
      CThostFtdcLockPositionFieldEx added{};
      SetText(added.BrokerID, Text(request.BrokerID));
      SetText(added.InvestorID, Text(request.InvestorID));
      SetText(added.InstrumentID, Text(request.InstrumentID));
      SetText(added.ExchangeID, Text(request.ExchangeID));
      lockPositions_.push_back(added);
      // push_back may reallocate, so `held` is set to the new last element instead of keeping the
      // old iterator.
      held = lockPositions_.end() - 1;
    }
    // In 64 bits, kept within what an int holds: locks of the largest volumes never wrap.
    held->Volume = tradecore::ClampedVolume(static_cast<long long>(held->Volume) +
                                            (request.LockType == '1' ? request.Volume : -static_cast<long long>(request.Volume)));
  }
  // Every request is logged as a lock record, accepted or not.
  CThostFtdcLockFieldEx record{};
  SetText(record.BrokerID, Text(request.BrokerID));
  SetText(record.InvestorID, Text(request.InvestorID));
  SetText(record.InstrumentID, Text(request.InstrumentID));
  SetText(record.ExchangeID, Text(request.ExchangeID));
  SetText(record.InsertDate, win32::LocalDateText());
  SetText(record.InsertTime, win32::LocalTimeText());
  // The serial is incremented before use, so the first record after construction or Reset is "1".
  SetText(record.LockSysID, std::to_string(++lockSerial_));
  record.LockType = request.LockType;
  record.Volume = request.Volume;
  // 'b' marks an accepted request and 'c' a refused one.
  record.LockStatus = accepted ? 'b' : 'c';
  record.RequestID = request.RequestID;
  locks_.push_back(record);
  return accepted;
}

void OptionBook::SetLockPositions(const std::vector<CThostFtdcLockPositionFieldEx>& positions) {
  win32::MutexLock lock(mutex_);
  lockPositions_ = positions;
}

void OptionBook::AnswerLockPositionQuery() {
  win32::MutexLock lock(mutex_);
  // A copy: later locks do not change the list until the next query.
  lockPositionList_ = lockPositions_;
}

std::vector<CThostFtdcLockPositionFieldEx> OptionBook::LockPositionList() const {
  win32::MutexLock lock(mutex_);
  return lockPositionList_;
}

void OptionBook::ClearLockPositionList() {
  win32::MutexLock lock(mutex_);
  lockPositionList_.clear();
}

void OptionBook::AnswerLockQuery() {
  win32::MutexLock lock(mutex_);
  lockList_ = locks_;
}

std::vector<CThostFtdcLockFieldEx> OptionBook::LockList() const {
  win32::MutexLock lock(mutex_);
  return lockList_;
}

void OptionBook::ClearLockList() {
  win32::MutexLock lock(mutex_);
  lockList_.clear();
}

void OptionBook::SetStockIDs(const std::vector<CString>& stockIDs) {
  win32::MutexLock lock(mutex_);
  stockIDs_ = stockIDs;
}

std::vector<CString> OptionBook::StockIDs() const {
  win32::MutexLock lock(mutex_);
  return stockIDs_;
}

// The cover stock calls need no mutex_, since the AnswerList locks itself.
void OptionBook::BeginCoverStockQuery(int requestId) { coverStock_.Begin(requestId); }

void OptionBook::TakeCoverStock(int requestId, const CRsqExpendableCvdStkFieldEx* stock, bool isLast) {
  coverStock_.Take(requestId, stock, isLast);
}

std::vector<CRsqExpendableCvdStkFieldEx> OptionBook::CoverStock() const { return coverStock_.Copy(); }

void OptionBook::ClearCoverStock() { coverStock_.Clear(); }

void OptionBook::Reset() {
  // The cover stock is reset outside mutex_, under its own lock.
  coverStock_.Reset();
  win32::MutexLock lock(mutex_);
  execOrders_.clear();
  giveUpTable_.clear();
  giveUpList_.clear();
  giveUpRequests_.clear();
  giveUpWindow_ = nullptr;
  lockPositions_.clear();
  lockPositionList_.clear();
  locks_.clear();
  lockList_.clear();
  lockSerial_ = 0;
  stockIDs_.clear();
}

}  // namespace tradecore
