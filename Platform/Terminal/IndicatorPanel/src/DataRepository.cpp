#include "IndicatorPanel/DataRepository.h"

#include <algorithm>
#include <vector>

#include "MarketBackend/BKQuoteInterface.h"

namespace {

// A tick time written hhmmss, as seconds of the day.
long SecondsOf(double hhmmss) {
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

bool IndexesFit(const CTickRows& rows, int index143, int priceIndex, int index413, int index483) {
  const auto fits = [&rows](int index, bool optional) {
    return (optional && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < rows.Columns());
  };
  return fits(index143, false) && fits(priceIndex, false) && fits(index413, true) && fits(index483, true);
}

}  // namespace

bool CChartDataRepository::bSetCurrentData(unsigned char market, const CString& symbol, long tickCount, int index143,
                                           int priceIndex, int index413, int index483, int, long tradeDay) {
  market_ = market;
  symbol_ = symbol;
  current_.tickCount = tickCount;
  current_.tradeDay = tradeDay;
  points_.clear();
  if (tickCount < 0) return false;
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  std::vector<WORD> items;
  if (!backend.bGetTickItemNoByService(market, items)) return false;
  CTickRows rows;
  backend.lGetTickerByStartPosWithItem(market, symbol, 0, tickCount, items, rows, "", false, true, true);
  if (rows.Rows() > 0 && !IndexesFit(rows, index143, priceIndex, index413, index483)) return false;
  points_.reserve(static_cast<std::size_t>(rows.Rows()));
  for (long row = 0; row < rows.Rows(); ++row) {
    points_.push_back(PointOf(rows, row, index143, priceIndex, index413, index483));
  }
  return true;
}

int CChartDataRepository::bAppendLastTicker(int index143, int priceIndex, int index413, int index483, long tradeDay,
                                            bool replaceLast, const CTickRows& rows, int) {
  if (rows.Rows() == 0 || !IndexesFit(rows, index143, priceIndex, index413, index483)) return 0;
  current_.tradeDay = tradeDay;
  if (replaceLast) {
    const ChartPoint last = PointOf(rows, rows.Rows() - 1, index143, priceIndex, index413, index483);
    if (points_.empty()) {
      points_.push_back(last);
    } else {
      points_.back() = last;
    }
    return 0;
  }
  for (long row = 0; row < rows.Rows(); ++row) {
    points_.push_back(PointOf(rows, row, index143, priceIndex, index413, index483));
  }
  return static_cast<int>(rows.Rows());
}

namespace {

constexpr long kDaySeconds = 86400;

long LengthOf(const ChartSection& section) { return (section.end - section.start + kDaySeconds) % kDaySeconds; }

// How far into the section a time of day lies; -1 when outside it.
long IntoSection(const ChartSection& section, long secondsOfDay) {
  const long into = (secondsOfDay - section.start + kDaySeconds) % kDaySeconds;
  return into <= LengthOf(section) ? into : -1;
}

}  // namespace

std::vector<ChartSection> ChartCurrentData::Sections() const {
  if (!sections.empty()) return sections;
  return {ChartSection{openSeconds, std::max(openSeconds, closeSeconds)}};
}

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
