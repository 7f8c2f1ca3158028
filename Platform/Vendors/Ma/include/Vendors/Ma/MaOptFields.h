/*
 * Defines the option counter's request and answer records as plain structs whose byte layout has
 * to match the counter's own, field for field. Each request, and several answers, is followed by
 * static_asserts that pin its size and offsets, so a changed width that would shift later fields
 * fails the build. Padding comes only from natural alignment: a LONGLONG after a text that ends at
 * an odd offset moves to the next multiple of 8, and an int moves to the next multiple of 4.
 * CFirstSetField heads every answer and is built by MakeFirstSet in MaControl.h. Amounts and
 * prices travel as fixed-width texts, while quantities and codes are LONGLONG.
 */
#pragma once
// Records of the ma option counter client: the result header of every answer, the requests and
// the answers. Plain structures of fixed-width fields with natural alignment; texts are
// NUL-terminated 8-bit text (code page 936) within their widths. A text's width is the space up
// to the next field. Fields whose names the counter does not publish carry names of ours.
#include <cstddef>

namespace macli {

using LONGLONG = long long;

// The result header of every answer: 0 in iMsgCode for success, else the counter's code and text.
struct CFirstSetField {
  int iMsgCode;          // 0
  char chMsgLevel;       // 4
  // The 512 bytes hold at most 511 characters and the NUL. MakeFirstSet cuts its text to sizeof
  // szMsgText - 1 = 511 bytes and relies on the zeroed header for the terminator, so a
  // 600-character text arrives as its first 511.
  char szMsgText[512];   // 5
};
// The text starts at 5, directly after the one-byte level, because char arrays need no alignment.
// The 517 bytes of fields round up to a size of 520, a multiple of int's 4.
static_assert(offsetof(CFirstSetField, iMsgCode) == 0);
static_assert(offsetof(CFirstSetField, szMsgText) == 5);

// ---------------------------------------------------------------------------------------------
// Option counter requests

struct CReqOptUserLoginField {
  // Every member is a char, so the alignment is 1 and there is no padding: 3+33+1+1+257+1+33 =
  // 329, the asserted size.
  char szAcctType[3];     // 0
  char szAcctId[33];      // 3
  char chUseScope;        // 36
  char chAuthType;        // 37
  char szAuthData[257];   // 38
  char chEncryptType;     // 295
  char szEncryptKey[33];  // 296
};
static_assert(sizeof(CReqOptUserLoginField) == 329);
static_assert(offsetof(CReqOptUserLoginField, szAcctId) == 3);
static_assert(offsetof(CReqOptUserLoginField, chUseScope) == 36);
static_assert(offsetof(CReqOptUserLoginField, chAuthType) == 37);
static_assert(offsetof(CReqOptUserLoginField, szAuthData) == 38);
static_assert(offsetof(CReqOptUserLoginField, chEncryptType) == 295);
static_assert(offsetof(CReqOptUserLoginField, szEncryptKey) == 296);

struct CReqOptChangePwdField {
  // The leading LONGLONG makes the record 8-aligned. The fields end at 525+33 = 558, and two
  // padding bytes round the size up to the asserted 560.
  LONGLONG llUserCode;       // 0
  char chUseScope;           // 8
  char chAuthType;           // 9
  char szOldAuthData[257];   // 10
  char szNewAuthData[257];   // 267
  char chEncryptType;        // 524
  char szEncryptKey[33];     // 525
};
static_assert(sizeof(CReqOptChangePwdField) == 560);
static_assert(offsetof(CReqOptChangePwdField, chUseScope) == 8);
static_assert(offsetof(CReqOptChangePwdField, chAuthType) == 9);
static_assert(offsetof(CReqOptChangePwdField, szOldAuthData) == 10);
static_assert(offsetof(CReqOptChangePwdField, szNewAuthData) == 267);
static_assert(offsetof(CReqOptChangePwdField, chEncryptType) == 524);
static_assert(offsetof(CReqOptChangePwdField, szEncryptKey) == 525);

struct CReqOptOrderField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  int iIntOrg;                // 16
  char szStkbd[3];            // 20
  char szTrdacct[11];         // 23
  char szOptNum[17];          // 34
  // The 13 bytes from 51 end exactly at 64, so llOrderQty needs no padding. A wider price text
  // would push the quantity to 72 and break the assert below.
  char szOrderPrice[13];      // 51
  LONGLONG llOrderQty;        // 64
  int iStkBiz;                // 72
  int iStkBizAction;          // 76
  // szStkpbu ends at 80+12 = 92, which already meets iOrderBsn's 4-byte alignment.
  char szStkpbu[12];          // 80
  int iOrderBsn;              // 92
  char szClientInfo[257];     // 96
  char chSecurityLevel;       // 353
  char szSecurityInfo[257];   // 354
  char szOrderIdEx[65];       // 611
  char chOrderFlag;           // 676
  // The last text ends at 677+33 = 710, and two padding bytes bring the size to 712, a multiple of
  // 8.
  char szOrderText[33];       // 677
};
static_assert(sizeof(CReqOptOrderField) == 712);
static_assert(offsetof(CReqOptOrderField, llCuacctCode) == 8);
static_assert(offsetof(CReqOptOrderField, iIntOrg) == 16);
static_assert(offsetof(CReqOptOrderField, szStkbd) == 20);
static_assert(offsetof(CReqOptOrderField, szTrdacct) == 23);
static_assert(offsetof(CReqOptOrderField, szOptNum) == 34);
static_assert(offsetof(CReqOptOrderField, szOrderPrice) == 51);
static_assert(offsetof(CReqOptOrderField, llOrderQty) == 64);
static_assert(offsetof(CReqOptOrderField, iStkBiz) == 72);
static_assert(offsetof(CReqOptOrderField, iStkBizAction) == 76);
static_assert(offsetof(CReqOptOrderField, szStkpbu) == 80);
static_assert(offsetof(CReqOptOrderField, iOrderBsn) == 92);
static_assert(offsetof(CReqOptOrderField, szClientInfo) == 96);
static_assert(offsetof(CReqOptOrderField, chSecurityLevel) == 353);
static_assert(offsetof(CReqOptOrderField, szSecurityInfo) == 354);
static_assert(offsetof(CReqOptOrderField, szOrderIdEx) == 611);
static_assert(offsetof(CReqOptOrderField, chOrderFlag) == 676);
static_assert(offsetof(CReqOptOrderField, szOrderText) == 677);

struct CReqOptCancelOrderField {
  LONGLONG llCuacctCode;     // 0
  int iIntOrg;               // 8
  char szStkbd[3];           // 12
  // szOrderId runs from 15 to 28, so iOrderBsn needs no padding. szOrderIdEx ends at 289+65 = 354,
  // and six padding bytes give the asserted 360.
  char szOrderId[13];        // 15
  int iOrderBsn;             // 28
  char szClientInfo[257];    // 32
  char szOrderIdEx[65];      // 289
};
static_assert(sizeof(CReqOptCancelOrderField) == 360);
static_assert(offsetof(CReqOptCancelOrderField, iIntOrg) == 8);
static_assert(offsetof(CReqOptCancelOrderField, szStkbd) == 12);
static_assert(offsetof(CReqOptCancelOrderField, szOrderId) == 15);
static_assert(offsetof(CReqOptCancelOrderField, iOrderBsn) == 28);
static_assert(offsetof(CReqOptCancelOrderField, szClientInfo) == 32);
static_assert(offsetof(CReqOptCancelOrderField, szOrderIdEx) == 289);

