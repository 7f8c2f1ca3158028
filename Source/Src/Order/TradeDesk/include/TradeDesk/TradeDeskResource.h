/*
 * Each TradeDesk dialog gets its template id and the ids of its controls as typed constants,
 * grouped by dialog. A control id only needs to be unique among the controls of its own dialog, so
 * numbers repeat across groups (2102 and 2103 in the transfer and notice list dialogs, 2079 in the
 * panel and the notice list). A template id may also equal a control id of another dialog, as 2028
 * and 2017 do, because dialog resources and controls are looked up separately.
 */
#pragma once
// Dialog templates and control ids of TradeDesk's dialogs.
#include "Win32/Types.h"

// The order-error dialog.
inline constexpr UINT IDD_ORDER_ERR = 2028;
inline constexpr UINT IDC_BTN_PREV_ERR = 5;
inline constexpr UINT IDC_BTN_NEXT_ERR = 6;
inline constexpr UINT IDC_STC_ERR_TEXT = 2078;

// The notice dialog.
inline constexpr UINT IDD_EXPIRE_NOTICE = 2035;
inline constexpr UINT IDC_STC_NOTICE_HTML = 22001;

// The order panel.
inline constexpr UINT IDD_ORDER_DLG = 19623;
inline constexpr UINT IDC_CMB_INSTRUMENT = 2000;
inline constexpr UINT IDC_CMB_DIRECTION = 2001;
inline constexpr UINT IDC_EDT_VOLUME = 2002;
inline constexpr UINT IDC_CMB_INSTRUMENT1 = 2004;
inline constexpr UINT IDC_EDT_PRICE = 2005;
inline constexpr UINT IDC_CMB_OFFSET = 2006;
inline constexpr UINT IDC_BTN_ORDER = 2008;
inline constexpr UINT IDC_BTN_SETTING = 2009;
inline constexpr UINT IDC_STC_INSTRUMENT = 2011;
inline constexpr UINT IDC_STC_DIRECTION = 2012;
inline constexpr UINT IDC_STC_VOLUME = 2013;
inline constexpr UINT IDC_STC_PRICE = 2014;
inline constexpr UINT IDC_STC_OFFSET = 2015;
inline constexpr UINT IDC_CMB_DIRECTION1 = 2017;
inline constexpr UINT IDC_EDT_PRICE1 = 2019;
inline constexpr UINT IDC_STC_HEDGE = 2021;
inline constexpr UINT IDC_CHK_OPTION = 2022;
inline constexpr UINT IDC_CMB_STRIKE = 2025;
inline constexpr UINT IDC_CMB_STRIKE1 = 2027;
inline constexpr UINT IDC_CMB_YEARMONTH1 = 2028;
inline constexpr UINT IDC_CMB_YEARMONTH = 2029;
inline constexpr UINT IDC_CMB_EXCHANGE = 2050;
inline constexpr UINT IDC_BTN_FORQUOTE = 2079;
inline constexpr UINT IDC_BTN_TRIALCALC = 2080;
inline constexpr UINT IDC_CMB_STRATEGY = 2089;
inline constexpr UINT IDC_STC_EXCHANGE = 2091;
inline constexpr UINT IDC_CHK_ARBITRAGE = 2109;
inline constexpr UINT IDC_CHK_HEDGE = 2110;
inline constexpr UINT IDC_STC_STRIKE = 2124;
inline constexpr UINT IDC_SPIN_VOLUME = 2125;
inline constexpr UINT IDC_STC_YEARMONTH = 2126;
inline constexpr UINT IDC_SPIN_PRICE = 2127;
inline constexpr UINT IDC_SPIN_PRICE1 = 2128;
inline constexpr UINT IDC_CHK_COVERED = 2141;
inline constexpr UINT IDC_STC_LOTS = 2142;
inline constexpr UINT IDC_STC_UNIT = 2143;
inline constexpr UINT IDC_STC_UNITVALUE = 2144;
inline constexpr UINT IDC_STC_SPLIT = 2149;
inline constexpr UINT IDC_STC_TRIALMARGIN = 2150;
// The panel's toggle buttons, made at run time.
inline constexpr UINT IDC_BTN_PRICETYPE = 101;
// The panel creates these two buttons itself, so they share an id space with the controls of its
// template. No control of the order-panel template may take 101 or 102, or a lookup by id would
// find the wrong window.
inline constexpr UINT IDC_BTN_OPENCLOSE = 102;

// The bank-futures transfer dialog.
inline constexpr UINT IDD_ACCOUNT_TRANSFER = 2017;
inline constexpr UINT IDC_RDO_FUTURE2BANK = 2102;
inline constexpr UINT IDC_RDO_BANK2FUTURE = 2103;
inline constexpr UINT IDC_EDT_BANK_NAME = 2105;
inline constexpr UINT IDC_EDT_BANK_ID = 2111;
inline constexpr UINT IDC_EDT_BANK_ACCOUNT = 2112;
inline constexpr UINT IDC_EDT_TRANSFERABLE = 2113;
inline constexpr UINT IDC_EDT_TRANSFER_AMOUNT = 2114;
inline constexpr UINT IDC_EDT_FUTURES_PASSWORD = 2115;
inline constexpr UINT IDC_EDT_BANK_PASSWORD = 2116;
inline constexpr UINT IDC_BTN_TRANSFER = 2117;
inline constexpr UINT IDC_LST_BANKS = 2119;
inline constexpr UINT IDC_BTN_QUERY_SERIALS = 2120;
inline constexpr UINT IDC_LST_SERIALS = 2121;

// The notice list dialog.
inline constexpr UINT IDD_DLG_NOTICE = 19634;
// These are the same values as the transfer dialog's two radios; since each dialog looks up only
// its own controls, one group can change without the other.
inline constexpr UINT IDC_RDO_CUSTOMER_NOTICE = 2102;
inline constexpr UINT IDC_RDO_TRADING_NOTICE = 2103;
inline constexpr UINT IDC_BTN_NOTICE_QUERY = 2079;
inline constexpr UINT IDC_LST_NOTICES = 2159;
