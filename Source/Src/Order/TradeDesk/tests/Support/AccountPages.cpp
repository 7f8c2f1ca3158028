/*
 * Builds, for the tests of a program that hosts TradeDesk, the pages the account views host, and
 * reaches their controls by id. MakePage creates each kind as a child of the view, showing the
 * positions and funds pages over its client area. IdsOf maps a page kind to its list and
 * query-button ids for PageList and ClickQuery, with the for-quote and parked-order pages sharing
 * the query pages' ids. Each lookup throws std::logic_error when the control is missing or is not
 * of the expected class. The remaining functions return parts of the account dialog through its
 * own accessors.
 */
#include "AccountPages.h"

#include <stdexcept>

#include "TradeDesk/src/AccountViews/AccountInfoDlg.h"
#include "TradeDesk/src/AccountViews/TradingAccountPage.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "TradeDesk/src/Queries/ForQuoteDlg.h"
#include "TradeDesk/src/Queries/ParkedOrderDlg.h"
#include "TradeDesk/src/Queries/QueryPage.h"

namespace tradedesk_testing {
namespace {

// The dialog ids of a page's record list and of its query button.
struct PageIds {
  UINT list;
  UINT query;
};

// The for-quote and parked-order cases fall out of the switch to the shared query-page ids, as
// does any value outside the four.
PageIds IdsOf(Page page) {
  switch (page) {
    case Page::Positions:
      return {positions_ids::kPositionList, positions_ids::kQueryButton};
    case Page::Funds:
      return {funds_page::kFundsList, funds_page::kQueryButton};
    case Page::ForQuote:
    case Page::ParkedOrders:
      break;
  }
  return {query_pages::kQueryList, query_pages::kQueryButton};
}

template <typename Dialog>
std::unique_ptr<Dialog> Created(std::unique_ptr<Dialog> dialog, UINT templateId, CView& view) {
  if (!dialog->Create(templateId, &view)) return nullptr;
  return dialog;
}

// Over the view's whole client area, shown, as the views show their pages.
void ShowInView(CDialog& page, CView& view) {
  CRect client;
  view.GetClientRect(&client);
  page.MoveWindow(&client);
  page.ShowWindow(SW_SHOW);
}

}  // namespace

std::unique_ptr<CDialog> MakePage(Page page, CView& view) {
  switch (page) {
    case Page::Positions: {
      // The list kind is set before creation, so the page opens on its summary list.
      CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
      auto positions = Created(std::make_unique<CPositionInfoDlg>(&view), positions_ids::kPageTemplate, view);
      if (positions != nullptr) ShowInView(*positions, view);
      return positions;
    }
    case Page::Funds: {
      // The funds page is constructed without a parent, owned by the view's frame, and created as
      // the view's child. Once shown, its columns are set up before its rows are filled.
      auto funds = std::make_unique<CTradingAccountPage>(nullptr);
      funds->SetOwnerWnd(view.GetParentFrame());
      if (!funds->Create(funds_page::kPageTemplate, &view)) return nullptr;
      ShowInView(*funds, view);
      funds->InitListColumns();
      funds->FillListCtrl();
      return funds;
    }
    case Page::ForQuote:
      // This page is created but not shown, unlike the two above.
      return Created(std::make_unique<CForQuoteDlg>(&view), query_pages::kForQuoteTemplate, view);
    case Page::ParkedOrders:
      break;
  }
  // Reached from the parked-order case and from any value outside the four.
  return Created(std::make_unique<CParkedOrderDlg>(&view), query_pages::kParkedOrderTemplate, view);
}

CListCtrlEx& PageList(CWnd& page, Page kind) {
  // dynamic_cast rejects a control of another class as well as a missing one; both throw.
  auto* list = dynamic_cast<CListCtrlEx*>(page.GetDlgItem(static_cast<int>(IdsOf(kind).list)));
  if (list == nullptr) throw std::logic_error("the page has no list of records");
  return *list;
}

void ClickQuery(CWnd& page, Page kind) {
  auto* button = dynamic_cast<CButton*>(page.GetDlgItem(static_cast<int>(IdsOf(kind).query)));
  if (button == nullptr) throw std::logic_error("the page has no query button");
  button->Click();
}

CWnd& PageWindow(CPositionInfoDlg& page) { return page; }

void ClickExercise(CWnd& positionsPage) {
  // The exercise button is looked up on the positions page's own ids, whatever page kind is
  // passed.
  auto* button = dynamic_cast<CButton*>(positionsPage.GetDlgItem(static_cast<int>(positions_ids::kExerciseButton)));
  if (button == nullptr) throw std::logic_error("the positions page has no exercise button");
  button->Click();
}

void ClickPositionList(CWnd& positionsPage, PositionList list) {
  // Details picks the detail radio; any other value picks the summary radio.
  const UINT id = list == PositionList::Details ? positions_ids::kDetailRadio : positions_ids::kSummaryRadio;
  auto* radio = dynamic_cast<CButton*>(positionsPage.GetDlgItem(static_cast<int>(id)));
  if (radio == nullptr) throw std::logic_error("the positions page has no such list");
  radio->Click();
}

CTabCtrl& Tabs(CAccountInfoDlg& dialog) { return dialog.Tabs(); }

CWnd* PositionPage(CAccountInfoDlg& dialog) { return dialog.PositionPage(); }

// Yields nullptr until the funds page exists, otherwise its window.
CWnd* FundsPage(CAccountInfoDlg& dialog) {
  return dialog.FundsPage() == nullptr ? nullptr : &dialog.FundsPage()->Window();
}

CListCtrlEx& TradeList(CAccountInfoDlg& dialog) { return dialog.TradeList(); }

}  // namespace tradedesk_testing
