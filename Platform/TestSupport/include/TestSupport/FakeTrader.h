#pragma once
// A trader object for tests, standing where an adapter with its simulated counter stands: it
// takes requests on the caller's thread and delivers the callbacks on a thread of its own, as a
// vendor library does. It logs in, accepts orders (answering with the order local id restored
// from the order reference it gave the order), fills them when told to, and answers queries from
// what the test put in; it can hold the answers back for the test to deliver late, twice or under
// another request id. Every request is kept for the test to look at. Shared by the tests of
// TradeCore and of the order views, and by their benchmarks.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/NullTraderApi.h"
#include "Vendors/Channel/QueryPace.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

// Requests it does not play do nothing and answer 0.
class FakeTrader final : public NullTraderApi {
 public:
  using Callback = std::function<void(CThostFtdcTraderSpiEx&)>;
  // A query's answer, delivered under the request id it is given.
  using Answer = std::function<void(CThostFtdcTraderSpiEx&, int requestId)>;

  explicit FakeTrader(int counterType = 1) {
    m_nCounterType = counterType;
    worker_ = std::thread([this] { Run(); });
  }

  // What the test sets before or while TradeCore drives the object.
  int initResult = 0;
  bool connectOnInit = true;
  int loginErrorID = 0;             // the answer to a login; 0 accepts
  bool answerLogin = true;
  bool answerQueries = true;
  bool fillOrders = false;          // an accepted order trades at once
  bool answerInserts = true;        // false: an insert is kept and answered by the test alone
  std::map<std::string, int> requestResults;  // forced result of a request, by operation name
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> positionDetails;  // the answer to a detail query
  std::vector<CThostFtdcInstrumentFieldEx> instruments;  // the answer to an instrument query
  // Rates the rate queries answer with, by the instrument id asked; none: an answer without one.
  std::map<std::string, CThostFtdcInstrumentCommissionRateFieldEx> commissionRates;
  std::map<std::string, CThostFtdcInstrumentMarginRateFieldEx> marginRates;
  std::vector<CThostFtdcOrderFieldEx> queriedOrders;  // the answer to an order query

  // The front's flow limit, on the one clock: a query ("ReqQry...") sent within this many
  // milliseconds of the last one taken is refused at the call with the counter's flow-limit code
  // (-3; -1 on the ma counters) and not taken, as a real front refuses it. 0 takes every query
  // (a test's cue, where it needs speed). Every query refused so, of any object, is counted in
  // PacedOut().
  unsigned queryPaceMs = 1000;
  static int PacedOut() { return pacedOut_.load(); }

  // Called with each request's name as it arrives, on the caller's thread.
  std::function<void(const std::string&)> onRequest;

  // What the object was asked.
  std::vector<std::string> requests;
  std::vector<CThostFtdcInputOrderFieldEx> insertedOrders;
  std::vector<int> insertRequestIds;  // the request id each insert came with
  std::vector<CThostFtdcInputOrderActionFieldEx> actions;
  // Answers GetOrderRef gives, first to last; once they are used up, the reference the next
  // insert will take.
  std::deque<int> scriptedOrderRefs;
  // Set to keep and answer no insert or cancel, and force no result (benchmarks send many).
  bool quiet = false;
  std::vector<CThostFtdcReqUserLoginFieldEx> logins;

  // A slow counter: while set, each query's answer is held instead of delivered, and the test
  // delivers the held ones when and as it chooses: late, twice, or under another request id. An
  // answer is held before onRequest is told of its request, so the hook may deliver it (and
  // earlier ones, in any order) before the caller waits.
  bool holdAnswers = false;
  struct HeldAnswer {
    std::string name;  // the request's
    int requestId;
  };
  std::vector<HeldAnswer> HeldAnswers() const {
    win32::MutexLock lock(mutex_);
    std::vector<HeldAnswer> held;
    for (const Held& answer : held_) held.push_back({answer.name, answer.requestId});
    return held;
  }
  // Delivers held answer `index` (in the order the requests came) on the object's thread, under
  // its own request id or `asRequestId`; it stays held, to be delivered again if the test wants.
  void DeliverHeld(std::size_t index, std::optional<int> asRequestId = std::nullopt) {
    win32::MutexLock lock(mutex_);
    const Held& held = held_.at(index);
    const int requestId = asRequestId.value_or(held.requestId);
    queue_.push_back([answer = held.answer, requestId](CThostFtdcTraderSpiEx& spi) { answer(spi, requestId); });
    changed_.notify_all();
  }

