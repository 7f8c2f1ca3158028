// The positions page's strategy rows and user symbol group, which no control of the page reaches:
// rows filled through the page's own operations, quotes pushed as the quote side pushes them, the
// row's close button clicked and the group command given as the menu would give it.
#include <gtest/gtest.h>

#include <limits>

#include "PaneRoot/OrderPriceAgent.h"
#include "PositionPageFixture.h"
#include "TradeDesk/src/Positions/StrategyClose.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeDesk/OrderMessages.h"

// A frame that notes the registered messages the page sends or posts it.
class CNoticeFrame : public CFrameWnd {
 public:
  // One noted message: its registered number and both parameters as received.
  struct Notice {
    UINT number;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Every send-order and symbol-group message, in the order they arrived. Tests read it through
  // Notices().
  std::vector<Notice> notices;

 protected:
  LRESULT OnSendOrder(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateSymbolGroup(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

namespace {
// Registered from the same names the page uses, and RegisterWindowMessage returns the same number
// for the same name, so both sides agree within the process.
const UINT g_uMsgSendOrderNotice = RegisterWindowMessageA(order_messages::kMsgSendOrder);
const UINT g_uMsgUpdateSymbolGroupNotice = RegisterWindowMessageA(order_messages::kMsgUpdateSymbolGroup);
}  // namespace

BEGIN_MESSAGE_MAP(CNoticeFrame, CFrameWnd)
  ON_REGISTERED_MESSAGE(g_uMsgSendOrderNotice, &CNoticeFrame::OnSendOrder)
  ON_REGISTERED_MESSAGE(g_uMsgUpdateSymbolGroupNotice, &CNoticeFrame::OnUpdateSymbolGroup)
END_MESSAGE_MAP()

LRESULT CNoticeFrame::OnSendOrder(WPARAM wParam, LPARAM lParam) {
  // Returns 0 after recording, so the message counts as handled without any order or group work.
  notices.push_back({g_uMsgSendOrderNotice, wParam, lParam});
  return 0;
}

LRESULT CNoticeFrame::OnUpdateSymbolGroup(WPARAM wParam, LPARAM lParam) {
  notices.push_back({g_uMsgUpdateSymbolGroupNotice, wParam, lParam});
  return 0;
}

namespace position_tests {
namespace {

constexpr const char kCall[] = "m2001-C-3.0";
constexpr const char kPut[] = "m2001-P-3.0";

// Input for MakeLeg. Fields left out default to an opening buy of type "BC" with zero volumes and
// prices.
struct LegFields {
  const char* strategy;
  const char* instrument;
  char direction = '0';
  int traded = 0;
  int closed = 0;
  int total = 0;
  double open = 0;
  double close = 0;
  const char* type = "BC";
  char hedge = '1';
};

CombineContract MakeLeg(const LegFields& fields) {
  // A zeroed leg is filled in. The trading day, the exchange DCE, offset '0' and status '0' are
  // the same for every leg.
  CombineContract leg{};
  fixed_text::SetText(leg.StrategyID, fields.strategy);
  fixed_text::SetText(leg.InstrumentID, fields.instrument);
  fixed_text::SetText(leg.TradingDay, "20191216");
  fixed_text::SetText(leg.StrategyType, fields.type);
  fixed_text::SetText(leg.ExchangeID, "DCE");
  leg.Direction = fields.direction;
  leg.OffsetFlag = '0';
  leg.HedgeFlag = fields.hedge;
  leg.OrderStatus = '0';
  leg.VolumeTraded = fields.traded;
  leg.VolumeClosed = fields.closed;
  leg.VolumeTotal = fields.total;
  leg.OpenPrice = fields.open;
  leg.ClosePrice = fields.close;
  return leg;
}

class PositionStrategyTest : public PositionPageTest {
 protected:
  void SetUp() override {
    PositionPageTest::SetUp();
    // The page hears quotes only of held instruments.
    tradecore::AddPosition(MakePosition({kCall, '2', 2, 0, 0, 0, 0, 0, 0, '1', "DCE"}));
    tradecore::AddPosition(MakePosition({kPut, '3', 2, 0, 0, 0, 0, 0, 0, '1', "DCE"}));
    // Created with new because the frame deletes itself when its window goes. The HWND is kept so
    // TearDown can tell whether that already happened.
    noticeFrame = new CNoticeFrame;  // deletes itself with its window
    ASSERT_TRUE(noticeFrame->Create(nullptr, "frame"));
    noticeWindow = noticeFrame->GetSafeHwnd();
  }
  void TearDown() override {
    // The setting configuration's frame pointer is cleared first. The frame is then destroyed only
    // if its window still exists.
    CSyncInfo::GetSettingCFG().SetStaticFrameWnd(nullptr);
    if (::IsWindow(noticeWindow)) noticeFrame->DestroyWindow();
    Client_ClearSymbolGroups();
    PositionPageTest::TearDown();
  }
  // The page showing the strategy list, as its hidden radio would make it.
  CPositionInfoDlg& StrategyPage() {
    CPositionInfoDlg::SetLastListKind(PLK_STRATEGY);
    CPositionInfoDlg& page = ShowPage();
    // The owner is set after the page is shown, so the page's notices reach the noticing frame
    // instead of the view.
    page.SetOwnerWnd(noticeFrame);
    return page;
  }
  // Inserts a row at the end with the given first-column text and fills it from the leg, using the
  // page's own merged or plain fill. A null leg leaves a header row with text only. Returns the
  // new row's index.
  int AddRow(const char* text, const CombineContract* leg, bool merged = false) {
    CListCtrlEx& list = List();
    const int row = list.InsertItem(list.GetItemCount(), text);
    if (leg != nullptr) merged ? Page().FillStrategyMergedRow(row, *leg) : Page().FillStrategyRow(row, *leg);
    return row;
  }
  static void Push(const char* symbol, double last) {
    // A quote for market 'm' that carries one item, 125, with the given price. It is published
    // through TradeCore and pumped so the page handles it.
    CMemoryInfo quote;
    quote.m_cMarket = 'm';
    quote.m_strSymbol = symbol;
    quote.m_vecData.Add(K9Format(125, last));
    tradecore::PublishQuote(quote);
    testing_support::PumpUntilIdle();
  }
  std::vector<CNoticeFrame::Notice>& Notices() { return noticeFrame->notices; }

  CNoticeFrame* noticeFrame = nullptr;
  HWND noticeWindow = nullptr;
};

TEST_F(PositionStrategyTest, ALegsRowShowsItsFieldsAndAButtonWhileOpen) {
  StrategyPage();
  // With the default settings, the strategy list has 13 columns.
  EXPECT_EQ(Widths().size(), 13u);
  // A bought call with 2 traded, 2 closed and a total of 2, opened at 3.0 and closed at 3.2, with
  // hedge '5'. The same leg fills both a plain row and a merged row.
  const CombineContract done = MakeLeg({"S1", kCall, '0', 2, 2, 2, 3.0, 3.2, "BC", '5'});
  const int plain = AddRow("S1", &done);
  const int merged = AddRow("S1", &done, true);
  // A sold put that never traded, with hedge '9'. Its last column stays blank.
  const CombineContract unset = MakeLeg({"S2", kPut, '1', 0, 0, 1, 3.0, 0, "BC", '9'});
  const int untraded = AddRow("S2", &unset);
  const int noStrategy = AddRow("", &done);
  // Column 6 reads held/total: 2 traded less 2 closed gives "0/2".
  EXPECT_EQ(Row(plain), (std::vector<std::string>{"S1", kCall, "买", "开仓", "3.00", Order_GetOrderStatusMsg('0').str(),
                                                  "0/2", "今仓", "3.20", "0.00", "", "大商所", "非备兑"}));
  EXPECT_EQ(List().GetCellTextColor(plain, 2), kRed);
  // The plain row of a traded leg has the button even though everything is closed, while the
  // merged row shows the closed text. The untraded row and the row without a strategy get no
  // button.
  EXPECT_EQ(List().GetCellSpecialType(plain, 10), CELL_SPECIAL_BUTTONS) << "traded: the button";
  EXPECT_EQ(List().GetCellSpecialType(merged, 10), CELL_SPECIAL_NONE) << "all closed";
  EXPECT_EQ(Cell(merged, 10), "已平仓");
  EXPECT_EQ(List().GetCellSpecialType(untraded, 10), CELL_SPECIAL_NONE);
  EXPECT_EQ(Cell(untraded, 10), "");
  EXPECT_EQ(Cell(untraded, 2), "卖");
  EXPECT_EQ(Cell(untraded, 12), "");
  EXPECT_EQ(List().GetCellSpecialType(noStrategy, 10), CELL_SPECIAL_NONE);
}

// A leg's volumes as no counter should give them: what is held shows as at most the largest
// volume and never below 0, and a close is never of more than the leg's total.
TEST_F(PositionStrategyTest, ALegsHostileVolumesShowAndCloseBounded) {
  // Each case gives hostile volumes, the held/total text expected in column 6 and the closing
  // volume expected. For S3, held is 5 − 7, which is shown as 0, and the close is total − closed =
  // 2147483647 − 7 = 2147483640. For S1 and S4, the would-be overflows come out as the largest int
  // for held and as the total for the close. S2's negative total shows as 0.
  const struct {
    const char* strategy;
    int traded, closed, total;
    const char* shown;
    std::uint32_t closes;  // checked when the row has its close button
  } cases[] = {
      {"S1", 2147483647, -1, 2147483647, "2147483647/2147483647", 2147483647u},
      {"S2", -2147483647 - 1, 1, -5, "0/0", 0u},
      {"S3", 5, 7, 2147483647, "0/2147483647", 2147483640u},
      {"S4", 1, -2147483647 - 1, 5, "2147483647/5", 5u},
      {"S5", 1, 3, 2, "0/2", 0u},
  };
  StrategyPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strategy);
    const CombineContract leg = MakeLeg({c.strategy, kCall, '0', c.traded, c.closed, c.total, 3.0, 0});
    // The leg is also stored in TradeCore, where the close button finds the strategy's legs.
    Order_AddToCombineContractList(leg);
    // The list is cleared on each pass, so the case's row is always row 0.
    List().DeleteAllItems();
    AddRow(c.strategy, &leg);
    EXPECT_EQ(Cell(0, 6), c.shown);
    // Only rows that have the close button are clicked. The other rows check only the shown
    // volumes.
    if (List().GetCellSpecialType(0, 10) != CELL_SPECIAL_BUTTONS) continue;
    // Orders are counted before the click because earlier cases have already added theirs.
    const std::size_t before = tradecore::StrategyOrders().size();
    ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 10));
    testing_support::PumpUntilIdle();
    const std::vector<COrderPriceAgent> orders = tradecore::StrategyOrders();
    ASSERT_EQ(orders.size(), before + 1);
    EXPECT_EQ(orders.back().m_nVolume, c.closes);
  }
}

TEST_F(PositionStrategyTest, OpenProfitFollowsTheLastPriceUnlessClosedAndHeadersSumTheirLegs) {
  StrategyPage();
  // Three legs: an open bought call, the same leg closed at 3.2, and a sold put. Both instruments
  // have multiplier 10.
  const CombineContract open = MakeLeg({"S1", kCall, '0', 2, 0, 2, 3.0, 0});
  const CombineContract closed = MakeLeg({"S1", kCall, '0', 2, 0, 2, 3.0, 3.2});
  const CombineContract sold = MakeLeg({"S2", kPut, '1', 1, 0, 1, 3.0, 0});
  // Rows 0 and 3 are headers with no leg. Each header sums the leg rows below it, up to the next
  // header or the end of the list.
  AddRow("S1", nullptr);  // header
  AddRow("S1", &open);
  AddRow("S1", &closed);
  AddRow("S2", nullptr);  // header of one leg, at the end
  AddRow("S2", &sold);
  // With multiplier 10, the expected figures are (3.5 − 3.0) × 2 × 10 = 10.00 for the open call,
  // (3.2 − 3.0) × 2 × 10 = 4.00 for the closed call, and −(3.1 − 3.0) × 1 × 10 = −1.00 for the
  // sold put. The S1 header is 10 + 4 = 14.
  Push("m;m2001-C-3.0", 3.5);
  Push("m;m2001-P-3.0", 3.1);
  EXPECT_EQ(Cell(1, 9), "10.00");
  EXPECT_EQ(Cell(2, 9), "4.00") << "a closed leg counts at its close price";
  EXPECT_EQ(Cell(4, 9), "-1.00");
  // A loss is shown green, and a gain red, as the S1 header's check below confirms.
  EXPECT_EQ(List().GetCellTextColor(4, 9), kGreen);
  EXPECT_EQ(Cell(0, 9), "14.00");
  EXPECT_EQ(Cell(3, 9), "-1.00") << "a row past the end counts 0";
  EXPECT_EQ(List().GetCellTextColor(0, 9), kRed);
}

TEST(PickLegPriceTest, TheSideThenLastThenPreSettlementThenItem225) {
  struct Case {
    bool ask;
    std::vector<K9Format> values;
    double price;
  };
  // Each case gives whether the ask side is wanted, the quote items as (item, value) pairs, and
  // the price expected. Item 101 serves the bid and 102 the ask. A zero side price falls through
  // to the later items in the order the test's name gives.
  const Case cases[] = {
      {false, {K9Format(101, 0), K9Format(125, 0), K9Format(129, 2.1)}, 2.1},
      {true, {K9Format(101, 9), K9Format(102, 2.5), K9Format(125, 3)}, 2.5},
      {false, {K9Format(101, 2.4), K9Format(102, 2.5)}, 2.4},
      {true, {K9Format(102, 0), K9Format(125, 3.3)}, 3.3},
      {true, {K9Format(102, 0), K9Format(125, 0), K9Format(129, 0), K9Format(225, 1.7)}, 1.7},
      // Item 225 that is no price (a bad tick, the feed's empty marker) reads as absent.
      {true, {K9Format(102, 0), K9Format(225, -1)}, 0},
      {true, {K9Format(102, std::numeric_limits<double>::max()), K9Format(225, std::numeric_limits<double>::max())}, 0},
      {false, {}, 0},
  };
  // EXPECT_DOUBLE_EQ allows only a few ulps, so the picked price must be the value fed in.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(positions::PickLegPrice(c.ask, c.values), c.price);
}

TEST_F(PositionStrategyTest, TheCloseButtonHandsTradeCoreTheStrategyOrderAndTellsTheOwner) {
  // Each side item is set to 0, so the call's price falls through to item 129 (2.1) and the put's
  // to item 225 (1.7).
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  backend.SetQuoteValue('m', "m;m2001-C-3.0", 102, 0);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", 129, 2.1);
  backend.SetQuoteValue('m', "m;m2001-P-3.0", 101, 0);
  backend.SetQuoteValue('m', "m;m2001-P-3.0", 225, 1.7);
  // Strategy S7 has two legs of type BCSC, each with a total of 3. S8 has one sold leg with the
  // type code "XYZ".
  const CombineContract buy = MakeLeg({"S7", kCall, '0', 2, 0, 3, 3.0, 0, "BCSC"});
  const CombineContract sell = MakeLeg({"S7", kPut, '1', 2, 0, 3, 3.0, 0, "BCSC"});
  Order_AddToCombineContractList(buy);
  Order_AddToCombineContractList(sell);
  Order_AddToCombineContractList(MakeLeg({"S8", kCall, '1', 1, 0, 1, 3.0, 0, "XYZ"}));
  StrategyPage();
  // The rows are filled from the buy leg but carry different strategy texts. The order a click
  // makes uses the legs stored for the row's strategy, so S9's row finds none.
  AddRow("S7", &buy);
  AddRow("S8", &buy);
  AddRow("S9", &buy);  // no legs kept for it

  ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 10));
  testing_support::PumpUntilIdle();
  std::vector<COrderPriceAgent> orders = tradecore::StrategyOrders();
  ASSERT_EQ(orders.size(), 1u);
  // A single two-legged order for S7: volume 3 from the legs' total, the call as the first symbol
  // and the put as the second, each with the price picked from its quote.
  const COrderPriceAgent& two = orders[0];
  EXPECT_EQ(two.m_strKey, "S7");
  EXPECT_EQ(two.m_cMarket, 'm');
  EXPECT_EQ(two.m_strSymbol, "m;m2001-C-3.0");
  EXPECT_EQ(two.m_strSymbol2, "m;m2001-P-3.0");
  EXPECT_EQ(two.m_nVolume, 3u);
  EXPECT_EQ(two.m_wStrategyType, 1002);
  EXPECT_EQ(two.m_nLegCode, 1);
  EXPECT_EQ(two.m_cDirection, 0);
  EXPECT_DOUBLE_EQ(two.m_dPrice, 2.1);
  EXPECT_EQ(two.m_cDirection2, 1);
  EXPECT_DOUBLE_EQ(two.m_dPrice2, 1.7);
  EXPECT_EQ(two.m_nPriceKind, 79);
  EXPECT_EQ(two.m_nPriceKind2, 79);
  EXPECT_EQ(two.m_nStrategyFlag, 1);
  // One notice goes to the owner, with both parameters 0.
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].wParam, 0u);
  EXPECT_EQ(Notices()[0].lParam, 0);

  // One leg with a code the table does not hold: type 0, the bid side of a sell.
  ASSERT_TRUE(testing_support::ClickListCell(List(), 1, 10));
  testing_support::PumpUntilIdle();
  orders = tradecore::StrategyOrders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[1].m_wStrategyType, 0);
  EXPECT_EQ(orders[1].m_cDirection, 1);
  EXPECT_TRUE(orders[1].m_strSymbol2.IsEmpty());
  EXPECT_DOUBLE_EQ(orders[1].m_dPrice2, 0.0);

  // No legs: no order, no message.
  ASSERT_TRUE(testing_support::ClickListCell(List(), 2, 10));
  testing_support::PumpUntilIdle();
  EXPECT_EQ(tradecore::StrategyOrders().size(), 2u);
  // The second notice came from the S8 click; the S9 click adds none.
  EXPECT_EQ(Notices().size(), 2u);
}

