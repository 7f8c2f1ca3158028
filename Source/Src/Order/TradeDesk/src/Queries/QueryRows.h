#pragma once
// The column tables of the query pages and the cell texts of their rows, each read from the
// record's own fields (texts bounded by their width); pure, so that they are tested without a
// window.
#include <array>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeDesk/src/Shared/ListSetup.h"

namespace query_pages {

using tradedesk::ListColumnDef;

inline constexpr int kForQuoteColumns = 17;
inline constexpr int kStatementColumns = 9;
inline constexpr int kParkedOrderColumns = 10;

const std::array<ListColumnDef, kForQuoteColumns>& ForQuoteColumns();
const std::array<ListColumnDef, kStatementColumns>& StatementColumns();
const std::array<ListColumnDef, kParkedOrderColumns>& ParkedOrderColumns();

// The cell alignment letters: the for-quote and statement lists share one text, shorter than the
// for-quote list's columns (the rest align as their headers).
inline constexpr const char* kForQuoteAlignment = "LLLLLLLRRRRRRLL";
inline constexpr const char* kStatementAlignment = "LLLLLLLRRRRRRLL";
inline constexpr const char* kParkedOrderAlignment = "LLLLLLRRRR";

std::vector<CString> ForQuoteCells(const CThostFtdcForQuoteFieldEx& quote);
std::vector<CString> StatementCells(const CRspStkStatementFieldEx& entry);
std::vector<CString> ParkedOrderCells(const CThostFtdcParkedOrderFieldEx& order);

}  // namespace query_pages
