/*
 * Expands one list of identifier and text pairs into named CString constants, then adds three
 * DWORD globals. COMMON_KEY_TEXTS is expanded here with a private macro that turns each pair into
 * a static definition; other code can expand it again with its own X to walk the same pairs. Every
 * global has internal linkage, so two source files that include this header never share an object:
 * their addresses differ, and texts must be compared by value, never by pointer. COMMON_KEY_TEXTS
 * stays defined after the header, while the helper macro is undefined at once, so a second
 * expansion needs its own macro.
 */
#pragma once
// Shared constants of the order views and the chart view: quote condition keys (R_, most in
// three levels), ranking keys, symbol-group keys, market statistics field keys, the symbol file
// name and a few plain values. Every view source file includes this header and gets its own
// file-local copies; they are built when the module loads, in the order written here.
//
// COMMON_KEY_TEXTS(X) lists the texts in order as X(identifier, value), so that the same list
// can be walked where the order matters.
#include "Afx/CString.h"
#include "Win32/Types.h"

// Each entry must end in a backslash except the last, and notes inside the list must use block
// comments, since a line comment would swallow the continuation. Under the definition macro below,
// the entry X(g_strRVol0, "R_Vol0") becomes one static const CString named g_strRVol0 holding
// "R_Vol0". A new key is added as one more X line in the group where it belongs; an identifier
// used twice fails to compile as a redefinition in every including file.
#define COMMON_KEY_TEXTS(X) \
  /* Plain values. */ \
  X(g_strMaxValue, "9999") \
  X(g_strValue1, "1") \
  X(g_strValue2, "2") \
  X(g_strValue3, "3") \
  X(g_strValue4, "4") \
  X(g_strValue5, "5") \
  /* Condition keys: 41 stems, each with the levels 0, 1 and 2. */ \
  X(g_strRVol0, "R_Vol0") \
  X(g_strRVol1, "R_Vol1") \
  X(g_strRVol2, "R_Vol2") \
  X(g_strRUpPer0, "R_UpPer0") \
  X(g_strRUpPer1, "R_UpPer1") \
  X(g_strRUpPer2, "R_UpPer2") \
  X(g_strRDownPer0, "R_DownPer0") \
  X(g_strRDownPer1, "R_DownPer1") \
  X(g_strRDownPer2, "R_DownPer2") \
  X(g_strRHugeVol0, "R_HugeVol0") \
  X(g_strRHugeVol1, "R_HugeVol1") \
  X(g_strRHugeVol2, "R_HugeVol2") \
  X(g_strREVol0, "R_EVol0") \
  X(g_strREVol1, "R_EVol1") \
  X(g_strREVol2, "R_EVol2") \
  X(g_strRRVol0, "R_RVol0") \
  X(g_strRRVol1, "R_RVol1") \
  X(g_strRRVol2, "R_RVol2") \
  X(g_strRMaxBuy0, "R_MaxBuy0") \
  X(g_strRMaxBuy1, "R_MaxBuy1") \
  X(g_strRMaxBuy2, "R_MaxBuy2") \
  X(g_strRMaxSell0, "R_MaxSell0") \
  X(g_strRMaxSell1, "R_MaxSell1") \
  X(g_strRMaxSell2, "R_MaxSell2") \
  X(g_strRAmt0, "R_Amt0") \
  X(g_strRAmt1, "R_Amt1") \
  X(g_strRAmt2, "R_Amt2") \
  X(g_strRLShock0, "R_LShock0") \
  X(g_strRLShock1, "R_LShock1") \
  X(g_strRLShock2, "R_LShock2") \
  X(g_strRPrice0, "R_Price0") \
  X(g_strRPrice1, "R_Price1") \
  X(g_strRPrice2, "R_Price2") \
  X(g_strROpenHard0, "R_OpenHard0") \
  X(g_strROpenHard1, "R_OpenHard1") \
  X(g_strROpenHard2, "R_OpenHard2") \
  X(g_strROpenWeak0, "R_OpenWeak0") \
  X(g_strROpenWeak1, "R_OpenWeak1") \
  X(g_strROpenWeak2, "R_OpenWeak2") \
  X(g_strROUpL0, "R_OUpL0") \
  X(g_strROUpL1, "R_OUpL1") \
  X(g_strROUpL2, "R_OUpL2") \
  X(g_strRODownL0, "R_ODownL0") \
  X(g_strRODownL1, "R_ODownL1") \
  X(g_strRODownL2, "R_ODownL2") \
  X(g_strRUpL0, "R_UpL0") \
  X(g_strRUpL1, "R_UpL1") \
  X(g_strRUpL2, "R_UpL2") \
  X(g_strRUpLLock0, "R_UpLLock0") \
  X(g_strRUpLLock1, "R_UpLLock1") \
  X(g_strRUpLLock2, "R_UpLLock2") \
  X(g_strRToUpL0, "R_ToUpL0") \
  X(g_strRToUpL1, "R_ToUpL1") \
  X(g_strRToUpL2, "R_ToUpL2") \
  X(g_strRToDownL0, "R_ToDownL0") \
  X(g_strRToDownL1, "R_ToDownL1") \
  X(g_strRToDownL2, "R_ToDownL2") \
  X(g_strRDownL0, "R_DownL0") \
  X(g_strRDownL1, "R_DownL1") \
  X(g_strRDownL2, "R_DownL2") \
  X(g_strRDownLLock0, "R_DownLLock0") \
  X(g_strRDownLLock1, "R_DownLLock1") \
  X(g_strRDownLLock2, "R_DownLLock2") \
  X(g_strRHP0, "R_HP0") \
  X(g_strRHP1, "R_HP1") \
  X(g_strRHP2, "R_HP2") \
  X(g_strRLP0, "R_LP0") \
  X(g_strRLP1, "R_LP1") \
  X(g_strRLP2, "R_LP2") \
  X(g_strROnlyBuy0, "R_OnlyBuy0") \
  X(g_strROnlyBuy1, "R_OnlyBuy1") \
  X(g_strROnlyBuy2, "R_OnlyBuy2") \
  X(g_strROnlySell0, "R_OnlySell0") \
  X(g_strROnlySell1, "R_OnlySell1") \
  X(g_strROnlySell2, "R_OnlySell2") \
  X(g_strRLToH0, "R_LToH0") \
  X(g_strRLToH1, "R_LToH1") \
  X(g_strRLToH2, "R_LToH2") \
  X(g_strRHToL0, "R_HToL0") \
  X(g_strRHToL1, "R_HToL1") \
  X(g_strRHToL2, "R_HToL2") \
  X(g_strRLUpL0, "R_LUpL0") \
  X(g_strRLUpL1, "R_LUpL1") \
  X(g_strRLUpL2, "R_LUpL2") \
  X(g_strRLDownL0, "R_LDownL0") \
  X(g_strRLDownL1, "R_LDownL1") \
  X(g_strRLDownL2, "R_LDownL2") \
  X(g_strR5HP0, "R_5HP0") \
  X(g_strR5HP1, "R_5HP1") \
  X(g_strR5HP2, "R_5HP2") \
  X(g_strR5LP0, "R_5LP0") \
  X(g_strR5LP1, "R_5LP1") \
  X(g_strR5LP2, "R_5LP2") \
  X(g_strR20HP0, "R_20HP0") \
  X(g_strR20HP1, "R_20HP1") \
  X(g_strR20HP2, "R_20HP2") \
  X(g_strR20LP0, "R_20LP0") \
  X(g_strR20LP1, "R_20LP1") \
  X(g_strR20LP2, "R_20LP2") \
  X(g_strRIBuy0, "R_IBuy0") \
  X(g_strRIBuy1, "R_IBuy1") \
  X(g_strRIBuy2, "R_IBuy2") \
  X(g_strRISell0, "R_ISell0") \
  X(g_strRISell1, "R_ISell1") \
  X(g_strRISell2, "R_ISell2") \
  X(g_strRPBuy0, "R_PBuy0") \
  X(g_strRPBuy1, "R_PBuy1") \
  X(g_strRPBuy2, "R_PBuy2") \
  X(g_strRPSell0, "R_PSell0") \
  X(g_strRPSell1, "R_PSell1") \
  X(g_strRPSell2, "R_PSell2") \
  X(g_strRUUp0, "R_UUp0") \
  X(g_strRUUp1, "R_UUp1") \
  X(g_strRUUp2, "R_UUp2") \
  X(g_strRUDown0, "R_UDown0") \
  X(g_strRUDown1, "R_UDown1") \
  X(g_strRUDown2, "R_UDown2") \
  X(g_strRURise0, "R_URise0") \
  X(g_strRURise1, "R_URise1") \
  X(g_strRURise2, "R_URise2") \
  X(g_strRUFall0, "R_UFall0") \
  X(g_strRUFall1, "R_UFall1") \
  X(g_strRUFall2, "R_UFall2") \
  /* Further condition keys. */ \
  X(g_strRInMoney1, "R_InMoney1") \
  X(g_strROutMoney1, "R_OutMoney1") \
  X(g_strRTUpDown, "R_TUpDown") \
  X(g_strRPauseT, "R_PauseT") \
  X(g_strRExtendT, "R_ExtendT") \
  /* Symbol file name. */ \
  X(g_strSymbolFile, "AHKSSI2.SYM") \
  /* Ranking keys. */ \
  X(g_strRank_UpPercentage, "Rank_UpPercentage") \
  X(g_strRank_DownPercentage, "Rank_DownPercentage") \
  X(g_strRank_5MinUpPercentage, "Rank_5MinUpPercentage") \
  X(g_strRank_5MinDownPercentage, "Rank_5MinDownPercentage") \
  X(g_strRank_Amplitude, "Rank_Amplitude") \
  X(g_strRank_DealCompare, "Rank_DealCompare") \
  X(g_strRank_VolCompare, "Rank_VolCompare") \
  X(g_strRank_TradeVolumn, "Rank_TradeVolumn") \
  X(g_strRank_TradeAmount, "Rank_TradeAmount") \
  X(g_strRank_UpContribution, "Rank_UpContribution") \
  X(g_strRank_DownContribution, "Rank_DownContribution") \
  /* Symbol-group keys. */ \
  X(g_strSym_Signal, "Sym_Signal") \
  X(g_strSym_Magic, "Sym_Magic") \
  X(g_strSym_Wizard, "Sym_Wizard") \
  X(g_strNewIssue, "NewIssue") \
  X(g_strSym_MainContract, "Sym_MainContract") \
  /* Market statistics field keys. */ \
  X(g_strTradeDate, "TradeDate") \
  X(g_strTradeCount, "TradeCount") \
  X(g_strTradeSheet, "TradeSheet") \
  X(g_strChargeAgainsSheet, "ChargeAgainsSheet") \
  X(g_strCentralizeSheet, "CentralizeSheet") \
  X(g_strFinanceBuySheet, "FinanceBuySheet") \
  X(g_strFinanceSellSheet, "FinanceSellSheet") \
  X(g_strFinanceRemain, "FinanceRemain") \
  X(g_strFinanceBillsBuySheet, "FinanceBillsBuySheet") \
  X(g_strFinanceBillsSellSheet, "FinanceBillsSellSheet") \
  X(g_strFinanceBillsRemain, "FinanceBillsRemain") \
  X(g_strCreditTradeQuota, "CreditTradeQuota") \
  X(g_strForeignHold, "ForeignHold") \
  X(g_strForeignRatio, "ForeignRatio") \
  X(g_strInvestmentBuy, "InvestmentBuy") \
  X(g_strInvestmentSell, "InvestmentSell") \
  X(g_strInvestmentStock, "InvestmentStock") \
  X(g_strDealerBuy, "DealerBuy") \
  X(g_strDealerSell, "DealerSell") \
  X(g_strDealerStock, "DealerStock") \
  X(g_strMainBuy, "MainBuy") \
  X(g_strMainSell, "MainSell") \
  X(g_strMainStock, "MainStock") \
  X(g_strForeignBuy, "ForeignBuy") \
  X(g_strForeignSell, "ForeignSell") \
  X(g_strForeignStock, "ForeignStock") \
  X(g_strAccountIO, "AccountIO") \
  X(g_strSampleHouseBuyCount, "SampleHouseBuyCount") \
  X(g_strSampleHouseSellCount, "SampleHouseSellCount") \
  X(g_strBuySampleHouseCount, "BuySampleHouseCount") \
  X(g_strSellSampleHouseCount, "SellSampleHouseCount")

