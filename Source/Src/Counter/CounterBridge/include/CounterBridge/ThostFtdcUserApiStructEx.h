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

struct CReqStkStatementFieldEx;

// The ma counters' own requests (slots 59 to 65). Their layout is the counter's: the option
// adapter copies them field for field at the same offsets or hands them on as they are. The order
// views clear each record before filling it.

// Maximum order quantity (ReqMaxTradeQty); the fields from 178 on are read by the stock counter.
struct CReqMaxTradeQtyFieldEx {
  long long llCustCode;       // 0
  long long llCuacctCode;     // 8
  char szStkbd[3];            // 16
  char szTrdacct[11];         // 19
  char szOptNum[17];          // 30
  char szStkCode[9];          // 47
  char szOrderPrice[12];      // 56
  int iStkBiz;                // 68
  int iStkBizAction;          // 72
  char szText76[17];          // 76
  char szText93[17];          // 93
  char szText110[17];         // 110
  char szText127[17];         // 127
  char szText144[17];         // 144
  char szText161[17];         // 161
  char chStkFlag178;          // 178 stock counter
  char szStkText179[3];       // 179 stock counter
  char szStkText182[18];      // 182 stock counter
};
static_assert(sizeof(CReqMaxTradeQtyFieldEx) == 200);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szStkbd) == 16);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szTrdacct) == 19);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szOptNum) == 30);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szStkCode) == 47);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szOrderPrice) == 56);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, iStkBiz) == 68);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, iStkBizAction) == 72);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText76) == 76);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText93) == 93);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText110) == 110);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText127) == 127);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText144) == 144);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szText161) == 161);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, chStkFlag178) == 178);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szStkText179) == 179);
static_assert(offsetof(CReqMaxTradeQtyFieldEx, szStkText182) == 182);

// Covered stock that can be used (ReqQryExpendableCvdStk), handed on unchanged.
struct CReqExpendableCvdStkFieldEx {
  long long llCustCode;       // 0  left 0 by the covered-stock dialog
  long long llCuacctCode;     // 8
  char szStkbd[3];            // 16
  char szTrdacct[11];         // 19
  char szStkCode[18];         // 30
  char chQueryFlag;           // 48 'a' from the covered-stock dialog
  char szQryPos[35];          // 49
  int iQryNum;                // 84
};
static_assert(sizeof(CReqExpendableCvdStkFieldEx) == 88);
static_assert(offsetof(CReqExpendableCvdStkFieldEx, llCuacctCode) == 8);
static_assert(offsetof(CReqExpendableCvdStkFieldEx, chQueryFlag) == 48);

// Covered-stock lock or unlock (ReqUndlStkLock), handed on unchanged.
struct CReqUndlStkLockFieldEx {
  long long llCustCode;       // 0
  long long llCuacctCode;     // 8
  int iIntOrg;                // 16
  char szStkbd[3];            // 20 "15"
  char szTrdacct[11];         // 23
  char szStkCode[14];         // 34 the underlying, at most 9 characters
  long long llOrderQty;       // 48
  int iStkBiz;                // 56 408 lock, 409 unlock
  int iStkBizAction;          // 60 100
  char szReserved[632];       // 64
};
static_assert(sizeof(CReqUndlStkLockFieldEx) == 696);
static_assert(offsetof(CReqUndlStkLockFieldEx, iIntOrg) == 16);
static_assert(offsetof(CReqUndlStkLockFieldEx, szStkbd) == 20);
static_assert(offsetof(CReqUndlStkLockFieldEx, szTrdacct) == 23);
static_assert(offsetof(CReqUndlStkLockFieldEx, szStkCode) == 34);
static_assert(offsetof(CReqUndlStkLockFieldEx, llOrderQty) == 48);
static_assert(offsetof(CReqUndlStkLockFieldEx, iStkBiz) == 56);
static_assert(offsetof(CReqUndlStkLockFieldEx, iStkBizAction) == 60);

