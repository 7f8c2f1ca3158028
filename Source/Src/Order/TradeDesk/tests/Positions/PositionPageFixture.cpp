
/*
 * Builds the shared state and helpers for the positions page tests. SetUp resets TradeCore, the
 * price bridge, the symbol registry and the saved list kind, then loads a fixed instrument table.
 * TearDown closes the page and resets the same singletons so that no test carries state into the
 * next. MakePosition and MakeDetail turn short field structs into the records TradeCore stores.
 * ShowView opens the host view in a frame and ShowPage creates the page as the view's child; List,
 * Rows, Cell, Row and Widths all read the page's list control, so they need ShowPage first.
 */
#include "PositionPageFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/src/Positions/PositionColumns.h"

IMPLEMENT_DYNCREATE(CPositionHostView, VQDBaseView)

namespace position_tests {

CThostFtdcInvestorPositionFieldEx MakePosition(const PositionFields& fields) {
  // Value-initialised, so every field the struct leaves unset is zero. The investor id is fixed to
  // the one SetUp passes to SetSession.
  CThostFtdcInvestorPositionFieldEx position{};
  fixed_text::SetText(position.InstrumentID, fields.instrument);
  fixed_text::SetText(position.InvestorID, "8001");
  fixed_text::SetText(position.ExchangeID, fields.exchange);
  position.PosiDirection = fields.direction;
  position.HedgeFlag = fields.hedge;
  position.Position = fields.position;
  position.YdPosition = fields.yd;
  position.CloseVolume = fields.closeVolume;
  position.OpenVolume = fields.openVolume;
  position.PositionCost = fields.cost;
  position.UseMargin = fields.margin;
  position.PositionProfit = fields.profit;
  return position;
}

CThostFtdcInvestorPositionDetailFieldEx MakeDetail(const DetailFields& fields) {
  // Follows the same pattern as MakePosition: a zeroed record, text fields copied in through
  // fixed_text, and the investor id fixed to the session's.
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  fixed_text::SetText(detail.TradeID, fields.tradeID);
  fixed_text::SetText(detail.InstrumentID, fields.instrument);
  fixed_text::SetText(detail.InvestorID, "8001");
  fixed_text::SetText(detail.ExchangeID, fields.exchange);
  fixed_text::SetText(detail.OpenDate, fields.openDate);
  detail.Direction = fields.direction;
  detail.Volume = fields.volume;
  detail.OpenPrice = fields.openPrice;
  detail.LastSettlementPrice = fields.settlement;
  detail.HedgeFlag = fields.hedge;
  return detail;
}

void PositionPageTest::SetUp() {
  // The base set up runs first. The rest restarts TradeCore on the session's trading day and
  // clears the singletons that an earlier test may have filled.
  TempDirTest::SetUp();
  StartCleanTradeCore();
  tradecore::SetSession("9999", "8001", "", "20191216");
  pricebridge::Reset();
  CSymbolRegistry::Instance().Reset();
  // The page opens on whatever list kind was last saved, so each test starts from the summary
  // unless it sets another kind before ShowPage.
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  FillInstruments();
}

void PositionPageTest::TearDown() {
  // The page is closed first, then the same state as in SetUp is reset, plus the setting
  // configuration. The saved list kind goes back to the summary, so a test that switched lists
  // does not change the next test's first page.
  ClosePage();
  EmptyTradeCore();
  pricebridge::Reset();
  CSymbolRegistry::Instance().Reset();
  CSyncInfo::GetSettingCFG().Reset();
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  TempDirTest::TearDown();
}

void PositionPageTest::FillInstruments(const std::vector<InstrumentFacts>& extra) {
  std::vector<InstrumentFacts> facts = {
      {"cu1912", "cu1912", "SHFE", '0', 10, "20191230", ""},
      {"rb2001", "rb2001", "SHFE", '0', 10, "20191216", ""},
      {"10001234", "5;10001234", "SSE", '6', 10000, "20191216", "3.0", "510050C1912M03000"},
      {"m2001-C-3.0", "m;m2001-C-3.0", "DCE", '1', 10, "20191216", ""},
      {"m2001-P-3.0", "m;m2001-P-3.0", "DCE", '1', 10, "20191230", ""},
      {"CF105P15000", "4;CF105P15000", "CZCE", '1', 5, "20210409", ""},
  };
  // Extra facts go after the six defaults, so a test can add instruments but cannot drop the
  // standard ones.
  facts.insert(facts.end(), extra.begin(), extra.end());
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const InstrumentFacts& fact : facts) {
    // Every instrument gets the same two trailing values, 2 and 0.01, in the symbol table. Only
    // the record below carries per-instrument facts such as the multiplier and the expiry.
    table.push_back({fact.id, fact.symbol, fact.exchange, 2, 0.01});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, fact.id);
    fixed_text::SetText(record.ExchangeID, fact.exchange);
    fixed_text::SetText(record.InstrumentName, fact.id);
    fixed_text::SetText(record.ExpireDate, fact.expireDate);
    fixed_text::SetText(record.szExepcisePrice, fact.strike);
    fixed_text::SetText(record.szOptCode, fact.optionCode);
    record.ProductClass = fact.productClass;
    record.VolumeMultiple = fact.multiplier;
    records.push_back(record);
  }
  // The symbol table and the instrument records are built from the same list in the same order and
  // are handed over together.
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords(records);
}

