/*
 * Turns the quote back end's tick rows into raw points and keeps the tick series in step with
 * them, mapping each time of day to trading seconds through the day's sections. bSetCurrentData
 * reloads the day, bAppendLastTicker appends rows or replaces the last point, and SetCurrentData
 * places the ticks again when the sections change. Each of them leaves the series built from the
 * current raw points. The judged_ mark, kept per market, symbol and trading day, stops a left-out
 * point from being logged again when PlaceAll judges all points anew.
 */
#include "IndicatorPanel/DataRepository.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FieldCodec/QuotePrice.h"
#include "MarketBackend/BKQuoteInterface.h"
#include "TradeBackend/BKOrderInterface.h"
#include "Win32/Debug.h"

namespace {

// A tick time written hhmmss, as seconds of the day.
long SecondsOf(double hhmmss) {
  // 93015 gives 9*3600 + 30*60 + 15 = 34215; a fraction of a second is cut off.
  const long value = static_cast<long>(hhmmss);
  return value / 10000 * 3600 + value / 100 % 100 * 60 + value % 100;
}

ChartPoint PointOf(const CTickRows& rows, long row, int index143, int priceIndex, int index413, int index483) {
  ChartPoint point;
  point.seconds = SecondsOf(rows.At(row, static_cast<std::size_t>(index143)));
  point.price = rows.At(row, static_cast<std::size_t>(priceIndex));
  if (index413 >= 0) point.volume = rows.At(row, static_cast<std::size_t>(index413));
  if (index483 >= 0) point.amount = rows.At(row, static_cast<std::size_t>(index483));
  return point;
}

// Time and price must be columns of the rows; volume and amount may also be -1 (absent), but no
// other negative value.
bool IndexesFit(const CTickRows& rows, int index143, int priceIndex, int index413, int index483) {
  const auto fits = [&rows](int index, bool optional) {
    return (optional && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < rows.Columns());
  };
  return fits(index143, false) && fits(priceIndex, false) && fits(index413, true) && fits(index483, true);
}

}  // namespace

bool CChartDataRepository::bSetCurrentData(unsigned char market, const CString& symbol, long tickCount, int index143,
                                           int priceIndex, int index413, int index483, int, long tradeDay) {
  // A new market, symbol or day starts the judged mark again, so its left-out points are logged.
  ForgetJudgedPoints(market, symbol, tradeDay);
  market_ = market;
  symbol_ = symbol;
  current_.tickCount = tickCount;
  current_.tradeDay = tradeDay;
  points_.clear();
  // Points and series are emptied before the fetch, so every false return leaves none.
  PlaceAll();
  if (tickCount < 0) return false;
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  std::vector<WORD> items;
  if (!backend.bGetTickItemNoByService(market, items)) return false;
  CTickRows rows;
  backend.lGetTickerByStartPosWithItem(market, symbol, 0, tickCount, items, rows, "", false, true, true);
  // With no rows it goes on and returns true with an empty series; rows whose columns do not fit
  // give false.
  if (rows.Rows() > 0 && !IndexesFit(rows, index143, priceIndex, index413, index483)) return false;
  points_.reserve(static_cast<std::size_t>(rows.Rows()));
  for (long row = 0; row < rows.Rows(); ++row) {
    points_.push_back(PointOf(rows, row, index143, priceIndex, index413, index483));
  }
  PlaceAll();
  return true;
}

int CChartDataRepository::bAppendLastTicker(int index143, int priceIndex, int index413, int index483, long tradeDay,
                                            bool replaceLast, const CTickRows& rows, int) {
  if (rows.Rows() == 0 || !IndexesFit(rows, index143, priceIndex, index413, index483)) return 0;
  ForgetJudgedPoints(market_, symbol_, tradeDay);
  current_.tradeDay = tradeDay;
  if (replaceLast) {
    const ChartPoint last = PointOf(rows, rows.Rows() - 1, index143, priceIndex, index413, index483);
    // With no point yet, the row is added and everything is placed as in a load, yet the return
    // stays 0.
    if (points_.empty()) {
      points_.push_back(last);
      PlaceAll();
    } else {
      points_.back() = last;
      PlaceReplaced(points_.size() - 1);
    }
    return 0;
  }
  const Limits limits = DayLimits();
  for (long row = 0; row < rows.Rows(); ++row) {
    points_.push_back(PointOf(rows, row, index143, priceIndex, index413, index483));
    Place(points_.size() - 1, limits);
  }
  // Raising the mark keeps these points from being logged again when PlaceAll judges them anew.
  judged_ = std::max(judged_, points_.size());
  // Counts every row appended, including any left out of the series for having no price.
  return static_cast<int>(rows.Rows());
}

void CChartDataRepository::vClearAllRawData() {
  CBaseDataRepository::vClearAllRawData();
  // judged_ is kept, so reloaded points of the same symbol's day below the mark are not logged
  // again.
  PlaceAll();
}

void CChartDataRepository::SetCurrentData(const ChartCurrentData& data) {
  // Compared through Sections(), so an empty list and one open-to-close section count as the same;
  // only the sections move ticks.
  const bool moved = data.Sections() != current_.Sections();
  current_ = data;
  if (moved) PlaceAll();
}

CChartDataRepository::Limits CChartDataRepository::DayLimits() const {
  BKOrderInterface& table = BKOrderInterface::GetBKInterface();
  Limits limits;
  std::vector<K9Format> values;
  if (table.bGetItemDataByItemNo(market_, symbol_, {quote_items::kLowerLimitPrice}, values) && !values.empty()) {
    limits.lower = values.front().GetDouble();
  }
  values.clear();
  if (table.bGetItemDataByItemNo(market_, symbol_, {quote_items::kUpperLimitPrice}, values) && !values.empty()) {
    limits.upper = values.front().GetDouble();
  }
  return limits;
}