// Orders that can still be withdrawn (ReqQryCanWithdrawOrder), handed on unchanged.
struct CReqQryCanWithdrawOrderFieldEx {
  long long llCustCode;       // 0
  long long llCuacctCode;     // 8
  char szStkbd[3];            // 16
  char szText19[53];          // 19
  char szText72[20];          // 72
  char chQueryFlag;           // 92
  char szQueryPos[35];        // 93
  int iQueryNum;              // 128
  char szOptNum[9];           // 132
  char chFlag141;             // 141
  int iNumber144;             // 144
};
static_assert(sizeof(CReqQryCanWithdrawOrderFieldEx) == 152);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, szStkbd) == 16);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, szText19) == 19);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, szText72) == 72);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, chQueryFlag) == 92);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, szQueryPos) == 93);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, iQueryNum) == 128);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, szOptNum) == 132);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, chFlag141) == 141);
static_assert(offsetof(CReqQryCanWithdrawOrderFieldEx, iNumber144) == 144);

// Bank transfer (ReqBankDeriTrans); also read by the stock counter.
struct CReqOptBankDeriTransFieldEx {
  long long llCuacctCode;     // 0
  char chCurrency;            // 8   '0' from the transfer dialog
  char szFundPwd[33];         // 9   secret
  char szBankCode[5];         // 42
  char szBankPwd[33];         // 47  secret
  char chTransType;           // 80  '1' into the counter account, '2' out to the bank
  char szTransAmt[22];        // 81
  char chFlag103;             // 103
  char szText104[33];         // 104
  char szText137[129];        // 137
  char chTransDirection;      // 266 the same value as chTransType; the stock counter sends it
};
static_assert(sizeof(CReqOptBankDeriTransFieldEx) == 272);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, chCurrency) == 8);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szFundPwd) == 9);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szBankCode) == 42);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szBankPwd) == 47);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, chTransType) == 80);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szTransAmt) == 81);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, chFlag103) == 103);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szText104) == 104);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szText137) == 137);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, chTransDirection) == 266);

// Statement of delivery history (ReqStateDeliHis).
struct CReqOptStateDeliHisFieldEx {
  long long llCustCode;       // 0
  long long llCuacctCode;     // 8
  char szStkbd[3];            // 16
  char szIntOrges[2049];      // 19
  char szStkBizs[2049];       // 2068
  int iBgnDate;               // 4120
  int iEndDate;               // 4124
  int iQryPos;                // 4128
  int iQryNum;                // 4132
};
static_assert(sizeof(CReqOptStateDeliHisFieldEx) == 4136);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szStkbd) == 16);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szIntOrges) == 19);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szStkBizs) == 2068);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iBgnDate) == 4120);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iEndDate) == 4124);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iQryPos) == 4128);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iQryNum) == 4132);

// Initial margin of an option order (ReqIniMargin).
struct CReqIniMarginFieldEx {
  long long llCuacctCode;     // 0
  char chCurrency;            // 8
  char szStkbd[3];            // 9
  char szTrdacct[11];         // 12
  char szOptNum[17];          // 23
  long long llOrderQty;       // 40
};
static_assert(sizeof(CReqIniMarginFieldEx) == 48);
static_assert(offsetof(CReqIniMarginFieldEx, chCurrency) == 8);
static_assert(offsetof(CReqIniMarginFieldEx, szStkbd) == 9);
static_assert(offsetof(CReqIniMarginFieldEx, szTrdacct) == 12);
static_assert(offsetof(CReqIniMarginFieldEx, szOptNum) == 23);
static_assert(offsetof(CReqIniMarginFieldEx, llOrderQty) == 40);

struct CRsqExpendableCvdStkFieldEx;
struct CRspMaxTradeQtyFieldEx;
struct CRspUndlStkLockFieldEx;
struct CRspQryCanWithdrawOrderFieldEx;
struct CRspOptBankDeriTransFieldEx;
struct CRspOptStateDeliHisFieldEx;
struct CRspStkStatementFieldEx;
