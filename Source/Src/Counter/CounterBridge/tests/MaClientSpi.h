/*
 * Records the option adapter's callbacks on a CThostFtdcTraderSpiEx client so a test can check
 * them after the counter has drained. Every override turns its arguments into a ClientCall through
 * Plain or Answer and hands it to Add, which appends under the one mutex. Calls takes a copy under
 * that lock, and CallsOf and Shapes work on that copy, so callbacks arriving while they filter are
 * not in their result. As turns a recorded record back into its type. Set and Text fill and read
 * fixed-size char fields through fixed_text.
 */
#pragma once
// A client of the option adapter that records every call of its callbacks in order: the slot,
// whether a record came, a copy of the record, the response record and the request id and
// last flag. Written on the counter's thread, read by the test after the counter has drained.
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

namespace ma_client {

// One callback as the client saw it; fields a callback does not carry keep their defaults, so a
// Plain call has hasRecord and hasResponse false, and a push has requestId 0 and last false.
struct ClientCall {
  std::string slot;
  bool hasRecord = false;
  std::vector<unsigned char> bytes;  // the record, when one came
  bool hasResponse = false;
  int errorId = 0;
  std::string errorMsg;
  int requestId = 0;
  bool last = false;
  int number = 0;  // OnFrontDisconnected's reason, OnHeartBeatWarning's lapse

  template <class Record>
  Record As() const {
    // Throws when no record came or the size differs; the check is by size only, so two record
    // types of equal size both pass.
    if (!hasRecord || bytes.size() != sizeof(Record)) throw std::logic_error("no record of this type: " + slot);
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
  }
  // "slot", then "+rec" or "-rec", then "last" for an answer that ends: a call in one word.
  std::string Shape() const {
    // For OnRspQryOrder with a record, ErrorID 0 and last true this gives "OnRspQryOrder rec 0
    // last"; a push such as OnRtnOrder gives "OnRtnOrder rec", since the error id is added only
    // when a response came.
    std::string shape = slot + (hasRecord ? " rec" : " null");
    if (hasResponse) shape += " " + std::to_string(errorId) + (last ? " last" : "");
    return shape;
  }
};

class RecordingSpi : public CThostFtdcTraderSpiEx {
 public:
  // Returns a copy made under the lock, so the caller can walk it without holding the mutex while
  // the counter's thread keeps appending.
  std::vector<ClientCall> Calls() const {
    win32::MutexLock lock(mutex_);
    return calls_;
  }
  // Keeps the calls of one slot in the order they came.
  std::vector<ClientCall> CallsOf(const std::string& slot) const {
    std::vector<ClientCall> of;
    for (const ClientCall& call : Calls()) {
      if (call.slot == slot) of.push_back(call);
    }
    return of;
  }
  std::vector<std::string> Shapes() const {
    std::vector<std::string> shapes;
    for (const ClientCall& call : Calls()) shapes.push_back(call.Shape());
    return shapes;
  }
  // Drops everything recorded so far, so a test can look only at the calls that follow.
  void Clear() {
    win32::MutexLock lock(mutex_);
    calls_.clear();
  }

