#include "Queries/QueryRows.h"

#include <chrono>
#include <cstdio>

#include "Shared/RowTexts.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace query_pages {
namespace {

struct Seed {
  int id;
  const char* title;
  int width;
  int format;
};

template <std::size_t N>
std::array<ListColumnDef, N> MakeTable(const Seed (&seeds)[N]) {
  std::array<ListColumnDef, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    table[i].nColumnID = seeds[i].id;
    std::snprintf(table[i].szTitle, sizeof table[i].szTitle, "%s", seeds[i].title);
    table[i].nWidth = seeds[i].width;
    table[i].nFormat = seeds[i].format;
  }
  return table;
}

constexpr int L = 0;
constexpr int R = 1;
constexpr int C = 2;

const Seed kForQuoteSeeds[kForQuoteColumns] = {
    {7001, "投资者代码", 70, L},  {7002, "合约代码", 96, L},    {7003, "询价引用", 60, L},
    {7004, "用户代码", 65, L},    {7005, "本地询价编号", 70, L}, {7006, "交易所代码", 60, L},
    {7007, "客户代码", 80, L},    {7008, "合约在交易所的代码", 70, R}, {7009, "交易所交易员代码", 70, R},
    {7010, "安装编号", 80, R},    {7011, "报单日期", 80, R},    {7013, "插入时间", 80, R},
    {7014, "询价状态", 80, R},    {7015, "前置编号", 60, L},    {7016, "会话编号", 60, L},
    {7017, "状态信息", 90, L},    {7018, "经纪公司询价编号", 90, R},
};

const Seed kStatementSeeds[kStatementColumns] = {
    {9921, "合同序号", 90, L}, {9922, "清算日期", 90, C}, {9923, "成交日期", 90, C},
    {9924, "成交时间", 90, C}, {9925, "发生金额", 90, R}, {9926, "剩余金额", 90, R},
    {9927, "摘要", 90, C},     {9928, "货币代码", 90, R}, {9929, "投资者帐号", 90, R},
};

const Seed kParkedOrderSeeds[kParkedOrderColumns] = {
    {7001, "类型", 70, L},     {7002, "状态", 96, L},     {7003, "触发条件", 60, L}, {7004, "合约", 65, L},
    {7005, "买卖", 70, L},     {7006, "开平", 60, L},     {7007, "报单价格", 80, R}, {7008, "报单手数", 70, R},
    {7009, "投保", 70, R},     {7010, "预埋时间", 80, R},
};

template <std::size_t N>
CString Text(const char (&field)[N]) {
  return CString(fixed_text::Text(field));
}

CString Format(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

CString Character(char value) { return value == '\0' ? CString() : CString(value, 1); }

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
  static const auto table = MakeTable(kForQuoteSeeds);
  return table;
}

const std::array<ListColumnDef, kStatementColumns>& StatementColumns() {
  static const auto table = MakeTable(kStatementSeeds);
  return table;
}

const std::array<ListColumnDef, kParkedOrderColumns>& ParkedOrderColumns() {
  static const auto table = MakeTable(kParkedOrderSeeds);
  return table;
}

std::vector<CString> ForQuoteCells(const CThostFtdcForQuoteFieldEx& quote) {
  return {Text(quote.InvestorID),         Text(quote.InstrumentID),         Text(quote.ForQuoteRef),
          Text(quote.UserID),             Text(quote.ForQuoteLocalID),      Text(quote.ExchangeID),
          Text(quote.ClientID),           Text(quote.ExchangeInstID),       Text(quote.TraderID),
          Format("%lld", quote.InstallID), Text(quote.InsertDate),          Text(quote.InsertTime),
          ForQuoteStatusText(quote.ForQuoteStatus), Format("%lld", quote.FrontID), Format("%lld", quote.SessionID),
          Text(quote.StatusMsg),          Format("%lld", quote.BrokerForQutoSeq)};
}

std::vector<CString> StatementCells(const CRspStkStatementFieldEx& entry) {
  return {Text(entry.szOrderId),           Format("%lld", entry.iClearDate), Format("%lld", entry.iOrderDate),
          Format("%lld", entry.iOrderTime), Format("%lld", entry.llFundEffect), Format("%lld", entry.llFundBal),
          Text(entry.szDigestName),        Character(entry.chCurrency),     Format("%lld", entry.llCuacctCode)};
}

std::vector<CString> ParkedOrderCells(const CThostFtdcParkedOrderFieldEx& order) {
  CString price;
  price.Format("%.4lf", order.LimitPrice);
  return {"条件单(服务器)",
          ParkedStatusText(order.Status),
          Character(order.ContingentCondition),
          Text(order.InstrumentID),
          Character(order.Direction),
          Text(order.CombOffsetFlag),
          price,
          Format("%lld", order.VolumeTotalOriginal),
          tradedesk::HedgeFlagText(order.CombHedgeFlag[0]),
          CString()};
}

SYSTEMTIME MonthBefore(const SYSTEMTIME& end) {
  using namespace std::chrono;
  const year_month first = year(end.wYear) / month(end.wMonth) - months(1);
  const year_month_day date{sys_days(first / day(1)) + days(end.wDay - 1)};
  SYSTEMTIME start = end;
  start.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  start.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  start.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  start.wDayOfWeek = static_cast<WORD>(weekday(sys_days(date)).c_encoding());
  return start;
}

int DateNumber(const SYSTEMTIME& date) { return date.wYear * 10000 + date.wMonth * 100 + date.wDay; }

}  // namespace query_pages
