/*
 * Plain records that the stock API's requests read and its callbacks hand over. A caller fills a
 * request record for the length of one Req call, and the library thread fills an answer or push
 * record that is valid only inside the callback. Each record is fixed-size C data: numbers as int
 * or LONGLONG (which reaches this file only through the MaOptFields.h include) and text in char
 * arrays whose lengths are part of the layout. The static_asserts pin the byte offsets of the
 * records whose offsets are written out, so a field added, removed or resized ahead of a pinned
 * one stops the build instead of shifting the bytes the library reads.
 */
#pragma once
// Records of the ma stock counter client, with the conventions of MaOptFields.h.
#include <cstddef>

#include "Vendors/Ma/MaOptFields.h"

namespace macli {

// ---------------------------------------------------------------------------------------------
// Stock counter requests

struct CReqStkHeartBeatField {
  // ReqHeartBeat may be given no record at all, so nothing may count on this one being there.
  char szClientInfo[33];
};

struct CReqStkUserLoginField {
  char szAcctType[3];
  char szAcctId[33];
  char chUseScope;
  char chAuthType;
  char szAuthData[257];
  char szEncryptKey[33];
};

struct CReqStkChgTrdPwdField {
  char szNewPwd[257];
};

struct CReqStkChgFundPwdField {
  // Natural alignment already gives these offsets: 8 bytes of code, then two 33-byte texts at 8
  // and 41, ending at 74; the asserts keep it so.
  LONGLONG llCuacctCode;    // 0
  char szOldFundPwd[33];    // 8
  char szNewFundPwd[33];    // 41
};
static_assert(offsetof(CReqStkChgFundPwdField, szOldFundPwd) == 8);
static_assert(offsetof(CReqStkChgFundPwdField, szNewFundPwd) == 41);

struct CReqStkOrderField {
  // iOrderBsn is the client's own number for the order; the counter's answer echoes it beside the
  // counter's order id, so an answer can be matched to its request.
  LONGLONG llCustCode;          // 0
  LONGLONG llCuacctCode;        // 8
  char szStkbd[3];              // 16
  char szStkCode[9];            // 19
  char szOrderPrice[21];        // 28
  // Worked offset: szOrderPrice ends at 28 + 21 = 49, and LONGLONG aligns to 8, so llOrderQty
  // starts at 56 after 7 padding bytes; changing the price width moves every later field.
  LONGLONG llOrderQty;          // 56
  int iStkBiz;                  // 64
  int iStkBizAction;            // 68
  char szStkpbu[12];            // 72
  int iOrderBsn;                // 84
  char szOrderText[257];        // 88
  char szClientInfo[257];       // 345
  char chSecurityLevel;         // 602
  char szSecurityInfo[257];     // 603
  // Fields named with a number are named by their byte offset; the asserts below check that each
  // one sits there.
  char szOrderText860[9];       // 860
  char szOrderText869[3];       // 869
  char szOrderText872[3];       // 872
  char szTrdacct[11];           // 875
  // szTrdacct ends at 886 and an int aligns to 4, so iCuacctSn starts at 888 after 2 padding
  // bytes.
  int iCuacctSn;                // 888
  char chOrderFlag892;          // 892
  char szOrderText893[11];      // 893
  int iOrderNumber904;          // 904
  char szOrderText908[9];       // 908
  char szTrdacctLink[11];       // 917
  char szInitTrdAmt[24];        // 928
  int iRepchDay;                // 952
  char szLoanerTrdacct[11];     // 956
  char szRepaySno[33];          // 967
  int iItemno;                  // 1000
  char chAutoBuyFlag;           // 1004
  char chCloseOutMode;          // 1005
  char chRtgsFlag;              // 1006
  char szMeetingSeq[11];        // 1007
  char szVoteId[11];            // 1018
  // The last field ends at 1036; the 8-byte alignment that put llOrderQty at 56 rounds the
  // record's size up to 1040.
  char szOppLofCode[7];         // 1029
};
static_assert(offsetof(CReqStkOrderField, szOrderText) == 88);
static_assert(offsetof(CReqStkOrderField, szOrderText860) == 860);
static_assert(offsetof(CReqStkOrderField, szOrderText869) == 869);
static_assert(offsetof(CReqStkOrderField, szOrderText872) == 872);
static_assert(offsetof(CReqStkOrderField, chOrderFlag892) == 892);
static_assert(offsetof(CReqStkOrderField, szOrderText893) == 893);
static_assert(offsetof(CReqStkOrderField, iOrderNumber904) == 904);
static_assert(offsetof(CReqStkOrderField, szOrderText908) == 908);

struct CReqStkCancelOrderField {
  LONGLONG llCuacctCode;
  char szStkbd[3];
  char szOrderId[11];
  int iOrderBsn;
};

// The day-order and day-fill queries share this layout.
struct CReqStkQryCurrDayOrderField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  // The stock code is 12 bytes here but 9 in the order record, so the two code fields cannot be
  // copied as one fixed-size block.
  char szStkCode[12];         // 19
  char szOrderId[11];         // 31
  // szOrderId ends at 42, and two padding bytes align iOrderBsn to 44.
  int iOrderBsn;              // 44
  char szTrdacct[11];         // 48
  char chQueryFlag;           // 59
  char szQueryPos[36];        // 60
  int iQueryNum;              // 96
  int iCuacctSn;              // 100
  char chFlag;                // 104
};
static_assert(offsetof(CReqStkQryCurrDayOrderField, szStkCode) == 19);
// Adding no members keeps the fill query's layout and size those of the day-order query, so the
// same bytes serve both requests.
struct CReqStkQryCurrDayFillField : CReqStkQryCurrDayOrderField {};

