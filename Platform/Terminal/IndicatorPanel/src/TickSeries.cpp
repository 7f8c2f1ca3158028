/*
 * Keeps a day's ticks in trading-second order, with running sums on each tick so the average at
 * any tick costs one division. It also keeps the high and low of all ticks but the newest, so
 * replacing the newest needs no rescan. Appending in order keeps the generation. A late tick, a
 * removal or a clear rebuilds the extremes and takes a new generation.
 */
#include "IndicatorPanel/TickSeries.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

constexpr double kNoHigh = -std::numeric_limits<double>::infinity();
constexpr double kNoLow = std::numeric_limits<double>::infinity();

bool EarlierThan(long seconds, const PlacedTick& tick) { return seconds < tick.tradingSeconds; }
bool BeforeSeconds(const PlacedTick& tick, long seconds) { return tick.tradingSeconds < seconds; }

// Generations are unique in the process: what a drawing kept of one series is never taken for
// another's.
unsigned long NewGeneration() {
  static std::atomic<unsigned long> last{0};
  return ++last;
}

}  // namespace

ChartTickSeries::ChartTickSeries() : generation_(NewGeneration()) {}

void ChartTickSeries::Add(long tradingSeconds, double price, double volume, double amount) {
  const PlacedTick tick{tradingSeconds, price, volume, amount};
  // A tick with the newest's time goes after it, and upper_bound places a late tick after those of
  // its second, so ticks of one second keep their arrival order.
  if (ticks_.empty() || tradingSeconds >= ticks_.back().tradingSeconds) {
    if (ticks_.empty()) {
      settledHigh_ = kNoHigh;
      settledLow_ = kNoLow;
    } else {
      settledHigh_ = std::max(settledHigh_, ticks_.back().price);
      settledLow_ = std::min(settledLow_, ticks_.back().price);
    }
    ticks_.push_back(tick);
    SumFrom(ticks_.size() - 1);
    return;
  }
  // A late tick: in its place, and the sums after it again.
  const auto at = std::upper_bound(ticks_.begin(), ticks_.end(), tradingSeconds, EarlierThan);
  const std::size_t index = static_cast<std::size_t>(at - ticks_.begin());
  ticks_.insert(at, tick);
  SumFrom(index);
  SettleAll();
  generation_ = NewGeneration();
}

void ChartTickSeries::ReplaceNewest(long tradingSeconds, double price, double volume, double amount) {
  if (ticks_.empty()) {
    Add(tradingSeconds, price, volume, amount);
    return;
  }
  const std::size_t newest = ticks_.size() - 1;
  // A newest tick not earlier than the one before it is overwritten in place; the settled extremes
  // leave it out, so they and the generation stay. Otherwise it is removed and added again as a
  // late tick: replacing 30 with 15 in 10, 20, 30 puts it at index 1.
  if (newest == 0 || tradingSeconds >= ticks_[newest - 1].tradingSeconds) {
    ticks_[newest] = PlacedTick{tradingSeconds, price, volume, amount};
    SumFrom(newest);
    return;
  }
  RemoveNewest();
  Add(tradingSeconds, price, volume, amount);
}

void ChartTickSeries::RemoveNewest() {
  if (ticks_.empty()) return;
  ticks_.pop_back();
  SettleAll();
  generation_ = NewGeneration();
}

void ChartTickSeries::Clear() {
  ticks_.clear();
  SettleAll();
  generation_ = NewGeneration();
}

void ChartTickSeries::SumFrom(std::size_t first) {
  for (std::size_t i = first; i < ticks_.size(); ++i) {
    PlacedTick& tick = ticks_[i];
    const PlacedTick before = i > 0 ? ticks_[i - 1] : PlacedTick{};
    tick.weighted = before.weighted + tick.price * tick.volume;
    tick.volumeSum = before.volumeSum + tick.volume;
    tick.priceSum = before.priceSum + tick.price;
  }
}

void ChartTickSeries::SettleAll() {
  settledHigh_ = kNoHigh;
  settledLow_ = kNoLow;
  // Every tick but the newest; with one tick the extremes stay infinite, and High and Low give its
  // price.
  for (std::size_t i = 0; i + 1 < ticks_.size(); ++i) {
    settledHigh_ = std::max(settledHigh_, ticks_[i].price);
    settledLow_ = std::min(settledLow_, ticks_[i].price);
  }
}

double ChartTickSeries::AverageAt(std::size_t index) const {
  const PlacedTick& tick = ticks_[index];
  // Volume-weighted: volumes 1 at 10 and 3 at 14 give 13. Without volume it is the plain mean:
  // prices 10, 12 and 14 give 12 at index 2.
  return tick.volumeSum > 0.0 ? tick.weighted / tick.volumeSum : tick.priceSum / static_cast<double>(index + 1);
}

double ChartTickSeries::High() const { return std::max(settledHigh_, ticks_.back().price); }

double ChartTickSeries::Low() const { return std::min(settledLow_, ticks_.back().price); }

const PlacedTick* ChartTickSeries::AtMinute(long minute) const {
  // The newest tick at or before the minute's last second: for minute 10, ticks at 550, 620 and
  // 670 give the one at 620, and ticks at 550 and 670 give 550.
  const auto after = std::upper_bound(ticks_.begin(), ticks_.end(), minute * 60 + 59, EarlierThan);
  return after == ticks_.begin() ? nullptr : &*(after - 1);
}

double ChartTickSeries::VolumeOfMinute(long minute) const {
  const auto first = std::lower_bound(ticks_.begin(), ticks_.end(), minute * 60, BeforeSeconds);
  double volume = 0.0;
  for (auto tick = first; tick != ticks_.end() && tick->tradingSeconds < (minute + 1) * 60; ++tick) {
    volume += tick->volume;
  }
  return volume;
}
