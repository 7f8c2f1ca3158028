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
#include "CounterBridge/ThostFtdcOrderStructEx.h"
#include "CounterBridge/ThostFtdcQueryStructEx.h"
#include "CounterBridge/ThostFtdcBankStructEx.h"
#include "CounterBridge/ThostFtdcExecOrderStructEx.h"
#include "CounterBridge/ThostFtdcParkedOrderStructEx.h"

#include <cstddef>

// Login answer of every adapter. The CTP sinks fill the session texts; the fields after INETime
// belong to the ma counters and stay zero there. The vendor's FrontID, SessionID and MaxOrderRef
// are never passed in this record (bytes 87 to 118 stay zero).
struct CThostFtdcRspUserLoginFieldEx {
  char TradingDay[9];         // 0
  char LoginTime[9];          // 9
  char BrokerID[11];          // 18
  char UserID[17];            // 29
  char SystemName[41];        // 46
  char Reserved87[32];        // 87
  char SHFETime[9];           // 119
  char DCETime[9];            // 128
  char CZCETime[9];           // 137
  char FFEXTime[9];           // 146
  char INETime[9];            // 155
  char Reserved164[4];        // 164
  long long llCustCode;       // 168  ma counters: customer code
  long long llCuacctCode;     // 176  ma counters: capital account code
  char chStkex;               // 184  ma counters: exchange code character
  char szStkbd[3];            // 185  ma counters: trading board
  char szTrdacct[11];         // 188  ma counters: securities trading account
  char szText199[9];          // 199  option counter
  char szText208[20];         // 208  option counter
  int iIntOrg;                // 228  ma counters: internal organisation code
  char chTrdacctStatus;       // 232  ma counters: trading account status
  char szStkpub[9];           // 233  ma counters: trading unit
  char szAcctType[3];         // 242  ma counters: account type of the login
  char szAcctId[33];          // 245  ma counters: account id of the login
  char szTrdacctName[33];     // 278  ma counters: trading account name
  char szSession[129];        // 311  ma counters: counter session id
};
static_assert(sizeof(CThostFtdcRspUserLoginFieldEx) == 440);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, TradingDay) == 0);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, LoginTime) == 9);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, BrokerID) == 18);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, UserID) == 29);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, SystemName) == 46);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, Reserved87) == 87);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, SHFETime) == 119);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, DCETime) == 128);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, CZCETime) == 137);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, FFEXTime) == 146);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, INETime) == 155);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, llCustCode) == 168);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, llCuacctCode) == 176);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, chStkex) == 184);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szStkbd) == 185);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szTrdacct) == 188);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szText199) == 199);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szText208) == 208);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, iIntOrg) == 228);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, chTrdacctStatus) == 232);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szStkpub) == 233);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szAcctType) == 242);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szAcctId) == 245);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szTrdacctName) == 278);
static_assert(offsetof(CThostFtdcRspUserLoginFieldEx, szSession) == 311);

// Records that are completed together with the counter requests that use them.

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
