/*
 * Lists the default language texts as key and text pairs in one constant array, grouped by the
 * dialog or view that shows them. BKOrderInterface::Reset copies every pair, in array order, into
 * its text table.
 */
#include "LangTexts.h"

namespace tradebackend {

// Keys are looked up as exact strings, so each must match the key a caller passes to
// LangGetLangString character for character.
const LangText kDefaultLangTexts[] = {
    // the trading login dialog
    {"IDS_DIALOG-CONNECT_STATIC_USERID", "帐    号："},
    {"IDS_DIALOG-CONNECT_STATIC_USERPWD", "交易密码："},
    {"IDS_DIALOG-CONNECT_BUTTON_OK", "登录"},
    {"IDS_DIALOG-CONNECT_BUTTON_CANCEL", "取消"},
    {"IDS_DIALOG-CONNECT_ACCOUNT", "请输入正确的帐号！"},
    {"IDS_DIALOG-CONNECT_EMPTYPWD", "密码不能为空！"},
    {"IDS_DIALOG-CONNECT_SERVERLIST", "请选择交易服务器！"},
    // the positions page's symbol-group menu
    {"IDS_QUOTEVIEW_STRING_SETSYMBOLGROUP", "设置板块"},
    {"IDS_QUOTEVIEW_STRING_ADD2USERSYMBOLGROUP", "加入自选板块"},
    // the option strategy payoff chart
    {"IDS_OPTION-STRATEGY_CHARTSTRING_DEFAULTFONT", "宋体"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_BREAK_EVEN_POINT", "盈亏平衡点"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_COST", "成本"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_INCOME", "收益"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_LOSS", "亏损"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_INFINITY", "无限"},
    {"IDS_OPTION-STRATEGY_CHARTSTRING_MAXRISK", "最大风险"},
    {"IDS_OPTION-STRATEGY_STRING_IAMT", "权利金"},
    {"IDS_OPTION-STRATEGY_STRING_MAXPROFIT", "最大收益"},
    // the positions page's symbol-group menu
    {"IDS_QUOTEVIEW_STRING_SETSYMBOLGROUP", "设置板块"},
    {"IDS_QUOTEVIEW_STRING_ADD2USERSYMBOLGROUP", "加入自选板块"},
};

// Computed here, where the array's full size is visible. The header declares the array without a
// bound, so other files can't take its sizeof and loop up to this count instead.
const int kDefaultLangTextCount = static_cast<int>(sizeof kDefaultLangTexts / sizeof kDefaultLangTexts[0]);

}  // namespace tradebackend
