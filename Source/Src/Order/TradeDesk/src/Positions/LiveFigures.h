#pragma once
// The figures of the shown rows kept current between rebuilds: profits from quotes, the strategy
// header rows' sums, the expiry, moneyness and Greeks columns, and the used margins.
#include <vector>

#include "Afx/AfxWin.h"
#include "FieldCodec/K9Format.h"
#include "PositionColumns.h"
#include "PositionList.h"
#include "QuoteWatch.h"

namespace positions {

class LiveFigures {
 public:
  LiveFigures(PositionList& list, QuoteWatch& watch) : list_(list), watch_(watch) {}

  // A quote push of a held symbol, for the list of `kind`.
  void OnQuote(int kind, const CMemoryInfo& info);
  // Every listed instrument's profit again from the quotes TradeCore keeps.
  void WalkPrices(int kind);
  // Each side's first used margin per instrument into the rows; false when TradeCore holds no
  // position.
  bool ShowMargins();

  void UpdateSummaryProfit(const CString& strInstrumentID, const std::vector<K9Format>& values, unsigned char market);
  void UpdateDetailProfit(const CString& strInstrumentID, const std::vector<K9Format>& values, unsigned char market);
  void UpdateStrategyProfit(const CString& strInstrumentID, const std::vector<K9Format>& values);
  void UpdateStrategyHeaderSums();

 private:
  // Expiry marker, moneyness and Greeks of the summary rows of one instrument from a quote.
  void UpdateOptionColumns(const CString& instrument, const CString& symbol, unsigned char market, double strike,
                           int days);
  void SetCell(int row, int column, const CString& text) { list_.SetCell(row, column, text); }
  CString CellText(int row, int column) const { return list_.CellText(row, column); }

  PositionList& list_;
  QuoteWatch& watch_;
};

}  // namespace positions
