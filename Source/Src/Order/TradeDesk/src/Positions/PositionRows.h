#pragma once
// Builds the rows of the page's lists from TradeCore's positions and held opening trades, and a
// strategy leg's row.
#include "LiveFigures.h"
#include "PositionList.h"
#include "QuoteWatch.h"
#include "TradeDesk/src/Shared/KeptPositionList.h"

struct CThostFtdcInvestorPositionFieldEx;
struct CombineContract;

namespace positions {

class PositionRows {
 public:
  PositionRows(PositionList& list, QuoteWatch& watch, LiveFigures& figures)
      : list_(list), watch_(watch), figures_(figures) {}

  // The rows of a list kind appended to the (emptied) list, their profits from the quotes.
  void Fill(int kind);
  // A strategy leg's cells in row `row` (column 0 holds the text the row was inserted with);
  // `merged` for a leg whose closes are counted apart.
  void FillStrategyCells(int row, const CombineContract& leg, bool merged);

 private:
  void FillSummary(bool combination);
  void FillCtpRow(const CThostFtdcInvestorPositionFieldEx& position, bool combination);
  void FillJzRow(const CThostFtdcInvestorPositionFieldEx& position);
  void SummarySecondPass();
  // An option row's position profit at the last price and its greeks for the row's volume.
  void FillOptionFigures(int row, const CString& instrument, const CString& symbol, double openPrice);
  void FillDetail();
  void SetCell(int row, int column, const CString& text) { list_.SetCell(row, column, text); }
  CString CellText(int row, int column) const { return list_.CellText(row, column); }

  PositionList& list_;
  QuoteWatch& watch_;
  LiveFigures& figures_;
  // TradeCore's positions as the summary lists read them, kept between rebuilds.
  tradedesk::KeptPositionList kept_;
};

}  // namespace positions
