#pragma once
// What the option service dialogs ask TradeCore: American exercise orders (their requests, list
// and order), the CFFEX give-up lines, covered stock and its locks on the ma option counter and
// on the CTP option counter; with the host's and the tests' face of them.
//
// The give-up and the CTP lock have no trader operation: TradeCore answers them from tables of
// its own (the give-up table the host fills, the lock book it keeps). Their answers arrive as
// the trader object's would: the give-up query posts WM_RSPQUERYEXECOPT to the give-up window,
// a lock request sets the synchronisation event for its request id.
#include <cstddef>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Types.h"

// ---------------------------------------------------------------------------------------------
// TradeCore's own records

// One CFFEX give-up line: the query's answer and the give-up request.
struct CThostFtdcExecuteOptionsFieldEx {
  char InvestorID[17];          // 0
  char ExchangeID[9];           // 17
  char ProductID[31];           // 26
  char DeliveryMonth[9];        // 57
  char OptionsType;             // 66   'C' or 'P'
  double StrikePrice;           // 72
  int Volume;                   // 80
  int PositionVolume;           // 84   the quantity the list shows
  double MarkToMarketProfit;    // 88
  double ExchangeExecFee;       // 96
  double ExchangeExecProfit;    // 104
  double BrokerExecFee;         // 112
  double FinalExecProfit;       // 120
};
static_assert(sizeof(CThostFtdcExecuteOptionsFieldEx) == 128);
static_assert(offsetof(CThostFtdcExecuteOptionsFieldEx, StrikePrice) == 72);
static_assert(offsetof(CThostFtdcExecuteOptionsFieldEx, PositionVolume) == 84);
static_assert(offsetof(CThostFtdcExecuteOptionsFieldEx, FinalExecProfit) == 120);

struct CThostFtdcQryExecuteOptionsFieldEx {
  char InvestorID[17];  // 0
};

// A lock or unlock of covered stock on the CTP option counter.
struct CThostFtdcInputLockFieldEx {
  char BrokerID[11];      // 0
  char InvestorID[17];    // 11
  char InstrumentID[36];  // 28   the stock code, at most 35 characters
  char UserID[16];        // 64
  char ExchangeID[9];     // 80
  int Volume;             // 92
  int RequestID;          // 96
  char LockType;          // 100  '1' lock, '2' unlock
};
static_assert(sizeof(CThostFtdcInputLockFieldEx) == 104);
static_assert(offsetof(CThostFtdcInputLockFieldEx, Volume) == 92);

struct CThostFtdcQryLockFieldEx {
  char BrokerID[11];    // 0
  char InvestorID[17];  // 11
};

struct CThostFtdcQryLockPositionFieldEx {
  char BrokerID[11];    // 0
  char InvestorID[17];  // 11
};

// Stock locked as cover on the CTP option counter.
struct CThostFtdcLockPositionFieldEx {
  char BrokerID[11];      // 0
  char InvestorID[17];    // 11
  char InstrumentID[36];  // 28
  char ExchangeID[9];     // 64
  int Volume;             // 76
  int FrozenVolume;       // 80
};

// A lock or unlock request as the CTP option counter lists it.
struct CThostFtdcLockFieldEx {
  char BrokerID[11];      // 0
  char InvestorID[17];    // 11
  char InstrumentID[36];  // 28
  char ExchangeID[9];     // 64
  char InsertDate[9];     // 73
  char InsertTime[9];     // 82
  char LockSysID[21];     // 91
  char LockType;          // 112  '1' lock, '2' unlock
  int Volume;             // 116
  char LockStatus;        // 120  'a' submitted, 'b' accepted, 'c' rejected
  int RequestID;          // 124
};

// ---------------------------------------------------------------------------------------------
// American exercise

