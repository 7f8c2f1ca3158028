#pragma once
// TradeCore, the trading data layer beside the order views. It owns the trader object and drives
// it as its client (it is the trader object's CThostFtdcTraderSpiEx), keeps the session, the
// order, trade and position lists, the settings and the account record, forwards every request
// to the trader object, runs the synchronous query sessions and tells registered windows what
// happened with posted messages.
//
// Conventions every caller relies on:
//  - Requests (Order_Req...) read their record during the call only; 0 means sent, anything else
//    that the request did not go out.
//  - List getters copy into the caller's vector; clearers empty a list before a new query.
//  - Records posted to windows are heap copies, one per window, that the receiver deletes; the
//    trading password in them is blanked.
//  - All calls may come from the UI thread while the trader object's callbacks arrive on its own
//    threads.
#include <cstddef>
#include <functional>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"
#include "Win32/Sync.h"
#include "Win32/Types.h"

class CWnd;
class CFrameWnd;

// ---------------------------------------------------------------------------------------------
// The trader object, the counter and the login

// Counter types: the integer that chooses the adapter.
inline constexpr int kCounterCtp = 1;     // CTP futures
inline constexpr int kCounterJz = 2;      // ma option counter
inline constexpr int kCounterJzStk = 3;   // ma stock counter
inline constexpr int kCounterCtpStk = 4;  // CTP stock
inline constexpr int kCounterCtpOpt = 5;  // CTP stock options

// The trader object, or null before a login created one.
CThostFtdcTraderApiEx* Order_GetTradeApi();

// True for the counter family: without argument of TradeCore's own counter, else of the type given.
bool Order_IsCTPCounter();
bool Order_IsCTPCounter(int nCounterType);
bool Order_IsCTP_OPTCounter();
bool Order_IsCTP_OPTCounter(int nCounterType);
bool Order_IsCTP_STKCounter();
bool Order_IsCTP_STKCounter(int nCounterType);
bool Order_IsJZCounter();
bool Order_IsJZCounter(int nCounterType);
bool Order_IsJZ_STKCounter();
bool Order_IsJZ_STKCounter(int nCounterType);
// The codes of the counter families, as the login dialog offers them.
int Order_GetJZCounter();
int Order_GetCTP_OPTCounter();
int Order_GetJZ_STKCounter();
int Order_GetCTP_STKCounter();

// Creates the trader object for the counter type, connects to strIP:strPort and logs the account
// in; true when logged in within the login wait time. A previous trader object is ended first.
// The password goes only into the login request and TradeCore's session.
bool Order_InitialOrder(const CString& strIP, const CString& strPort, const CString& strAccount,
                        const CString& strPassword, int nCounterType, const CString& strAcctType, int nUserLogin);
void Order_SetBrokerID(const CString& strBrokerID);
void Order_SetCurServerPos(int nPos);

// ---------------------------------------------------------------------------------------------
// Session

// Non-zero when the front is connected, when the account is logged in.
int Order_IsConnect();
int Order_IsLogin();
CString Order_GetBrokerID();
CString Order_GetUserID();
CString Order_GetUserPassword();
// Today's local date as yyyymmdd.
CString Order_strGetTodayString();
// The trading day of the session (yyyymmdd); today's date until the counter tells another.
CString Order_GetTradingDay();

// Writes a new order local id of the counter type into buffer, which holds size bytes. The id is
// made at its full length; a buffer too small for it gets its last size - 1 characters, so the
// text always ends inside the buffer. Nothing is written for an unknown type, a null buffer or a
// size below 2.
void Order_GetOrderLocalID(int nCounterType, char* buffer, int size);
// false: the last request id used; true: the next one, which then counts as used.
int Order_iGetRequestID(bool bNext);

// ---------------------------------------------------------------------------------------------
// Orders and requests

