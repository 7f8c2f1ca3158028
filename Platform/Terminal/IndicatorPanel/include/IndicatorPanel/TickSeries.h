#pragma once
// The ticks a chart draws: those with a usable price, in the order of their time in the session,
// with the running sums of the session's average price. The newest tick is kept apart from the
// others ("settled"), so that it can be replaced without a walk over the day; what a drawing keeps
// of the ticks is valid while the series' generation stays the same.
#include <vector>

struct PlacedTick {
  long tradingSeconds = 0;  // from the session's open
  double price = 0.0;
  double volume = 0.0;
  double amount = 0.0;
  // Running sums of the session through this tick.
  double weighted = 0.0;  // price x volume
  double volumeSum = 0.0;
  double priceSum = 0.0;
};

class ChartTickSeries {
 public:
  ChartTickSeries();
  // Puts the tick at its place in time: after every tick of the same or an earlier time.
  void Add(long tradingSeconds, double price, double volume, double amount);
  // Puts a new value in place of the newest tick (none: adds it).
  void ReplaceNewest(long tradingSeconds, double price, double volume, double amount);
  void RemoveNewest();
  void Clear();

  const std::vector<PlacedTick>& Ticks() const { return ticks_; }
  bool Empty() const { return ticks_.empty(); }
  // The average price of the session through tick `index`: weighted by volume, the plain mean
  // while no volume traded.
  double AverageAt(std::size_t index) const;
  // The day's highest and lowest price; only when not Empty.
  double High() const;
  double Low() const;
  // The newest tick of a minute of trading or before it; null before the first tick.
  const PlacedTick* AtMinute(long minute) const;
  double VolumeOfMinute(long minute) const;

  // A value of its own in the process, new whenever a tick other than the newest changed (a late
  // tick put in its place, the newest taken away, the series cleared).
  unsigned long Generation() const { return generation_; }

 private:
  void SumFrom(std::size_t first);
  void SettleAll();

  std::vector<PlacedTick> ticks_;
  // High and low of every tick but the newest.
  double settledHigh_ = 0.0;
  double settledLow_ = 0.0;
  unsigned long generation_;
};
