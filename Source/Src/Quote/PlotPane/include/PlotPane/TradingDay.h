#pragma once
// The rules of a chart's trading day that need no window: day numbers of trade dates, when a new
// market state throws the chart away, the day's open and close from its trading sections, the
// decimals of a price text, and where the panes lie.
#include <vector>

#include "IndicatorPanel/DataRepository.h"

#include "Afx/Geometry.h"
#include "HubClient/MarketStatus.h"
#include "MarketBackend/BKQuoteInterface.h"

namespace plotpane {

// Days since 1970-01-01 of a date written yyyymmdd; 0 for a year outside 1970 to 2069.
long DayNumber(long yyyymmdd);

// Whether a chart whose stored market state is `stored` reloads when the state becomes `next`
// (both two-bit states) on the same or an older trading day.
bool StateChangeReloads(int stored, int next);

struct DayBounds {
  long openSeconds;
  long closeSeconds;
};
// Open: the first section's start. Close: the end of the last section before the first one that
// ends at 00:00; the first section's own end when that one does; the sixth section's end when
// every section ends elsewhere. `previousClose` is not used: a full table has a close of its own.
DayBounds BoundsOfSections(const CSectionTimes& sections);

// The trading sections of the day in session order, as many as BoundsOfSections counts; a section
// may run past midnight (a night session).
std::vector<ChartSection> SessionSections(const CSectionTimes& sections);

// The digits after the point of a number's text, trailing zeros not counted; 0 without a point.
int DecimalsOfText(const char* text);

// Whether a quote item carries a price (the service's tick price item among them), whose value
// is shown only when it is one.
bool IsPriceItem(WORD item, int tickPriceItem);

// A pane's place in the grid of its layout.
struct Partition {
  short totalColumns;
  short firstColumn;
  short columnSpan;
  short totalRows;
  short firstRow;
  short rowSpan;
};
// The panes' rectangles in a client area of `width` x `height` under a header of `header`
// pixels, by integer division of the area one larger than the client below the header.
std::vector<CRect> PaneRects(const std::vector<Partition>& layout, int width, int height, int header);

}  // namespace plotpane
