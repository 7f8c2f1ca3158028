/*
 * Keeps per-pixel-column summaries of the tick series for a chart rectangle and axis. Follow
 * starts every column again when the series' generation, the chart's left or width, or the axis
 * changed. Otherwise it folds only the settled ticks not yet folded. The newest tick is taken into
 * a copy of its column that At returns, so a changed newest never touches the kept columns.
 */
#include "IndicatorPanel/PixelColumns.h"

#include <algorithm>

#include "IndicatorPanel/TickSeries.h"

void PixelColumn::Take(double price, double average, long tradingSeconds, double tickVolume, double tickAmount) {
  if (ticks == 0) {
    firstPrice = lowPrice = highPrice = price;
    firstAverage = lowAverage = highAverage = average;
    firstSeconds = tradingSeconds;
  }
  ++ticks;
  lastPrice = price;
  lowPrice = std::min(lowPrice, price);
  highPrice = std::max(highPrice, price);
  lastAverage = average;
  lowAverage = std::min(lowAverage, average);
  highAverage = std::max(highAverage, average);
  lastSeconds = tradingSeconds;
  volume += tickVolume;
  amount += tickAmount;
}

// Take axis 0-14400 and a chart at left 10, width 480: 7200 gives 10 + 7200*480/14400 = 250. The
// product is computed in long long, and the span is at least 1.
int XOfTradingSeconds(long tradingSeconds, const CRect& chart, const ChartAxis& axis) {
  const long span = std::max(1L, axis.end - axis.start);
  return chart.left + static_cast<int>(static_cast<long long>(tradingSeconds - axis.start) * chart.Width() / span);
}

int PixelColumns::ColumnOf(long tradingSeconds) const {
  if (tradingSeconds < axis_.start || tradingSeconds > axis_.end) return -1;
  // A tick at the axis' end maps to the width, the last of the width+1 columns; ticks outside the
  // axis get -1 and are skipped.
  return std::clamp(XOfTradingSeconds(tradingSeconds, chart_, axis_) - chart_.left, 0, Count() - 1);
}

void PixelColumns::Follow(const ChartTickSeries& series, const CRect& chart, const ChartAxis& axis) {
  const std::vector<PlacedTick>& ticks = series.Ticks();
  const std::size_t settled = ticks.empty() ? 0 : ticks.size() - 1;
  if (series.Generation() != generation_ || chart.left != chart_.left ||
      chart.Width() != chart_.Width() || axis.start != axis_.start || axis.end != axis_.end || folded_ > settled) {
    generation_ = series.Generation();
    chart_ = chart;
    axis_ = axis;
    // A negative width still gives one column.
    columns_.assign(static_cast<std::size_t>(std::max(0, chart.Width()) + 1), PixelColumn{});
    folded_ = 0;
    shown_ = 0;
  }
  for (; folded_ < settled; ++folded_) {
    const PlacedTick& tick = ticks[folded_];
    const int x = ColumnOf(tick.tradingSeconds);
    if (x < 0) continue;
    columns_[static_cast<std::size_t>(x)].Take(tick.price, series.AverageAt(folded_), tick.tradingSeconds, tick.volume,
                                               tick.amount);
    ++shown_;
  }
  newestX_ = ticks.empty() ? -1 : ColumnOf(ticks.back().tradingSeconds);
  if (newestX_ >= 0) {
    const PlacedTick& tick = ticks.back();
    newest_ = columns_[static_cast<std::size_t>(newestX_)];
    newest_.Take(tick.price, series.AverageAt(ticks.size() - 1), tick.tradingSeconds, tick.volume, tick.amount);
  }
}

const PixelColumn& PixelColumns::At(int x) const {
  return x == newestX_ ? newest_ : columns_[static_cast<std::size_t>(x)];
}
