// The order panel's core: its start, the option switch by counter family, the spins, the
// exchange ids, its colours and its keys.
#include <QImage>

#include <string>
#include <vector>

#include "OrderViewFixture.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"

namespace {

using Entries = std::vector<CString>;

// Direction entries outside option mode. Every click case that leaves option mode, or never enters
// it, expects this list in row 0.
const Entries kBuySell{"买入", "卖出"};
// Option-mode directions for futures. The CTP counter fills both rows with these, and with no
// trader row 1 keeps them after leaving option mode.
const Entries kFuturesOptionActions{"买入看涨期权", "卖出看涨期权", "买入看跌期权", "卖出看跌期权"};
// Option-mode directions for the stock-option counter, in the same order as the futures list.
const Entries kStockOptionActions{"买入认购期权", "卖出认购期权", "买入认沽期权", "卖出认沽期权"};

// The positions go into TradeCore before the view exists, so the view's start sees them. "cu1912"
// appears twice, yet the expected subscription list holds it once.
TEST_F(OrderViewTest, ThePanelStartsInOptionModeAndSubscribesThePositionsInstruments) {
  for (const char* instrument : {"cu1912", "IF1912", "cu1912"}) {
    CThostFtdcInvestorPositionDetailFieldEx detail{};
    std::snprintf(detail.InstrumentID, sizeof detail.InstrumentID, "%s", instrument);
    tradecore::AddPositionDetail(detail);
  }
  COrderView& view = ShowView();
  COrderDlg& panel = Panel();
  EXPECT_EQ(Ui(panel).optionBox().GetCheck(), BST_CHECKED);
  EXPECT_TRUE(testing_support::IsDrawn(Ui(panel).strategy()));
  EXPECT_EQ(TextOf(Ui(panel).volume()), "1");
  EXPECT_EQ(TextOf(Ui(panel).strategy()), "自选组合");
  EXPECT_EQ(EntriesOf(Ui(panel).offset()), (Entries{"开仓", "平仓", "平今"}));
  EXPECT_EQ(Ui(panel).volume().GetDropList().size(), 9u);
  EXPECT_EQ(Ui(panel).price1().GetDropList().front(), "市价");
  // The hedge flag is read back from TradeCore. '1' is the same value the click cases reset to
  // before each click.
  EXPECT_EQ(Order_GetOrderDlgHedge(), '1');
  ASSERT_NE(panel.GetPriceTypeButton(), nullptr);
  EXPECT_EQ(TextOf(*panel.GetPriceTypeButton()), "指定价");
  EXPECT_EQ(TextOf(*panel.GetOpenCloseButton()), "开平");
  // The direction starts at its first entry, so the price type button wears the buy colour.
  EXPECT_EQ(panel.GetPriceTypeButton()->GetBackColor(), panel.GetBuyColor());
  EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(&view), (std::vector<std::string>{"9:IF1912", "9:cu1912"}));
}

// An empty journal means no subscription call is made at all when there are no positions.
TEST_F(OrderViewTest, WithoutPositionsNothingIsSubscribedAtStart) {
  ShowView();
  EXPECT_TRUE(CSymbolRegistry::Instance().Journal().empty());
}

// One row of the click table: the panel state set before the click, and the state expected after
// it.
struct OptionClickCase {
  const char* name;
  int counter;
  bool checkedBeforeClick;
  bool covered;
  int offset;  // position of m_cmbOffset, -1 none
  UINT hedgeBox;  // 0, IDC_CHK_HEDGE or IDC_CHK_ARBITRAGE ticked
  bool checkedAfter;
  bool enabledAfter;
  // The expected entries of row 0's list and of row 1's list (directions1). An empty list means
  // the combo ends with no entries.
  Entries directions;
  Entries directions1;
  // The hedge flag expected after the click. The loop sets '1' before each click, so this value
  // comes from the click alone.
  char hedge;
};