void CChartDataRepository::Place(std::size_t index, const Limits& limits) {
  const ChartPoint& point = points_[index];
  if (!quote::IsPrice(point.price, limits.lower, limits.upper)) {
    if (index >= judged_) {
      char line[200];
      std::snprintf(line, sizeof(line), "IndicatorPanel: %s tick %zu at %02ld:%02ld:%02ld has no price (%.17g); not charted\n",
                    symbol_.GetString(), index + 1, point.seconds / 3600, point.seconds / 60 % 60, point.seconds % 60,
                    point.price);
      OutputDebugStringA(line);
    }
    return;
  }
  const long tradingSeconds = current_.TradingSeconds(point.seconds);
  // Add puts a tick after those of the same time, so one not earlier than the last becomes the
  // newest; a late tick lands among the others and rawOfNewest_ stays.
  const bool newest = series_.Empty() || tradingSeconds >= series_.Ticks().back().tradingSeconds;
  series_.Add(tradingSeconds, point.price, point.volume, point.amount);
  if (newest) rawOfNewest_ = static_cast<long>(index);
}

void CChartDataRepository::PlaceReplaced(std::size_t index) {
  const ChartPoint& point = points_[index];
  const Limits limits = DayLimits();
  const long tradingSeconds = current_.TradingSeconds(point.seconds);
  const std::vector<PlacedTick>& ticks = series_.Ticks();
  // With ticks at 100 and 200, the newest moved to 150 stays newest and is replaced in place;
  // moved to 50, it is not.
  const bool staysNewest = rawOfNewest_ == static_cast<long>(index) &&
                           (ticks.size() < 2 || tradingSeconds >= ticks[ticks.size() - 2].tradingSeconds);
  // A point left out before, moved earlier or now without a price makes the whole series be placed
  // again.
  if (!staysNewest || !quote::IsPrice(point.price, limits.lower, limits.upper)) {
    PlaceAll();
    return;
  }
  series_.ReplaceNewest(tradingSeconds, point.price, point.volume, point.amount);
}

void CChartDataRepository::PlaceAll() {
  series_.Clear();
  rawOfNewest_ = -1;
  const Limits limits = DayLimits();
  for (std::size_t i = 0; i < points_.size(); ++i) Place(i, limits);
  judged_ = std::max(judged_, points_.size());
}

void CChartDataRepository::ForgetJudgedPoints(unsigned char market, const CString& symbol, long tradeDay) {
  if (market == judgedMarket_ && symbol == judgedSymbol_ && tradeDay == judgedDay_) return;
  judgedMarket_ = market;
  judgedSymbol_ = symbol;
  judgedDay_ = tradeDay;
  judged_ = 0;
}

namespace {

constexpr long kDaySeconds = 86400;

// Lengths wrap past midnight: 21:00 to 02:30 is (9000 - 75600 + 86400) % 86400 = 19800 seconds; an
// equal start and end give 0.
long LengthOf(const ChartSection& section) { return (section.end - section.start + kDaySeconds) % kDaySeconds; }

// How far into the section a time of day lies; -1 when outside it.
long IntoSection(const ChartSection& section, long secondsOfDay) {
  const long into = (secondsOfDay - section.start + kDaySeconds) % kDaySeconds;
  return into <= LengthOf(section) ? into : -1;
}

}  // namespace

std::vector<ChartSection> ChartCurrentData::Sections() const {
  if (!sections.empty()) return sections;
  // The max makes a close before the open an empty section rather than one wrapping midnight.
  return {ChartSection{openSeconds, std::max(openSeconds, closeSeconds)}};
}

// Take sections 34200-41400 and 46800-54000. 14:00 gives 7200 + 3600 = 10800. 12:00 lies 1800
// after the first end, so it gives 7200. 09:00 lies 1800 before the open, so it gives 0.
long ChartCurrentData::TradingSeconds(long secondsOfDay) const {
  const std::vector<ChartSection> all = Sections();
  // Inside a section: the sections before it and the part of it gone by.
  long before = 0;
  for (const ChartSection& section : all) {
    const long into = IntoSection(section, secondsOfDay);
    if (into >= 0) return before + into;
    before += LengthOf(section);
  }
  // In a break: the end of the section it follows, the break being the shortest way back.
  long best = 0;
  long bestGap = kDaySeconds;
  long ended = 0;
  for (const ChartSection& section : all) {
    ended += LengthOf(section);
    const long gap = (secondsOfDay - section.end + kDaySeconds) % kDaySeconds;
    if (gap < bestGap) {
      bestGap = gap;
      best = ended;
    }
  }
  // Closer to the open than to any section's end: before the session.
  const long toOpen = (all.front().start - secondsOfDay + kDaySeconds) % kDaySeconds;
  return toOpen < bestGap ? 0 : best;
}

// A negative input counts as 0, and more than the span gives the last end. A boundary maps to the
// earlier section's end: with the sections above, 7200 gives 41400.
long ChartCurrentData::TimeOfDay(long tradingSeconds) const {
  const std::vector<ChartSection> all = Sections();
  long left = std::max(0L, tradingSeconds);
  for (const ChartSection& section : all) {
    if (left <= LengthOf(section)) return (section.start + left) % kDaySeconds;
    left -= LengthOf(section);
  }
  return all.back().end;
}

long ChartCurrentData::TradingSpan() const {
  long span = 0;
  for (const ChartSection& section : Sections()) span += LengthOf(section);
  return span;
}

CChartDataRepository* CTADataInterface::ChartRepository() const {
  for (const auto& repository : repositories_) {
    if (auto* chart = dynamic_cast<CChartDataRepository*>(repository.get())) return chart;
  }
  return nullptr;
}
