// The functions of OrderPanelData.h and their control face.
#include <algorithm>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "PanelData.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"

using tradecore::Core;
using tradecore::JournalCall;
using tradecore::PanelData;

CString Order_GetSymbolID(const CString& strInstrumentID) {
  JournalCall(__func__);
  tradecore::InstrumentEntry entry;
  // Returns an empty CString on a miss, including a case-folded miss.
  return PanelData::Get().FindInstrument(strInstrumentID, entry) ? entry.symbolID : CString();
}

BOOL Order_GetExchangeIDByInstrumentID(const CString& strInstrumentID, CString& strExchangeID) {
  JournalCall(__func__);
  tradecore::InstrumentEntry entry;
  const bool known = PanelData::Get().FindInstrument(strInstrumentID, entry);
  // The out parameter is cleared on a miss, so the caller never sees a stale exchange.
  strExchangeID = known ? entry.exchangeID : CString();
  return known ? TRUE : FALSE;
}

int Order_GetContractPreci(const CString& strInstrumentID, double& dPriceTick) {
  JournalCall(__func__);
  tradecore::InstrumentEntry entry;
  // Returns 0 decimals on a miss and leaves dPriceTick unchanged.
  if (!PanelData::Get().FindInstrument(strInstrumentID, entry)) return 0;
  dPriceTick = entry.priceTick;
  return entry.decimals;
}

// Distinct instrument ids in the order they are first seen; the linear find makes this quadratic
// in the number of details, and details with an empty id are skipped.
void Order_GetAllInstrumentByPositionDetail(std::vector<CString>& instruments) {
  JournalCall(__func__);
  instruments.clear();
  for (const auto& detail : Core::Get().book.PositionDetails()) {
    const CString instrument = CString(fixed_text::Text(detail.InstrumentID));
    if (instrument.IsEmpty()) continue;
    if (std::find(instruments.begin(), instruments.end(), instrument) == instruments.end()) {
      instruments.push_back(instrument);
    }
  }
}

CFrameWnd* Order_GetStaticFrameWnd() {
  JournalCall(__func__);
  return PanelData::Get().StaticFrame();
}

void Order_SetOrderDlgHedge(char cHedgeFlag) {
  JournalCall(__func__);
  PanelData::Get().SetHedge(cHedgeFlag);
}

char Order_GetOrderDlgHedge() { return PanelData::Get().Hedge(); }

void Order_AddToCombineContractList(const CombineContract& leg) {
  JournalCall(__func__);
  PanelData::Get().AddLeg(leg);
}

void Order_GetCombineContractList(std::vector<CombineContract>& legs) { legs = PanelData::Get().Legs(); }

void Order_UpdateOrderSysIDFromCombineContractList(const CThostFtdcOrderFieldEx* pOrder) {
  JournalCall(__func__);
  // A null order, trade or input order is ignored. Otherwise the call reaches the leg update,
  // which matches legs by order reference or system id together with the instrument.
  if (pOrder != nullptr) PanelData::Get().ApplyOrder(*pOrder);
}

void Order_UpdateTradeIDFromCombineContractList(const CThostFtdcTradeFieldEx* pTrade) {
  JournalCall(__func__);
  if (pTrade != nullptr) PanelData::Get().ApplyTrade(*pTrade);
}

void Order_DeleteStrategyFromCombineContractList(const CThostFtdcInputOrderFieldEx* pInputOrder) {
  JournalCall(__func__);
  // Removes every leg of the strategy that the matching leg belongs to, not just that one leg.
  if (pInputOrder != nullptr) PanelData::Get().DeleteStrategyOf(*pInputOrder);
}

void Order_UpdateFromOrderList(const CThostFtdcTradeFieldEx*) {
  // The kept order takes its traded volume from its own return, which the counter sends with
  // every trade: nothing is left to do here but note the call.
  JournalCall(__func__);
}

namespace tradecore {

// These set the panel's data directly: they replace the instrument table, set the frame, or add
// one position detail to the book.
void SetInstrumentTable(const std::vector<InstrumentEntry>& instruments) { PanelData::Get().SetInstruments(instruments); }
void SetStaticFrameWnd(CFrameWnd* frame) { PanelData::Get().SetStaticFrame(frame); }
void AddPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx& detail) { Core::Get().book.AddPositionDetail(detail); }

}  // namespace tradecore