class SymbolGroupTest : public PositionStrategyTest {
 protected:
  // All columns are chosen. There are two user groups, and the second already holds rb2001. This
  // config and the noticing frame are set into the setting configuration. Quotes for cu1912 and
  // rb2001 are set on market 9, with one position in each.
  void SetUp() override {
    PositionStrategyTest::SetUp();
    ChooseAllColumns();
    config.SetNewDefines("!UserDefSymbolGroupSet", {"自选一", "自选二"});
    config.SaveUserSymbolGroupSyms("自选二", {"[FUT]rb2001"});
    CSyncInfo::GetSettingCFG().SetUserCfgIO(&config);
    CSyncInfo::GetSettingCFG().SetStaticFrameWnd(noticeFrame);
    BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu1912", 125, 47000);
    BKOrderInterface::GetBKInterface().SetQuoteValue(9, "rb2001", 125, 3600);
    tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1}));
    tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  }
  // The summary list with the instrument's row selected by a click, as a user selects it.
  void SelectRow(const char* instrument) {
    // Shows the page, then clicks column 3 of each row whose first cell matches the instrument.
    ShowPage();
    for (int row = 0; row < Rows(); ++row) {
      if (Cell(row, 0) == instrument) {
        ASSERT_TRUE(testing_support::ClickListCell(List(), row, 3));
      }
    }
    testing_support::PumpUntilIdle();
  }
  // The symbol the page holds as the selected row's.
  void ExpectSelected(const char* symbol, unsigned char market) {
    std::vector<CSymbolInfo> symbols;
    Page().GetSelectedSymbols(symbols);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].m_strSymbol, symbol);
    EXPECT_EQ(symbols[0].m_cMarket, market);
  }

  VQDCfgIO2 config;
};

