
/*
 * Builds the window-test environment shared by the funds page and the money bar. SetUp starts from
 * the temp-dir base, a clean TradeCore and a session of "9999" and "8001", and TearDown undoes
 * these steps in reverse. FundsPageTest puts a CTradingAccountPage inside a CFundsHostView that
 * the frame shows. Its readers then turn the page's list control back into strings and widths for
 * the tests to compare.
 */
#include "AccountUiFixture.h"

#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/tests/Shared/LoggedInFake.h"

// Lets RUNTIME_CLASS(CFundsHostView) create the host view at run time, which is how ShowPage gets
// it through ShowView.
IMPLEMENT_DYNCREATE(CFundsHostView, VQDBaseView)

namespace account_ui {

void AccountUiTest::SetUp() {
  TempDirTest::SetUp();
  StartCleanTradeCore();
  // Runs after StartCleanTradeCore so that the session lands in the fresh core, not in one left by
  // an earlier test.
  tradecore::SetSession("9999", "8001", "", "20191216");
}

// Reverses SetUp: the frame and its views close before TradeCore is emptied, and the temp-dir base
// goes last.
void AccountUiTest::TearDown() {
  CloseFrame();
  EmptyTradeCore();
  CSyncInfo::GetSettingCFG().Reset();
  TempDirTest::TearDown();
}

FakeTrader& AccountUiTest::AttachTrader(int counter) { return test_traders::AttachLoggedInFake(counter); }

CView* AccountUiTest::ShowView(CRuntimeClass* viewClass, int width, int height) {
  return frame_.Show(viewClass, "account", width, height);
}

void AccountUiTest::CloseFrame() { frame_.Close(); }

void FundsPageTest::TearDown() {
  // Only destroys a window that ShowPage made and that still exists. The page object is then
  // freed, before the base closes the frame that holds the page's parent view.
  if (page_ && page_->GetSafeHwnd() != nullptr) page_->DestroyWindow();
  page_.reset();
  AccountUiTest::TearDown();
}

// Creates the page with no parent and the frame as owner, with the 1300x200 host view as the
// window's parent. It sizes the page to fill the view, then pumps messages until idle so that
// creation and showing finish before a test reads the controls.
CTradingAccountPage& FundsPageTest::ShowPage() {
  CView* view = ShowView(RUNTIME_CLASS(CFundsHostView), 1300, 200);
  page_ = std::make_unique<CTradingAccountPage>(nullptr);
  page_->SetOwnerWnd(Frame());
  EXPECT_TRUE(page_->Create(funds_page::kPageTemplate, view));
  CRect client;
  view->GetClientRect(&client);
  page_->MoveWindow(&client);
  page_->ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  return *page_;
}

// Returns the texts of item 0 only, one per header column, or an empty vector when the list has no
// items. Tests can then compare its size with the column count.
std::vector<std::string> FundsPageTest::Row() const {
  std::vector<std::string> cells;
  if (page_->m_listAccount.GetItemCount() == 0) return cells;
  for (std::size_t column = 0; column < Headings().size(); ++column) {
    cells.push_back(page_->m_listAccount.GetItemText(0, static_cast<int>(column)).str());
  }
  return cells;
}

std::vector<std::string> FundsPageTest::Headings() const {
  std::vector<std::string> headings;
  CHeaderCtrl* header = page_->m_listAccount.GetHeaderCtrl();
  // A list without a header gives no headings, so Row and Widths then give empty vectors too.
  const int count = header != nullptr ? header->GetItemCount() : 0;
  for (int column = 0; column < count; ++column) {
    char text[260] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    // Lets the control write at most 260 chars, terminator included.
    item.cchTextMax = sizeof text;
    header->GetItem(column, &item);
    headings.emplace_back(text);
  }
  return headings;
}

std::vector<int> FundsPageTest::Widths() const {
  std::vector<int> widths;
  for (std::size_t column = 0; column < Headings().size(); ++column) {
    // A hidden column reports width 0, as the futures layout test expects of its fourteenth
    // column.
    widths.push_back(page_->m_listAccount.GetColumnWidth(static_cast<int>(column)));
  }
  return widths;
}

void FundsPageTest::PressQuery() {
  page_->m_btnQuery.Click();
  // Pumping after the click lets the query run, with its boxes and any refill of the row, before
  // the caller checks the results.
  testing_support::PumpUntilIdle();
}

}  // namespace account_ui
