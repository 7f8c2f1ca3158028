#pragma once
// The order panel's data in TradeCore: the instrument table, the panel's hedge flag, the static
// frame window and the combination list.
#include <string>
#include <unordered_map>
#include <vector>

#include "FoldedIds.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "Win32/Mutex.h"

namespace tradecore {

class PanelData {
 public:
  static PanelData& Get();

  void SetInstruments(const std::vector<InstrumentEntry>& instruments);
  // False when the instrument is not in the table, by its id or, missing that, by the one id
  // that differs from it only in case.
  bool FindInstrument(const CString& instrumentID, InstrumentEntry& found) const;
  // The same by the quote side's symbol id.
  bool FindBySymbol(const CString& symbolID, InstrumentEntry& found) const;
  // Every instrument id of the table, in text order.
  std::vector<std::string> InstrumentIds() const;

  void SetHedge(char hedge);
  char Hedge() const;
  void SetStaticFrame(CFrameWnd* frame);
  CFrameWnd* StaticFrame() const;

  void AddLeg(const CombineContract& leg);
  std::vector<CombineContract> Legs() const;
  void ApplyOrder(const CThostFtdcOrderFieldEx& order);
  void ApplyTrade(const CThostFtdcTradeFieldEx& trade);
  void DeleteStrategyOf(const CThostFtdcInputOrderFieldEx& inputOrder);

  void Reset();

 private:
  PanelData() = default;

  mutable win32::Mutex mutex_;
  std::unordered_map<std::string, InstrumentEntry> instruments_ GUARDED_BY(mutex_);  // by instrument id
  std::unordered_map<std::string, std::string> idsBySymbol_ GUARDED_BY(mutex_);
  FoldedIds foldedIds_ GUARDED_BY(mutex_);
  std::vector<CombineContract> legs_ GUARDED_BY(mutex_);
  char hedge_ GUARDED_BY(mutex_) = '1';
  CFrameWnd* staticFrame_ GUARDED_BY(mutex_) = nullptr;
};

}  // namespace tradecore