  // Runs a callback on the object's thread, as the vendor library would.
  void Deliver(Callback callback) {
    win32::MutexLock lock(mutex_);
    queue_.push_back(std::move(callback));
    changed_.notify_all();
  }
  // The counter took the cancel of `cancelled` (its record as the cancel left it): the ma adapters
  // answer the action accepted, then return the order cancelled; the CTP counter only returns it.
  void DeliverCancelTaken(const CThostFtdcOrderFieldEx& cancelled, bool maAdapter) {
    Deliver([cancelled, maAdapter](CThostFtdcTraderSpiEx& spi) {
      if (maAdapter) {
        CThostFtdcInputOrderActionFieldEx echo{};
        fixed_text::SetText(echo.OrderLocalID, fixed_text::Text(cancelled.OrderLocalID));
        fixed_text::SetText(echo.OrderSysID, fixed_text::Text(cancelled.OrderSysID));
        const CThostFtdcRspInfoFieldEx accepted{};
        spi.OnRspOrderAction(&echo, &accepted, 1, true);
      }
      spi.OnRtnOrder(&cancelled);
    });
  }
  // Waits until every queued callback has run.
  void Drain() {
    win32::MutexLock lock(mutex_);
    while (!queue_.empty() || running_) changed_.wait(mutex_);
  }

