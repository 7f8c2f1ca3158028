#pragma once
// The option exercise and delivery statement as the page reads it: the request it sends, the
// answer record seen through the page's own layout (its money amounts are decimal texts of 22
// bytes), the cells of one row and the start date one month before the end date.
#include <cstddef>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

// One answer record, 704 bytes, as the page reads it.
struct OptStatementRecord {
  char reserved0[8];         // 0
  long long llSerialNo;      // 8
  int iSettDate;             // 16
  char reserved20[4];        // 20
  char szOccurTime[36];      // 24
  char reserved60[28];       // 60
  char szOptTrdacct[19];     // 88
  char reserved107;          // 107
  char chStkex;              // 108
  char reserved109[3];       // 109
  long long llCustCode;      // 112
  char szCustName[33];       // 120
  char reserved153[7];       // 153
  long long llCuacctCode;    // 160
  char chCurrency;           // 168
  char reserved169[11];      // 169
  char llBizAmt[22];         // 180
  char llFundBln[22];        // 202
  char llFundAvl[22];        // 224
  char llFundClrFrz[22];     // 246
  char llFundClrUfz[22];     // 268
  char reserved290[6];       // 290
  long long llOptUndlQty;    // 296
  char szOptUndlCode[9];     // 304
  char llStampDuty[22];      // 313
  char llHandleFee[22];      // 335
  char llSecuReguFee[22];    // 357
  char llTrdRegFee[22];      // 379
  char llClearingFee[22];    // 401
  char llVentureFee[22];     // 423
  char llTransFee[22];       // 445
  char llExeTrinFee[22];     // 467
  char llPaidinCom[22];      // 489
  char llFeeAmt[22];         // 511
  char reserved533[7];       // 533
  char szBizName[33];        // 540
  char szRemark[131];        // 573
};
static_assert(sizeof(OptStatementRecord) == 704);
static_assert(sizeof(OptStatementRecord) == sizeof(CRspOptStateDeliHisFieldEx));
static_assert(offsetof(OptStatementRecord, llSerialNo) == 8);
static_assert(offsetof(OptStatementRecord, iSettDate) == 16);
static_assert(offsetof(OptStatementRecord, szOccurTime) == 24);
static_assert(offsetof(OptStatementRecord, szOptTrdacct) == 88);
static_assert(offsetof(OptStatementRecord, chStkex) == 108);
static_assert(offsetof(OptStatementRecord, llCustCode) == 112);
static_assert(offsetof(OptStatementRecord, szCustName) == 120);
static_assert(offsetof(OptStatementRecord, llCuacctCode) == 160);
static_assert(offsetof(OptStatementRecord, chCurrency) == 168);
static_assert(offsetof(OptStatementRecord, llBizAmt) == 180);
static_assert(offsetof(OptStatementRecord, llFundBln) == 202);
static_assert(offsetof(OptStatementRecord, llFundAvl) == 224);
static_assert(offsetof(OptStatementRecord, llFundClrFrz) == 246);
static_assert(offsetof(OptStatementRecord, llFundClrUfz) == 268);
static_assert(offsetof(OptStatementRecord, llOptUndlQty) == 296);
static_assert(offsetof(OptStatementRecord, szOptUndlCode) == 304);
static_assert(offsetof(OptStatementRecord, llStampDuty) == 313);
static_assert(offsetof(OptStatementRecord, llHandleFee) == 335);
static_assert(offsetof(OptStatementRecord, llSecuReguFee) == 357);
static_assert(offsetof(OptStatementRecord, llTrdRegFee) == 379);
static_assert(offsetof(OptStatementRecord, llClearingFee) == 401);
static_assert(offsetof(OptStatementRecord, llVentureFee) == 423);
static_assert(offsetof(OptStatementRecord, llTransFee) == 445);
static_assert(offsetof(OptStatementRecord, llExeTrinFee) == 467);
static_assert(offsetof(OptStatementRecord, llPaidinCom) == 489);
static_assert(offsetof(OptStatementRecord, llFeeAmt) == 511);
static_assert(offsetof(OptStatementRecord, szBizName) == 540);
static_assert(offsetof(OptStatementRecord, szRemark) == 573);

// The request record at the offsets the counter reads.
static_assert(sizeof(CReqOptStateDeliHisFieldEx) == 4136);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, llCustCode) == 0);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, llCuacctCode) == 8);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szStkbd) == 16);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szIntOrges) == 19);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, szStkBizs) == 2068);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iBgnDate) == 4120);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iEndDate) == 4124);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iQryPos) == 4128);
static_assert(offsetof(CReqOptStateDeliHisFieldEx, iQryNum) == 4132);

inline constexpr int kOptStatementColumns = 29;

// The 29 cells of one row of the answer record's bytes; every text is read within its width.
std::vector<CString> OptStatementCells(const CRspOptStateDeliHisFieldEx& answer);

// The request for the dates (yyyymmdd numbers) of the logged-in account.
CReqOptStateDeliHisFieldEx MakeOptStatementRequest(int beginDate, int endDate);

}  // namespace tradedesk
