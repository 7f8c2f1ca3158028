#pragma once
// The host as the main application shows a quote view: it loads the quote view modules, sets up
// the simulated market's quote back end, and shows the view of each simulated symbol in a frame
// (one with volume data, one without) while a trading day of ticks flows in.
#include "Afx/CObject.h"

// Loads the modules that hold the quote views (their classes register by name when loaded);
// false when one could not be loaded.
bool LoadQuoteViewModules();
// Whether the class is a quote view, shown by ShowQuoteView.
bool IsQuoteViewClass(CRuntimeClass* viewClass);
// 0 when the views are shown and fed; 1 when a frame could not be made.
int ShowQuoteView(CRuntimeClass* viewClass);

class CView;

// The chart of the terminal's main window: cu1912's day in the quote back end, opened with its
// first ticks and fed one more at each step of the host's market.
class ChartFeed {
 public:
  explicit ChartFeed(int openingTicks);
  // Gives a chart view its settings before its first update; nothing for another view.
  void Prepare(CView* view) const;
  // Appends the day's next tick, at `price` when it is above 0; false once the day is over.
  bool Next(double price = 0);

 private:
  int next_ = 0;
};
