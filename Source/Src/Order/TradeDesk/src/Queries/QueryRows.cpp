/*
 * Builds the fixed column tables of three query lists (for-quote, account statement and parked
 * orders) and turns one record of each kind into that list's row of cell texts. Each table is made
 * once from a seed array by MakeQueryTable and kept in a function-local static, so callers hold
 * references that stay valid. Each cell function returns its texts in the same order as its
 * table's columns, so a seed array and its cell function must change together.
 */
#include "QueryRows.h"

#include <cstdio>

#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace query_pages {
namespace {

// One column as written in source: the id, header text, width and header alignment that
// MakeQueryTable copies into a ListColumnDef.
struct QuerySeed {
  int id;
  const char* title;
  int width;
  int format;
};

template <std::size_t N>
std::array<ListColumnDef, N> MakeQueryTable(const QuerySeed (&seeds)[N]) {
  std::array<ListColumnDef, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    table[i].nColumnID = seeds[i].id;
    // snprintf bounds the title by szTitle and always terminates it, so a header longer than the
    // field is cut instead of overrunning it.
    std::snprintf(table[i].szTitle, sizeof table[i].szTitle, "%s", seeds[i].title);
    table[i].nWidth = seeds[i].width;
    table[i].nFormat = seeds[i].format;
  }
  return table;
}

// Header alignment codes, stored as they are in nFormat.
constexpr int kHeadLeft = 0;
constexpr int kHeadRight = 1;
constexpr int kHeadCentre = 2;

// The array is sized by kForQuoteColumns, so an extra seed fails to compile while a missing one
// leaves a zeroed column; the ids skip 7012, so an id is not a column position.
const QuerySeed kForQuoteSeeds[kForQuoteColumns] = {
    {7001, "投资者代码", 70, kHeadLeft},  {7002, "合约代码", 96, kHeadLeft},    {7003, "询价引用", 60, kHeadLeft},
    {7004, "用户代码", 65, kHeadLeft},    {7005, "本地询价编号", 70, kHeadLeft}, {7006, "交易所代码", 60, kHeadLeft},
    {7007, "客户代码", 80, kHeadLeft},    {7008, "合约在交易所的代码", 70, kHeadRight}, {7009, "交易所交易员代码", 70, kHeadRight},
    {7010, "安装编号", 80, kHeadRight},    {7011, "报单日期", 80, kHeadRight},    {7013, "插入时间", 80, kHeadRight},
    {7014, "询价状态", 80, kHeadRight},    {7015, "前置编号", 60, kHeadLeft},    {7016, "会话编号", 60, kHeadLeft},
    {7017, "状态信息", 90, kHeadLeft},    {7018, "经纪公司询价编号", 90, kHeadRight},
};

const QuerySeed kStatementSeeds[kStatementColumns] = {
    {9921, "合同序号", 90, kHeadLeft}, {9922, "清算日期", 90, kHeadCentre}, {9923, "成交日期", 90, kHeadCentre},
    {9924, "成交时间", 90, kHeadCentre}, {9925, "发生金额", 90, kHeadRight}, {9926, "剩余金额", 90, kHeadRight},
    {9927, "摘要", 90, kHeadCentre},     {9928, "货币代码", 90, kHeadRight}, {9929, "投资者帐号", 90, kHeadRight},
};

// Repeats the ids of the for-quote table's first ten columns.
const QuerySeed kParkedOrderSeeds[kParkedOrderColumns] = {
    {7001, "类型", 70, kHeadLeft},     {7002, "状态", 96, kHeadLeft},     {7003, "触发条件", 60, kHeadLeft}, {7004, "合约", 65, kHeadLeft},
    {7005, "买卖", 70, kHeadLeft},     {7006, "开平", 60, kHeadLeft},     {7007, "报单价格", 80, kHeadRight}, {7008, "报单手数", 70, kHeadRight},
    {7009, "投保", 70, kHeadRight},     {7010, "预埋时间", 80, kHeadRight},
};