// Exercise, abandon and their cancel through the trader object; 0 when sent. The answers post
// WM_AMERICAOPTIONEXECINSERT and WM_AMERICAOPTIONEXECACTION, exercise-order returns
// WM_AMERICAOPTIONEXECRTN, to the windows registered with Order_iAddOptionExecDlgHwnd.
int Order_ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder);
int Order_ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction);
// Asks for the exercise orders; the answers fill the exercise-order list. On the ma option
// counter the order query fills it with the exercise orders (business codes 406 and 407).
int Order_ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx* pQryExecOrder);
void Order_ClearOptionExecOrderList();
void Order_GetOptionExecOrderList(std::vector<CThostFtdcExecOrderFieldEx>& execOrders);
// Strict order of exercise orders: instrument, then exchange, then the counter's id, then the
// insert time.
bool less_Detail_InstrumentID_ExecOrder(const CThostFtdcExecOrderFieldEx& left, const CThostFtdcExecOrderFieldEx& right);
// True when TradeCore's instrument record of the id is an option (product class '1', '5', '6').
bool Order_bIsOptionByInstrumentID(const CString& strInstrumentID);
// Days from today until the instrument expires; negative when TradeCore has no expiry date.
int Order_GetExpireDateAndDays(const CString& strInstrumentID);

// ---------------------------------------------------------------------------------------------
// CFFEX give-up

void Order_ClearExecuteOptionList();
// Answers from the give-up table: the lines of the investor become the give-up list and
// WM_RSPQUERYEXECOPT goes to the give-up window. 0 when asked.
int Order_ReqQryExecuteOptions(const CThostFtdcQryExecuteOptionsFieldEx* pQuery);
void Order_GetExecuteOptionList(std::vector<CThostFtdcExecuteOptionsFieldEx>& lines);
// A give-up request; kept in the order it came (GiveUpRequests). 0 when taken.
int Order_ReqExecuteOptions(const CThostFtdcExecuteOptionsFieldEx* pRequest);
// The window told about give-up answers; null: none.
void SetCFFEXNotExecOptDlgHwnd(HWND hWnd);

// ---------------------------------------------------------------------------------------------
// Covered stock

// The stock codes offered for locks.
void Order_GetStockIDVec(std::vector<CString>& stockIDs);
// ma option counter: lock or unlock (business codes 408, 409) and the query of the stock that
// can serve as cover, through the trader object. The lock's answer sets the synchronisation
// event also when no query runs. 0 when sent.
int Order_ReqCvdStkUnLockOrLock(const CReqUndlStkLockFieldEx* pRequest);
int Order_ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pQuery);
void Order_ClearExpendableCvdStkList();
void Order_GetExpendableCvdStkList(std::vector<CRsqExpendableCvdStkFieldEx>& stocks);
// CTP option counter: the lock book. A lock adds to the locked stock, an unlock takes what is
// locked and not frozen (else the request is listed rejected); either is answered at once.
int Order_ReqLockInsert(const CThostFtdcInputLockFieldEx* pRequest);
int Order_ReqQryExpendableCvdStk_CTP(const CThostFtdcQryLockPositionFieldEx* pQuery);
void Order_ClearExpendableCvdStkList_CTP();
void Order_GetExpendableCvdStkList_CTP(std::vector<CThostFtdcLockPositionFieldEx>& positions);
int Order_ReqQryLock(const CThostFtdcQryLockFieldEx* pQuery);
void Order_ClearUndlStkLockList_CTP();
void Order_GetUndlStkLockList_CTP(std::vector<CThostFtdcLockFieldEx>& locks);

namespace tradecore {

// The give-up table the query answers from.
void SetGiveUpTable(const std::vector<CThostFtdcExecuteOptionsFieldEx>& lines);
// The give-up requests taken, in order.
std::vector<CThostFtdcExecuteOptionsFieldEx> GiveUpRequests();
// The give-up window set last.
HWND GiveUpWindow();
void SetStockIDs(const std::vector<CString>& stockIDs);
// The CTP lock book's locked stock.
void SetLockPositions(const std::vector<CThostFtdcLockPositionFieldEx>& positions);
// Adds an exercise order as an answer of the exercise-order query would.
void AddExecOrder(const CThostFtdcExecOrderFieldEx& execOrder);

}  // namespace tradecore
