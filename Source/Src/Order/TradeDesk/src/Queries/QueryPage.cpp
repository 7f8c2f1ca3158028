/*
 * Helpers the query pages share: a list's columns rebuilt from a table, rows appended from cell
 * texts, and the button and list placed on resize. The CTP list query hands its texts and
 * callbacks to the shared synchronous query run, with a session required. The for-quote query
 * fills a request with the login's broker and investor and a fixed insert-time window. Its rows
 * come from TradeCore's list, sorted latest first and added in reverse.
 */
#include "QueryPage.h"

#include <utility>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "QueryRows.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace query_pages {

void ResetColumns(CListCtrlEx& list, const tradedesk::ListColumnDef* columns, std::size_t count, const char* alignment) {
  list.DeleteAllItems();
  if (CHeaderCtrl* header = list.GetHeaderCtrl()) {
    // Deletes column 0 once per header item, because each deletion shifts the rest left.
    for (int left = header->GetItemCount(); left > 0; --left) list.DeleteColumn(0);
  }
  list.SetCellAlignText(alignment);
  for (std::size_t i = 0; i < count; ++i) {
    // nFormat 1 gives right, 2 gives centre, and any other value left.
    const int format = columns[i].nFormat == 1 ? LVCFMT_RIGHT : columns[i].nFormat == 2 ? LVCFMT_CENTER : LVCFMT_LEFT;
    list.InsertColumn(static_cast<int>(i), columns[i].szTitle, format, columns[i].nWidth);
  }
}

void AppendRow(CListCtrlEx& list, const std::vector<CString>& cells) {
  // Inserts at the current row count, so the row goes after the last one.
  tradedesk::InsertListRow(list, list.GetItemCount(), cells.data(), cells.size());
}

void PlaceQueryControls(CWnd& button, CWnd& list, int cx, int cy, const QueryLayout& layout) {
  // OnSize can arrive before the controls exist; nothing is moved then.
  if (button.GetSafeHwnd() == nullptr || list.GetSafeHwnd() == nullptr) return;
  CRect rect;
  button.GetWindowRect(&rect);
  const int bw = rect.Width();
  const int bh = rect.Height();
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  // Pixel sizes come from the button's window rect. With a 60×20 button and cx 600, it goes to x
  // 500, and the list gets top 25, width cx and height cy − 25.
  button.SetWindowPos(nullptr, cx - bw - 40, layout.buttonTop, 0, 0, flags | SWP_NOSIZE);
  list.SetWindowPos(nullptr, layout.listLeft, bh + 5, cx, cy - (bh + 5), flags);
  if (layout.repaint) {
    button.Invalidate();
    list.Invalidate();
  }
}

void RunCtpListQuery(CWnd& page, const CtpListQuery& query) {
  // Returns without any query when Order_IsQuerying() gives 0 on a ma counter.
  if (Order_IsQuerying() == 0 && tradecore::IsMaCounter()) return;
  tradedesk::SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = query.failedCallText;
  steps.timedOutText = query.timedOutText;
  tradedesk::RunSyncQuery(page, steps, query.request, query.clear, query.fill);
}

void RunForQuoteQuery(CWnd& page, std::function<void()> fill) {
  // The request lambda below holds this stack struct by reference, so it only lives for this call.
  CThostFtdcQryForQuoteFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  fixed_text::SetText(query.InsertTimeStart, "09:09:09");
  fixed_text::SetText(query.InsertTimeEnd, "15:15:15");
  RunCtpListQuery(page, {"查询询价失败! \r\n调用查询接口失败! ", "查询询价失败! \r\n等待查询应答超时!",
                         [&query] { return Order_ReqQryForQuote(&query); }, &Order_ClearQueryQuoteList,
                         std::move(fill)});
}

void FillForQuoteList(CListCtrlEx& list) {
  std::vector<CThostFtdcForQuoteFieldEx> quotes;
  // Reads TradeCore's current list only; the query itself is made by RunForQuoteQuery.
  Order_GetQueryQuoteList(quotes);
  FillEarliestFirst(list, std::move(quotes), &greater_Quote_InsertTime, &ForQuoteCells);
}

}  // namespace query_pages
