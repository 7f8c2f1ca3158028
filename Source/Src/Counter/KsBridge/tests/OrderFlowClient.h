/*
 * Records each order-flow callback the client hears as a Heard entry under a mutex. Each entry is
 * tagged with a slot number: 6 and 7 for insert and action answers, 8, 9 and 12 for queries, 14
 * and 15 for returns, and 16 and 17 for error returns. The return callbacks carry no request id
 * and are recorded as id 0 with last true. A copy of the latest record of each kind is also kept.
 * Tests read snapshots through Heards or Slots and call Clear between steps.
 */
#pragma once
// A client that records the order-flow slots it hears, each with the local id and response it
// carried, and keeps the last record of each kind for field checks.
#include <string>
#include <vector>

#include "KsAdapterFixture.h"
#include "Win32/Mutex.h"

namespace ks_test {

// hasRecord defaults to true, but Keep always overwrites it.
struct Heard {
  int slot = 0;
  std::string localId;
  int errorId = 0;
  std::string errorMsg;
  int requestId = 0;
  bool last = false;
  bool hasRecord = true;
};

class OrderFlowClient : public ClientSpi {
 public:
  // A copy is taken under the lock, so the test thread can read while callbacks arrive on another
  // thread.
  std::vector<Heard> Heards() {
    win32::MutexLock lock(mutex_);
    return heards_;
  }
  std::vector<int> Slots() {
    std::vector<int> slots;
    for (const Heard& heard : Heards()) slots.push_back(heard.slot);
    return slots;
  }
  void Clear() {
    win32::MutexLock lock(mutex_);
    heards_.clear();
  }

  // insertAnswer is written both by OnRspOrderInsert and by OnErrRtnOrderInsert, so it holds
  // whichever arrived last.
  CThostFtdcInputOrderFieldEx insertAnswer{};
  CThostFtdcInputOrderActionFieldEx actionAnswer{};
  CThostFtdcOrderFieldEx order{};
  CThostFtdcOrderFieldEx queried{};
  CThostFtdcTradeFieldEx trade{};
  CThostFtdcTradeFieldEx queriedTrade{};
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  CThostFtdcOrderActionFieldEx failedAction{};

  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id,
                        bool last) override {
    Keep(6, p, insertAnswer, r, id, last);
  }
  void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id,
                        bool last) override {
    Keep(7, p, actionAnswer, r, id, last);
  }
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id, bool last) override {
    Keep(8, p, queried, r, id, last);
  }
  void OnRspQryTrade(const CThostFtdcTradeFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id, bool last) override {
    Keep(9, p, queriedTrade, r, id, last);
  }
  void OnRspQryInvestorPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx* p,
                                      const CThostFtdcRspInfoFieldEx* r, int id, bool last) override {
    Keep(12, p, detail, r, id, last);
  }
  void OnRtnOrder(const CThostFtdcOrderFieldEx* p) override { Keep(14, p, order, nullptr, 0, true); }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* p) override { Keep(15, p, trade, nullptr, 0, true); }
  void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* p, const CThostFtdcRspInfoFieldEx* r) override {
    Keep(16, p, insertAnswer, r, 0, true);
  }
  void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* p, const CThostFtdcRspInfoFieldEx* r) override {
    Keep(17, p, failedAction, r, 0, true);
  }

 private:
  // A null record leaves the kept copy unchanged and sets hasRecord to false. localId is filled
  // only for record types that have OrderLocalID, which the requires-expression decides. A null
  // response leaves errorId at 0 and the message empty.
  template <class Record>
  void Keep(int slot, const Record* record, Record& kept, const CThostFtdcRspInfoFieldEx* response, int id,
            bool last) {
    win32::MutexLock lock(mutex_);
    Heard heard;
    heard.slot = slot;
    heard.requestId = id;
    heard.last = last;
    heard.hasRecord = record != nullptr;
    if (record != nullptr) {
      kept = *record;
      if constexpr (requires { record->OrderLocalID; }) heard.localId = std::string(Text(record->OrderLocalID));
    }
    if (response != nullptr) {
      heard.errorId = response->ErrorID;
      heard.errorMsg = std::string(Text(response->ErrorMsg));
    }
    heards_.push_back(std::move(heard));
  }

  win32::Mutex mutex_;
  std::vector<Heard> heards_ GUARDED_BY(mutex_);
};

}  // namespace ks_test
