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

// Account statement request of the stock counter (slot 66): the statement dialog fills the two
// dates and the account code; the counter's record has this layout.
struct CReqStkStatementFieldEx {
  int iStrDate;               // 0  first date, yyyymmdd
  int iEndDate;               // 4  last date, yyyymmdd
  long long llCuacctCode;     // 8
  char chCurrency;            // 16
  char chPrintFlag;           // 17
  char chQryFlag;             // 18
  int iQryNum;                // 20 rows asked for
  char szQryPos[40];          // 24 position of a continued query
};
static_assert(sizeof(CReqStkStatementFieldEx) == 64);
static_assert(offsetof(CReqStkStatementFieldEx, llCuacctCode) == 8);
static_assert(offsetof(CReqStkStatementFieldEx, chQryFlag) == 18);
static_assert(offsetof(CReqStkStatementFieldEx, iQryNum) == 20);
static_assert(offsetof(CReqStkStatementFieldEx, szQryPos) == 24);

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

// The ma counters' own answers (slots 72 to 77). The maximum-quantity, lock and delivery-history
// answers are the counter's records byte for byte; the covered-stock and withdrawable-order
// answers are copied field by field.

// Maximum order quantity (OnRspMaxTradeQty). The bytes between the named fields are counter
// values passed on unchanged.
struct CRspMaxTradeQtyFieldEx {
  char chStkex;               // 0
  char szStkbd[3];            // 1
  char szTrdacct[39];         // 4
  char szOptNum[17];          // 43
  char szStkCode[116];        // 60
  long long llOrderQty;       // 176  the maximum quantity
};
static_assert(sizeof(CRspMaxTradeQtyFieldEx) == 184);
static_assert(offsetof(CRspMaxTradeQtyFieldEx, szTrdacct) == 4);
static_assert(offsetof(CRspMaxTradeQtyFieldEx, szOptNum) == 43);
static_assert(offsetof(CRspMaxTradeQtyFieldEx, szStkCode) == 60);
static_assert(offsetof(CRspMaxTradeQtyFieldEx, llOrderQty) == 176);

// Covered-stock lock or unlock (OnRspUndlStkLock).
struct CRspUndlStkLockFieldEx {
  int iOrderBsn;              // 0
  char szOrderId[12];         // 4
  long long llCuacctCode;     // 16
  long long llOrderQty;       // 24
  char szStkpbu[9];           // 32
  char szStkbd[3];            // 41
  char szTrdacct[11];         // 44
  char szSubacctCode[28];     // 55
  char szOptUndlCode[9];      // 83
  char szOptUndlName[20];     // 92
  int iStkBiz;                // 112
  int iStkBizAction;          // 116
  char szOrderIdEx[72];       // 120
};
static_assert(sizeof(CRspUndlStkLockFieldEx) == 192);
static_assert(offsetof(CRspUndlStkLockFieldEx, llCuacctCode) == 16);
static_assert(offsetof(CRspUndlStkLockFieldEx, szStkpbu) == 32);
static_assert(offsetof(CRspUndlStkLockFieldEx, szStkbd) == 41);
static_assert(offsetof(CRspUndlStkLockFieldEx, szTrdacct) == 44);
static_assert(offsetof(CRspUndlStkLockFieldEx, szSubacctCode) == 55);
static_assert(offsetof(CRspUndlStkLockFieldEx, szOptUndlCode) == 83);
static_assert(offsetof(CRspUndlStkLockFieldEx, szOptUndlName) == 92);
static_assert(offsetof(CRspUndlStkLockFieldEx, iStkBiz) == 112);
static_assert(offsetof(CRspUndlStkLockFieldEx, iStkBizAction) == 116);
static_assert(offsetof(CRspUndlStkLockFieldEx, szOrderIdEx) == 120);

