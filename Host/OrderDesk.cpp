#include "OrderDesk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Afx/AfxUi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/FixedText.h"
#include "TradeCore/TradeCoreControl.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Win32/CodePage.h"
#include "SimMarket.h"

HMODULE LoadTradeDesk() {
  const HMODULE module = LoadLibraryA(TK_TRADEDESK_LIBRARY);
  if (module == nullptr) std::fprintf(stderr, "TerminalHost: %s could not be loaded\n", TK_TRADEDESK_LIBRARY);
  return module;
}

struct TradeSession::Counter {
  std::shared_ptr<ctp::SimCounter> sim;
  // The simulated counter's futures, quoted by the host's market and published through TradeCore.
  SimMarket market{{{9, "cu1912", 48000, 10}, {9, "rb2001", 3500, 1}, {9, "m2001", 2700, 1}, {9, "SR001", 5400, 1},
                    {9, "IF1912", 3900, 0.2}},
                   [](const CMemoryInfo& quote) { tradecore::PublishQuote(quote); }};
};

namespace {

// TradeCore's instrument table and records: the simulated counter's futures (product class '0').
void FillInstruments() {
  std::vector<tradecore::InstrumentEntry> table{{"al1912", "al1912", "SHFE", 0, 5.0}};
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const vendor::SimInstrument& instrument : vendor::SimCounterSettings{}.instruments) {
    const bool cffex = instrument.exchangeId == "CFFEX";
    const double tick = instrument.instrumentId == "cu1912" ? 10.0 : (cffex ? 0.2 : 1.0);
    table.push_back({instrument.instrumentId.c_str(), instrument.instrumentId.c_str(), instrument.exchangeId.c_str(),
                     cffex ? 1 : 0, tick});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, instrument.instrumentId);
    fixed_text::SetText(record.InstrumentName, instrument.instrumentId);
    fixed_text::SetText(record.ExchangeID, instrument.exchangeId);
    record.ProductClass = '0';
    record.VolumeMultiple = instrument.volumeMultiple;
    record.PriceTick = tick;
    records.push_back(record);
  }
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords(records);
}

}  // namespace

TradeSession::TradeSession() : counter_(std::make_unique<Counter>()) {
  // The adapter and TradeCore keep their files beside the working folder, which is the host's own.
  std::error_code error;
  const auto work = std::filesystem::temp_directory_path(error) / "TerminalHost";
  std::filesystem::create_directories(work, error);
  std::filesystem::current_path(work, error);
  std::ofstream("config_ctp.ini") << "[FdtcSettings]\r\nUserProductInfo=TERMINAL\r\n";
  BKOrderInterface::GetBKInterface().SetSysPath(work.string().c_str());
  tradecore::SetLogFolder(work.string().c_str());
  tradecore::SetTraderFactory([](int counterType) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType); });
  tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);
  FillInstruments();
  counter_->sim = ctp::Control().StartSimCounter();
  counter_->sim->SetMarketPrice("cu1912", 48000);
}

TradeSession::~TradeSession() {
  tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
  tradecore::SetTraderFactory(nullptr);
  tradecore::SetOrderLocalIdMaker(nullptr);
  ctp::Control().Reset();
}

bool TradeSession::LogIn() {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 3000);
  const bool loggedIn = Order_InitialOrder("127.0.0.1", "41205", "host", "host-password", kCounterCtp, "", 0) &&
                        Order_IsLogin() != 0;
  std::printf("TerminalHost: %s through TradeCore as %s\n", loggedIn ? "logged in" : "could not log in",
              Order_GetUserID().GetString());
  std::fflush(stdout);
  return loggedIn;
}

void TradeSession::StepQuotes(int steps) {
  for (int step = 0; step < steps; ++step) counter_->market.Step();
}

bool ClearOptionModeAsUser() {
  const QString option = QString::fromStdString(win32::ToUtf8("期权"));
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
      if (box->text() != option || !box->isCheckable()) continue;
      if (box->isChecked() && box->isEnabled()) box->click();
      return true;
    }
  }
  return false;
}