struct CReqOptCurrDayOrderField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szTrdacct[11];         // 19
  char szOptNum[33];          // 30
  char szOptUndlCode[9];      // 63
  char szCombStraCode[17];    // 72
  char szOrderId[11];         // 89
  int iOrderBsn;              // 100
  int iStkBiz;                // 104
  int iStkBizAction;          // 108
  // chOrderStatus takes byte 112, which places szOwnerType and chQueryFlag one byte later than in
  // CReqOptCurrDayFillField.
  char chOrderStatus;         // 112
  char szOwnerType[4];        // 113
  char chQueryFlag;           // 117
  // The 34 bytes from 118 end at 152. The fill query's szQryPos is 35 bytes wide from 117, so in
  // both records iQryNum sits at 152 and the size is 160.
  char szQryPos[34];          // 118
  int iQryNum;                // 152
};
static_assert(sizeof(CReqOptCurrDayOrderField) == 160);
static_assert(offsetof(CReqOptCurrDayOrderField, szStkbd) == 16);
static_assert(offsetof(CReqOptCurrDayOrderField, szTrdacct) == 19);
static_assert(offsetof(CReqOptCurrDayOrderField, szOptNum) == 30);
static_assert(offsetof(CReqOptCurrDayOrderField, szOptUndlCode) == 63);
static_assert(offsetof(CReqOptCurrDayOrderField, szCombStraCode) == 72);
static_assert(offsetof(CReqOptCurrDayOrderField, szOrderId) == 89);
static_assert(offsetof(CReqOptCurrDayOrderField, iOrderBsn) == 100);
static_assert(offsetof(CReqOptCurrDayOrderField, iStkBiz) == 104);
static_assert(offsetof(CReqOptCurrDayOrderField, iStkBizAction) == 108);
static_assert(offsetof(CReqOptCurrDayOrderField, chOrderStatus) == 112);
static_assert(offsetof(CReqOptCurrDayOrderField, szOwnerType) == 113);
static_assert(offsetof(CReqOptCurrDayOrderField, chQueryFlag) == 117);
static_assert(offsetof(CReqOptCurrDayOrderField, szQryPos) == 118);
static_assert(offsetof(CReqOptCurrDayOrderField, iQryNum) == 152);

struct CReqOptCurrDayFillField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szTrdacct[11];         // 19
  char szOptNum[33];          // 30
  char szOptUndlCode[9];      // 63
  char szCombStraCode[17];    // 72
  char szOrderId[11];         // 89
  int iOrderBsn;              // 100
  int iStkBiz;                // 104
  int iStkBizAction;          // 108
  char szOwnerType[4];        // 112
  char chQueryFlag;           // 116
  // This is one byte wider than the order query's position text, so it still ends at 152 despite
  // the missing status byte.
  char szQryPos[35];          // 117
  int iQryNum;                // 152
};
static_assert(sizeof(CReqOptCurrDayFillField) == 160);
static_assert(offsetof(CReqOptCurrDayFillField, iStkBizAction) == 108);
static_assert(offsetof(CReqOptCurrDayFillField, szOwnerType) == 112);
static_assert(offsetof(CReqOptCurrDayFillField, chQueryFlag) == 116);
static_assert(offsetof(CReqOptCurrDayFillField, szQryPos) == 117);
static_assert(offsetof(CReqOptCurrDayFillField, iQryNum) == 152);

// Filled in order from the twelve counter fields of the client's position query.
struct CReqOptExpendableCuField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  char szTrdacct[11];         // 19
  char szOptNum[17];          // 30
  char szOptUndlCode[9];      // 47
  char szStkpbu[9];           // 56
  char chOptSide;             // 65
  char chOptCvdFlag;          // 66
  char chQueryFlag;           // 67
  char szQryPos[36];          // 68
  // szQryPos from 68 is 36 bytes wide and ends at 104, so iQryNum follows without padding. Its 108
  // bytes round up to 112 because of the LONGLONGs.
  int iQryNum;                // 104
};
static_assert(sizeof(CReqOptExpendableCuField) == 112);
static_assert(offsetof(CReqOptExpendableCuField, szStkbd) == 16);
static_assert(offsetof(CReqOptExpendableCuField, szTrdacct) == 19);
static_assert(offsetof(CReqOptExpendableCuField, szOptNum) == 30);
static_assert(offsetof(CReqOptExpendableCuField, szOptUndlCode) == 47);
static_assert(offsetof(CReqOptExpendableCuField, szStkpbu) == 56);
static_assert(offsetof(CReqOptExpendableCuField, chOptSide) == 65);
static_assert(offsetof(CReqOptExpendableCuField, chOptCvdFlag) == 66);
static_assert(offsetof(CReqOptExpendableCuField, chQueryFlag) == 67);
static_assert(offsetof(CReqOptExpendableCuField, szQryPos) == 68);
static_assert(offsetof(CReqOptExpendableCuField, iQryNum) == 104);

struct CReqOptExpendableFundField {
  LONGLONG llCustCode;    // 0
  LONGLONG llCuacctCode;  // 8
  // Three padding bytes follow the currency character so that iValueFlag starts at 20. It ends at
  // 24, already a multiple of 8.
  char chCurrency;        // 16
  int iValueFlag;         // 20
};
static_assert(sizeof(CReqOptExpendableFundField) == 24);
static_assert(offsetof(CReqOptExpendableFundField, chCurrency) == 16);
static_assert(offsetof(CReqOptExpendableFundField, iValueFlag) == 20);

struct CReqOptBaseInfoField {
  // Only chars come before iQryNum. 3+33+9+1+1+1 = 48 is where szQryPos starts, and its 36 bytes
  // end at 84, a multiple of 4. With no LONGLONG the record is 4-aligned, so 88 is its size.
  char szStkbd[3];         // 0
  char szOptNum[33];       // 3
  char szOptUndlCode[9];   // 36
  char chOptType;          // 45
  char chIsRemind;         // 46
  char chQueryFlag;        // 47
  char szQryPos[36];       // 48
  int iQryNum;             // 84
};
static_assert(sizeof(CReqOptBaseInfoField) == 88);
static_assert(offsetof(CReqOptBaseInfoField, szOptNum) == 3);
static_assert(offsetof(CReqOptBaseInfoField, szOptUndlCode) == 36);
static_assert(offsetof(CReqOptBaseInfoField, chOptType) == 45);
static_assert(offsetof(CReqOptBaseInfoField, chIsRemind) == 46);
static_assert(offsetof(CReqOptBaseInfoField, chQueryFlag) == 47);
static_assert(offsetof(CReqOptBaseInfoField, szQryPos) == 48);
static_assert(offsetof(CReqOptBaseInfoField, iQryNum) == 84);

// The statement query and its confirmation have one layout.
struct CReqOptSettListField {
  // iTrdDate takes 4 bytes, but llCuacctCode must start at 8, which leaves four padding bytes.
  // chCurrency at 24 is followed by seven more to reach 32.
  int iTrdDate;           // 0
  LONGLONG llCuacctCode;  // 8
  LONGLONG llCustCode;    // 16
  char chCurrency;        // 24
};
static_assert(sizeof(CReqOptSettListField) == 32);
static_assert(offsetof(CReqOptSettListField, llCuacctCode) == 8);
static_assert(offsetof(CReqOptSettListField, llCustCode) == 16);
static_assert(offsetof(CReqOptSettListField, chCurrency) == 24);
// Deriving without members gives a distinct type with exactly the base's layout. The size assert
// confirms that no bytes were added, so the confirmation request shares every offset of the
// statement query.
struct CReqOptSettListConfirmField : CReqOptSettListField {};
static_assert(sizeof(CReqOptSettListConfirmField) == 32);

