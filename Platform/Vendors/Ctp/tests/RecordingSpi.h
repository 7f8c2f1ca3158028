/*
 * Records trader callbacks so tests can check which arrived, in what order and with what contents.
 * Each override funnels into Note. Note captures the thread, the request depth kept by InRequest,
 * the answer's id and last flag, and copies of the record and error info, then appends an Event
 * under the mutex. Readers get a copy of the list taken under the lock. A macro stamps out one
 * answer override per request, and AnswerTraits takes each answer's record type from its declared
 * signature.
 */
#pragma once
// A callback object that notes every callback it receives: which one, on which thread, whether
// that thread was inside a request call at the time, and copies of its records.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "Win32/Mutex.h"

namespace ctp_test {

// Request calls made through InRequest raise this thread's depth for their duration.
inline thread_local int t_requestDepth = 0;

// The depth counts nesting per thread, so a callback run on the caller's own thread during a
// request call sees it above zero, and one on another thread sees zero.
template <typename Call>
auto InRequest(Call&& call) {
  ++t_requestDepth;
  auto result = call();
  --t_requestDepth;
  return result;
}

// requestId and last stay 0 and false for callbacks that carry none; info and record stay empty
// when the callback got a null pointer, so a test can tell an answer without a record from one
// with.
struct Event {
  std::string name;
  std::thread::id thread;
  bool insideRequest = false;
  int requestId = 0;
  bool last = false;
  int number = 0;  // reason or time lapse
  std::optional<CThostFtdcRspInfoField> info;
  std::any record;

  bool HasRecord() const { return record.has_value(); }
  template <typename Record>
  const Record& Get() const {
    // Throws std::bad_any_cast when the record is empty or of another type.
    return std::any_cast<const Record&>(record);
  }
};

// Left undefined beyond the one specialisation, so an answer with any other parameter list stops
// the build.
template <typename>
struct AnswerTraits;
template <typename Record>
struct AnswerTraits<void (CThostFtdcTraderSpi::*)(Record*, CThostFtdcRspInfoField*, int, bool)> {
  using RecordType = Record;
};

class RecordingSpi : public CThostFtdcTraderSpi {
 public:
  // A copy taken under the lock; EventsNamed and Names filter this copy, so they hold the lock
  // only while it is made.
  std::vector<Event> Events() const {
    win32::MutexLock lock(mutex_);
    return events_;
  }
  std::vector<Event> EventsNamed(const std::string& name) const {
    std::vector<Event> named;
    for (const Event& event : Events()) {
      if (event.name == name) {
        named.push_back(event);
      }
    }
    return named;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& event : Events()) {
      names.push_back(event.name);
    }
    return names;
  }
  void Clear() {
    win32::MutexLock lock(mutex_);
    events_.clear();
  }

  // With no record, Note<int> is named explicitly so a null int pointer can be passed; the
  // disconnect reason and heartbeat lapse go to number.
  void OnFrontConnected() override { Note<int>("OnFrontConnected", nullptr, nullptr, 0, false); }
  void OnFrontDisconnected(int nReason) override {
    Note<int>("OnFrontDisconnected", nullptr, nullptr, 0, false, nReason);
  }
  void OnHeartBeatWarning(int nTimeLapse) override {
    Note<int>("OnHeartBeatWarning", nullptr, nullptr, 0, false, nTimeLapse);
  }
  void OnRspError(CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override {
    Note<int>("OnRspError", nullptr, pRspInfo, nRequestID, bIsLast);
  }
  void OnRtnOrder(CThostFtdcOrderField* pOrder) override { Note("OnRtnOrder", pOrder, nullptr, 0, false); }
  void OnRtnTrade(CThostFtdcTradeField* pTrade) override { Note("OnRtnTrade", pTrade, nullptr, 0, false); }
  void OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo) override {
    Note("OnErrRtnOrderInsert", pInputOrder, pRspInfo, 0, false);
  }
  void OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction, CThostFtdcRspInfoField* pRspInfo) override {
    Note("OnErrRtnOrderAction", pOrderAction, pRspInfo, 0, false);
  }
  void OnRtnInstrumentStatus(CThostFtdcInstrumentStatusField* pInstrumentStatus) override {
    Note("OnRtnInstrumentStatus", pInstrumentStatus, nullptr, 0, false);
  }

  // The bank side's returns.
  void OnRtnFromBankToFutureByFuture(CThostFtdcRspTransferField* pRspTransfer) override {
    Note("OnRtnFromBankToFutureByFuture", pRspTransfer, nullptr, 0, false);
  }
  void OnRtnFromFutureToBankByFuture(CThostFtdcRspTransferField* pRspTransfer) override {
    Note("OnRtnFromFutureToBankByFuture", pRspTransfer, nullptr, 0, false);
  }
  void OnRtnQueryBankBalanceByFuture(CThostFtdcNotifyQueryAccountField* pNotifyQueryAccount) override {
    Note("OnRtnQueryBankBalanceByFuture", pNotifyQueryAccount, nullptr, 0, false);
  }
  void OnErrRtnBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo) override {
    Note("OnErrRtnBankToFutureByFuture", pReqTransfer, pRspInfo, 0, false);
  }
  void OnErrRtnFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo) override {
    Note("OnErrRtnFutureToBankByFuture", pReqTransfer, pRspInfo, 0, false);
  }
  void OnErrRtnQueryBankBalanceByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount,
                                        CThostFtdcRspInfoField* pRspInfo) override {
    Note("OnErrRtnQueryBankBalanceByFuture", pReqQueryAccount, pRspInfo, 0, false);
  }

  // The answer of every request.
#define CTP_TEST_NOTE_ANSWER(name, record, answer, query)                                \
  void answer(AnswerTraits<decltype(&CThostFtdcTraderSpi::answer)>::RecordType* pRecord, \
              CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override { \
    Note(#answer, pRecord, pRspInfo, nRequestID, bIsLast);                               \
  }
  // One override per request in the list, each noting under the answer's name, with its record
  // type read from the base class declaration.
  CTP_TRADER_REQUESTS(CTP_TEST_NOTE_ANSWER)
#undef CTP_TEST_NOTE_ANSWER

 protected:
  // The event, with its copies of record and info, is built before the lock is taken, so the lock
  // covers only the append; the copies keep the event valid after the callback's pointers are
  // gone.
  template <typename Record>
  void Note(const char* name, const Record* record, const CThostFtdcRspInfoField* info, int requestId, bool last,
            int number = 0) {
    Event event;
    event.name = name;
    event.thread = std::this_thread::get_id();
    event.insideRequest = t_requestDepth > 0;
    event.requestId = requestId;
    event.last = last;
    event.number = number;
    if (info) {
      event.info = *info;
    }
    if (record) {
      event.record = *record;
    }
    win32::MutexLock lock(mutex_);
    events_.push_back(std::move(event));
  }

 private:
  mutable win32::Mutex mutex_;
  std::vector<Event> events_ GUARDED_BY(mutex_);
};

// Releases a trader object when the test ends, whatever happens.
struct ApiDeleter {
  void operator()(CThostFtdcTraderApi* api) const {
    if (api) {
      api->Release();
    }
  }
};
using ApiPtr = std::unique_ptr<CThostFtdcTraderApi, ApiDeleter>;

// The caller still has to register a callback object and call Init, as the tests' Connect does.
inline ApiPtr NewApi(const char* flowPath = "flow/") {
  return ApiPtr(CThostFtdcTraderApi::CreateFtdcTraderApi(flowPath));
}

}  // namespace ctp_test