struct CReqStkQryExpendableSharesField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szStkCode[9];          // 19
  char szStkpbu[9];           // 28
  char chQueryFlag;           // 37
  char szTrdacct[11];         // 38
  char szQueryPos[33];        // 49
  // The query count is a single char here, where the other queries carry an int; its range is that
  // of char.
  char chQueryNum;            // 82
};
static_assert(offsetof(CReqStkQryExpendableSharesField, szStkCode) == 19);
static_assert(offsetof(CReqStkQryExpendableSharesField, szStkpbu) == 28);
static_assert(offsetof(CReqStkQryExpendableSharesField, chQueryFlag) == 37);
static_assert(offsetof(CReqStkQryExpendableSharesField, szTrdacct) == 38);
static_assert(offsetof(CReqStkQryExpendableSharesField, szQueryPos) == 49);
static_assert(offsetof(CReqStkQryExpendableSharesField, chQueryNum) == 82);

struct CReqStkQryExpendableFundField {
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chCurrency;
  // Three padding bytes follow chCurrency at 16, so iValueFlag sits at 20 and the record is 24
  // bytes.
  int iValueFlag;
};

struct CReqStkQryInfoExField {
  char szStkbd[3];
  char szOptNum[9];
  char chQueryFlag;
  char szQueryPos[34];
  int iQueryNum;
};

struct CReqStkBankTransBasicInfoField {
  char chCurrency;
  char szBankCode[5];
};

struct CReqStkFundBalaField {
  LONGLONG llCuacctCode;      // 0
  char chCurrency;            // 8
  char szFundPwd[33];         // 9
  char szBankCode[5];         // 42
  // szBankPwd is 40 bytes here but 33 in the transfer record below, so the two bank passwords are
  // not the same width.
  char szBankPwd[40];         // 47
};
static_assert(offsetof(CReqStkFundBalaField, chCurrency) == 8);
static_assert(offsetof(CReqStkFundBalaField, szFundPwd) == 9);
static_assert(offsetof(CReqStkFundBalaField, szBankPwd) == 47);

struct CReqStkBankStkTransInfoField {
  LONGLONG llCuacctCode;
  char chCurrency;
  char szSNo[33];
};

struct CReqStkMaxTradeQtyField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szStkCode[9];          // 19
  // szOrderPrice ends at 49, so iStkBiz is aligned up to 52; in the order record a LONGLONG
  // quantity comes first and pushes the same ints to 64.
  char szOrderPrice[21];      // 28
  int iStkBiz;                // 52
  int iStkBizAction;          // 56
  char chStkFlag;             // 60
  char szTrdacct[11];         // 61
  char szStkText72[3];        // 72
  char szStkText75[17];       // 75
};
static_assert(offsetof(CReqStkMaxTradeQtyField, chStkFlag) == 60);
static_assert(offsetof(CReqStkMaxTradeQtyField, szTrdacct) == 61);
static_assert(offsetof(CReqStkMaxTradeQtyField, szStkText72) == 72);
static_assert(offsetof(CReqStkMaxTradeQtyField, szStkText75) == 75);