// Static gives each including source file its own copy, so the header can be included in many
// files without duplicate-symbol link errors. The [[maybe_unused]] marker keeps files that use
// none of these texts from warning about unused variables. Each object is built by the CString
// constructor from a narrow string literal.
#define COMMON_KEY_DEFINE_TEXT(identifier, value) [[maybe_unused]] static const CString identifier(value);
// Because the definitions appear in list order, their dynamic initialization inside one source
// file runs in that order. A static object defined later in the same file may read them in its own
// initializer. Objects in other files must not rely on them during load, since the order across
// files is unspecified.
COMMON_KEY_TEXTS(COMMON_KEY_DEFINE_TEXT)
#undef COMMON_KEY_DEFINE_TEXT

// The plain numbers, valued at load after the texts.
[[maybe_unused]] static DWORD g_dwCommonKeyZero = 0;
// These values are not const, so a write to g_dwCommonKeyPair or g_dwCommonKeyZero changes only
// the copy of the source file that makes it; other files keep their own zeros.
[[maybe_unused]] static DWORD g_dwCommonKeyPair[2] = {0, 0};
// Read as yyyymmdd, 19700102 is year 1970, month 01, day 02; the value fits easily in a 32-bit
// DWORD. Like the other numbers, each including file holds a separate copy that can be changed on
// its own.
[[maybe_unused]] static DWORD g_dwCommonKeyFirstDate = 19700102;  // yyyymmdd