struct CReqOptUserBankField {
  // Seven padding bytes separate the currency character from llCuacctCode at 8.
  char chCurrency;        // 0
  LONGLONG llCuacctCode;  // 8
};
static_assert(sizeof(CReqOptUserBankField) == 16);
static_assert(offsetof(CReqOptUserBankField, llCuacctCode) == 8);

struct CReqOptBankBalaField {
  // The 33-byte password ends at 33 and chCurrency takes 33. Six padding bytes then move
  // llCuacctCode to 40.
  char szFundPwd[33];        // 0
  char chCurrency;           // 33
  LONGLONG llCuacctCode;     // 40
  int iExtOrg;               // 48
  char szBankPwd[33];        // 52
  char szBankAcct[33];       // 85
  char chBankFlag;           // 118
  char szBankText[33];       // 119
  char szBankCustNum[201];   // 152
  // The 135 bytes of szRemark from 353 end exactly at 488, a multiple of 8, so the record has no
  // trailing padding.
  char szRemark[135];        // 353
};
static_assert(sizeof(CReqOptBankBalaField) == 488);
static_assert(offsetof(CReqOptBankBalaField, chCurrency) == 33);
static_assert(offsetof(CReqOptBankBalaField, llCuacctCode) == 40);
static_assert(offsetof(CReqOptBankBalaField, iExtOrg) == 48);
static_assert(offsetof(CReqOptBankBalaField, szBankPwd) == 52);
static_assert(offsetof(CReqOptBankBalaField, szBankAcct) == 85);
static_assert(offsetof(CReqOptBankBalaField, chBankFlag) == 118);
static_assert(offsetof(CReqOptBankBalaField, szBankText) == 119);
static_assert(offsetof(CReqOptBankBalaField, szBankCustNum) == 152);
static_assert(offsetof(CReqOptBankBalaField, szRemark) == 353);

struct CReqOptBankDeriTransHisField {
  LONGLONG llSerialNo;     // 0
  // chCurrency at 8 is followed by seven padding bytes, so the two codes and llQryValue start at
  // 16, 24 and 32.
  char chCurrency;         // 8
  LONGLONG llCuacctCode;   // 16
  LONGLONG llCustCode;     // 24
  LONGLONG llQryValue;     // 32
  char szQryText[65];      // 40
  char szBgnText[17];      // 105
  // The 22 bytes from 122 end at 144, the asserted size, with no padding after them.
  char szEndText[22];      // 122
};
static_assert(sizeof(CReqOptBankDeriTransHisField) == 144);
static_assert(offsetof(CReqOptBankDeriTransHisField, chCurrency) == 8);
static_assert(offsetof(CReqOptBankDeriTransHisField, llCuacctCode) == 16);
static_assert(offsetof(CReqOptBankDeriTransHisField, llCustCode) == 24);
static_assert(offsetof(CReqOptBankDeriTransHisField, llQryValue) == 32);
static_assert(offsetof(CReqOptBankDeriTransHisField, szQryText) == 40);
static_assert(offsetof(CReqOptBankDeriTransHisField, szBgnText) == 105);
static_assert(offsetof(CReqOptBankDeriTransHisField, szEndText) == 122);

struct CReqOptBankDeriTransField {
  LONGLONG llCuacctCode;   // 0
  char chCurrency;         // 8
  char szFundPwd[33];      // 9
  char szBankCode[5];      // 42
  char szBankPwd[33];      // 47
  char chTransType;        // 80
  // The transfer amount travels as 22-byte text, as amounts do throughout these records.
  char szTransAmt[22];     // 81
  char chTransFlag;        // 103
  char szTransText[33];    // 104
  // The texts end at 137+129 = 266, and six padding bytes give the asserted 272.
  char szRemark[129];      // 137
};
static_assert(sizeof(CReqOptBankDeriTransField) == 272);
static_assert(offsetof(CReqOptBankDeriTransField, chCurrency) == 8);
static_assert(offsetof(CReqOptBankDeriTransField, szFundPwd) == 9);
static_assert(offsetof(CReqOptBankDeriTransField, szBankCode) == 42);
static_assert(offsetof(CReqOptBankDeriTransField, szBankPwd) == 47);
static_assert(offsetof(CReqOptBankDeriTransField, chTransType) == 80);
static_assert(offsetof(CReqOptBankDeriTransField, szTransAmt) == 81);
static_assert(offsetof(CReqOptBankDeriTransField, chTransFlag) == 103);
static_assert(offsetof(CReqOptBankDeriTransField, szTransText) == 104);
static_assert(offsetof(CReqOptBankDeriTransField, szRemark) == 137);

struct CReqOptMaxTradeQtyField {
  LONGLONG llCustCode;       // 0
  LONGLONG llCuacctCode;     // 8
  char szStkbd[3];           // 16
  char szTrdacct[11];        // 19
  char szOptNum[17];         // 30
  char szStkCode[9];         // 47
  // Here the price text is 12 bytes wide and ends at 68, where iStkBiz starts. The order request's
  // price text is 13 bytes wide.
  char szOrderPrice[12];     // 56
  int iStkBiz;               // 68
  int iStkBizAction;         // 72
  // Six 17-byte texts sit at 76, 93, 110, 127, 144 and 161 and are named by those offsets. They
  // end at 178, and the size rounds up to 184.
  char szText76[17];         // 76
  char szText93[17];         // 93
  char szText110[17];        // 110
  char szText127[17];        // 127
  char szText144[17];        // 144
  char szText161[17];        // 161
};
static_assert(sizeof(CReqOptMaxTradeQtyField) == 184);
static_assert(offsetof(CReqOptMaxTradeQtyField, szStkbd) == 16);
static_assert(offsetof(CReqOptMaxTradeQtyField, szTrdacct) == 19);
static_assert(offsetof(CReqOptMaxTradeQtyField, szOptNum) == 30);
static_assert(offsetof(CReqOptMaxTradeQtyField, szStkCode) == 47);
static_assert(offsetof(CReqOptMaxTradeQtyField, szOrderPrice) == 56);
static_assert(offsetof(CReqOptMaxTradeQtyField, iStkBiz) == 68);
static_assert(offsetof(CReqOptMaxTradeQtyField, iStkBizAction) == 72);
static_assert(offsetof(CReqOptMaxTradeQtyField, szText76) == 76);
static_assert(offsetof(CReqOptMaxTradeQtyField, szText161) == 161);

struct CReqOptStateDeliHisField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char szStkbd[3];            // 16
  // Two 2049-byte texts take 19..2068 and 2068..4117. Three padding bytes align iBgnDate to 4120,
  // and the four ints end at 4136, a multiple of 8.
  char szIntOrges[2049];      // 19
  char szStkBizs[2049];       // 2068
  int iBgnDate;               // 4120
  int iEndDate;               // 4124
  // Unlike the other queries, this record holds its position as an int, not as a text.
  int iQryPos;                // 4128
  int iQryNum;                // 4132
};
static_assert(sizeof(CReqOptStateDeliHisField) == 4136);
static_assert(offsetof(CReqOptStateDeliHisField, szIntOrges) == 19);
static_assert(offsetof(CReqOptStateDeliHisField, szStkBizs) == 2068);
static_assert(offsetof(CReqOptStateDeliHisField, iBgnDate) == 4120);
static_assert(offsetof(CReqOptStateDeliHisField, iEndDate) == 4124);
static_assert(offsetof(CReqOptStateDeliHisField, iQryPos) == 4128);
static_assert(offsetof(CReqOptStateDeliHisField, iQryNum) == 4132);

