/*
 * Turns TradeCore trade records into list rows and keeps a list control in step with TradeCore's
 * growing trade list. TradeRows sorts record indices by trade time and gives the rows newest
 * first, skipping business codes 408 and 409. TradeListRows::Fill takes the trades that arrived
 * since its mark. When TradeCore reports a restart, Refill rebuilds every row. Otherwise each new
 * trade is inserted at its time's place, and Insert keeps times_ parallel to the list's rows.
 */
#include "TradeRows.h"

#include <algorithm>
#include <string_view>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

template <std::size_t Width>
CString Text(const char (&field)[Width]) {
  // The fixed-width field's text comes back as a view, so its length is passed explicitly.
  const std::string_view text = fixed_text::Text(field);
  return CString(text.data(), static_cast<int>(text.size()));
}

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

CString InstrumentCell(const CThostFtdcTradeFieldEx& trade) {
  CString instrument = Text(trade.InstrumentID);
  if (!instrument.IsEmpty()) return instrument;
  const CString month = Text(trade.ExpireMonth);
  // Right(min(4, length)) keeps a short month whole. For example, product "IO", month "202312",
  // type 'C' and strike 3800 give "IO2312-C-3800".
  const CString yymm = month.Right(std::min(4, month.GetLength()));
  if ((trade.OptionsType == 'C' || trade.OptionsType == 'P') && trade.StrikePrice > 0) {
    instrument.Format("%s%s-%c-%.0f", Text(trade.ProductID).GetString(), yymm.GetString(), trade.OptionsType,
                      trade.StrikePrice);
  } else {
    instrument.Format("%s%s", Text(trade.ProductID).GetString(), yymm.GetString());
  }
  return instrument;
}

// hhmmss becomes hh:mm:ss; any other time is shown as it is, trimmed.
CString TimeCell(const CThostFtdcTradeFieldEx& trade) {
  CString time = Text(trade.TradeTime);
  time.Trim();
  // Example: "093015" becomes "09:3015" after the first insert and "09:30:15" after the second;
  // the second insert is at 5 because the first shifted the text by one.
  if (time.GetLength() == 6 && time.Find(':') < 0) {
    time.Insert(2, ':');
    time.Insert(5, ':');
  }
  return time;
}

CString HedgeCell(char hedge) {
  switch (hedge) {
    case '1': return "投机";
    case '2': return "套利";
    case '3': return "套保";
    case '4': return "备兑";
    case '5': return "非备兑";
    default: return "";
  }
}

bool HasTradeRow(const CThostFtdcTradeFieldEx& trade) { return trade.StkBiz != 408 && trade.StkBiz != 409; }

TradeRow TradeRowOf(const CThostFtdcTradeFieldEx& trade) {
  TradeRow row;
  row.time = fixed_text::Text(trade.TradeTime);
  row.cells[0] = Text(trade.TradeDate);
  row.cells[1] = Text(trade.TradeID);
  row.cells[2] = InstrumentCell(trade);
  // A direction other than '0' or '1' leaves the cell empty and the colour CLR_DEFAULT, so Insert
  // sets no colour.
  if (trade.Direction == '0') {
    row.cells[3] = "买";
    row.directionColor = RGB(255, 20, 20);
  } else if (trade.Direction == '1') {
    row.cells[3] = "卖";
    row.directionColor = RGB(30, 155, 30);
  }
  row.cells[4] = Order_GetOpenClose(trade.OffsetFlag);
  double tick = 0;
  // The contract precision sets the price's decimal places; the tick it also returns is not used.
  const auto precision = static_cast<unsigned char>(Order_GetContractPreci(Text(trade.InstrumentID), tick));
  row.cells[5].Format("%.*f", static_cast<int>(precision), trade.Price);
  row.cells[6] = Number(trade.Volume);
  row.cells[7] = TimeCell(trade);
  row.cells[8] = Text(trade.OrderLocalID);
  row.cells[9] = HedgeCell(trade.HedgeFlag);
  row.cells[10] = Order_ExchangeEngNameToChsName(Text(trade.ExchangeID));
  row.cells[11] = Text(trade.InvestorID);
  return row;
}

}  // namespace

std::vector<TradeRow> TradeRows(const std::vector<CThostFtdcTradeFieldEx>& trades) {
  // The places sorted, not the records: a day's records are large.
  std::vector<std::size_t> places(trades.size());
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
  // The sort is stable, so equal times keep their list order; walking it backwards gives newest
  // first and, among equal times, the later record first. The times compare as strings, which
  // orders fixed-width hhmmss text correctly.
  std::stable_sort(places.begin(), places.end(), [&trades](std::size_t a, std::size_t b) {
    return fixed_text::Text(trades[a].TradeTime) < fixed_text::Text(trades[b].TradeTime);
  });
  std::vector<TradeRow> rows;
  rows.reserve(trades.size());
  for (auto it = places.rbegin(); it != places.rend(); ++it) {
    if (HasTradeRow(trades[*it])) rows.push_back(TradeRowOf(trades[*it]));
  }
  return rows;
}

void TradeListRows::Fill() {
  // The trades are copied out under TradeCore's lock and made into rows after it: a row's cells
  // read TradeCore.
  if (!filled_) mark_ = TradeListMark{};
  bool restarted = false;
  std::vector<CThostFtdcTradeFieldEx> arrived;
  Order_TakeNewTrades(
      mark_,
      [&] {
        // On a restart the trades gathered so far are discarded; what follows is the whole list,
        // which Refill rebuilds.
        restarted = true;
        arrived.clear();
      },
      [&](const CThostFtdcTradeFieldEx& trade) { arrived.push_back(trade); });
  if (restarted) {
    Refill(arrived);
    return;
  }
  // In list order: a trade comes before the rows of its time, which all came earlier.
  for (const CThostFtdcTradeFieldEx& trade : arrived) {
    if (!HasTradeRow(trade)) continue;
    TradeRow row = TradeRowOf(trade);
    // times_ runs newest first, so this finds the first row whose time is not later than the new
    // trade's. Example: times_ {"10:05","09:30","09:00"} with a new "09:30" gives place 1, ahead
    // of the older 09:30 row, as TradeRows orders it.
    const auto place = std::partition_point(times_.begin(), times_.end(),
                                            [&row](const std::string& shown) { return shown > row.time; });
    Insert(static_cast<int>(place - times_.begin()), row);
  }
}

void TradeListRows::Refill(const std::vector<CThostFtdcTradeFieldEx>& trades) {
  list_.SetRedraw(FALSE);
  list_.DeleteAllItems();
  times_.clear();
  // Marked filled, so the next Fill keeps the mark and adds only new trades.
  filled_ = true;
  int row = 0;
  for (const TradeRow& cells : TradeRows(trades)) Insert(row++, cells);
  list_.SetRedraw(TRUE);
}

void TradeListRows::Insert(int row, const TradeRow& cells) {
  InsertListRow(list_, row, cells.cells.data(), cells.cells.size());
  if (cells.directionColor != CLR_DEFAULT) list_.SetCellTextColor(row, 3, cells.directionColor);
  // times_ must stay index-for-index with the list rows, or later partition_point positions go
  // wrong.
  times_.insert(times_.begin() + row, cells.time);
}

}  // namespace tradedesk
