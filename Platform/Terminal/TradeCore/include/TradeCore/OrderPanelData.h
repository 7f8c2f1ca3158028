#pragma once
// What the order panel and the order view ask TradeCore beyond the order flow: the instrument
// table (symbol ids, exchanges, price precision), the panel's hedge flag, the static frame
// window, the instruments of the position details, and the option strategy legs the panel sends
// (the combination list) with the hooks that keep it in step with the counter's returns.
#include <cstddef>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

class CFrameWnd;

// One leg of an option strategy order, as TradeCore keeps it. Byte-packed: its layout is shared
// with the panel, which fills it, and the positions page, which reads it.
#pragma pack(push, 1)
struct CombineContract {
  char StrategyID[15];   // 0    strategy order id
  char TradingDay[9];    // 15   yyyymmdd
  char OrderSysID[21];   // 24   the exchange's order id of the leg, from its order return
  char TradeID[21];      // 45   the last trade of the leg
  int OrderRef;          // 66   the order reference the leg was sent with
  char StrategyType[5];  // 70   "BC", "BCSC", ...
  double ClosePrice;     // 75
  char InstrumentID[31]; // 83
  char Direction;        // 114
  char OffsetFlag;       // 115
  char HedgeFlag;        // 116
  char OrderStatus;      // 117
  int Reserved118;       // 118
  int Reserved122;       // 122
  int VolumeTotal;       // 126
  int VolumeClosed;      // 130
  char ExchangeID[9];    // 134
  int VolumeTraded;      // 143
  double OpenPrice;      // 147
};
#pragma pack(pop)
static_assert(sizeof(CombineContract) == 155);
static_assert(offsetof(CombineContract, TradingDay) == 15);
static_assert(offsetof(CombineContract, OrderRef) == 66);
static_assert(offsetof(CombineContract, StrategyType) == 70);
static_assert(offsetof(CombineContract, ClosePrice) == 75);
static_assert(offsetof(CombineContract, InstrumentID) == 83);
static_assert(offsetof(CombineContract, Direction) == 114);
static_assert(offsetof(CombineContract, OrderStatus) == 117);
static_assert(offsetof(CombineContract, VolumeTotal) == 126);
static_assert(offsetof(CombineContract, ExchangeID) == 134);
static_assert(offsetof(CombineContract, VolumeTraded) == 143);
static_assert(offsetof(CombineContract, OpenPrice) == 147);

// The quote side's symbol id of an instrument; empty when TradeCore does not know it.
CString Order_GetSymbolID(const CString& strInstrumentID);
// The exchange of an instrument into strExchangeID; FALSE (and an empty text) when unknown.
BOOL Order_GetExchangeIDByInstrumentID(const CString& strInstrumentID, CString& strExchangeID);
// The decimals of the instrument's prices; dPriceTick gets its tick. An unknown instrument gives
// 0 and leaves dPriceTick as it is.
int Order_GetContractPreci(const CString& strInstrumentID, double& dPriceTick);
// The distinct instruments of the position details, in the order they first appear.
void Order_GetAllInstrumentByPositionDetail(std::vector<CString>& instruments);
// The main application's static frame window; null until the host sets one.
CFrameWnd* Order_GetStaticFrameWnd();

// The hedge flag the order panel shows ('1' speculation, '2' arbitrage, '3' hedge, '4' covered,
// '5' the option counters' ordinary orders).
void Order_SetOrderDlgHedge(char cHedgeFlag);
char Order_GetOrderDlgHedge();

// The combination list.
void Order_AddToCombineContractList(const CombineContract& leg);
void Order_GetCombineContractList(std::vector<CombineContract>& legs);
// An order return: the leg sent with its order reference and instrument takes its exchange id
// and status. A null record is ignored.
void Order_UpdateOrderSysIDFromCombineContractList(const CThostFtdcOrderFieldEx* pOrder);
// A trade: the leg with the trade's exchange order id takes its trade id, volume and price.
void Order_UpdateTradeIDFromCombineContractList(const CThostFtdcTradeFieldEx* pTrade);
// A refused order: every leg of its strategy (found by the order's reference and instrument)
// leaves the list.
void Order_DeleteStrategyFromCombineContractList(const CThostFtdcInputOrderFieldEx* pInputOrder);
// A trade updates the traded volume of the kept order it belongs to.
void Order_UpdateFromOrderList(const CThostFtdcTradeFieldEx* pTrade);