struct CReqOptIniMarginField {
  LONGLONG llCuacctCode;   // 0
  char chCurrency;         // 8
  char szStkbd[3];         // 9
  char szTrdacct[11];      // 12
  // szOptNum ends at 23+17 = 40, so llOrderQty is aligned without padding.
  char szOptNum[17];       // 23
  LONGLONG llOrderQty;     // 40
};
static_assert(sizeof(CReqOptIniMarginField) == 48);
static_assert(offsetof(CReqOptIniMarginField, chCurrency) == 8);
static_assert(offsetof(CReqOptIniMarginField, szStkbd) == 9);
static_assert(offsetof(CReqOptIniMarginField, szTrdacct) == 12);
static_assert(offsetof(CReqOptIniMarginField, szOptNum) == 23);
static_assert(offsetof(CReqOptIniMarginField, llOrderQty) == 40);

struct CReqOptExpendableCvdStkField {
  LONGLONG llCustCode;     // 0
  LONGLONG llCuacctCode;   // 8
  char szStkbd[3];         // 16
  char szTrdacct[11];      // 19
  // The 18 bytes from 30 end at 48, where chQueryFlag sits. szQryPos then fills 49..84, so iQryNum
  // needs no padding.
  char szStkCode[18];      // 30
  char chQueryFlag;        // 48
  char szQryPos[35];       // 49
  int iQryNum;             // 84
};
static_assert(sizeof(CReqOptExpendableCvdStkField) == 88);
static_assert(offsetof(CReqOptExpendableCvdStkField, llCuacctCode) == 8);
static_assert(offsetof(CReqOptExpendableCvdStkField, chQueryFlag) == 48);

struct CReqOptUndlStkLockField {
  LONGLONG llCustCode;     // 0
  LONGLONG llCuacctCode;   // 8
  int iIntOrg;             // 16
  char szStkbd[3];         // 20
  char szTrdacct[11];      // 23
  char szStkCode[14];      // 34  at most 9 characters
  LONGLONG llOrderQty;     // 48
  int iStkBiz;             // 56
  int iStkBizAction;       // 60
  // The reserved block runs from 64 to 696, the asserted size, so no padding follows it.
  char szReserved[632];    // 64
};
static_assert(sizeof(CReqOptUndlStkLockField) == 696);
static_assert(offsetof(CReqOptUndlStkLockField, iIntOrg) == 16);
static_assert(offsetof(CReqOptUndlStkLockField, szStkbd) == 20);
static_assert(offsetof(CReqOptUndlStkLockField, szTrdacct) == 23);
static_assert(offsetof(CReqOptUndlStkLockField, szStkCode) == 34);
static_assert(offsetof(CReqOptUndlStkLockField, llOrderQty) == 48);
static_assert(offsetof(CReqOptUndlStkLockField, iStkBiz) == 56);
static_assert(offsetof(CReqOptUndlStkLockField, iStkBizAction) == 60);

struct CReqOptCanWithdrawOrderField {
  LONGLONG llCustCode;     // 0
  LONGLONG llCuacctCode;   // 8
  char szStkbd[3];         // 16
  // The 53-byte account text from 19 ends at 72, where szOrderId begins.
  char szTrdacct[53];      // 19
  char szOrderId[20];      // 72
  char chQueryFlag;        // 92
  char szQueryPos[35];     // 93
  int iQueryNum;           // 128
  char szOptNum[9];        // 132
  // chStkex at 141 is followed by two padding bytes so that iCuacctSn starts at 144. The record
  // ends at 148 and rounds up to 152.
  char chStkex;            // 141
  int iCuacctSn;           // 144
};
static_assert(sizeof(CReqOptCanWithdrawOrderField) == 152);
static_assert(offsetof(CReqOptCanWithdrawOrderField, szTrdacct) == 19);
static_assert(offsetof(CReqOptCanWithdrawOrderField, szOrderId) == 72);
static_assert(offsetof(CReqOptCanWithdrawOrderField, chQueryFlag) == 92);
static_assert(offsetof(CReqOptCanWithdrawOrderField, szQueryPos) == 93);
static_assert(offsetof(CReqOptCanWithdrawOrderField, iQueryNum) == 128);
static_assert(offsetof(CReqOptCanWithdrawOrderField, szOptNum) == 132);
static_assert(offsetof(CReqOptCanWithdrawOrderField, chStkex) == 141);
static_assert(offsetof(CReqOptCanWithdrawOrderField, iCuacctSn) == 144);

// ---------------------------------------------------------------------------------------------
// Option counter answers

struct CRspOptHeartBeatField {
  // The record holds only char texts: 165+33+129+33 = 360 bytes, with no padding since its
  // alignment is 1.
  char szServerInfo[165];      // 0
  char szServerSiteIP[33];     // 165
  char szServerNodePwd[129];   // 198
  char szServerNodeUse[33];    // 327
};
static_assert(offsetof(CRspOptHeartBeatField, szServerSiteIP) == 165);
static_assert(offsetof(CRspOptHeartBeatField, szServerNodePwd) == 198);
static_assert(offsetof(CRspOptHeartBeatField, szServerNodeUse) == 327);

struct CRspOptUserLoginField {
  // The offset comments here follow from natural alignment alone; for example, szTrdacctName ends
  // at 110+33 = 143 and szSession ends at 143+129 = 272, the record's size.
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char chStkex;               // 16
  char szStkbd[3];            // 17
  char szTrdacct[11];         // 20
  char szSubacctCode[9];      // 31
  char szOptTrdacct[20];      // 40
  int iIntOrg;                // 60
  char chTrdacctStatus;       // 64
  char szStkpub[9];           // 65
  char szAcctType[3];         // 74
  char szAcctId[33];          // 77
  char szTrdacctName[33];     // 110
  char szSession[129];        // 143
};

struct CRspOptOrderField {
  int iOrderBsn;              // 0
  // szOrderId ends at 15, so one padding byte puts llCuacctCode at 16. The 12-byte price ends at
  // 36, and four more padding bytes come before llOrderQty at 40.
  char szOrderId[11];         // 4
  LONGLONG llCuacctCode;      // 16
  char szOrderPrice[12];      // 24
  LONGLONG llOrderQty;        // 40
  char szOrderAmt[22];        // 48
  char szOrderFrzAmt[22];     // 70
  char szStkpbu[9];           // 92
  char szStkbd[3];            // 101
  char szTrdacct[11];         // 104
  char szSubacctCode[12];     // 115
  char szOptNum[17];          // 127
  char szOptCode[33];         // 144
  char szOptName[33];         // 177
  char szOptUndlCode[9];      // 210
  // szOptUndlName ends at 219+22 = 241, and three padding bytes align iStkBiz to 244. szOrderIdEx
  // ends at 317, so the size is 320.
  char szOptUndlName[22];     // 219
  int iStkBiz;                // 244
  int iStkBizAction;          // 248
  char szOrderIdEx[65];       // 252
};

struct CRspOptCancelOrderField {
  int iOrderBsn;              // 0
  char szOrderId[11];         // 4
  LONGLONG llCuacctCode;      // 16
  char szOrderPrice[12];      // 24
  LONGLONG llOrderQty;        // 40
  char szOrderAmt[22];        // 48
  char szOrderFrzAmt[22];     // 70
  char szStkpbu[9];           // 92
  char szStkbd[3];            // 101
  char szTrdacct[11];         // 104
  // The 28 bytes here, against 12 in CRspOptOrderField, place szStkCode at the asserted 143.
  char szSubacctCode[28];     // 115
  char szStkCode[33];         // 143
  char szStkName[33];         // 176
  int iStkBiz;                // 212
  int iStkBizAction;          // 216
  // szStkName ends at 209, so iStkBiz moves to 212. chCancelStatus at 220 is followed directly by
  // szOrderIdEx at 221, which ends at 286 in a 288-byte record.
  char chCancelStatus;        // 220
  char szOrderIdEx[65];       // 221
};
static_assert(offsetof(CRspOptCancelOrderField, szStkCode) == 143);
static_assert(offsetof(CRspOptCancelOrderField, szStkName) == 176);