void PositionPageTest::UseCounter(int counterType) {
  // Sets the counter type on the fixture's own trader and then attaches that trader to TradeCore.
  // The trader lives as long as the fixture.
  trader_.m_nCounterType = counterType;
  tradecore::AttachTrader(&trader_);
}

void PositionPageTest::WriteSettings(const std::string& text) { WriteFile("O_PosiInfoColumn.ini", text); }

std::string PositionPageTest::Settings() { return ReadFile("O_PosiInfoColumn.ini"); }

// For each group it writes two sections that name the same full column list. For the summary this
// is "[CheckColumn_HZ]", then "CheckCount=N", then "1=<first title>" through "N=<last title>", and
// the same again under "[CheckedColumn_HZ]" with CheckedCount. ZH also takes the summary defaults.
// Every line ends in \r\n.
void PositionPageTest::ChooseAllColumns() {
  std::ostringstream file;
  auto group = [&file](const char* name, auto& table) {
    const std::pair<const char*, const char*> sections[] = {{"CheckColumn_", "CheckCount"},
                                                            {"CheckedColumn_", "CheckedCount"}};
    for (const auto& [section, countKey] : sections) {
      file << "[" << section << name << "]\r\n" << countKey << "=" << table.size() << "\r\n";
      for (std::size_t i = 0; i < table.size(); ++i) file << i + 1 << "=" << table[i].szTitle << "\r\n";
    }
  };
  group("HZ", positions::DefaultSummaryColumns());
  group("MX", positions::DefaultDetailColumns());
  group("ZH", positions::DefaultSummaryColumns());
  WriteSettings(file.str());
}

CPositionHostView& PositionPageTest::ShowView(int width, int height) {
  view_ =
      DYNAMIC_DOWNCAST(CPositionHostView, frame_.Show(RUNTIME_CLASS(CPositionHostView), "positions", width, height));
  EXPECT_NE(view_, nullptr);
  return *view_;
}

CPositionInfoDlg& PositionPageTest::ShowPage(int width, int height) {
  ShowView(width, height);
  // The page is created as a child of the view with the view as owner and sized to the view's
  // whole client area. The queue is then pumped so that its first fill is done before the test
  // reads the list.
  page_ = std::make_unique<CPositionInfoDlg>(view_);
  page_->SetOwnerWnd(view_);
  EXPECT_TRUE(page_->Create(positions_ids::kPageTemplate, view_));
  CRect client;
  view_->GetClientRect(&client);
  page_->MoveWindow(&client);
  page_->ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  return *page_;
}

void PositionPageTest::ClosePage() {
  // Works with no page, or with a page whose window is already gone. The page window is destroyed
  // before the frame closes, and view_ is cleared so a later View() does not reach the closed
  // frame's view.
  if (page_ && page_->GetSafeHwnd() != nullptr) page_->DestroyWindow();
  page_.reset();
  frame_.Close();
  view_ = nullptr;
}

CListCtrlEx& PositionPageTest::List() const {
  // Finds the list among the page's children by its control id.
  auto* list = testing_support::DialogItem<CListCtrlEx>(*page_, static_cast<int>(positions_ids::kPositionList));
  // A page without its list is broken beyond any case: stop there.
  if (list == nullptr) std::abort();
  return *list;
}

int PositionPageTest::Rows() const { return List().GetItemCount(); }

CString PositionPageTest::Cell(int row, int column) const { return List().GetItemText(row, column); }

std::vector<std::string> PositionPageTest::Row(int row) const {
  std::vector<std::string> cells;
  CHeaderCtrl* header = List().GetHeaderCtrl();
  // The column count comes from the header. With no header the row reads as empty; Widths below
  // uses the same rule.
  const int columns = header != nullptr ? header->GetItemCount() : 0;
  for (int column = 0; column < columns; ++column) cells.push_back(Cell(row, column).str());
  return cells;
}

std::vector<int> PositionPageTest::Widths() const {
  std::vector<int> widths;
  CHeaderCtrl* header = List().GetHeaderCtrl();
  const int columns = header != nullptr ? header->GetItemCount() : 0;
  for (int column = 0; column < columns; ++column) widths.push_back(List().GetColumnWidth(column));
  return widths;
}

void PositionPageTest::Press(UINT id) {
  // If the control is missing, ASSERT_NE ends this void function early. After the click, the pump
  // lets the click's handlers, and anything they post, run before the test checks the page.
  auto* button = static_cast<CButton*>(page_->GetDlgItem(id));
  ASSERT_NE(button, nullptr);
  button->Click();
  testing_support::PumpUntilIdle();
}

}  // namespace position_tests
