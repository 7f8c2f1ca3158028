#pragma once
// What the query list pages share (their list's look is tradedesk::SetUpGridList): the columns from
// a table, their rows from cell texts, and the query button placed over the list.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeCore/ListCtrlEx.h"

namespace query_pages {

// Template and control ids of the query pages.
inline constexpr UINT kForQuoteTemplate = 19632;
inline constexpr UINT kParkedOrderTemplate = 19633;
inline constexpr UINT kStatementTemplate = 2029;
inline constexpr UINT kQueryButton = 2042;
inline constexpr UINT kQueryList = 2037;
inline constexpr UINT kStatementList = 2152;
inline constexpr UINT kStartPicker = 2044;
inline constexpr UINT kEndPicker = 2045;

// Deletes every row and column, sets the cell alignment and inserts the table's columns.
void ResetColumns(CListCtrlEx& list, const tradedesk::ListColumnDef* columns, std::size_t count, const char* alignment);
// Appends one row with the cells given.
void AppendRow(CListCtrlEx& list, const std::vector<CString>& cells);

// The query button at (cx - its width - 40, buttonTop) at its own size, the list at
// (listLeft, the button's height + 5) filling the rest of the page.
struct QueryLayout {
  int buttonTop = 2;
  int listLeft = 5;
  bool repaint = false;
};
void PlaceQueryControls(CWnd& button, CWnd& list, int cx, int cy, const QueryLayout& layout);

// Whether the logged-in counter is one of the ma counters, where these queries do not exist.
bool OnMaCounter();

// The for-quote and parked-order query: the busy box first; then nothing on the ma counters or
// without a session; else start, clear, request, wait, fill and stop, a failure told with its text.
struct CtpListQuery {
  const char* failedCallText;
  const char* timedOutText;
  std::function<int()> request;
  std::function<void()> clear;
  std::function<void()> fill;
};
void RunCtpListQuery(CWnd& page, const CtpListQuery& query);

// The requests-for-quote query of the pages that list them: the account's requests inserted
// between 09:09:09 and 15:15:15, run as RunCtpListQuery runs it; `fill` fills the page's list.
void RunForQuoteQuery(CWnd& page, std::function<void()> fill);
// The list's rows again from TradeCore's current requests for quote, earliest first.
void FillForQuoteList(CListCtrlEx& list);

// Rebuilds the rows from `records` sorted latest first by `later`, adding them from the end of the
// sorted order so that the earliest is the top row.
template <class Record>
void FillEarliestFirst(CListCtrlEx& list, std::vector<Record> records, bool (*later)(const Record&, const Record&),
                       std::vector<CString> (*cells)(const Record&)) {
  list.DeleteAllItems();
  std::sort(records.begin(), records.end(), later);
  for (auto it = records.rbegin(); it != records.rend(); ++it) AppendRow(list, cells(*it));
}

}  // namespace query_pages