struct CReqStkQryCanWithdrawOrderField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szOptNum[9];           // 19
  char szOrderId[11];         // 28
  // chStkex follows szOrderId's 11 bytes from 28 with no padding, since a char needs none.
  char chStkex;               // 39
  char szTrdacct[11];         // 40
  char chQueryFlag;           // 51
  char szQueryPos[36];        // 52
  int iQueryNum;              // 88
  int iCuacctSn;              // 92
};
static_assert(offsetof(CReqStkQryCanWithdrawOrderField, szOrderId) == 28);
static_assert(offsetof(CReqStkQryCanWithdrawOrderField, chStkex) == 39);
static_assert(offsetof(CReqStkQryCanWithdrawOrderField, szTrdacct) == 40);
static_assert(offsetof(CReqStkQryCanWithdrawOrderField, iCuacctSn) == 92);

struct CReqStkBankStkTransField {
  LONGLONG llCuacctCode;      // 0
  char chCurrency;            // 8
  char szFundPwd[33];         // 9
  char szBankCode[5];         // 42
  char szBankPwd[33];         // 47
  char chBankTranType;        // 80
  // The amount travels as 22 bytes of text rather than as a number, between chBankTranType at 80
  // and chTransDirection at 103.
  char szTransAmt[22];        // 81
  char chTransDirection;      // 103
};
static_assert(offsetof(CReqStkBankStkTransField, szFundPwd) == 9);
static_assert(offsetof(CReqStkBankStkTransField, szBankPwd) == 47);
static_assert(offsetof(CReqStkBankStkTransField, chBankTranType) == 80);
static_assert(offsetof(CReqStkBankStkTransField, chTransDirection) == 103);

struct CReqStkStatementField {
  // Dates are int here, not text; with the 40-byte szQryPos at 24 the record is exactly 64 bytes,
  // which the size assert pins.
  int iStrDate;               // 0
  int iEndDate;               // 4
  LONGLONG llCuacctCode;      // 8
  char chCurrency;            // 16
  char chPrintFlag;           // 17
  char chQryFlag;             // 18
  int iQryNum;                // 20
  char szQryPos[40];          // 24
};
static_assert(sizeof(CReqStkStatementField) == 64);
static_assert(offsetof(CReqStkStatementField, iQryNum) == 20);
static_assert(offsetof(CReqStkStatementField, szQryPos) == 24);

// ---------------------------------------------------------------------------------------------
// Stock counter answers

struct CRspStkHeartBeatField {
  char szServerSiteIP[33];
  char szServerNodePwd[129];
  char szServerNodeUse[33];
};

struct CRspStkUserLoginField {
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chStkex;
  char szStkbd[3];
  char szStkTrdacct[11];
  int iIntOrg;
  char chTrdacctStatus;
  char szStkpub[9];
  char szAcctType[3];
  char szAcctId[33];
  char szTrdacctName[33];
  char szSessionId[129];
};

// The counter's order id comes with the request's iOrderBsn echoed. This answer names the
// instrument szOptCode and szOptName, where the cancel answer below uses szStkCode and szStkName.
struct CRspStkOrderField {
  int iOrderBsn;
  char szOrderId[11];
  LONGLONG llCuacctCode;
  char szOrderPrice[21];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char szStkpbu[9];
  char szStkbd[3];
  char szTrdacct[11];
  char szOptCode[33];
  char szOptName[33];
  int iStkBiz;
  int iStkBizAction;
  int iCuacctSn;
};

struct CRspStkCancelOrderField {
  int iOrderBsn;
  char szOrderId[11];
  LONGLONG llCuacctCode;
  char szOrderPrice[21];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char szStkpbu[9];
  char szStkbd[3];
  char szTrdacct[11];
  char szStkCode[33];
  char szStkName[33];
  int iStkBiz;
  int iStkBizAction;
  char chCancelStatus;
  char szMsgOk[33];
  char szCancelList[257];
};

struct CRspStkMaxTradeQtyField {
  char chStkex;
  char szStkbd[3];
  char szTrdacct[11];
  char szStkCode[33];
  LONGLONG llOrderQty;
};

struct CRspStkExpendableFundField {
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chCurrency;
  int iIntOrg;
  char szMarketValue[22];
  char szFundValue[22];
  char szStkValue[22];
  char szFundPrebln[22];
  char szFundBln[22];
  char szFundAvl[22];
  char szFundFrz[22];
  char szFundUfz[22];
  char szFundTrdFrz[22];
  char szFundTrdUfz[22];
  char szFundTrdOtd[22];
  char szFundTrdBln[22];
  char chFundStatus;
  char chCuacctAttr;
  char szStkFundText[22];
};