TEST_F(OrderViewTest, ClickingOptionFollowsTheCounterFamily) {
  // Futures counters toggle the box and leave it enabled; on leaving, a ticked hedge box gives '3'
  // and arbitrage gives '2'. Stock counters end unticked and disabled. The stock-option counter
  // ends ticked and disabled with '5'. A ticked covered box gives '4' and cuts the list to one
  // entry: offset 0 gives the sell entry, 1 the buy entry, -1 none.
  const OptionClickCase cases[] = {
      {"futures into option mode", kCounterCtp, false, false, 0, 0, true, true, kFuturesOptionActions,
       kFuturesOptionActions, '1'},
      {"futures out of option mode", kCounterCtp, true, false, 0, 0, false, true, kBuySell, {}, '1'},
      {"futures with hedge", kCounterCtp, true, false, 0, IDC_CHK_HEDGE, false, true, kBuySell, {}, '3'},
      {"futures with arbitrage", kCounterCtp, true, false, 0, IDC_CHK_ARBITRAGE, false, true, kBuySell, {}, '2'},
      {"stock stays unticked", kCounterCtpStk, false, false, 0, 0, false, false, kBuySell, {}, '1'},
      {"ma stock stays unticked", kCounterJzStk, false, false, 0, 0, false, false, kBuySell, {}, '1'},
      {"stock option stays ticked", kCounterCtpOpt, true, false, 0, 0, true, false, kStockOptionActions,
       kStockOptionActions, '5'},
      {"covered open", kCounterJz, true, true, 0, 0, true, false, {"卖出认购期权"}, {"卖出认购期权"}, '4'},
      {"covered close", kCounterJz, true, true, 1, 0, true, false, {"买入认购期权"}, {"买入认购期权"}, '4'},
      {"covered without offset", kCounterCtpOpt, true, true, -1, 0, true, false, {}, {}, '4'},
      {"no trader keeps the lists", kNoCounter, true, false, 0, 0, false, true, kBuySell, kFuturesOptionActions, '1'},
  };
  for (const OptionClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is attached before ShowView, so the panel builds its lists for that counter.
    UseCounter(c.counter);
    ShowView();
    COrderDlg& panel = Panel();
    Order_SetOrderDlgHedge('1');
    Ui(panel).optionBox().SetCheck(c.checkedBeforeClick ? BST_CHECKED : BST_UNCHECKED);
    Ui(panel).coveredBox().SetCheck(c.covered ? BST_CHECKED : BST_UNCHECKED);
    Ui(panel).offset().SetCurSel(c.offset);
    // A hedgeBox of 0 means no box is ticked, so no control is looked up.
    if (c.hedgeBox != 0) static_cast<CButton*>(panel.GetDlgItem(static_cast<int>(c.hedgeBox)))->SetCheck(BST_CHECKED);
    // Enabling first lets the click reach the panel's handler, whatever state the counter left the
    // box in.
    Ui(panel).optionBox().EnableWindow(TRUE);
    Ui(panel).optionBox().Click();
    EXPECT_EQ(Ui(panel).optionBox().GetCheck() != 0, c.checkedAfter);
    EXPECT_EQ(Ui(panel).optionBox().IsWindowEnabled() != 0, c.enabledAfter);
    EXPECT_EQ(EntriesOf(Ui(panel).direction()), c.directions);
    EXPECT_EQ(EntriesOf(Ui(panel).direction1()), c.directions1);
    EXPECT_EQ(Order_GetOrderDlgHedge(), c.hedge);
    EXPECT_EQ(testing_support::IsDrawn(Ui(panel).strategy()), c.checkedAfter) << "row 1 follows option mode";
    // An empty combo has no selection, so the first entry is checked only when the list has
    // entries.
    if (!c.directions.empty()) {
      EXPECT_EQ(Ui(panel).direction().GetCurSel(), 0);
    }
    // A covered case with a trader also puts the strategy row back at its first entry.
    if (c.covered && c.counter != kNoCounter) {
      EXPECT_EQ(Ui(panel).strategy().GetCurSel(), 0);
    }
    // tradecore::Reset clears the instrument tables, so they are filled again before the next case
    // shows a new view.
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

TEST_F(OrderViewTest, ASwitchKeepsTheChosenDirectionWhereTheNewListHasIt) {
  UseCounter(kCounterCtp);
  COrderView& view = ShowView();
  COrderDlg& panel = Panel();
  Ui(panel).optionBox().Click();  // one row: 买入 / 卖出
  ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).direction(), 1));
  // After the view handles WM_SENDGUITAIEXCHANGE, the entry picked at position 1 is still shown.
  view.SendMessage(WM_SENDGUITAIEXCHANGE);
  EXPECT_EQ(TextOf(Ui(panel).direction()), "卖出");
  Ui(panel).optionBox().Click();  // option mode has no 卖出: the first entry
  EXPECT_EQ(TextOf(Ui(panel).direction()), "买入看涨期权");
}

// The spin control's id, the row's instrument (empty for volume), the starting text, the scroll
// code sent, and the text expected afterwards.
struct SpinCase {
  const char* name;
  UINT spin;
  const char* instrument;
  const char* start;
  UINT code;
  const char* expected;
};

