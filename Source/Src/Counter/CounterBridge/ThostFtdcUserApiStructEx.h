#pragma once
// The client records of the trader interface: what the requests of CThostFtdcTraderApiEx take
// and what the callbacks of CThostFtdcTraderSpiEx deliver.
//
// Every record is a plain structure with natural alignment; its size and the byte offsets of its
// fields are shared with the trading data layer and the order views, which zero, copy and step
// through the records by size. The comment after each field is its byte offset. Texts are
// NUL-terminated 8-bit text (code page 936) within their width, the terminator included;
// single characters hold CTP code characters; numbers are little-endian. Writers zero the whole
// record before filling it.
//
// Fields named ReservedNNN cover ranges no adapter reads or writes. Fields named after their
// offset (szTextNNN, chFlagNNN, iNumberNNN, llValueNNN) are counter values that the adapters copy
// by position and that have no name of their own.
#include "ThostFtdcOrderStructEx.h"
#include "ThostFtdcQueryStructEx.h"
#include "ThostFtdcBankStructEx.h"
#include "ThostFtdcExecOrderStructEx.h"
#include "ThostFtdcParkedOrderStructEx.h"

// Records that are completed together with the answers and counter requests that use them.
struct CThostFtdcRspUserLoginFieldEx;

struct CReqMaxTradeQtyFieldEx;
struct CReqExpendableCvdStkFieldEx;
struct CReqUndlStkLockFieldEx;
struct CReqQryCanWithdrawOrderFieldEx;
struct CReqOptBankDeriTransFieldEx;
struct CReqOptStateDeliHisFieldEx;
struct CReqIniMarginFieldEx;
struct CReqStkStatementFieldEx;

struct CRsqExpendableCvdStkFieldEx;
struct CRspMaxTradeQtyFieldEx;
struct CRspUndlStkLockFieldEx;
struct CRspQryCanWithdrawOrderFieldEx;
struct CRspOptBankDeriTransFieldEx;
struct CRspOptStateDeliHisFieldEx;
struct CRspStkStatementFieldEx;