// One row of the statement of delivery history (OnRspStateDeliHis).
struct CRspOptStateDeliHisFieldEx {
  int iQryPos;                // 0
  long long llSerialNo;       // 8
  int iSettDate;              // 16
  int iOccurDate;             // 20
  char szOccurTime[36];       // 24
  int iComeInDate;            // 60
  int iIntOrg;                // 64
  char szTrdacct[11];         // 68
  char szSubacctCode[9];      // 79
  char szOptTrdacct[19];      // 88
  char chTrdacctExcls;        // 107
  char chStkex;               // 108
  char szStkbd[3];            // 109
  long long llCustCode;       // 112
  char szCustName[33];        // 120
  char chCustCls;             // 153
  char szCustType[6];         // 154
  long long llCuacctCode;     // 160
  char chCurrency;            // 168
  int iStkBiz;                // 172
  int iStkBizAction;          // 176
  long long llBizAmt;         // 184
  long long llFundBln;        // 192
  long long llFundAvl;        // 200
  long long llFundClrFrz;     // 208
  long long llFundClrUfz;     // 216
  char szText224[72];         // 224
  long long llOptUndlQty;     // 296
  char szOptUndlCode[152];    // 304
  long long llStampDuty;      // 456
  long long llHandleFee;      // 464
  long long llSecuReguFee;    // 472
  long long llTrdRegFee;      // 480
  long long llClearingFee;    // 488
  long long llVentureFee;     // 496
  long long llTransFee;       // 504
  long long llExeTrinFee;     // 512
  long long llPaidinCom;      // 520
  long long llFeeAmt;         // 528
  int iBizCode;               // 536
  char szBizName[33];         // 540
  char szRemark[131];         // 573
};
static_assert(sizeof(CRspOptStateDeliHisFieldEx) == 704);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szOccurTime) == 24);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, iComeInDate) == 60);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szOptTrdacct) == 88);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, llCustCode) == 112);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szCustType) == 154);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, llCuacctCode) == 160);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, iStkBizAction) == 176);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, llOptUndlQty) == 296);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szOptUndlCode) == 304);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, llFeeAmt) == 528);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, iBizCode) == 536);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szBizName) == 540);
static_assert(offsetof(CRspOptStateDeliHisFieldEx, szRemark) == 573);

// Covered stock that can be used (OnRspQryExpendableCvdStk), at the counter's offsets.
struct CRsqExpendableCvdStkFieldEx {
  char szQryPos[33];          // 0
  int iIntOrg;                // 36
  long long llCustCode;       // 40
  long long llCuacctCode;     // 48
  char szStkbd[3];            // 56
  char szStkpbu[9];           // 59
  char szTrdacct[11];         // 68
  char szSubacctCode[9];      // 79
  char szOptTrdacct[19];      // 88
  char chCurrency;            // 107
  char szStkCode[9];          // 108
  char szStkName[17];         // 117
  char chStkCls;              // 134
  long long llCvdStkPrebln;   // 136  covered stock at the start of the day
  long long llCvdStkBln;      // 144  balance
  long long llCvdStkAvl;      // 152  available
};
static_assert(sizeof(CRsqExpendableCvdStkFieldEx) == 160);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, iIntOrg) == 36);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, llCustCode) == 40);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szStkbd) == 56);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szStkpbu) == 59);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szTrdacct) == 68);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szSubacctCode) == 79);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szOptTrdacct) == 88);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, chCurrency) == 107);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szStkCode) == 108);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, szStkName) == 117);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, chStkCls) == 134);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, llCvdStkPrebln) == 136);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, llCvdStkBln) == 144);
static_assert(offsetof(CRsqExpendableCvdStkFieldEx, llCvdStkAvl) == 152);

// One order that can still be withdrawn (OnRspQryCanWithdrawOrder). Fields named after their
// offset are counter values without a name of their own.
struct CRspQryCanWithdrawOrderFieldEx {
  char szQryPos[33];          // 0
  int iNumber36;              // 36
  int iNumber40;              // 40
  char szText44[28];          // 44
  int iNumber72;              // 72
  char szText76[11];          // 76
  char chFlag87;              // 87
  char chFlag88;              // 88
  int iIntOrg;                // 92
  long long llCustCode;       // 96
  long long llCuacctCode;     // 104
  char chStkex;               // 112
  char szStkbd[3];            // 113
  char szStkpbu[9];           // 116
  char szTrdacct[11];         // 125
  char szSubacctCode[12];     // 136
  int iNumber148;             // 148
  int iNumber152;             // 152
  char szText156[4];          // 156
  char szOptNum[17];          // 160
  char szOptCode[33];         // 177  blanks stripped
  char szOptName[33];         // 210
  char chCurrency;            // 243
  char szOrderPrice[12];      // 244
  long long llOrderQty;       // 256
  char szOrderAmt[22];        // 264
  char szOrderFrzAmt[22];     // 286
  char szOrderUfzAmt[22];     // 308
  long long llOfferQty;       // 336
  int iOfferStime;            // 344
  long long llWithdrawnQty;   // 352
  long long llMatchedQty;     // 360
  char szMatchedAmt[22];      // 368
  char chIsWithdraw;          // 390
  char chIsWithdrawn;         // 391
  char chOptUndlCls;          // 392
  char szOptUndlCode[9];      // 393
  char szOptUndlName[22];     // 402
  long long llUndlFrzQty;     // 424
  long long llUndlUfzQty;     // 432
  long long llUndlWthQty;     // 440
  char szText448[22];         // 448
  char szText470[22];         // 470
  char szText492[22];         // 492
  char szText514[22];         // 514
};
static_assert(sizeof(CRspQryCanWithdrawOrderFieldEx) == 536);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szText44) == 44);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, chFlag88) == 88);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, iIntOrg) == 92);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, chStkex) == 112);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szTrdacct) == 125);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szSubacctCode) == 136);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, iNumber148) == 148);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szText156) == 156);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOptNum) == 160);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOptCode) == 177);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOptName) == 210);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, chCurrency) == 243);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOrderPrice) == 244);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, llOrderQty) == 256);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOrderUfzAmt) == 308);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, llOfferQty) == 336);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, iOfferStime) == 344);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, llWithdrawnQty) == 352);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szMatchedAmt) == 368);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, chIsWithdraw) == 390);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOptUndlCode) == 393);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szOptUndlName) == 402);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, llUndlFrzQty) == 424);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, llUndlWthQty) == 440);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szText448) == 448);
static_assert(offsetof(CRspQryCanWithdrawOrderFieldEx, szText514) == 514);

