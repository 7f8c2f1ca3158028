#pragma once
// What a pane keeps of the day's ticks: per pixel column of its chart rectangle the first, last,
// highest and lowest price and average price there, with the volume and amount. The ticks are
// folded in as they come, so that a paint works in columns, whatever the number of ticks.
#include <cstddef>
#include <vector>

#include "Afx/Gdi.h"

class ChartTickSeries;

// The part of the day a pane shows, in trading seconds from the session's open.
struct ChartAxis {
  long start = 0;
  long end = 0;
};

struct PixelColumn {
  int ticks = 0;
  double firstPrice = 0.0, lastPrice = 0.0, lowPrice = 0.0, highPrice = 0.0;
  double firstAverage = 0.0, lastAverage = 0.0, lowAverage = 0.0, highAverage = 0.0;
  long firstSeconds = 0, lastSeconds = 0;  // trading seconds of the first and last tick
  double volume = 0.0;
  double amount = 0.0;

  void Take(double price, double average, long tradingSeconds, double volume, double amount);
};

// The x of a number of trading seconds on the pane's part of the session.
int XOfTradingSeconds(long tradingSeconds, const CRect& chart, const ChartAxis& axis);

class PixelColumns {
 public:
  // Brings the columns up to the series for the chart rectangle and the part of the day shown:
  // the ticks added since the last call are folded in; anything else starts them again.
  void Follow(const ChartTickSeries& series, const CRect& chart, const ChartAxis& axis);
  // Columns 0 to the chart's width: a tick at the end of the axis lies on the right edge.
  int Count() const { return static_cast<int>(columns_.size()); }
  // Column `x`, the newest tick included.
  const PixelColumn& At(int x) const;
  // The ticks inside the part of the day shown.
  int TicksShown() const { return shown_ + (newestX_ >= 0 ? 1 : 0); }

 private:
  int ColumnOf(long tradingSeconds) const;

  unsigned long generation_ = 0;  // of the series the columns were made from
  CRect chart_;
  ChartAxis axis_;
  std::vector<PixelColumn> columns_;
  // Every tick but the newest is folded into the columns; the newest may still change.
  std::size_t folded_ = 0;
  int shown_ = 0;
  PixelColumn newest_;
  int newestX_ = -1;
};