  void Release() override {
    {
      win32::MutexLock lock(mutex_);
      stopping_ = true;
      changed_.notify_all();
    }
    worker_.join();
    delete this;
  }
  int Init(CString) override {
    requests.emplace_back("Init");
    if (initResult != 0) return initResult;
    // Connected at once, on the caller's thread, so that a test knows what a login waits for.
    if (connectOnInit && spi_ != nullptr) {
      m_nConnectStatus = 1;
      spi_->OnFrontConnected();
    }
    return 0;
  }
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi_ = pSpi; }
  void RegisterFront(const char* pszFrontAddress) override { front = pszFrontAddress; }
  int ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) override {
    if (int result = Begin("ReqUserLogin")) return result;
    logins.push_back(*pReqUserLogin);
    if (answerLogin) {
      const int error = loginErrorID;
      Deliver([this, error, nRequestID](CThostFtdcTraderSpiEx& spi) {
        CThostFtdcRspInfoFieldEx rsp{};
        rsp.ErrorID = error;
        if (error == 0) m_nLoginStatus = 1;
        spi.OnRspUserLogin(nullptr, &rsp, nRequestID, true);
      });
    }
    return 0;
  }
  int ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) override {
    if (quiet) {
      ++nextOrderRef_;
      return 0;
    }
    if (int result = Begin("ReqOrderInsert")) return result;
    const int orderRef = nextOrderRef_++;
    insertedOrders.push_back(*pInputOrder);
    insertRequestIds.push_back(nRequestID);
    if (!answerInserts) return 0;
    const std::string localId(pInputOrder->OrderLocalID, strnlen(pInputOrder->OrderLocalID, sizeof pInputOrder->OrderLocalID));
    CThostFtdcOrderFieldEx order{};
    std::snprintf(order.OrderRef, sizeof order.OrderRef, "%d", orderRef);
    std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%12d", 9000 + orderRef);
    std::memcpy(order.InstrumentID, pInputOrder->InstrumentID, sizeof pInputOrder->InstrumentID);
    std::memcpy(order.ExchangeID, pInputOrder->ExchangeID, sizeof pInputOrder->ExchangeID);
    order.Direction = pInputOrder->Direction;
    order.LimitPrice = pInputOrder->LimitPrice;
    order.VolumeTotalOriginal = pInputOrder->VolumeTotalOriginal;
    order.VolumeTotal = pInputOrder->VolumeTotalOriginal;
    order.OrderStatus = '3';  // queued, nothing traded
    const bool fill = fillOrders;
    // The counter knows the order only by its reference; the adapter gives the client's order
    // local id back.
    Deliver([order, localId, orderRef, fill](CThostFtdcTraderSpiEx& spi) mutable {
      std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", localId.c_str());
      spi.OnRtnOrder(&order);
      if (!fill) return;
      order.OrderStatus = '0';  // all traded
      order.VolumeTraded = order.VolumeTotalOriginal;
      order.VolumeTotal = 0;
      spi.OnRtnOrder(&order);
      CThostFtdcTradeFieldEx trade{};
      std::snprintf(trade.TradeID, sizeof trade.TradeID, "T%d", orderRef);
      std::memcpy(trade.OrderSysID, order.OrderSysID, sizeof trade.OrderSysID);
      std::memcpy(trade.InstrumentID, order.InstrumentID, sizeof trade.InstrumentID);
      std::memcpy(trade.ExchangeID, order.ExchangeID, sizeof trade.ExchangeID);
      trade.Direction = order.Direction;
      trade.Price = order.LimitPrice;
      trade.Volume = order.VolumeTotalOriginal;
      spi.OnRtnTrade(&trade);
    });
    return 0;
  }
  int ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) override {
    if (quiet) return 0;
    if (int result = Begin("ReqOrderAction")) return result;
    actions.push_back(*pInputOrderAction);
    return 0;
  }
  int ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) override {
    if (pQryOrder != nullptr) lastOrderQuery = *pQryOrder;
    return AnswerList("ReqQryOrder", queriedOrders, nRequestID, &CThostFtdcTraderSpiEx::OnRspQryOrder);
  }
  CThostFtdcQryOrderFieldEx lastOrderQuery{};
  int ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) override {
    return Query("ReqQryTrade", nRequestID, [](CThostFtdcTraderSpiEx& spi, int requestId) {
      spi.OnRspQryTrade(nullptr, nullptr, requestId, true);
    });
  }
  int ReqQryInvestorPosition(const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition, int nRequestID) override {
    return AnswerList("ReqQryInvestorPosition", positions, nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryInvestorPosition);
  }
  int ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount, int nRequestID) override {
    return Query("ReqQryTradingAccount", nRequestID, [](CThostFtdcTraderSpiEx& spi, int requestId) {
      spi.OnRspQryTradingAccount(nullptr, nullptr, requestId, true);
    });
  }
  int ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail,
                                   int nRequestID) override {
    return AnswerList("ReqQryInvestorPositionDetail", positionDetails, nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryInvestorPositionDetail);
  }
  int ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) override {
    return AnswerList("ReqQryInstrument", instruments, nRequestID, &CThostFtdcTraderSpiEx::OnRspQryInstrument);
  }
  int ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx* pQuery,
                                     int nRequestID) override {
    return AnswerRate("ReqQryInstrumentCommissionRate", pQuery->InstrumentID, commissionRates, nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryInstrumentCommissionRate);
  }
  int ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx* pQuery, int nRequestID) override {
    return AnswerRate("ReqQryOptionInstrCommRate", pQuery->InstrumentID,
                      std::map<std::string, CThostFtdcOptionInstrCommRateFieldEx>(), nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryOptionInstrCommRate);
  }
  int ReqQryInstrumentMarginRate(const CThostFtdcQryInstrumentMarginRateFieldEx* pQuery, int nRequestID) override {
    return AnswerRate("ReqQryInstrumentMarginRate", pQuery->InstrumentID, marginRates, nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryInstrumentMarginRate);
  }
  int ReqQryOptionInstrTradeCost(const CThostFtdcQryOptionInstrTradeCostFieldEx* pQuery, int nRequestID) override {
    return AnswerRate("ReqQryOptionInstrTradeCost", pQuery->InstrumentID,
                      std::map<std::string, CThostFtdcOptionInstrTradeCostFieldEx>(), nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryOptionInstrTradeCost);
  }
  // The answers of the query pages' requests: every record, the last one marked last.
  std::vector<CThostFtdcForQuoteFieldEx> forQuotes;
  std::vector<CThostFtdcParkedOrderFieldEx> parkedOrders;
  std::vector<CRspStkStatementFieldEx> statementEntries;
  int ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx*, int nRequestID) override {
    return AnswerList("ReqQryForQuote", forQuotes, nRequestID, &CThostFtdcTraderSpiEx::OnRspQryForQuote);
  }
  int ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx*, int nRequestID) override {
    return AnswerList("ReqQryParkedOrder", parkedOrders, nRequestID, &CThostFtdcTraderSpiEx::OnRspQryParkedOrder);
  }
  int ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) override {
    if (pReq != nullptr) lastStatementQuery = *pReq;
    return AnswerList("ReqQryStatement", statementEntries, static_cast<int>(llRequestID),
                      &CThostFtdcTraderSpiEx::OnRspQryStatement);
  }
  CReqStkStatementFieldEx lastStatementQuery{};
  int GetOrderRef() override {
    if (scriptedOrderRefs.empty()) return nextOrderRef_;
    const int answer = scriptedOrderRefs.front();
    scriptedOrderRefs.pop_front();
    return answer;
  }

  std::string front;

  // The bank business: what the queries answer, and the requests kept as they came.
  std::vector<CThostFtdcContractBankFieldEx> contractBanks;
  std::vector<CThostFtdcTransferSerialFieldEx> transferSerials;
  double bankBalance = 0.0;
  int bankBalanceSerial = 0;  // the ma counters' balance answer: the serial of its transfer record
  std::vector<CThostFtdcReqTransferFieldEx> transfers;
  std::vector<CThostFtdcReqQueryAccountFieldEx> bankQueries;
  std::vector<CReqOptBankDeriTransFieldEx> deriTransfers;
  // The request ids the transfers of either form went out under.
  std::vector<int> transferRequestIds;
  std::vector<CThostFtdcQryTransferSerialFieldEx> serialQueries;
  int ReqQryContractBank(const CThostFtdcQryContractBankFieldEx*, int nRequestID) override {
    return AnswerList("ReqQryContractBank", contractBanks, nRequestID, &CThostFtdcTraderSpiEx::OnRspQryContractBank);
  }
  int ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQuery, int nRequestID) override {
    serialQueries.push_back(*pQuery);
    return AnswerList("ReqQryTransferSerial", transferSerials, nRequestID,
                      &CThostFtdcTraderSpiEx::OnRspQryTransferSerial);
  }
  int ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pQuery, int nRequestID) override {
    bankQueries.push_back(*pQuery);
    const double balance = bankBalance;
    // The ma counters answer with the serial of a transfer record, and no request id.
    const bool ma = m_nCounterType == 2 || m_nCounterType == 3;
    const int serial = bankBalanceSerial;
    return Query("ReqQueryBankAccountMoneyByFuture", nRequestID,
                 [balance, ma, serial](CThostFtdcTraderSpiEx& spi, int requestId) {
                   CThostFtdcNotifyQueryAccountFieldEx answer{};
                   answer.RequestID = ma ? 0 : requestId;
                   answer.BankUseAmount = balance;
                   answer.PlateSerial = ma ? serial : 0;
                   spi.OnRtnQueryBankBalanceByFuture(&answer);
                 });
  }
  int ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReq, int nRequestID) override {
    transfers.push_back(*pReq);
    transferRequestIds.push_back(nRequestID);
    return Begin("ReqFromBankToFutureByFuture");
  }
  int ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReq, int nRequestID) override {
    transfers.push_back(*pReq);
    transferRequestIds.push_back(nRequestID);
    return Begin("ReqFromFutureToBankByFuture");
  }
  int ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) override {
    deriTransfers.push_back(*pReq);
    transferRequestIds.push_back(nRequestID);
    return Begin("ReqBankDeriTrans");
  }

  // Password changes, answered with this error id as it is when the change comes (0 takes it).
  int passwordErrorID = 0;
  int ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx*, int nRequestID) override {
    return AnswerPassword("ReqUserPasswordUpdate", nRequestID, &CThostFtdcTraderSpiEx::OnRspUserPasswordUpdate);
  }
  int ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx*, int nRequestID) override {
    return AnswerPassword("ReqTradingAccountPasswordUpdate", nRequestID,
                          &CThostFtdcTraderSpiEx::OnRspTradingAccountPasswordUpdate);
  }

  // The ma option counter's covered stock: the cover query's answer, and locks answered as taken.
  std::vector<CRsqExpendableCvdStkFieldEx> coverStock;
  int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx*, long long llRequestID) override {
    return AnswerList("ReqQryExpendableCvdStk", coverStock, static_cast<int>(llRequestID),
                      &CThostFtdcTraderSpiEx::OnRspQryExpendableCvdStk);
  }
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx*, long long llRequestID) override {
    return Query("ReqUndlStkLock", static_cast<int>(llRequestID), [](CThostFtdcTraderSpiEx& spi, int requestId) {
      spi.OnRspUndlStkLock(nullptr, nullptr, requestId, true);
    });
  }

 private:
  ~FakeTrader() = default;

  // Answers a query with a copy of `records` as they are now: every record, the last one marked
  // last, or one empty answer marked last.
  template <class Record>
  int AnswerList(const std::string& name, const std::vector<Record>& records, int nRequestID,
                 void (CThostFtdcTraderSpiEx::*answer)(const Record*, const CThostFtdcRspInfoFieldEx*, int, bool)) {
    return Query(name, nRequestID, [records, answer](CThostFtdcTraderSpiEx& spi, int requestId) {
      if (records.empty()) (spi.*answer)(nullptr, nullptr, requestId, true);
      for (std::size_t i = 0; i < records.size(); ++i) {
        (spi.*answer)(&records[i], nullptr, requestId, i + 1 == records.size());
      }
    });
  }
  template <class Record>
  int AnswerPassword(const std::string& name, int nRequestID,
                     void (CThostFtdcTraderSpiEx::*answer)(const Record*, const CThostFtdcRspInfoFieldEx*, int, bool)) {
    const int errorId = passwordErrorID;
    return Query(name, nRequestID, [errorId, answer](CThostFtdcTraderSpiEx& spi, int requestId) {
      CThostFtdcRspInfoFieldEx info{};
      info.ErrorID = errorId;
      (spi.*answer)(nullptr, &info, requestId, true);
    });
  }

  // Whether the flow limit takes a query now (it is then counted): the simulated counters' limit,
  // over this object's one connection.
  bool TakesQueryNow() {
    win32::MutexLock lock(mutex_);
    queryPace_.SetPace(queryPaceMs);
    return queryPace_.Take(0);
  }

  // Notes a request; its forced result, or 0.
  int Begin(const std::string& name) {
    requests.push_back(name);
    if (onRequest) onRequest(name);
    const auto forced = requestResults.find(name);
    return forced == requestResults.end() ? 0 : forced->second;
  }
  // A query's answer: held (holdAnswers), delivered (answerQueries) or neither.
  int Query(const std::string& name, int requestId, Answer answer) {
    if (name.starts_with("ReqQry") && !TakesQueryNow()) {
      ++pacedOut_;
      return m_nCounterType == 2 || m_nCounterType == 3 ? -1 : -3;
    }
    const bool hold = holdAnswers;
    const auto forced = requestResults.find(name);
    const bool sent = forced == requestResults.end() || forced->second == 0;
    if (hold && sent) {
      win32::MutexLock lock(mutex_);
      held_.push_back({name, requestId, answer});
    }
    if (int result = Begin(name)) return result;
    if (!hold && answerQueries) {
      Deliver([answer = std::move(answer), requestId](CThostFtdcTraderSpiEx& spi) { answer(spi, requestId); });
    }
    return 0;
  }
  // One answer to a rate query: the rate held for the instrument asked, or none.
  template <class Rate, std::size_t Width>
  int AnswerRate(const std::string& name, const char (&instrument)[Width], const std::map<std::string, Rate>& rates,
                 int nRequestID,
                 void (CThostFtdcTraderSpiEx::*answer)(const Rate*, const CThostFtdcRspInfoFieldEx*, int, bool)) {
    const auto found = rates.find(std::string(instrument, strnlen(instrument, Width)));
    const bool has = found != rates.end();
    const Rate rate = has ? found->second : Rate{};
    return Query(name, nRequestID, [=](CThostFtdcTraderSpiEx& spi, int requestId) {
      (spi.*answer)(has ? &rate : nullptr, nullptr, requestId, true);
    });
  }
  void Run() {
    while (std::optional<Callback> next = Next()) {
      if (spi_ != nullptr) (*next)(*spi_);
      win32::MutexLock lock(mutex_);
      running_ = false;
      changed_.notify_all();
    }
  }
  // The next queued callback, marked running; none once stopping with nothing queued.
  std::optional<Callback> Next() {
    win32::MutexLock lock(mutex_);
    while (!stopping_ && queue_.empty()) changed_.wait(mutex_);
    if (queue_.empty()) return std::nullopt;
    Callback next = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    return next;
  }

  struct Held {
    std::string name;
    int requestId;
    Answer answer;
  };

  CThostFtdcTraderSpiEx* spi_ = nullptr;
  int nextOrderRef_ = 1;
  mutable win32::Mutex mutex_;
  std::vector<Held> held_ GUARDED_BY(mutex_);
  std::condition_variable_any changed_;
  std::deque<Callback> queue_ GUARDED_BY(mutex_);
  bool running_ GUARDED_BY(mutex_) = false;
  bool stopping_ GUARDED_BY(mutex_) = false;
  std::thread worker_;
  vendor::QueryPace queryPace_ GUARDED_BY(mutex_){0};
  static inline std::atomic<int> pacedOut_{0};
};

// Order local ids as the trader class makes them, from a count instead of a GUID: 16 upper-case
// hex digits for the CTP counter types (buffer of at least 17 bytes), ten decimal digits for the
// ma ones (at least 11), nothing otherwise.
inline void MakeFakeOrderLocalId(int counterType, char* buffer, int size) {
  static std::atomic<unsigned> next{1};
  if (buffer == nullptr) return;
  const bool ctp = counterType == 1 || counterType == 4 || counterType == 5;
  const bool ma = counterType == 2 || counterType == 3;
  if ((ctp && size >= 17) || (ma && size >= 11)) {
    std::snprintf(buffer, static_cast<std::size_t>(size), ctp ? "%016X" : "%010u", next++);
  }
}