// Bank transfer answer (OnRspBankDeriTrans): the option counter fills llSerialNo, the stock
// counter the three fields after it; the others stay zero.
struct CRspOptBankDeriTransFieldEx {
  long long llSerialNo;       // 0
  int iSNo;                   // 8
  int iSysErrorId;            // 12
  char szErrorMsg[72];        // 16
};
static_assert(sizeof(CRspOptBankDeriTransFieldEx) == 88);
static_assert(offsetof(CRspOptBankDeriTransFieldEx, iSNo) == 8);
static_assert(offsetof(CRspOptBankDeriTransFieldEx, iSysErrorId) == 12);
static_assert(offsetof(CRspOptBankDeriTransFieldEx, szErrorMsg) == 16);
// One row of the stock counter's account statement (slot 79), laid out as the counter's row.
struct CRspStkStatementFieldEx {
  char szQryPos[36];          // 0
  int iClearDate;             // 36
  int iBizDate;               // 40
  int iOrderDate;             // 44
  int iOrderTime;             // 48
  int iDigestId;              // 52
  char szDigestName[24];      // 56
  long long llCustId;         // 80
  char szCustName[17];        // 88
  char szIntOrg[7];           // 105
  long long llCuacctCode;     // 112
  char chCurrency;            // 120
  char chStkex;               // 121
  char szTrdacct[38];         // 122
  long long llFundEffect;     // 160
  long long llFundBal;        // 168
  int iStkBal;                // 176
  char szOrderId[11];         // 180
  char szStkCode[17];         // 191
  char szStkName[17];         // 208
  char szBsFlag[3];           // 225
  int iMatchedQty;            // 228
  long long llMatchedPrice;   // 232
  long long llMatchedAmt;     // 240
};
static_assert(sizeof(CRspStkStatementFieldEx) == 248);
static_assert(offsetof(CRspStkStatementFieldEx, iClearDate) == 36);
static_assert(offsetof(CRspStkStatementFieldEx, szDigestName) == 56);
static_assert(offsetof(CRspStkStatementFieldEx, llCustId) == 80);
static_assert(offsetof(CRspStkStatementFieldEx, szIntOrg) == 105);
static_assert(offsetof(CRspStkStatementFieldEx, llCuacctCode) == 112);
static_assert(offsetof(CRspStkStatementFieldEx, szTrdacct) == 122);
static_assert(offsetof(CRspStkStatementFieldEx, llFundEffect) == 160);
static_assert(offsetof(CRspStkStatementFieldEx, iStkBal) == 176);
static_assert(offsetof(CRspStkStatementFieldEx, szOrderId) == 180);
static_assert(offsetof(CRspStkStatementFieldEx, szStkCode) == 191);
static_assert(offsetof(CRspStkStatementFieldEx, szStkName) == 208);
static_assert(offsetof(CRspStkStatementFieldEx, szBsFlag) == 225);
static_assert(offsetof(CRspStkStatementFieldEx, iMatchedQty) == 228);
static_assert(offsetof(CRspStkStatementFieldEx, llMatchedPrice) == 232);
static_assert(offsetof(CRspStkStatementFieldEx, llMatchedAmt) == 240);
