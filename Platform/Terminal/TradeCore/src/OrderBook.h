#pragma once
// The lists TradeCore keeps: today's orders (kept before they are sent, then updated by the
// counter's returns and query answers), trades, positions, position details, instruments and the
// last funds answer.
#include <mutex>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradecore {

class OrderBook {
 public:
  // An order about to be sent; waits as status 'a' (unknown) for the counter. The record is kept
  // without its password.
  void AddPending(const CThostFtdcInputOrderFieldEx& inputOrder, const char* insertDate);
  void AddPending(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
  // The request of a kept order failed: it is marked cancelled ('5') with the response's text.
  void MarkFailed(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx& rsp);
  void MarkFailed(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx& rsp);

  // Completes an insert answer with what the kept request holds and the adapter left empty.
  CThostFtdcInputOrderFieldEx CompleteInsertAnswer(const CThostFtdcInputOrderFieldEx& answer);
  // Takes an order return or query answer into the list and returns it completed with what the
  // kept order and the instrument list know and the adapter left empty.
  CThostFtdcOrderFieldEx ApplyOrder(const CThostFtdcOrderFieldEx& order);
  // Takes a trade; false for a trade the list holds already (a counter may deliver one twice).
  bool ApplyTrade(const CThostFtdcTradeFieldEx& trade, CThostFtdcTradeFieldEx& completed);

  void AddQueryPosition(const CThostFtdcInvestorPositionFieldEx& position);
  // The position query is complete: its answer becomes the position list.
  void FinishPositionQuery();
  void ClearQueryPositions();
  void AddPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx& detail);
  void AddInstrument(const CThostFtdcInstrumentFieldEx& instrument);
  void SetTradingAccount(const CThostFtdcTradingAccountFieldEx& account);

  std::vector<CThostFtdcOrderFieldEx> Orders() const;
  std::vector<CThostFtdcTradeFieldEx> Trades() const;
  std::vector<CThostFtdcInvestorPositionFieldEx> Positions() const;
  std::vector<CThostFtdcInvestorPositionFieldEx> QueryPositions() const;
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> PositionDetails() const;
  std::vector<CThostFtdcInstrumentFieldEx> Instruments() const;
  CThostFtdcTradingAccountFieldEx TradingAccount() const;

  void ClearOrders();
  void ClearTrades();
  void ClearPositionDetails();
  void Reset();

 private:
  CThostFtdcOrderFieldEx* FindOrderLocked(const CThostFtdcOrderFieldEx& order);
  const CThostFtdcInputOrderFieldEx* FindRequestLocked(const char* orderLocalID) const;
  const CThostFtdcInstrumentFieldEx* FindInstrumentLocked(const char* instrumentID) const;
  void FillFromInstrumentLocked(CThostFtdcOrderFieldEx& order) const;
  void FillFromInstrumentLocked(CThostFtdcTradeFieldEx& trade) const;

  mutable std::mutex mutex_;
  std::vector<CThostFtdcInputOrderFieldEx> requests_;
  std::vector<CThostFtdcOrderFieldEx> orders_;
  std::vector<CThostFtdcAmericaOptionsExecuteFieldEx> executes_;
  std::vector<CThostFtdcTradeFieldEx> trades_;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions_;
  std::vector<CThostFtdcInvestorPositionFieldEx> queryPositions_;
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> positionDetails_;
  std::vector<CThostFtdcInstrumentFieldEx> instruments_;
  CThostFtdcTradingAccountFieldEx tradingAccount_{};
};

}  // namespace tradecore
