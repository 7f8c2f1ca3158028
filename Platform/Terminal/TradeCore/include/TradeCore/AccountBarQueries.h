#pragma once
// What the account money bar asks of TradeCore beyond the account record: the login-time query
// chain that the bar's timers drive, the position lists that its trade returns update, the
// exercise-order and notice queries, and the figures TradeCore keeps for it.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// ---------------------------------------------------------------------------------------------
// The login-time queries. Each sends its query through the trader object and waits for the
// answer for the login wait time; true when the answer came. The bar retries a false one.

bool Order_OtherLoginQurey_TradingAccount();
bool Order_OtherLoginQurey_Order();
bool Order_OtherLoginQurey_Trade();
bool Order_OtherLoginQurey_PositionDetail();
bool Order_OtherLoginQurey_Position();
// The counter's instruments, asked after the login: they join the order panel's records (its
// exchange and option lists read them) and each ma option contract's number is kept for its code.
bool Order_OtherLoginQurey_Instrument();
// True once the chain has run to its end since the last login.
bool Order_IsLoginFinished();
// The chain's end: the login counts as finished and the client windows hear that the positions
// are in (WM_POSITIONFINISHED).
void Order_MyPostMessage_Order();
// Sorts the instrument table by product class (options and the rest), for the views' look-ups.
void CreateProClsInstrumentList();

// ---------------------------------------------------------------------------------------------
// Positions after trades. Each tells the position windows ("MSG_POSITIONINFO_UPDATE_", and
// "MSG_POSTUSEMARGINCHANGE_" when held margin came or went) when the trade changed a list.

// The ma option counter: the position of the trade's instrument and side grows with an opening
// trade and shrinks with a closing one.
void Order_UpdatePositionFieldList_JZ(const CThostFtdcTradeFieldEx* pTrade);
// An opening trade becomes a held detail valued from `dSettlementPrice`; a closing trade closes
// the opposite side's details, today's first for a close-today, else the oldest first. `nFlag`
// is passed through by the bar as the message carried it and not used.
void Order_UpdateOpenClosePositionDetailFieldList(const CThostFtdcTradeFieldEx* pTrade, double dSettlementPrice,
                                                  int nFlag);
// A closing trade of yesterday's positions lowers the yesterday volume of the position it closes.
void Order_UpdateYestodayPositionList(const CThostFtdcTradeFieldEx* pTrade);
// The held-detail list is taken again from the detail query's answer (derived figures rebuild);
// clears the timed-query flag.
void Order_InitOpenClosePositionDetailFieldList();
// True when the last detail answer came from the login chain's timed query.
bool Order_GetTimeQryFlag();

// ---------------------------------------------------------------------------------------------
// Exercise orders and notices

// The exercise-order query, its clearer and list: TradeCore/OptionServices.h.
// Order_ReqQryNotice: TradeCore/BankNotices.h.

// ---------------------------------------------------------------------------------------------
// Figures

// The trade fee, position profit and position margin the account record holds now.
double Order_GetTrdFee();
double Order_GetPositionProfit();
double Order_GetPositionMargin();
// Notes an option instrument whose last price moved (the views that value options read it).
void Order_AddPriceChangeInstrument(const CString& strInstrumentID);
