#pragma once
// What the tests of a program that hosts TradeDesk reach of the pages the account views host: the
// pages made as those views make them, and their controls found by id. The pages' classes and
// ids stay TradeDesk's own.
#include <memory>

#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"

class CAccountInfoDlg;
class CPositionInfoDlg;

namespace tradedesk_testing {

enum class Page { Positions, Funds, ForQuote, ParkedOrders };

// The page created as a child of `view` (nullptr when its window could not be made). The positions
// page, on its summary list, and the funds page, owned by the view's frame, cover the view's
// client area and are shown, the funds page with its columns and rows; the for-quote and
// parked-order pages are made hidden.
std::unique_ptr<CDialog> MakePage(Page page, CView& view);

// The page's list of records and a click on its "查询".
CListCtrlEx& PageList(CWnd& page, Page kind);
void ClickQuery(CWnd& page, Page kind);

// The positions page a trade account view holds (CTradeAccountView::PositionPage()).
CWnd& PageWindow(CPositionInfoDlg& page);
// A click on the positions page's "行权", which asks the application's frame for the exercise
// dialog.
void ClickExercise(CWnd& positionsPage);
// A click on the positions page's radio of the summary or of the details (opening trades held).
enum class PositionList { Summary, Details };
void ClickPositionList(CWnd& positionsPage, PositionList list);

// The complete-account dialog (CAccountInfoView::GetAccountInfoDlg()): its tabs, its positions
// page and its funds page (each nullptr until made; the funds page once its tab was shown) and its
// trade list.
CTabCtrl& Tabs(CAccountInfoDlg& dialog);
CWnd* PositionPage(CAccountInfoDlg& dialog);
CWnd* FundsPage(CAccountInfoDlg& dialog);
CListCtrlEx& TradeList(CAccountInfoDlg& dialog);

}  // namespace tradedesk_testing