template <std::size_t N>
CString RecordText(const char (&field)[N]) {
  return CString(fixed_text::Text(field));
}

// format must take one long long, as "%lld" does; 32 bytes hold any long long in decimal, which is
// at most 20 characters.
CString NumberCell(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A NUL flag means no value and gives an empty cell; any other byte is shown as itself, so '0'
// gives "0".
CString CharCell(char value) { return value == '\0' ? CString() : CString(value, 1); }

// An unknown status code gives an empty cell, not the raw code.
CString ForQuoteStatusText(char status) {
  switch (status) {
    case 'a':
      return "已经提交";
    case 'b':
      return "已经接受";
    case 'c':
      return "已经被拒绝";
    default:
      return CString();
  }
}

CString ParkedStatusText(char status) {
  switch (status) {
    case '1':
      return "未发送";
    case '2':
      return "已发送";
    case '3':
      return "已删除";
    default:
      return CString();
  }
}

}  // namespace

const std::array<ListColumnDef, kForQuoteColumns>& ForQuoteColumns() {
  // Built on the first call and kept for the program's life; C++ makes this first initialization
  // safe across threads.
  static const auto table = MakeQueryTable(kForQuoteSeeds);
  return table;
}

const std::array<ListColumnDef, kStatementColumns>& StatementColumns() {
  static const auto table = MakeQueryTable(kStatementSeeds);
  return table;
}

const std::array<ListColumnDef, kParkedOrderColumns>& ParkedOrderColumns() {
  static const auto table = MakeQueryTable(kParkedOrderSeeds);
  return table;
}

// Seventeen cells in the order of kForQuoteSeeds: integer fields go through NumberCell and the
// status through ForQuoteStatusText.
std::vector<CString> ForQuoteCells(const CThostFtdcForQuoteFieldEx& quote) {
  return {RecordText(quote.InvestorID),         RecordText(quote.InstrumentID),         RecordText(quote.ForQuoteRef),
          RecordText(quote.UserID),             RecordText(quote.ForQuoteLocalID),      RecordText(quote.ExchangeID),
          RecordText(quote.ClientID),           RecordText(quote.ExchangeInstID),       RecordText(quote.TraderID),
          NumberCell("%lld", quote.InstallID), RecordText(quote.InsertDate),          RecordText(quote.InsertTime),
          ForQuoteStatusText(quote.ForQuoteStatus), NumberCell("%lld", quote.FrontID), NumberCell("%lld", quote.SessionID),
          RecordText(quote.StatusMsg),          NumberCell("%lld", quote.BrokerForQutoSeq)};
}

// The dates and times are shown as the bare integers the record holds, and the amounts as the
// whole numbers stored.
std::vector<CString> StatementCells(const CRspStkStatementFieldEx& entry) {
  return {RecordText(entry.szOrderId),           NumberCell("%lld", entry.iClearDate), NumberCell("%lld", entry.iOrderDate),
          NumberCell("%lld", entry.iOrderTime), NumberCell("%lld", entry.llFundEffect), NumberCell("%lld", entry.llFundBal),
          RecordText(entry.szDigestName),        CharCell(entry.chCurrency),     NumberCell("%lld", entry.llCuacctCode)};
}

std::vector<CString> ParkedOrderCells(const CThostFtdcParkedOrderFieldEx& order) {
  CString price;
  // Always four decimals, so a limit price of 3512.5 shows as 3512.5000.
  price.Format("%.4lf", order.LimitPrice);
  // The first cell is a fixed type text and the tenth, the time column, stays empty; the hedge
  // cell reads only the first CombHedgeFlag byte.
  return {"条件单(服务器)",
          ParkedStatusText(order.Status),
          CharCell(order.ContingentCondition),
          RecordText(order.InstrumentID),
          CharCell(order.Direction),
          RecordText(order.CombOffsetFlag),
          price,
          NumberCell("%lld", order.VolumeTotalOriginal),
          tradedesk::HedgeFlagText(order.CombHedgeFlag[0]),
          CString()};
}



}  // namespace query_pages
