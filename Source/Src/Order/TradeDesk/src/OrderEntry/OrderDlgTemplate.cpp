// The order panel's dialog template. Row 2 (y = 36) is the main order row, row 1 (y = 21) the
// second option leg; the labels at y = 8 or 9 head the columns of both. LayoutControls moves the
// controls at run time.
#include "Afx/AfxWin.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

// These style sets build on each other: kTabStop already includes WS_VISIBLE. kHiddenDisabled has
// no WS_VISIBLE, so the controls that use it start hidden and disabled.
constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kTabStop = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDropList = kTabStop | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kSortedDropList = kDropList | CBS_SORT;
constexpr DWORD kEditable = kTabStop | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kEdit = kTabStop | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPanelCheck = WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr DWORD kHiddenDisabled = WS_DISABLED;

// Registers the panel as a 514 by 55 unit child dialog in 11-point 黑体 (Heiti). Each entry is id,
// window class, text, style, x, y, width and height. For combo boxes, the height includes the
// dropped list, so the strike lists open 164 units deep. The covered check box, the lot label and
// the unit label also lack WS_VISIBLE and start hidden. The volume edit takes digits only, and the
// three spin controls are plain vertical scroll bars.
const afx::DialogTemplateRegistration g_orderTemplate({
    IDD_ORDER_DLG, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 514, 55, "黑体", 11,
    {
        {IDC_CMB_EXCHANGE, WC_COMBOBOX, "", kDropList, 5, 36, 74, 76},
        {IDC_CMB_INSTRUMENT1, WC_COMBOBOX, "", kEditable, 82, 21, 39, 50},
        {IDC_CMB_INSTRUMENT, WC_COMBOBOX, "", kEditable, 82, 36, 39, 50},
        {IDC_CMB_STRIKE1, WC_COMBOBOX, "", kSortedDropList, 156, 21, 47, 164},
        {IDC_CMB_STRIKE, WC_COMBOBOX, "", kSortedDropList, 156, 36, 47, 164},
        {IDC_CMB_DIRECTION1, WC_COMBOBOX, "", kDropList, 203, 21, 60, 46},
        {IDC_CMB_DIRECTION, WC_COMBOBOX, "", kDropList, 203, 36, 60, 46},
        {IDC_EDT_PRICE1, WC_EDIT, "", kEdit, 263, 21, 34, 12},
        {IDC_EDT_PRICE, WC_EDIT, "", kEdit, 263, 36, 34, 12},
        {IDC_EDT_VOLUME, WC_EDIT, "", kEdit | ES_NUMBER, 310, 36, 30, 12},
        {IDC_CMB_OFFSET, WC_COMBOBOX, "", kDropList, 352, 36, 50, 77},
        {IDC_BTN_ORDER, WC_BUTTON, "下单", kTabStop | BS_PUSHBUTTON, 432, 6, 36, 33},
        {IDC_CHK_OPTION, WC_BUTTON, "期权", kTabStop | BS_AUTOCHECKBOX, 2, 8, 28, 10},
        {IDC_CMB_STRATEGY, WC_COMBOBOX, "", kDropList, 5, 21, 74, 90},
        {IDC_BTN_SETTING, WC_BUTTON, "设置", kVisible | BS_PUSHBUTTON, 472, 24, 36, 14},
        {IDC_STC_INSTRUMENT, WC_STATIC, "合约", kVisible | SS_LEFT, 110, 9, 17, 8},
        {IDC_STC_DIRECTION, WC_STATIC, "买卖", kVisible | SS_LEFT, 234, 8, 17, 8},
        {IDC_STC_VOLUME, WC_STATIC, "数量", kVisible | SS_LEFT, 320, 19, 17, 8},
        {IDC_STC_PRICE, WC_STATIC, "指定价", kHiddenDisabled | SS_LEFT, 266, 9, 26, 8},
        {IDC_STC_OFFSET, WC_STATIC, "开平", kHiddenDisabled | SS_LEFT, 375, 7, 17, 8},
        {IDC_STC_HEDGE, WC_STATIC, "投保", kHiddenDisabled | SS_LEFT, 407, 22, 17, 8},
        {IDC_STC_EXCHANGE, WC_STATIC, "交易所", kVisible | SS_RIGHT, 52, 9, 28, 10},
        {IDC_CHK_ARBITRAGE, WC_BUTTON, "套利", kPanelCheck, 404, 32, 25, 8},
        {IDC_CHK_HEDGE, WC_BUTTON, "套保", kPanelCheck, 404, 41, 25, 8},
        {IDC_STC_STRIKE, WC_STATIC, "执行价", kVisible | SS_LEFT, 172, 8, 35, 11},
        {IDC_SPIN_VOLUME, WC_SCROLLBAR, "", kVisible | SBS_VERT, 340, 38, 8, 11},
        {IDC_STC_YEARMONTH, WC_STATIC, "年月", kVisible | SS_LEFT, 139, 8, 20, 11},
        {IDC_CMB_YEARMONTH1, WC_COMBOBOX, "", kSortedDropList, 123, 21, 30, 164},
        {IDC_CMB_YEARMONTH, WC_COMBOBOX, "", kSortedDropList, 123, 35, 30, 164},
        {IDC_CHK_COVERED, WC_BUTTON, "备兑", WS_TABSTOP | BS_AUTOCHECKBOX, 403, 2, 25, 8},
        {IDC_STC_LOTS, WC_STATIC, "手", SS_RIGHT, 371, 13, 26, 8},
        {IDC_STC_UNIT, WC_STATIC, "合约单位:", SS_LEFT, 363, 22, 35, 8},
        {IDC_STC_UNITVALUE, WC_STATIC, "", kVisible | SS_RIGHT, 404, 12, 24, 8},
        {IDC_BTN_FORQUOTE, WC_BUTTON, "询价", kTabStop | BS_PUSHBUTTON, 472, 6, 36, 14},
        {IDC_SPIN_PRICE, WC_SCROLLBAR, "", kVisible | SBS_VERT, 300, 38, 8, 11},
        {IDC_SPIN_PRICE1, WC_SCROLLBAR, "", kVisible | SBS_VERT, 300, 23, 8, 11},
        {IDC_STC_SPLIT, WC_STATIC, "Static", kVisible | SS_RIGHT, 295, 2, 76, 8},
        {IDC_BTN_TRIALCALC, WC_BUTTON, "试算", kTabStop | BS_PUSHBUTTON, 428, 38, 36, 14},
        {IDC_STC_TRIALMARGIN, WC_STATIC, "Static", kVisible | SS_RIGHT, 456, 41, 33, 8},
    }});

}  // namespace
