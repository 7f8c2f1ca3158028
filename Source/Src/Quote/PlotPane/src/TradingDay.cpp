/*
 * Free helpers that keep no state, used by the chart view for its trading day and layout. They
 * turn a yyyymmdd date into a day count, decide which market state changes need a reload, derive
 * the day's open, close and sessions from the backend's section times, count a formatted price's
 * decimals, split the client area into pane rectangles and recognise price items.
 */
#include "PlotPane/TradingDay.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace plotpane {

long DayNumber(long yyyymmdd) {
  const long year = yyyymmdd / 10000;
  const long month = yyyymmdd / 100 % 100;
  const long day = yyyymmdd % 100;
  if (year < 1970 || year > 2069) return 0;
  const long m = month > 2 ? month - 3 : month + 9;
  const long y = month > 2 ? year : year - 1;
  return (153 * m + 2) / 5 + (146097 * (y / 100)) / 4 + (1461 * (y % 100)) / 4 + day - 719469;
}

// From state 0 or 1, reload on any next state 1..3. From 2, reload only on 1. From 3, never.
bool StateChangeReloads(int stored, int next) {
  switch (stored) {
    case 0:
    case 1:
      return next >= 1 && next <= 3;
    case 2:
      return next == 1;
    default:
      return false;
  }
}

namespace {
long StartOf(const CSectionTime& section) { return section.m_cStartHour * 3600L + section.m_cStartMinute * 60L; }
long EndOf(const CSectionTime& section) { return section.m_cEndHour * 3600L + section.m_cEndMinute * 60L; }
bool EndsAtMidnight(const CSectionTime& section) { return section.m_cEndHour == 0 && section.m_cEndMinute == 0; }
}  // namespace

// Needs at least one section. The first section that ends at 00:00 closes the day at the end of
// the section before it. For example, 09:00-11:30, 13:30-15:00, 21:00-00:00 gives open 32400 and
// close 54000.
DayBounds BoundsOfSections(const CSectionTimes& sections) {
  DayBounds bounds{StartOf(sections[0]), EndOf(sections.back())};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!EndsAtMidnight(sections[i])) continue;
    bounds.closeSeconds = i == 0 ? EndOf(sections[0]) : EndOf(sections[i - 1]);
    break;
  }
  return bounds;
}

// Copies sections up to the first that ends at 00:00. That section is kept only if it comes first,
// so the example above keeps just 09:00-11:30 and 13:30-15:00.
std::vector<ChartSection> SessionSections(const CSectionTimes& sections) {
  std::vector<ChartSection> session;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (EndsAtMidnight(sections[i]) && i > 0) break;
    session.push_back(ChartSection{StartOf(sections[i]), EndOf(sections[i])});
    if (EndsAtMidnight(sections[i])) break;
  }
  return session;
}

// "48000.500000" gives 1, and "48000.000000" and "48000" give 0. point[digits] is the last digit
// still counted.
int DecimalsOfText(const char* text) {
  const char* point = std::strchr(text, '.');
  if (point == nullptr) return 0;
  std::size_t digits = std::strlen(point + 1);
  while (digits > 0 && point[digits] == '0') --digits;
  return static_cast<int>(digits);
}

// Each partition is measured in grid units of the area below the header. For example, width 479,
// height 319 and header 19 give a 480 x 301 area; with 2 rows the unit is 150, so row 1 starts at
// 169. A zero total gives a zero unit.
std::vector<CRect> PaneRects(const std::vector<Partition>& layout, int width, int height, int header) {
  const int areaWidth = width + 1;
  const int areaHeight = height - header + 1;
  std::vector<CRect> rects;
  for (const Partition& p : layout) {
    const int columnUnit = p.totalColumns > 0 ? areaWidth / p.totalColumns : 0;
    const int rowUnit = p.totalRows > 0 ? areaHeight / p.totalRows : 0;
    const int top = header + rowUnit * p.firstRow;
    rects.emplace_back(columnUnit * p.firstColumn, top, columnUnit * (p.firstColumn + p.columnSpan),
                       top + rowUnit * p.rowSpan);
  }
  return rects;
}

bool IsPriceItem(WORD item, int tickPriceItem) {
  // Bid, ask, last, previous close and settlement.
  constexpr WORD kPriceItems[] = {101, 102, 125, 129, 505};
  // A negative tickPriceItem never equals a WORD, so then only the fixed list matches.
  return static_cast<int>(item) == tickPriceItem || std::find(std::begin(kPriceItems), std::end(kPriceItems), item) != std::end(kPriceItems);
}

}  // namespace plotpane