struct CRspOptUndlStkLockField {
  int iOrderBsn;              // 0
  // The 12 bytes from 4 end at 16, so llCuacctCode needs no padding. The 11-byte szOrderId of the
  // order answer leaves one padding byte instead.
  char szOrderId[12];         // 4
  LONGLONG llCuacctCode;      // 16
  LONGLONG llOrderQty;        // 24
  char szStkpbu[9];           // 32
  char szStkbd[3];            // 41
  char szTrdacct[11];         // 44
  char szSubacctCode[28];     // 55
  char szOptUndlCode[9];      // 83
  char szOptUndlName[20];     // 92
  int iStkBiz;                // 112
  int iStkBizAction;          // 116
  // The 72 bytes from 120 end exactly at the asserted 192.
  char szOrderIdEx[72];       // 120
};
static_assert(sizeof(CRspOptUndlStkLockField) == 192);
static_assert(offsetof(CRspOptUndlStkLockField, szOrderId) == 4);
static_assert(offsetof(CRspOptUndlStkLockField, llCuacctCode) == 16);
static_assert(offsetof(CRspOptUndlStkLockField, llOrderQty) == 24);
static_assert(offsetof(CRspOptUndlStkLockField, szStkpbu) == 32);
static_assert(offsetof(CRspOptUndlStkLockField, szStkbd) == 41);
static_assert(offsetof(CRspOptUndlStkLockField, szTrdacct) == 44);
static_assert(offsetof(CRspOptUndlStkLockField, szSubacctCode) == 55);
static_assert(offsetof(CRspOptUndlStkLockField, szOptUndlCode) == 83);
static_assert(offsetof(CRspOptUndlStkLockField, szOptUndlName) == 92);
static_assert(offsetof(CRspOptUndlStkLockField, iStkBiz) == 112);
static_assert(offsetof(CRspOptUndlStkLockField, iStkBizAction) == 116);
static_assert(offsetof(CRspOptUndlStkLockField, szOrderIdEx) == 120);

struct CRspOptMaxTradeQtyField {
  char chStkex;               // 0
  char szStkbd[3];            // 1
  // Texts alone fill 0..176, that is 1+3+39+17+116, so llOrderQty lands on the 8-aligned 176 and
  // the record is 184 bytes.
  char szTrdacct[39];         // 4
  char szOptNum[17];          // 43
  char szStkCode[116];        // 60
  LONGLONG llOrderQty;        // 176
};
static_assert(sizeof(CRspOptMaxTradeQtyField) == 184);
static_assert(offsetof(CRspOptMaxTradeQtyField, szStkbd) == 1);
static_assert(offsetof(CRspOptMaxTradeQtyField, szTrdacct) == 4);
static_assert(offsetof(CRspOptMaxTradeQtyField, szOptNum) == 43);
static_assert(offsetof(CRspOptMaxTradeQtyField, szStkCode) == 60);
static_assert(offsetof(CRspOptMaxTradeQtyField, llOrderQty) == 176);

struct CRspOptExpendableFundField {
  LONGLONG llCustCode;        // 0
  LONGLONG llCuacctCode;      // 8
  char chCurrency;            // 16
  int iIntOrg;                // 20
  // From 24 on, amounts are 22-byte texts. The twelve from szMarketValue end at 24+12*22 = 288,
  // chFundStatus takes 288, and the thirteen after it end at 575, padded to 576.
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
  char szMarginUsed[22];
  char szExeMargin[22];
  char szFundExeFrz[22];
  char szMarginInclRlt[22];
  char szFundFeeFrz[22];
  char szPayLater[22];
  char szPreAdvaPay[22];
  char szExpPenInt[22];
  char szFundDraw[22];
  char szFundAvlRlt[22];
  char szMarginInclDyn[22];
  char szDailyInAmt[22];
  char szDailyOutAmt[22];
};

struct CRspOptExpendableCuField {
  // The 33-byte szQryPos is followed by three padding bytes so that iIntOrg starts at 36.
  char szQryPos[33];
  int iIntOrg;
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chStkex;
  char szStkbd[3];
  char szStkpbu[9];
  char szTrdacct[11];
  char szSubacctCode[12];
  char szOptTrdacct[19];
  char chCurrency;
  char szOptNum[17];
  char szOptCode[33];
  char szOptName[33];
  char chOptType;
  char chOptSide;
  char chOptCvdFlag;
  // Balances and frozen or unfrozen quantities are LONGLONG counts. The costs, profits and margins
  // further down are 22-byte texts.
  LONGLONG llOptPrebln;
  LONGLONG llOptBln;
  LONGLONG llOptAvl;
  LONGLONG llOptFrz;
  LONGLONG llOptUfz;
  LONGLONG llOptTrdFrz;
  LONGLONG llOptTrdUfz;
  LONGLONG llOptTrdOtd;
  LONGLONG llOptTrdBln;
  LONGLONG llOptClrFrz;
  LONGLONG llOptClrUfz;
  LONGLONG llOptClrOtd;
  char szOptBcost[22];
  char szOptBcostRlt[22];
  char szOptPlamt[22];
  char szOptPlamtRlt[22];
  char szOptMktVal[22];
  char szOptPremium[22];
  char szOptMargin[22];
  LONGLONG llOptCvdAsset;
  char szOptClsProfit[22];
  char szSumClsProfit[22];
  char szOptFloatProfit[22];
  char szOptTotalProfit[22];
  LONGLONG llOptRealPosi;
  char szOptUndlCode[9];
  LONGLONG llOptClsUnmatched;
  LONGLONG llOptDailyOpenRlt;
};

struct CRspOptExpendableCvdStkField {
  char szQryPos[33];          // 0
  int iIntOrg;                // 36
  LONGLONG llCustCode;        // 40
  LONGLONG llCuacctCode;      // 48
  char szStkbd[3];            // 56
  char szStkpbu[9];           // 59
  char szTrdacct[11];         // 68
  char szSubacctCode[9];      // 79
  char szOptTrdacct[19];      // 88
  char chCurrency;            // 107
  char szStkCode[9];          // 108
  char szStkName[17];         // 117
  char chStkCls;              // 134
  // chStkCls at 134 is followed by one padding byte so that llCvdStkPrebln starts at 136. Three
  // LONGLONGs then end at 160, the asserted size.
  LONGLONG llCvdStkPrebln;    // 136
  LONGLONG llCvdStkBln;       // 144
  LONGLONG llCvdStkAvl;       // 152
};
static_assert(sizeof(CRspOptExpendableCvdStkField) == 160);
static_assert(offsetof(CRspOptExpendableCvdStkField, iIntOrg) == 36);
static_assert(offsetof(CRspOptExpendableCvdStkField, szStkbd) == 56);
static_assert(offsetof(CRspOptExpendableCvdStkField, szTrdacct) == 68);
static_assert(offsetof(CRspOptExpendableCvdStkField, szOptTrdacct) == 88);
static_assert(offsetof(CRspOptExpendableCvdStkField, chCurrency) == 107);
static_assert(offsetof(CRspOptExpendableCvdStkField, szStkCode) == 108);
static_assert(offsetof(CRspOptExpendableCvdStkField, szStkName) == 117);
static_assert(offsetof(CRspOptExpendableCvdStkField, chStkCls) == 134);
static_assert(offsetof(CRspOptExpendableCvdStkField, llCvdStkPrebln) == 136);
static_assert(offsetof(CRspOptExpendableCvdStkField, llCvdStkAvl) == 152);