TEST_F(SymbolGroupTest, TheMenuOffersEveryUserGroupAtTheGivenPosition) {
  ShowPage();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, "first");
  menu.AppendMenu(MF_STRING, 2, "last");
  int position = 1;
  // Items are inserted at position 1 and the counter moves past them. It goes from 1 to 4 because
  // three items go in before "last".
  Page().AppendSymbolGroupMenu(&menu, position);
  EXPECT_EQ(position, 4);
  ASSERT_EQ(menu.GetMenuItemCount(), 5u);
  // Two plain items sit at positions 1 and 2, and the user-group submenu at 3. Each group has one
  // command id, counting from 9801 in group order.
  EXPECT_EQ(menu.GetMenuItemID(1), 17025u);
  EXPECT_EQ(menu.GetMenuItemID(2), 9876u);
  EXPECT_EQ(menu.GetMenuItemID(4), 2u);
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, "设置板块");
  menu.GetMenuString(3, text, MF_BYPOSITION);
  EXPECT_EQ(text, "加入自选板块");
  CMenu* groups = menu.GetSubMenu(3);
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->GetMenuItemCount(), 2u);
  EXPECT_EQ(groups->GetMenuItemID(0), 9801u);
  EXPECT_EQ(groups->GetMenuItemID(1), 9802u);
  groups->GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, "自选二");

  // Without user groups: the two items alone.
  config.SetNewDefines("!UserDefSymbolGroupSet", {});
  CMenu plain;
  plain.CreatePopupMenu();
  position = 0;
  Page().AppendSymbolGroupMenu(&plain, position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(plain.GetMenuItemCount(), 2u);
}