// Keeps an order that is about to be sent, as an order record waiting for the counter's answer.
void Order_AddToOrderList(const CThostFtdcInputOrderFieldEx& inputOrder);
void Order_AddToOrderList(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
// Lists an order that is about to be sent in the returns lists: posts WM_ORDERINSERTREQ to the
// client windows, each with its own copy (password blanked).
void Order_AddToListCtrl(const CThostFtdcInputOrderFieldEx& inputOrder);
// The kept order of the local id; false, and `order` untouched, when TradeCore keeps none.
bool Order_GetOrderInfo(const CString& strOrderLocalID, CThostFtdcOrderFieldEx& order);
// The kept order with the counter's order number (preferring the one of that local id), else the
// one of the local id; false, and `order` untouched, when neither is kept.
bool Order_GetOrderInfo(const CString& strOrderSysID, const CString& strOrderLocalID, CThostFtdcOrderFieldEx& order);
// The volume of the distinct trades TradeCore keeps for the order of a local id (a trade the
// counter delivers twice counts once), in 64 bits.
long long Order_GetOrderTradedVolume(const CString& strOrderLocalID);
// The text of an order status ('3' "委托成功", '1' "部分成交", 'b' "尚未触发", ...).
CString Order_GetOrderStatusMsg(char cOrderStatus);
// Sets the trader object's order-ref-map flag (the order query then rebuilds its key map).
void Order_SetOrderRefMapFlag(bool bFlag);
// Marks a kept order whose request failed with the response's text.
void Order_UpdateFromOrderList(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx& rsp);
void Order_UpdateFromOrderList(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                               const CThostFtdcRspInfoFieldEx& rsp, int nReserved);

int Order_ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder);
int Order_ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction);
int Order_ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder);
int Order_ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade);
int Order_ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount);
int Order_ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx* pQryDetail);
// Asks for the account's positions; the answer replaces the position list.
int Order_SendReqQryInvestorPosition();
// Asks for the account's funds outside a query session; the answer refreshes the account record.
int Order_SendReqQryTradingAccount();

// ---------------------------------------------------------------------------------------------
// Lists

void Order_GetOrderList(std::vector<CThostFtdcOrderFieldEx>& orders);
void Order_GetTradeList(std::vector<CThostFtdcTradeFieldEx>& trades);
void Order_GetPositionFieldList(std::vector<CThostFtdcInvestorPositionFieldEx>& positions);
void Order_GetQueryPositionFieldList(std::vector<CThostFtdcInvestorPositionFieldEx>& positions);
void Order_GetPositionDetailFieldList(std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details);
CThostFtdcTradingAccountFieldEx Order_stGetTradingAccount();
// The same lists read where TradeCore keeps them, under its lock and without a copy: `read` sees
// each record in list order and must not call TradeCore (its lock is held), so a reader takes out
// what it needs and works on that afterwards. A long day's lists are too large to copy per message.
void Order_ReadOrderList(const std::function<void(const CThostFtdcOrderFieldEx&)>& read);
void Order_ReadPositionFieldList(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read);
void Order_ReadQueryPositionFieldList(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read);
void Order_ReadPositionDetailFieldList(const std::function<void(const CThostFtdcInvestorPositionDetailFieldEx&)>& read);
// Where a reader of the order list stands: the list's generation, which changes when the list is
// cleared, and how many of the list's changes (an order added or changed) it has taken.
struct OrderListMark {
  unsigned long long generation = ~0ULL;
  std::size_t taken = 0;
};
// Shows `take` each order added or changed since `mark`, with its place in the list (0 first), as
// Order_ReadOrderList shows its records, and moves the mark past them; an order changed twice is
// shown twice, its last state last. When the list was cleared since, `restart` is called first and
// every order is shown once.
void Order_TakeChangedOrders(OrderListMark& mark, const std::function<void()>& restart,
                             const std::function<void(std::size_t place, const CThostFtdcOrderFieldEx&)>& take);
