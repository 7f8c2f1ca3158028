#pragma once
// The chart's data: a repository holds the points of one symbol's day (time, price, volume,
// amount) as the back end gave them, the day's description and the ticks the chart draws, and
// the data interface holds a view's repositories.
#include <memory>
#include <vector>

#include "Afx/CString.h"
#include "IndicatorPanel/TickSeries.h"
#include "Win32/Types.h"

class CTickRows;

struct ChartPoint {
  long seconds = 0;  // of the day
  double price = 0.0;
  double volume = 0.0;
  double amount = 0.0;
};

class CBaseDataRepository {
 public:
  virtual ~CBaseDataRepository() = default;
  int iGetRawDataSize() const { return static_cast<int>(points_.size()); }
  virtual void vClearAllRawData() { points_.clear(); }
  const std::vector<ChartPoint>& RawData() const { return points_; }

 protected:
  std::vector<ChartPoint> points_;
};

// One trading section of the day, in seconds of the day; it may run past midnight (end < start).
struct ChartSection {
  long start = 0;
  long end = 0;
  bool operator==(const ChartSection&) const = default;
};

// The description of the shown day that the view keeps in the repository.
struct ChartCurrentData {
  long tickCount = -1;  // -1: not yet counted
  long tradeDay = 0;    // days since 1970-01-01
  BYTE marketState = 0;
  long openSeconds = 32400;
  long closeSeconds = 48600;
  int decimals = 0;
  std::vector<ChartSection> sections;  // in session order; none: one section from open to close

  // The trading seconds from the session's open to a time of day: the sections in order, past
  // midnight included, the breaks between them taking none. A time in a break counts as the end
  // of the section before it, a time before the open as 0.
  long TradingSeconds(long secondsOfDay) const;
  // The time of day of a number of trading seconds from the open.
  long TimeOfDay(long tradingSeconds) const;
  // The trading seconds of the whole session.
  long TradingSpan() const;
  // The sections as they count: the listed ones, or open to close.
  std::vector<ChartSection> Sections() const;
};

class CChartDataRepository : public CBaseDataRepository {
 public:
  // Loads the symbol's first `tickCount` ticks from the quote back end. The indexes are those of
  // the time (item 143), the price, the volume (413) and the amount (483) among the service's tick
  // items (-1: absent). False, with no points, when the back end has no ticks to give.
  bool bSetCurrentData(unsigned char market, const CString& symbol, long tickCount, int index143, int priceIndex,
                       int index413, int index483, int priceItem, long tradeDay);
  // Appends the fetched rows (or, with `replaceLast`, puts the last one in place of the last
  // point); returns the points appended, 0 when it replaced or had nothing.
  int bAppendLastTicker(int index143, int priceIndex, int index413, int index483, long tradeDay, bool replaceLast,
                        const CTickRows& rows, int priceItem);
  void vClearAllRawData() override;

  // A new description of the day; the ticks are placed again when its sections changed.
  void SetCurrentData(const ChartCurrentData& data);
  const ChartCurrentData& CurrentData() const { return current_; }
  unsigned char Market() const { return market_; }
  const CString& Symbol() const { return symbol_; }
  // The ticks with a price the chart can draw, in time order. A point whose price is no price
  // (quote::IsPrice, within the day's limit prices where the quote table gives them) is left out,
  // and the debugger output says so once for the symbol's day.
  const ChartTickSeries& Series() const { return series_; }

 private:
  struct Limits {
    double lower = 0.0;
    double upper = 0.0;
  };
  Limits DayLimits() const;
  // Places raw point `index` in the series (or leaves it out).
  void Place(std::size_t index, const Limits& limits);
  // Puts raw point `index`, the last, in place of the one it replaced.
  void PlaceReplaced(std::size_t index);
  void PlaceAll();
  void ForgetJudgedPoints(unsigned char market, const CString& symbol, long tradeDay);

  ChartCurrentData current_;
  unsigned char market_ = 0;
  CString symbol_;
  ChartTickSeries series_;
  // The raw point that is the series' newest tick; -1: none is.
  long rawOfNewest_ = -1;
  // Points before this one were judged, and those left out logged, for this symbol's day.
  std::size_t judged_ = 0;
  unsigned char judgedMarket_ = 0;
  CString judgedSymbol_;
  long judgedDay_ = 0;
};

// A view's repositories; it owns them until DeleteAll.
class CTADataInterface {
 public:
  void AddRepository(std::unique_ptr<CBaseDataRepository> repository) { repositories_.push_back(std::move(repository)); }
  int GetRepositoryCount() const { return static_cast<int>(repositories_.size()); }
  CBaseDataRepository* GetRepository(int index) const {
    return index >= 0 && index < GetRepositoryCount() ? repositories_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // The first chart repository; null when there is none.
  CChartDataRepository* ChartRepository() const;
  void DeleteAll() { repositories_.clear(); }

 private:
  std::vector<std::unique_ptr<CBaseDataRepository>> repositories_;
};
