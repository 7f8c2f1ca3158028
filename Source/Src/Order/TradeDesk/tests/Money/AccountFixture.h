/*
 * The helpers write straight into the fake TradeCore and the back end's quote table, and SetUp
 * resets both so each test starts empty. A test then installs instruments with SetInstruments,
 * feeds positions, trades, details and orders built by the record builders, sets quotes with
 * SetQuote, and drives the shared AccountMoneyCore or a fresh one. Every builder zero-initializes
 * its record and writes strings through Put, so unset fields are zero or empty. TearDown empties
 * TradeCore again after the test.
 */
#pragma once
// What the account core's tests and benchmark share: TradeCore and the quote back end filled by
// the test, on the manual clock, and builders of the counter's records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TradeDesk/src/Money/AccountMoneyCore.h"
#include "TradeDesk/src/Money/MoneyFigures.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"

namespace account_test {

template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

struct Instrument {
  // Defaults describe a futures instrument: class '0', multiple 10, exchange SHFE, with no quote
  // symbol or strike.
  Instrument(std::string id, std::string product, char productClass = '0', int multiple = 10,
             std::string exchange = "SHFE", char maxMarginSide = '0', std::string symbol = "", std::string strike = "")
      : id(std::move(id)), product(std::move(product)), productClass(productClass), multiple(multiple),
        exchange(std::move(exchange)), maxMarginSide(maxMarginSide), symbol(std::move(symbol)),
        strike(std::move(strike)) {}
  std::string id;
  std::string product;
  char productClass;
  int multiple;
  std::string exchange;
  char maxMarginSide;
  std::string symbol;  // quote symbol; the id when empty
  std::string strike;
};

// Each instrument gives both a counter record and an instrument table entry, and the two are
// installed together, so record fields and the symbol mapping stay in step.
inline void SetInstruments(const std::vector<Instrument>& instruments) {
  std::vector<CThostFtdcInstrumentFieldEx> records;
  std::vector<tradecore::InstrumentEntry> entries;
  for (const Instrument& instrument : instruments) {
    CThostFtdcInstrumentFieldEx record{};
    Put(record.InstrumentID, instrument.id);
    Put(record.ProductID, instrument.product);
    Put(record.ExchangeID, instrument.exchange);
    Put(record.szExepcisePrice, instrument.strike);
    record.ProductClass = instrument.productClass;
    record.VolumeMultiple = instrument.multiple;
    record.MaxMarginSideAlgorithm = instrument.maxMarginSide;
    records.push_back(record);
    tradecore::InstrumentEntry entry;
    entry.instrumentID = instrument.id;
    // An empty quote symbol falls back to the instrument id, which is how most tests map quotes
    // straight to their instruments.
    entry.symbolID = instrument.symbol.empty() ? instrument.id : instrument.symbol;
    entry.exchangeID = instrument.exchange;
    entries.push_back(entry);
  }
  tradecore::SetInstrumentRecords(records);
  tradecore::SetInstrumentTable(entries);
}

// OpenDate is a yyyymmdd string; in the commission test a date before the session's trading day
// marks a detail as yesterday's, and the trading day itself as today's.
inline OpenClosePositionDetailField Detail(const std::string& instrument, char direction, const std::string& openDate,
                                           int volume, double openPrice, double lastSettlement = 0,
                                           const std::string& tradeID = "") {
  OpenClosePositionDetailField detail{};
  Put(detail.InstrumentID, instrument);
  Put(detail.OpenDate, openDate);
  Put(detail.TradeID, tradeID);
  // The exchange, hedge flag and trade type are fixed here; callers that need another exchange
  // overwrite the field with Put.
  Put(detail.ExchangeID, "SHFE");
  detail.Direction = direction;
  detail.Volume = volume;
  detail.OpenPrice = openPrice;
  detail.LastSettlementPrice = lastSettlement;
  detail.HedgeFlag = '1';
  detail.TradeType = '0';
  return detail;
}

inline CThostFtdcInvestorPositionFieldEx Position(const std::string& instrument, char posiDirection, int volume,
                                                  double useMargin = 0, int yesterday = 0) {
  CThostFtdcInvestorPositionFieldEx position{};
  Put(position.InstrumentID, instrument);
  position.PosiDirection = posiDirection;
  position.Position = volume;
  position.YdPosition = yesterday;
  position.UseMargin = useMargin;
  position.HedgeFlag = '1';
  return position;
}

inline CThostFtdcTradeFieldEx Trade(const std::string& instrument, char direction, char offset, int volume,
                                    double price, const std::string& time, const std::string& tradeID) {
  CThostFtdcTradeFieldEx trade{};
  Put(trade.InstrumentID, instrument);
  Put(trade.TradeTime, time);
  Put(trade.TradeID, tradeID);
  // Every trade is built on SHFE; the CFFEX commission case rewrites ExchangeID after building.
  Put(trade.ExchangeID, "SHFE");
  trade.Direction = direction;
  trade.OffsetFlag = offset;
  trade.Volume = volume;
  trade.Price = price;
  return trade;
}

inline CThostFtdcOrderFieldEx Order(const std::string& instrument, char direction, char offset, int volumeTotal,
                                    double price, char status = '3', const std::string& exchange = "SHFE") {
  CThostFtdcOrderFieldEx order{};
  Put(order.InstrumentID, instrument);
  Put(order.ExchangeID, exchange);
  order.Direction = direction;
  // Only the first offset and hedge characters are set; the rest of each combined field stays
  // zero.
  order.CombOffsetFlag[0] = offset;
  order.CombHedgeFlag[0] = '1';
  order.VolumeTotal = volumeTotal;
  order.LimitPrice = price;
  order.OrderStatus = status;
  return order;
}

inline void AddDetails(const std::vector<OpenClosePositionDetailField>& details) {
  for (const auto& detail : details) tradecore::AddPositionDetail(detail);
}

// Stores one item of one symbol on one market in the back end; the tests use item 125 as the last
// price and 129 as the settlement price.
inline void SetQuote(unsigned char market, const std::string& symbol, WORD item, double value) {
  BKOrderInterface::GetBKInterface().SetQuoteValue(market, symbol.c_str(), item, value);
}

// TradeCore and the back end empty, the session's trading day 20191217 at local 2019-12-16 21:30
// (a night session), broker 9999 and user 0001.
class AccountCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end and TradeCore are reset before the session is set, so the session's broker,
    // user and trading day are not wiped by the reset.
    BKOrderInterface::GetBKInterface().Reset();
    tradecore::Reset();
    tradecore::SetSession("9999", "0001", "", "20191217");
    // The local clock falls on the evening before the trading day, so trades carry the next day's
    // trading day as in a night session.
    clock.SetLocalTime(2019, 12, 16, 21, 30, 0);
  }
  void TearDown() override { EmptyTradeCore(); }

  // The manual clock also feeds HeldAfterDrop, which times how long the UI thread stays held.
  testing_support::ManualClock clock;
  // This core lives for the whole test; tests wanting no earlier cached prices build their own
  // AccountMoneyCore instead.
  AccountMoneyCore core;
};

}  // namespace account_test