// Instrument row; the fields from szStkbd on lie where the client's instrument record holds its
// option counter part, 360 bytes earlier.
struct CRspOptBaseInfoField {
  char chStkex;                    // 0
  // By the note above, szStkbd at 1 sits at 361 in the client's instrument record, and iOptExtra3
  // at 336 sits at 696.
  char szStkbd[3];                 // 1
  char szOptNum[17];               // 4
  char szOptCode[33];              // 21
  char szOptName[33];              // 54
  char chOptType;                  // 87
  char szOptUndlCode[9];           // 88
  char szOptUndlName[17];          // 97
  char chOptUndlCls;               // 114
  char chOptExeType;               // 115
  // chOptExeType ends at 116, and four padding bytes align llOptUnit to 120.
  LONGLONG llOptUnit;              // 120
  char szExepcisePrice[12];        // 128
  int iStartDate;                  // 140
  int iEndDate;                    // 144
  int iExeRciseDate;               // 148
  int iExpireDate;                 // 152
  char chUpdVersion;               // 156
  // chUpdVersion at 156 is followed by three padding bytes, which puts llLeavesQty at 160.
  LONGLONG llLeavesQty;            // 160
  char szPreClosePx[12];           // 168
  char szPreSettPrice[12];         // 180
  char szUndlClsPrice[12];         // 192
  char chPriceLmtType;             // 204
  char szOptUplmtPrice[12];        // 205
  char szOptLwlmtPrice[12];        // 217
  char szMarginUnit[22];           // 229
  char szMarginRatio1[12];         // 251
  char szMarginRatio2[12];         // 263
  // szMarginRatio2 ends at 275, so five padding bytes put llOptLotSize at 280.
  LONGLONG llOptLotSize;           // 280
  LONGLONG llOptLuplmtQty;         // 288
  LONGLONG llOptLlwlmtQty;         // 296
  LONGLONG llOptMuplmtQty;         // 304
  LONGLONG llOptMlwlmtQty;         // 312
  char chOpenFlag;                 // 320
  char chSuspendedFlag;            // 321
  char chExpireFlag;               // 322
  char chAdjustFlag;               // 323
  char chOptStatus;                // 324
  char chOptExtraFlag;             // 325
  // The six flags take 320..325, and two padding bytes align iOptExtra1 to 328. The record ends at
  // 340 and is padded to 344.
  int iOptExtra1;                  // 328
  int iOptExtra2;                  // 332
  int iOptExtra3;                  // 336  delivery date, yyyymmdd
};
static_assert(offsetof(CRspOptBaseInfoField, szStkbd) == 1);
static_assert(offsetof(CRspOptBaseInfoField, llOptUnit) == 120);
static_assert(offsetof(CRspOptBaseInfoField, llOptMlwlmtQty) == 312);
static_assert(offsetof(CRspOptBaseInfoField, iOptExtra3) == 336);

struct CRspOptCurrDayOrderField {
  // No offsets are written for this record; they follow from natural alignment. For example,
  // szOrderTime fills 8..40, szOrderId ends at 51, the two status characters take 51 and 52, and
  // llCustCode moves to 56.
  int iTrdDate;
  int iOrderDate;
  char szOrderTime[32];
  char szOrderId[11];
  char chOrderStatus;
  char chOrderValidFlag;
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char chStkex;
  char szStkbd[3];
  char szStkpbu[9];
  char szTrdacct[11];
  char szSubacctCode[12];
  char szOptTrdacct[19];
  int iStkBiz;
  int iStkBizAction;
  char szOwnerType[4];
  char szOptNum[17];
  char szOptCode[33];
  char szOptName[33];
  char szCombNum[17];
  char szCombStraCode[17];
  char szLeg1Num[17];
  char szLeg2Num[17];
  char szLeg3Num[17];
  char szLeg4Num[17];
  char chCurrency;
  char szOrderPrice[12];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char szOrderUfzAmt[22];
  LONGLONG llOfferQty;
  int iOfferStime;
  LONGLONG llWithdrawnQty;
  LONGLONG llMatchedQty;
  char szMatchedAmt[22];
  char chIsWithdraw;
  char chIsWithdrawn;
  char chOptUndlCls;
  char szOptUndlCode[9];
  char szOptUndlName[22];
  LONGLONG llUndlFrzQty;
  LONGLONG llUndlUfzQty;
  LONGLONG llUndlWthQty;
  char szOfferRetMsg[129];
  int iOrderBsn;
  char szRawOrderId[11];
  char szMarginPreFrz[22];
  char szMarginFrz[22];
  char szMarginPreUfz[22];
  char szMarginUfz[22];
};

struct CRspOptCurrDayFillField {
  int iTrdDate;
  char szMatchedTime[9];
  char szMatchedSn[33];
  char chStkex;
  char szStkbd[3];
  char szStkpbu[9];
  char szTrdacct[11];
  char szSubacctCode[12];
  char szOptTrdacct[19];
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  int iStkBiz;
  int iStkBizAction;
  char szOwnerType[4];
  char szOptNum[17];
  char szOptCode[33];
  char szOptName[33];
  char szCombNum[17];
  char szCombStraCode[17];
  char szLeg1Num[17];
  char szLeg2Num[17];
  char szLeg3Num[17];
  char szLeg4Num[17];
  char szOrderId[11];
  int iOrderBsn;
  char szMatchedPrice[12];
  LONGLONG llMatchedQty;
  char szMatchedAmt[22];
  char szOptUndlCode[9];
  char szOptUndlName[22];
  // The 204 bytes from 405 end at 609, the asserted offset of szOptExtText.
  char szRemark[204];         // 405
  char szOptExtText[33];      // 609
};
static_assert(offsetof(CRspOptCurrDayFillField, szOptExtText) == 609);

struct CRspOptCanWithdrawOrderField {
  char szQryPos[33];          // 0
  // Members named by their offsets carry names of ours, as the header notes. Padding after
  // chFlag88 at 88 puts iIntOrg at 92.
  int iNumber36;              // 36
  int iNumber40;              // 40
  char szText44[28];          // 44
  int iNumber72;              // 72
  char szText76[11];          // 76
  char chFlag87;              // 87
  char chFlag88;              // 88
  int iIntOrg;                // 92
  LONGLONG llCustCode;        // 96
  LONGLONG llCuacctCode;      // 104
  char chStkex;               // 112
  char szStkbd[3];            // 113
  char szStkpbu[9];           // 116
  char szTrdacct[11];         // 125
  char szSubacctCode[28];     // 136
  int iNumber164;             // 164
  int iNumber168;             // 168
  char szText172[4];          // 172
  char szOptNum[17];          // 176
  char szOptCode[33];         // 193
  char szOptName[33];         // 226
  // From chCurrency to llUndlWthQty the members repeat the sequence and widths of
  // CRspOptCurrDayOrderField. Here the asserts fix them from 259 through 440.
  char chCurrency;            // 259
  char szOrderPrice[12];      // 260
  LONGLONG llOrderQty;        // 272
  char szOrderAmt[22];        // 280
  char szOrderFrzAmt[22];     // 302
  char szOrderUfzAmt[22];     // 324
  // szOrderUfzAmt ends at 346, and six padding bytes put llOfferQty at 352. After iOfferStime at
  // 360, four more padding bytes put llWithdrawnQty at 368.
  LONGLONG llOfferQty;        // 352
  int iOfferStime;            // 360
  LONGLONG llWithdrawnQty;    // 368
  LONGLONG llMatchedQty;      // 376
  char szMatchedAmt[22];      // 384
  char chIsWithdraw;          // 406
  char chIsWithdrawn;         // 407
  char chOptUndlCls;          // 408
  char szOptUndlCode[9];      // 409
  char szOptUndlName[22];     // 418
  LONGLONG llUndlFrzQty;      // 440
  LONGLONG llUndlUfzQty;      // 448
  LONGLONG llUndlWthQty;      // 456
  // Four 22-byte texts fill 464..552, a multiple of 8, so the record ends at 552 without padding.
  char szText464[22];         // 464
  char szText486[22];         // 486
  char szText508[22];         // 508
  char szText530[22];         // 530
};
static_assert(offsetof(CRspOptCanWithdrawOrderField, iIntOrg) == 92);
static_assert(offsetof(CRspOptCanWithdrawOrderField, iNumber164) == 164);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szOptNum) == 176);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szOptCode) == 193);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szOptName) == 226);
static_assert(offsetof(CRspOptCanWithdrawOrderField, chCurrency) == 259);
static_assert(offsetof(CRspOptCanWithdrawOrderField, llOrderQty) == 272);
static_assert(offsetof(CRspOptCanWithdrawOrderField, llOfferQty) == 352);
static_assert(offsetof(CRspOptCanWithdrawOrderField, iOfferStime) == 360);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szMatchedAmt) == 384);
static_assert(offsetof(CRspOptCanWithdrawOrderField, chIsWithdraw) == 406);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szOptUndlCode) == 409);
static_assert(offsetof(CRspOptCanWithdrawOrderField, llUndlFrzQty) == 440);
static_assert(offsetof(CRspOptCanWithdrawOrderField, szText530) == 530);