// Where a reader of the trade list stands: the list's generation, which changes whenever trades
// are replaced or removed (never when trades are added), and how many trades it has taken.
struct TradeListMark {
  unsigned long long generation = ~0ULL;
  std::size_t taken = 0;
};
// Shows `take` the trades added since `mark`, as Order_ReadOrderList shows its records, and moves
// the mark past them. When the list was replaced or cleared since, `restart` is called first and
// every trade is shown: the reader drops what it kept of the list before.
void Order_TakeNewTrades(TradeListMark& mark, const std::function<void()>& restart,
                         const std::function<void(const CThostFtdcTradeFieldEx&)>& take);
// Where a reader of the position list stands: the list's generation, which changes whenever the
// list is replaced or cleared, and how many of its changes (a position added or changed) it has taken.
struct PositionListMark {
  unsigned long long generation = ~0ULL;
  std::size_t taken = 0;
};
// Shows `take` each position added or changed since `mark`, with its place in the list, as
// Order_TakeChangedOrders shows orders, and moves the mark past them. When the list was replaced
// or cleared since, `restart` is called first and every position is shown once.
void Order_TakeChangedPositions(
    PositionListMark& mark, const std::function<void()>& restart,
    const std::function<void(std::size_t place, const CThostFtdcInvestorPositionFieldEx&)>& take);
void Order_ClearOrderList();
void Order_ClearHistoryOrderList();
void Order_ClearHistoryTradeList();
void Order_ClearPositionDetailFieldList();
// Puts back a detail list taken before a detail query that failed: what was known stays known.
void Order_RestorePositionDetailFieldList(const std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details);

// ---------------------------------------------------------------------------------------------
// Synchronous queries
//
// A caller refuses to query while Order_IsQuerying is non-zero; otherwise Order_StartQuery, clear
// the list, send the request (on failure go to the stop), wait on Order_GetSyncEvent for
// Order_GetSyncWaitTime milliseconds, read the list, and Order_StopQuery after every start.

int Order_IsQuerying();
void Order_StartQuery();
void Order_StopQuery();
void Order_StartTodayQuery();
void Order_StopTodayQuery();
// Set when the answer of the running query is complete (or the counter reported an error), and
// at once when the front drops: no answer is coming then.
HANDLE Order_GetSyncEvent();
// Non-zero when the front dropped since the running wait began (or was down when it began) before
// its answer came: the event was set for the drop, not for an answer. An answer that came counts,
// whatever follows it.
int Order_IsSyncWaitDropped();
// Non-zero when that drop is one the main application's connection watch tells the user of: the
// wait it ended need not say so again.
int Order_IsSyncWaitDropTold();
DWORD Order_GetSyncWaitTime();
DWORD Order_GetSyncWaitTimeLogin();

// ---------------------------------------------------------------------------------------------
// Windows
//
// Each kind of window registers with its own function and receives only the messages meant for
// that kind; a window of two kinds is spared a number that means something else to the other.

// The order, trade and position news (WM_ORDERRTN, WM_TRADERTN, WM_ORDERINSERTRSP, ...).
// Each registration returns 1 when the window was added, 0 when it was there already or null.
int Order_iAddClientOrderWnd(HWND hWnd, CFrameWnd* pFrame);
// The flag is accepted as the views pass it (false) and not used.
int Order_iRemoveClientOrderWnd(HWND hWnd, bool bFlag);
// The client windows and, at the same positions, the handles of their frames (null when none).
// A login posts "MSG_ORDERLOGINOK_UICLEAN" to the client windows.
void GetHwndClientWndVec(std::vector<HWND>& windows, std::vector<HWND>& frames);
int Order_iAddCatchPriceOrderDlgHwnd(HWND hWnd, CWnd* pParent);
int Order_iRemoveCatchPriceOrderDlgWnd(HWND hWnd);
int Order_iAddBankTranferDlgHwnd(HWND hWnd, CWnd* pDialog);
int Order_iRemoveBankTranferDlgWnd(HWND hWnd);
int Order_iAddOptionExecDlgHwnd(HWND hWnd, CWnd* pParent);
int Order_iRemoveOptionExecDlgWnd(HWND hWnd);
int Order_iAddLocalNoticeDlgHwnd(HWND hWnd, CWnd* pDialog);
int Order_iRemoveLocalNoticeDlgWnd(HWND hWnd);