TEST_F(OrderViewTest, SpinArrowsStepWithinTheLimits) {
  // This replaces the fixture's table. The expected texts show cu1912 stepping by 10 with no
  // decimals and ZC by 0.5 with one decimal.
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}, {"ZC", "ZC", "CZCE", 1, 0.5}});
  // Volume moves by 1 within 1..1000000. Text that is not a number becomes 1 in either direction,
  // and an overflowing number clamps to 1000000 even on a down step. Codes other than line up or
  // down leave the text alone. Price moves by the tick: 48000+10 gives 48010, and 0.2-0.5 stops at
  // 0.0. An unknown instrument steps by 1, and 1e400 clamps to 1000000.0. "nan" reads as 0 and
  // then adds 0.5. "0x10" reads as 0 and then adds 10.
  const SpinCase cases[] = {
      {"volume up", IDC_SPIN_VOLUME, "", "7", SB_LINEUP, "8"},
      {"volume at the top", IDC_SPIN_VOLUME, "", "1000000", SB_LINEUP, "1000000"},
      {"volume at the bottom", IDC_SPIN_VOLUME, "", "1", SB_LINEDOWN, "1"},
      {"volume no number up", IDC_SPIN_VOLUME, "", "abc", SB_LINEUP, "1"},
      {"volume no number down", IDC_SPIN_VOLUME, "", "abc", SB_LINEDOWN, "1"},
      {"volume huge", IDC_SPIN_VOLUME, "", "99999999999999999999999", SB_LINEDOWN, "1000000"},
      {"volume other code", IDC_SPIN_VOLUME, "", "12", SB_THUMBTRACK, "12"},
      {"price by tick", IDC_SPIN_PRICE, "cu1912", "48000", SB_LINEUP, "48010"},
      {"price to zero", IDC_SPIN_PRICE, "ZC", "0.2", SB_LINEDOWN, "0.0"},
      {"price unknown tick 1", IDC_SPIN_PRICE, "unknown", "5", SB_LINEUP, "6"},
      {"price huge", IDC_SPIN_PRICE, "ZC", "1e400", SB_LINEUP, "1000000.0"},
      {"price no number", IDC_SPIN_PRICE, "ZC", "nan", SB_LINEUP, "0.5"},
      {"price hexadecimal", IDC_SPIN_PRICE, "cu1912", "0x10", SB_LINEUP, "10"},
      {"row-1 price", IDC_SPIN_PRICE1, "ZC", "10.0", SB_LINEDOWN, "9.5"},
  };
  // One view serves every case. Each case writes its own starting text, so earlier cases do not
  // leak into later ones.
  ShowView();
  COrderDlg& panel = Panel();
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEditList& edit = c.spin == IDC_SPIN_VOLUME ? Ui(panel).volume()
                      : c.spin == IDC_SPIN_PRICE ? Ui(panel).price()
                                                 : Ui(panel).price1();
    // A price spin needs its row's instrument chosen, because the step is that instrument's tick.
    if (c.spin != IDC_SPIN_VOLUME) {
      // The user picks the row's instrument from its list.
      CComboBox& instruments = c.spin == IDC_SPIN_PRICE ? Ui(panel).instrument() : Ui(panel).instrument1();
      instruments.ResetContent();
      instruments.AddString(c.instrument);
      ASSERT_TRUE(testing_support::PickComboEntry(instruments, 0));
      // The selection notification is handled before the scroll arrives, so the tick is already
      // known.
      testing_support::PumpUntilIdle();
    }
    edit.SetWindowText(c.start);
    CWnd* spin = panel.GetDlgItem(static_cast<int>(c.spin));
    // The scroll code goes in the low word and the spin's window in lParam, as a spin control
    // reports to its parent.
    panel.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, 0), reinterpret_cast<LPARAM>(spin->GetSafeHwnd()));
    EXPECT_EQ(TextOf(edit), c.expected);
    // After each step, focus is on the edit that changed.
    EXPECT_EQ(CWnd::GetFocus(), &edit);
  }
}

struct ExchangeCase {
  int counter;
  int position;
  const char* expected;
};

