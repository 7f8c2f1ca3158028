#pragma once
// The text statement the option sink builds from one settlement record of the option counter:
// account overview, funds and positions, in the counter's column layout. Built by bounded
// appends in the caller's buffer; no allocation.
#include <cstddef>

#include "Vendors/Ma/MaOptFields.h"

// The longest statement text; a longer one is cut on a whole character of code page 936.
inline constexpr std::size_t kSettlementTextMax = 2500;

// The row layouts of the funds line: where a double tab stands instead of a single one.
enum class FundRowFormat { F1, F2, F3, F4, F5 };

// The funds line's layout for the values it shows (thresholds 10 and, for the available
// funds, 1000).
FundRowFormat ChooseFundRowFormat(double usedMargin, double exerciseFrozen, double premium, double available);

// Writes the statement of `record` into `text` and terminates it; returns its length.
std::size_t BuildSettlementText(const macli::CRspOptSettListField& record, char (&text)[kSettlementTextMax + 1]);