// Share counts are LONGLONG numbers, while the cost, amount and market-value fields from
// szStkBcost to szMktVal are text.
struct CRspStkExpendableSharesField {
  char szQryPos[33];
  int iIntOrg;
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char szStkbd[3];
  char szStkpbu[9];
  char chCurrency;
  char szStkCode[9];
  char szStkName[17];
  LONGLONG llStkPrebln;
  LONGLONG llStkBln;
  LONGLONG llStkAvl;
  LONGLONG llStkFrz;
  LONGLONG llStkUfz;
  LONGLONG llStkTrdFrz;
  LONGLONG llStkTrdUfz;
  LONGLONG llStkTrdOtd;
  char szStkBcost[22];
  char szStkBcostRlt[22];
  char szStkPlamt[22];
  char szStkPlamtRlt[22];
  char szMktVal[22];
  char szTrdacct[11];
  char chStkPosFlag;
  char szStkPosText1[22];
  char szStkPosText2[22];
  char chStkPosFlag2;
  LONGLONG llStkPosNum1;
  char szStkPosText3[22];
  char szStkPosText4[22];
  LONGLONG llStkPosNum2;
  LONGLONG llStkPosNum3;
  char szStkPosText5[22];
  LONGLONG llStkPosNum4;
};

// Offered, withdrawn and matched quantities are numbers while amounts are text; iOrderBsn ties a
// query row to the client's own order number.
struct CRspStkCurrDayOrderField {
  int iTrdDate;
  int iOrderDate;
  char szOrderTime[32];
  char szOrderId[11];
  char chOrderStatus;
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chStkex;
  int iStkBiz;
  int iStkBizAction;
  char szStkCode[9];
  char szOrderPrice[21];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char szOrderUfzAmt[22];
  LONGLONG llOfferQty;
  LONGLONG llWithdrawnQty;
  LONGLONG llMatchedQty;
  char chIsWithdraw;
  char chIsWithdrawn;
  int iOrderBsn;
  char szMatchedAmt[22];
  char szTrdacct[11];
  char szRawOrderId[11];
  char szOfferRetMsg[129];
  char szBondInt[22];
  int iOfferStime;
};

// The matched quantity is text here (szMatchedQty), while the fill push below carries it as the
// LONGLONG llMatchedQty, so code reading both must convert one of them.
struct CRspStkCurrDayFillField {
  int iTrdDate;
  char szMatchedTime[9];
  int iOrderDate;
  int iOrderSn;
  int iOrderBsn;
  char szOrderId[11];
  int iIntOrg;
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chStkex;
  char szStkbd[3];
  char szStkpbu[9];
  char szTrdacct[11];
  int iStkBiz;
  int iStkBizAction;
  char szBondInt[22];
  char szStkCode[9];
  char szStkName[17];
  char chCurrency;
  char szOrderPrice[21];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char chIsWithdraw;
  char szMatchedSn[33];
  char szMatchedPrice[21];
  char szMatchedQty[22];
  char szMatchedAmt[22];
  char chMatchedType;
  int iCuacctSn;
  char chOrderStatus;
};

struct CRtnStkOrderFillField {
  int iMatchedDate;
  char szMatchedTime[9];
  char chStkex;
  char szStkbd[3];
  char szMatchedSn[33];
  char szStkCode[9];
  char szOrderId[11];
  char szTrdacct[11];
  LONGLONG llMatchedQty;
  char szMatchedPrice[21];
  char szMatchedAmt[22];
  char szOrderFrzAmt[22];
  char szRltSettAmt[22];
  char szFundAvl[22];
  LONGLONG llStkAvl;
  char chIsWithdraw;
  int iOrderBsn;
  int iCuacctSn;
  char chMatchedType;
  int iStkBiz;
  int iStkBizAction;
  char szOfferRetMsg[129];
};

struct CRspStkQryInfoExField {
  char szQryPos[33];
  char szStkbd[3];
  char szStkCode[9];
  char szStkName[17];
  char chStkCls;
  char chStkStatus;
  char chCurrency;
  char szStkUplmtRatio[22];
  char szStkLwlmtRatio[22];
  char szStkUplmtPrice[22];
  char szStkLwlmtPrice[22];
  LONGLONG llStkUplmtQty;
  LONGLONG llStkLwlmtQty;
  LONGLONG llStkLotSize;
  char chStkLotFlag;
  char szStkSpread[22];
  char chStkCalMktval;
  char chStkSuspended;
  char szBondInt[22];
  int iBuyUnit;
  int iSaleUnit;
  char chStkLevel;
  int iStkDeadline;
  char szRemindMessage[136];
};

