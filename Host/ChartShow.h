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