  void OnFrontConnected() override { Add(Plain("OnFrontConnected", 0)); }
  void OnFrontDisconnected(int nReason) override { Add(Plain("OnFrontDisconnected", nReason)); }
  void OnHeartBeatWarning(int nTimeLapse) override { Add(Plain("OnHeartBeatWarning", nTimeLapse)); }

// Each use makes one override: #slot becomes the recorded slot text, and Record picks Answer's
// instantiation, so sizeof in Answer is the real record size.
#define MA_CLIENT_RSP(slot, Record)                                                                       \
  void slot(const Record* p, const CThostFtdcRspInfoFieldEx* r, int id, bool last) override {             \
    Add(Answer(#slot, p, r, id, last));                                                                   \
  }
// Pushes carry no response, id or last flag, so they are recorded with nullptr, 0 and false.
#define MA_CLIENT_RTN(slot, Record) \
  void slot(const Record* p) override { Add(Answer(#slot, p, nullptr, 0, false)); }
  MA_CLIENT_RSP(OnRspUserLogin, CThostFtdcRspUserLoginFieldEx)
  MA_CLIENT_RSP(OnRspUserPasswordUpdate, CThostFtdcUserPasswordUpdateFieldEx)
  MA_CLIENT_RSP(OnRspTradingAccountPasswordUpdate, CThostFtdcTradingAccountPasswordUpdateFieldEx)
  MA_CLIENT_RSP(OnRspOrderInsert, CThostFtdcInputOrderFieldEx)
  MA_CLIENT_RSP(OnRspOrderAction, CThostFtdcInputOrderActionFieldEx)
  MA_CLIENT_RSP(OnRspQryOrder, CThostFtdcOrderFieldEx)
  MA_CLIENT_RSP(OnRspQryTrade, CThostFtdcTradeFieldEx)
  MA_CLIENT_RSP(OnRspQryInvestorPosition, CThostFtdcInvestorPositionFieldEx)
  MA_CLIENT_RSP(OnRspQryTradingAccount, CThostFtdcTradingAccountFieldEx)
  MA_CLIENT_RSP(OnRspQryInstrument, CThostFtdcInstrumentFieldEx)
  MA_CLIENT_RSP(OnRspSettlementInfoConfirm, CThostFtdcSettlementInfoConfirmFieldEx)
  MA_CLIENT_RSP(OnRspQrySettlementInfo, CThostFtdcSettlementInfoFieldEx)
  MA_CLIENT_RSP(OnRspQryContractBank, CThostFtdcContractBankFieldEx)
  MA_CLIENT_RSP(OnRspQryTransferSerial, CThostFtdcTransferSerialFieldEx)
  MA_CLIENT_RSP(OnRspQryExpendableCvdStk, CRsqExpendableCvdStkFieldEx)
  MA_CLIENT_RSP(OnRspMaxTradeQty, CRspMaxTradeQtyFieldEx)
  MA_CLIENT_RSP(OnRspUndlStkLock, CRspUndlStkLockFieldEx)
  MA_CLIENT_RSP(OnRspQryCanWithdrawOrder, CRspQryCanWithdrawOrderFieldEx)
  MA_CLIENT_RSP(OnRspBankDeriTrans, CRspOptBankDeriTransFieldEx)
  MA_CLIENT_RSP(OnRspStateDeliHis, CRspOptStateDeliHisFieldEx)
  MA_CLIENT_RSP(OnRspQryStatement, CRspStkStatementFieldEx)
  MA_CLIENT_RTN(OnRtnOrder, CThostFtdcOrderFieldEx)
  MA_CLIENT_RTN(OnRtnTrade, CThostFtdcTradeFieldEx)
  MA_CLIENT_RTN(OnRtnQueryBankBalanceByFuture, CThostFtdcNotifyQueryAccountFieldEx)
#undef MA_CLIENT_RSP
#undef MA_CLIENT_RTN

 private:
  // Connection events carry only an int, which is kept in number.
  static ClientCall Plain(const char* slot, int number) {
    ClientCall call;
    call.slot = slot;
    call.number = number;
    return call;
  }
  // Copies the record byte for byte into the call, so the call stays usable after the callback
  // returns; ErrorMsg is read up to its first NUL.
  template <class Record>
  static ClientCall Answer(const char* slot, const Record* record, const CThostFtdcRspInfoFieldEx* response, int id,
                           bool last) {
    ClientCall call;
    call.slot = slot;
    call.hasRecord = record != nullptr;
    if (record != nullptr) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(record);
      call.bytes.assign(bytes, bytes + sizeof *record);
    }
    call.hasResponse = response != nullptr;
    if (response != nullptr) {
      call.errorId = response->ErrorID;
      call.errorMsg = response->ErrorMsg;
    }
    call.requestId = id;
    call.last = last;
    return call;
  }
  // The only writer of calls_; the lock keeps the counter thread's appends and the test's reads
  // apart.
  void Add(ClientCall call) {
    win32::MutexLock lock(mutex_);
    calls_.push_back(std::move(call));
  }

  // Mutable so the const readers can lock it.
  mutable win32::Mutex mutex_;
  std::vector<ClientCall> calls_ GUARDED_BY(mutex_);
};

// Small helpers of the tests over the client's records.
template <std::size_t N>
void Set(char (&field)[N], std::string_view text) {
  fixed_text::SetText(field, text);
}
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(fixed_text::Text(field));
}
// Same text as RecordingSpi::Shapes, but over a list the test has already cut down, such as a
// CallsOf result.
inline std::vector<std::string> Shapes(const std::vector<ClientCall>& calls) {
  std::vector<std::string> shapes;
  for (const ClientCall& call : calls) shapes.push_back(call.Shape());
  return shapes;
}

}  // namespace ma_client