TEST_F(SymbolGroupTest, TheSelectedRowsSymbolIsAddedOnceAndTheFrameToldEachTime) {
  SelectRow("cu1912");
  // 9802 is the second group's command. cu1912 is appended after rb2001, and the frame gets one
  // notice with 1 and 1.
  Page().SaveUserSymbolGroup(9802);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(config.GetUserSymbolGroupSyms("自选二"), (std::vector<CString>{"[FUT]rb2001", "[FUT]cu1912"}));
  ExpectSelected("cu1912", 9);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].wParam, 1u);
  EXPECT_EQ(Notices()[0].lParam, 1);
  // The client is told to check the group, which now has 2 symbols, and then to expand it.
  EXPECT_EQ(Client_SymbolGroupNotes(), (std::vector<CString>{"check 自选二 2", "expand 自选二"}));

  // The same symbol again: the group stays as it is, the frame is told anyway.
  Page().SaveUserSymbolGroup(9802);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(config.GetUserSymbolGroupSyms("自选二").size(), 2u);
  EXPECT_EQ(Notices().size(), 2u);
}

TEST_F(SymbolGroupTest, NothingIsSavedOrToldWithoutConfigurationOrForAnotherCommand) {
  SelectRow("cu1912");
  // 9803 and 9800 fall outside the two groups' ids, and with no configuration even 9801 is
  // refused. None of the three calls saves anything or sends a notice.
  Page().SaveUserSymbolGroup(9803);  // beyond the two groups
  Page().SaveUserSymbolGroup(9800);
  CSyncInfo::GetSettingCFG().SetUserCfgIO(nullptr);
  Page().SaveUserSymbolGroup(9801);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(config.GetUserSymbolGroupSyms("自选一").empty());

  // No row selected: nothing to add, the (empty) group saved and the frame told.
  CSyncInfo::GetSettingCFG().SetUserCfgIO(&config);
  ClosePage();
  ShowPage();
  std::vector<CSymbolInfo> symbols;
  Page().GetSelectedSymbols(symbols);
  EXPECT_TRUE(symbols.empty());
  // With nothing selected, the first group stays empty, but it is still saved and the frame is
  // still told.
  Page().SaveUserSymbolGroup(9801);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(config.GetUserSymbolGroupSyms("自选一").empty());
  EXPECT_EQ(Notices().size(), 1u);

  // A symbol the quote side does not know is not added.
  BKOrderInterface::GetBKInterface().RemoveQuoteValue(9, "cu1912", 125);
  ClosePage();
  // The page is reopened after the quote is removed. The row is still selected, but the group
  // stays empty while the frame is told once more.
  SelectRow("cu1912");
  Page().SaveUserSymbolGroup(9801);
  testing_support::PumpUntilIdle();
  ExpectSelected("cu1912", 9);
  EXPECT_TRUE(config.GetUserSymbolGroupSyms("自选一").empty());
  EXPECT_EQ(Notices().size(), 2u);
}

}  // namespace
}  // namespace position_tests