struct CRtnOptOrderField {
  char chStkex;
  char szStkbd[3];
  // chStkex and szStkbd fill exactly four bytes, so iOrderDate starts at 4 with no padding.
  int iOrderDate;
  char szStkCode[33];
  int iOrderBsn;
  char szOrderId[11];
  // szOrderId ends at 48+11 = 59, so five padding bytes put llCustCode at 64.
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  int iCuacctSn;
  char szTrdacct[11];
  char szOrderPrice[12];
  LONGLONG llOrderQty;
  char szOrderAmt[22];
  char szOrderFrzAmt[22];
  char chOrderStatus;
  int iStkBiz;
  int iStkBizAction;
  LONGLONG llWithdrawnQty;
  char szStkpbu[9];
};

struct CRtnOptOrderFillField {
  int iMatchedDate;
  char szMatchedTime[9];
  char chStkex;
  char szStkbd[3];
  char szMatchedSn[33];
  char szStkCode[33];
  char szOrderId[11];
  char szTrdacct[11];
  // The quantity is a LONGLONG, while the price and amounts are texts of 12 and 22 bytes, as in
  // the order answers.
  LONGLONG llMatchedQty;
  char szMatchedPrice[12];
  char szMatchedAmt[22];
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

struct CRtnOptContractField {
  char chStkex;
  char szStkbd[3];
  char szStkCode[33];
  char szTrdacct[11];
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  int iStkBiz;
  int iStkBizAction;
  char szSubacctCode[12];
  char szOptTrdacct[19];
  char szOwnerType[4];
  char szOptCode[33];
  char szOptName[33];
  char chCurrency;
  char chOptUndlCls;
  char szOptUndlCode[9];
  char szOptUndlName[22];
  // These four margin texts match the last four of CRspOptCurrDayOrderField in name and width.
  char szMarginPreFrz[22];
  char szMarginFrz[22];
  char szMarginPreUfz[22];
  char szMarginUfz[22];
};

// A topic subscription answer.
struct CRtnOptTopicField {
  // The 33 bytes of topic and one flag make a 34-byte record with an alignment of 1.
  char szTopic[33];
  char chFlag;
};

// Rows of the answers that the adapters leave to the library's defaults.
struct CRspOptAcctField {
  // These short rows hold only their leading members. A LONGLONG first makes them 8-aligned; for
  // example, this one is 8+8+11 = 27 bytes padded to 32.
  LONGLONG llCustCode;
  LONGLONG llCuacctCode;
  char szTrdacct[11];
};
struct CRspOptCombStraField {
  char szCombStraCode[17];
  char szCombStraName[33];
};
struct CRspOptCombStraPosField {
  LONGLONG llCuacctCode;
  char szCombNum[17];
  LONGLONG llCombQty;
};
struct CRspOptIniMarginField {
  LONGLONG llCuacctCode;
  char szOptNum[17];
  char szIniMargin[22];
};
struct CRspOptExeDebtField {
  LONGLONG llCuacctCode;
  char szDebtAmt[22];
};
struct CRspOptRiskLvlField {
  LONGLONG llCuacctCode;
  char szRiskLvl[22];
};
struct CRspOptBankDeriInfoField {
  LONGLONG llCuacctCode;
  char szBankCode[5];
};

// Settlement statement: one record per statement. Offsets are the counter's.
struct CRspOptSettListField {
  // iIntOrg sits at 4, right after iTrdDate, so llCustCode at 8 needs no padding.
  int iTrdDate;               // 0
  int iIntOrg;                // 4
  LONGLONG llCustCode;        // 8
  char szCustName[72];        // 16
  LONGLONG llCuacctCode;      // 88
  char chCurrency;            // 96
  char szFundPrebln[22];      // 97
  char szFundBln[22];         // 119
  char szFundAvl[22];         // 141
  char szFundExeFrz[22];      // 163
  char szFundExeMargin[22];   // 185
  char szFundUsedMargin[22];  // 207
  // The 110 bytes from 229 end at 339, and szExpPenInt's 44 end at 383. These widths are what
  // place the following fields at the counter's offsets.
  char szPaylater[110];       // 229
  char szExpPenInt[44];       // 339
  char szDailyInAmt[22];      // 383
  char szDailyOutAmt[22];     // 405
  char szPremiumPay[22];      // 427
  char szExeSettAmt[66];      // 449
  char szCommission[22];      // 515
  // The 95 bytes from 537 end at 632, the 8-aligned start of llBuyQuotaUsed. szAddMargin ends at
  // 731, so the size rounds up to 736.
  char szExchFee[95];         // 537
  LONGLONG llBuyQuotaUsed;    // 632
  LONGLONG llBuyQuota;        // 640
  LONGLONG llBuyQuotaLeft;    // 648
  char szRightMktVal[22];     // 656
  char szDutyMktVal[31];      // 678
  char szAddMargin[22];       // 709
};
static_assert(offsetof(CRspOptSettListField, iIntOrg) == 4);
static_assert(offsetof(CRspOptSettListField, llCustCode) == 8);
static_assert(offsetof(CRspOptSettListField, szCustName) == 16);
static_assert(offsetof(CRspOptSettListField, llCuacctCode) == 88);
static_assert(offsetof(CRspOptSettListField, chCurrency) == 96);
static_assert(offsetof(CRspOptSettListField, szFundPrebln) == 97);
static_assert(offsetof(CRspOptSettListField, szFundBln) == 119);
static_assert(offsetof(CRspOptSettListField, szFundAvl) == 141);
static_assert(offsetof(CRspOptSettListField, szFundExeFrz) == 163);
static_assert(offsetof(CRspOptSettListField, szFundExeMargin) == 185);
static_assert(offsetof(CRspOptSettListField, szFundUsedMargin) == 207);
static_assert(offsetof(CRspOptSettListField, szPaylater) == 229);
static_assert(offsetof(CRspOptSettListField, szExpPenInt) == 339);
static_assert(offsetof(CRspOptSettListField, szDailyInAmt) == 383);
static_assert(offsetof(CRspOptSettListField, szDailyOutAmt) == 405);
static_assert(offsetof(CRspOptSettListField, szPremiumPay) == 427);
static_assert(offsetof(CRspOptSettListField, szExeSettAmt) == 449);
static_assert(offsetof(CRspOptSettListField, szCommission) == 515);
static_assert(offsetof(CRspOptSettListField, szExchFee) == 537);
static_assert(offsetof(CRspOptSettListField, llBuyQuotaUsed) == 632);
static_assert(offsetof(CRspOptSettListField, llBuyQuota) == 640);
static_assert(offsetof(CRspOptSettListField, llBuyQuotaLeft) == 648);
static_assert(offsetof(CRspOptSettListField, szRightMktVal) == 656);
static_assert(offsetof(CRspOptSettListField, szDutyMktVal) == 678);
static_assert(offsetof(CRspOptSettListField, szAddMargin) == 709);

struct CRspOptSettListConfirmField {
  // iTrdDate is followed by four padding bytes. szConfirmTime fills 16..25, and the record is 32
  // bytes.
  int iTrdDate;
  LONGLONG llCuacctCode;
  char szConfirmTime[9];
};

struct CRspOptBankDeriTransField {
  LONGLONG llSerialNo;
};

struct CRspOptUserBankField {
  // chCurrency sits at 0, then three padding bytes, iExtOrg at 4, and the 65-byte name from 8 to
  // 73, rounded up to 76.
  char chCurrency;
  int iExtOrg;
  char szExtOrgName[65];
};

struct CRspOptStateDeliHisField {
  // The int position at 0 is followed by four padding bytes because llSerialNo needs 8-byte
  // alignment.
  int iQryPos;                // 0
  LONGLONG llSerialNo;        // 8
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
  LONGLONG llCustCode;        // 112
  char szCustName[33];        // 120
  char chCustCls;             // 153
  char szCustType[6];         // 154
  LONGLONG llCuacctCode;      // 160
  char chCurrency;            // 168
  int iStkBiz;                // 172
  int iStkBizAction;          // 176
  LONGLONG llBizAmt;          // 184
  LONGLONG llFundBln;         // 192
  LONGLONG llFundAvl;         // 200
  LONGLONG llFundClrFrz;      // 208
  LONGLONG llFundClrUfz;      // 216
  // This member is named by its offset and fills 224..296, up to llOptUndlQty.
  char szReserved224[72];     // 224
  LONGLONG llOptUndlQty;      // 296
  // The 152 bytes from 304 end at 456, where the ten fee LONGLONGs begin; they fill 456..536.
  char szOptUndlCode[152];    // 304
  LONGLONG llStampDuty;       // 456
  LONGLONG llHandleFee;       // 464
  LONGLONG llSecuReguFee;     // 472
  LONGLONG llTrdRegFee;       // 480
  LONGLONG llClearingFee;     // 488
  LONGLONG llVentureFee;      // 496
  LONGLONG llTransFee;        // 504
  LONGLONG llExeTrinFee;      // 512
  LONGLONG llPaidinCom;       // 520
  LONGLONG llFeeAmt;          // 528
  int iBizCode;               // 536
  char szBizName[33];         // 540
  // The 131 bytes from 573 end exactly at the asserted size of 704.
  char szRemark[131];         // 573
};
static_assert(sizeof(CRspOptStateDeliHisField) == 704);
static_assert(offsetof(CRspOptStateDeliHisField, llSerialNo) == 8);
static_assert(offsetof(CRspOptStateDeliHisField, iSettDate) == 16);
static_assert(offsetof(CRspOptStateDeliHisField, szOccurTime) == 24);
static_assert(offsetof(CRspOptStateDeliHisField, iComeInDate) == 60);
static_assert(offsetof(CRspOptStateDeliHisField, szTrdacct) == 68);
static_assert(offsetof(CRspOptStateDeliHisField, szSubacctCode) == 79);
static_assert(offsetof(CRspOptStateDeliHisField, szOptTrdacct) == 88);
static_assert(offsetof(CRspOptStateDeliHisField, chTrdacctExcls) == 107);
static_assert(offsetof(CRspOptStateDeliHisField, szStkbd) == 109);
static_assert(offsetof(CRspOptStateDeliHisField, llCustCode) == 112);
static_assert(offsetof(CRspOptStateDeliHisField, szCustName) == 120);
static_assert(offsetof(CRspOptStateDeliHisField, chCustCls) == 153);
static_assert(offsetof(CRspOptStateDeliHisField, szCustType) == 154);
static_assert(offsetof(CRspOptStateDeliHisField, llCuacctCode) == 160);
static_assert(offsetof(CRspOptStateDeliHisField, chCurrency) == 168);
static_assert(offsetof(CRspOptStateDeliHisField, iStkBiz) == 172);
static_assert(offsetof(CRspOptStateDeliHisField, iStkBizAction) == 176);
static_assert(offsetof(CRspOptStateDeliHisField, llOptUndlQty) == 296);
static_assert(offsetof(CRspOptStateDeliHisField, szOptUndlCode) == 304);
static_assert(offsetof(CRspOptStateDeliHisField, iBizCode) == 536);
static_assert(offsetof(CRspOptStateDeliHisField, szBizName) == 540);
static_assert(offsetof(CRspOptStateDeliHisField, szRemark) == 573);

// Transfer history row; laid out as the client's transfer serial entry holds it from 600 on.
struct CRspOptBankDeriTransHisField {
  // By the note above, llSerialNo lies at 600 in the client's transfer serial entry, and szRemark
  // lies at 960.
  LONGLONG llSerialNo;        // 0
  int iSettDate;              // 8
  int iOccurDate;             // 12
  char szOccurTime[36];       // 16
  int iExtOrg;                // 52
  int iIntOrg;                // 56
  LONGLONG llCustCode;        // 64
  char chUserType;            // 72
  char szCustName[39];        // 73
  LONGLONG llCuacctCode;      // 112
  char chCuacctAttr;          // 120
  char szBankAcct[33];        // 121
  char szBdmfAcct[33];        // 154
  char szIdType[3];           // 187
  char szIdCode[33];          // 190
  char chCurrency;            // 223
  char szCubsbTrdId[3];       // 224
  char szBizAmtText[22];      // 227
  char szFundBlnText[22];     // 249
  char szTrdText[65];         // 271
  char chCubsbTrdStatus;      // 336
  char chCancelStatus;        // 337
  // chFlag338 ends at 339, and five padding bytes align llBizAmt to 344. szRemark ends at 624, the
  // record's size.
  char chFlag338;             // 338
  LONGLONG llBizAmt;          // 344
  LONGLONG llFundBln;         // 352
  char szRemark[264];         // 360
};
static_assert(offsetof(CRspOptBankDeriTransHisField, szOccurTime) == 16);
static_assert(offsetof(CRspOptBankDeriTransHisField, llCuacctCode) == 112);
static_assert(offsetof(CRspOptBankDeriTransHisField, chCurrency) == 223);
static_assert(offsetof(CRspOptBankDeriTransHisField, chCubsbTrdStatus) == 336);
static_assert(offsetof(CRspOptBankDeriTransHisField, llBizAmt) == 344);
static_assert(offsetof(CRspOptBankDeriTransHisField, szRemark) == 360);

struct CRspOptBankBalaField {
  LONGLONG llAnsSn;
  char szBankBala[22];
};

struct CRspOptChangePwdField {
  // llUserCode takes 0..8 and szMsgOk takes 8..41, padded to 48.
  LONGLONG llUserCode;
  char szMsgOk[33];
};

}  // namespace macli