// Windows told about position changes ("MSG_POSITIONINFO_UPDATE_"); the money bar registers with
// Order_RegisterAccountTBWnd, which also brings it these. 1 when added or removed, else 0.
int Order_RegisterPositionWnd(CWnd* pWnd);
int Order_UnRegisterPositionWnd(CWnd* pWnd);
int Order_RegisterAccountTBWnd(CWnd* pWnd);

// Posts a message of the client-order family to every client window. TradeCore takes over the
// records the message carries: each window gets its own heap copy (password blanked) and the
// caller's records are freed. FALSE, and the records stay the caller's, for a number that is no
// client-order message.
BOOL Order_PostMessage(UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------
// Settings, stored by Order_SaveInit in the system folder's "O_TradeCoreSetting.ini".

int Order_iGetClosePercent();
void Order_iSetClosePercent(int nMode);
float Order_fGetClosePercent();
void Order_fSetClosePercent(float fPercent);
long Order_nGetQuickOrderDefVol();
void Order_nSetQuickOrderDefVol(long nVolume);
long Order_nGetQuickOrderPriceUnit();
void Order_nSetQuickOrderPriceUnit(long nUnit);
int Order_bIsOrderBefore();
void Order_SetOrderBeforeType(int nConfirm);
int Order_iGetiPosiAfterOrder();
void Order_iSetiPosiAfterOrder(int nPosition);
int Order_iGetDirection();
void Order_iSetDirectionType(int nDirection);
int Order_bIsDblClickCancel();
void Order_bSetDblClickCancelStatus(int nOn);
int Order_bIsCancelOrderBefore();
void Order_bSetCancelOrderBeforeStatus(int nOn);
int Order_bIsChangeOrderBefore();
void Order_bSetChangeOrderBeforeStatus(int nOn);
int Order_iGetClearOrderType();
void Order_iSetClearOrderType(int nType);
int Order_iGetAnvanceDate();
void Order_iSetAnvanceDate(int nDays);
bool Order_GetEnableOrderLibLogFlag();
// Writes every setting to the settings file; false when it could not be written, with the
// writer's reason for GetLastError.
bool Order_SaveInit();

// ---------------------------------------------------------------------------------------------
// The account record

void Order_AcctBankRollLock();
void Order_AcctBankRollUnLock();
// Copies the record. With nQryAmountFlag 0 the derived sums (dynamic equity, available funds,
// total assets) are recomputed from the parts the setters wrote; with 1 they stay as queried.
void Order_AcctBankRollGetData(AccountAmountInfo& info, int nQryAmountFlag);
void Order_SetQryAmountFlag(int nFlag);
int Order_GetQryAmountFlag();
void Order_SetPositionProfit(double dValue);
void Order_SetClosePositionProfit(double dValue);
void Order_SetUseMargin(double dValue);
void Order_SetLUseMargin(double dValue);
void Order_SetPositionMargin(double dValue);
void Order_SetFrzMargin(double dValue);
void Order_SetFrzTrdFee(double dValue);
void Order_SetFrzPremium(double dValue);
void Order_SetTrdFee(double dValue);
void Order_SetSBFee(double dValue);
void Order_SetBPremium(double dValue);
void Order_SetSPremium(double dValue);
void Order_SetBOptionMktVal(double dValue);
void Order_SetSOptionMktVal(double dValue);
void Order_SetYBOptionMktVal(double dValue);
void Order_SetYSOptionMktVal(double dValue);
void Order_SetStockMktValue(double dValue);

// ---------------------------------------------------------------------------------------------
// Log

// Appends strText to TradeCore's daily log as it is: the text is never read as a format.
void Order_WriteLog(const CString& strText);