TEST_F(OrderViewTest, ExchangeIdFollowsTheListPosition) {
  // Futures positions 0..3 map to CFFEX, DCE, CZCE and SHFE, and no selection on CTP also gives
  // SHFE. Stock counters give SSE and SZE. No trader, or kCounterJzStk with no selection, gives an
  // empty id.
  const ExchangeCase cases[] = {
      {kNoCounter, 0, ""},        {kCounterCtp, 0, "CFFEX"},   {kCounterCtp, 1, "DCE"},
      {kCounterCtp, 2, "CZCE"},   {kCounterCtp, 3, "SHFE"},    {kCounterCtp, -1, "SHFE"},
      {kCounterCtpStk, 0, "SSE"}, {kCounterCtpStk, 1, "SZE"},  {kCounterJz, 1, "SZE"},
      {kCounterJzStk, -1, ""},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + " at " + std::to_string(c.position));
    UseCounter(c.counter);
    COrderView& view = ShowView();
    // The position is chosen only after the view has handled WM_SENDGUITAIEXCHANGE.
    view.SendMessage(WM_SENDGUITAIEXCHANGE);
    Ui(Panel()).exchange().SetCurSel(c.position);
    EXPECT_EQ(Panel().GetCurExchangeID(), c.expected);
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

TEST_F(OrderViewTest, ThePanelWearsTheColourOfTheSide) {
  UseCounter(kCounterCtp);
  COrderView& view = ShowView();
  view.SendMessage(WM_CLEAROPTIONMODE);  // the view passes nothing on: the panel handles it
  COrderDlg& panel = Panel();
  panel.SendMessage(WM_CLEAROPTIONMODE);
  // Each probe saves the panel to this file and reads one pixel back from it.
  const std::string path = (dir() / "panel.png").string();
  // The window's rectangle is mapped into the panel's client space, because the saved image covers
  // only the panel; `at` is then an offset from that window's top-left corner.
  auto colourAt = [&](CWnd& window, POINT at) {
    testing_support::PumpUntilIdle();
    EXPECT_TRUE(afx::SaveWindowImage(panel.GetSafeHwnd(), path));
    CRect rect;
    window.GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    const QRgb pixel = QImage(QString::fromStdString(path)).pixel(rect.left + at.x, rect.top + at.y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
  };
  CRect client;
  panel.GetClientRect(&client);
  // A point 3 pixels in from the bottom-right corner, expected to show the panel's background.
  const POINT emptyCorner{client.right - 3, client.bottom - 3};
  EXPECT_EQ(colourAt(panel, emptyCorner), panel.GetBuyColor());
  // Only a non-empty saved path is checked for the frame picture.
  EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), "order-view-futures-one-row").empty());
  // Picking position 1 turns the background, the volume caption and the open/close button to the
  // sell colour; position 0 turns them back.
  ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).direction(), 1));
  EXPECT_EQ(colourAt(panel, emptyCorner), panel.GetSellColor());
  EXPECT_EQ(colourAt(Ui(panel).volumeCaption(), POINT{0, 0}), panel.GetSellColor()) << "statics on the panel's colour";
  EXPECT_EQ(panel.GetOpenCloseButton()->GetBackColor(), panel.GetSellColor());
  ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).direction(), 0));
  EXPECT_EQ(colourAt(panel, emptyCorner), panel.GetBuyColor());
  EXPECT_EQ(colourAt(Ui(panel).volumeCaption(), POINT{0, 0}), panel.GetBuyColor());
}

TEST_F(OrderViewTest, EnterMovesToTheNextControlAndNeitherKeyClosesThePanel) {
  Order_SetOrderBeforeType(0);  // Enter on 下单 places the order: no confirmation in the way
  ShowView();
  COrderDlg& panel = Panel();
  // Return in the volume field moves focus to the offset combo.
  testing_support::PressKey(Ui(panel).volume(), Qt::Key_Return);
  EXPECT_EQ(CWnd::GetFocus(), &Ui(panel).offset());
  // The panel without a trader object is in option mode: the option sender finds no contract.
  testing_support::ModalScript script;
  // The script answers OK to any message box, so the send cannot block the test.
  script.AnswerMessageBox(IDOK);
  testing_support::PressKey(Ui(panel).orderButton(), Qt::Key_Return);
  // Exactly one message box was shown, with this text.
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"合约不能为空"});
  EXPECT_EQ(CWnd::GetFocus(), &Ui(panel).exchange()) << "Enter on 下单 places the order and returns to the exchange";
  // Escape leaves the panel drawn and its window alive.
  testing_support::PressKey(Ui(panel).price(), Qt::Key_Escape);
  EXPECT_TRUE(testing_support::IsDrawn(panel));
  EXPECT_NE(panel.GetSafeHwnd(), nullptr);
}

}  // namespace

namespace {

// "设置" opens the settings sheet with TradeDesk's own module as the resource module, and gives
// the previous one back when it closes.
TEST_F(OrderViewTest, TheSettingsButtonOpensTheSheetOverTheViewsResources) {
  ShowView();
  // The resource handle in force before the click, compared again once the sheet closes.
  const HINSTANCE before = AfxGetResourceHandle();
  testing_support::ModalScript script;
  HINSTANCE during = nullptr;
  // This runs while the sheet is modal: it records the resource handle in force, then presses
  // Cancel so the sheet closes.
  script.OnSheet([&during](CPropertySheet& sheet) {
    during = AfxGetResourceHandle();
    sheet.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
  });
  Ui(Panel()).settingButton().Click();
  // Exactly one sheet was shown.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "选项设置");
  EXPECT_EQ(during, GetResourceModuleHandle());
  // After the sheet closes, the resource handle from before the click is back in force.
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