struct CRspStkBankTransBasicInfoField {
  char szBankCode[5];
  char chSourceType;
  char chBankTranType;
  char chFundPwdFlag;
  char chBankPwdFlag;
  char chCheckBankId;
  char chCheckIdNo;
  int iIntOrg;
  char chCurrency;
  char chStatus;
};

// A transfer's own error travels in the record, as iSysErrorId and szErrorMsg, besides the result
// header that comes with every answer.
struct CRspStkBankStkTransField {
  int iSNo;
  int iSysErrorId;
  char szErrorMsg[72];
};

// The error fields differ from the transfer answer's: the id is named iSysErrId, and the message
// takes 64 bytes here against 72 there.
struct CRspStkFundBalaField {
  int iSNo;
  char szErrorMsg[64];
  int iSysErrId;
  LONGLONG llFundEffect;
};

struct CRspStkBankStkTransInfoField {
  int iOperDate;
  int iOperTime;
  LONGLONG llCuacctCode;
  char chCurrency;
  LONGLONG llCustCode;
  char szBankCode[5];
  char chBankTranId;
  int iSNo;
  LONGLONG llFundEffect;
  LONGLONG llFundBal;
  char szRemark[129];
  char chBankFlag;
  char chSourceType;
  char szBankMsgId[17];
  char szBankMsg[129];
  char szErrorMsg[129];
  int iSysErrId;
};

struct CRspStkChgTrdPwdField {
  char szMsgOk[33];
  char szCustCert[136];
};

struct CRspStkChgFundPwdField {
  char szMsgOk[38];
};

// The client's iOrderBsn and the counter's szOrderId together tie a cancelable row to both numbers
// of an order.
struct CRspStkQryCanWithdrawOrderField {
  int iOrderBsn;
  char szOrderId[11];
  char szStkCode[9];
  LONGLONG llOrderQty;
};

// One statement row; the client's statement row has this layout.
struct CRspStkStatementField {
  // Money fields are LONGLONG integers here, unlike the text amounts of the other answers; the
  // asserts pin every field up to llMatchedAmt at 240, and 240 + 8 gives the 248-byte size.
  char szQryPos[36];          // 0
  int iClearDate;             // 36
  int iBizDate;               // 40
  int iOrderDate;             // 44
  int iOrderTime;             // 48
  int iDigestId;              // 52
  char szDigestName[24];      // 56
  LONGLONG llCustId;          // 80
  char szCustName[17];        // 88
  char szIntOrg[7];           // 105
  LONGLONG llCuacctCode;      // 112
  char chCurrency;            // 120
  char chStkex;               // 121
  char szTrdacct[38];         // 122
  LONGLONG llFundEffect;      // 160
  LONGLONG llFundBal;         // 168
  int iStkBal;                // 176
  char szOrderId[11];         // 180
  char szStkCode[17];         // 191
  char szStkName[17];         // 208
  char szBsFlag[3];           // 225
  int iMatchedQty;            // 228
  LONGLONG llMatchedPrice;    // 232
  LONGLONG llMatchedAmt;      // 240
};
static_assert(sizeof(CRspStkStatementField) == 248);
static_assert(offsetof(CRspStkStatementField, iClearDate) == 36);
static_assert(offsetof(CRspStkStatementField, szDigestName) == 56);
static_assert(offsetof(CRspStkStatementField, llCustId) == 80);
static_assert(offsetof(CRspStkStatementField, szIntOrg) == 105);
static_assert(offsetof(CRspStkStatementField, llCuacctCode) == 112);
static_assert(offsetof(CRspStkStatementField, szTrdacct) == 122);
static_assert(offsetof(CRspStkStatementField, llFundEffect) == 160);
static_assert(offsetof(CRspStkStatementField, iStkBal) == 176);
static_assert(offsetof(CRspStkStatementField, szOrderId) == 180);
static_assert(offsetof(CRspStkStatementField, szStkCode) == 191);
static_assert(offsetof(CRspStkStatementField, szStkName) == 208);
static_assert(offsetof(CRspStkStatementField, szBsFlag) == 225);
static_assert(offsetof(CRspStkStatementField, iMatchedQty) == 228);
static_assert(offsetof(CRspStkStatementField, llMatchedPrice) == 232);
static_assert(offsetof(CRspStkStatementField, llMatchedAmt) == 240);

}  // namespace macli
