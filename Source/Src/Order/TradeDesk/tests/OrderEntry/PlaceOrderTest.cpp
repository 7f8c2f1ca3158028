// The place-order flow through the panel: the expiry question, the confirmation's lines, the
// dispatch to one sender (never two at once), clearing and focus, and Enter on "下单".
#include "OrderSenderFixture.h"
#include <Qt>

#include "TradeCore/DlgConfirm.h"

namespace {

class PlaceOrderTest : public OrderSenderTest {
 protected:
  // cu1912 expires `days` after the manual clock's date (2019-12-16).
  static void ExpireIn(int days) {
    CThostFtdcInstrumentFieldEx record = InstrumentRecord("cu1912", "SHFE", '0');
    CString date;
    date.Format("201912%02d", 16 + days);
    fixed_text::SetText(record.ExpireDate, date.str());
    tradecore::SetInstrumentRecords({record, InstrumentRecord("IF1912", "CFFEX", '0'),
                                     InstrumentRecord("600000", "SSE", '7'), InstrumentRecord("000001", "SZE", '7')});
  }
  COrderDlg& ShowFutures() {
    COrderDlg& panel = ShowPanel(kCounterCtp);
    Ui(panel).exchange().SetCurSel(3);
    return panel;
  }
  void Restart() {
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
};

TEST_F(PlaceOrderTest, AnOpenOrderExpiringWithinFiveDaysIsAskedAbout) {
  struct Case {
    int days;  // -17: no expiry date known
    int offset;
    bool asked;
    int answer;
    bool sent;
  };
  const Case cases[] = {
      {-17, 0, false, 0, true}, {0, 0, true, IDYES, true}, {5, 0, true, IDYES, true},
      {6, 0, false, 0, true},   {0, 1, false, 0, true},    {3, 0, true, IDNO, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "days " << c.days << " offset " << c.offset);
    if (c.days > -17) ExpireIn(c.days);
    COrderDlg& panel = ShowFutures();
    Ui(panel).offset().SetCurSel(c.offset);
    Fill(panel, "cu1912", "47000", "1");
    Order_iSetClearOrderType(2);
    testing_support::ModalScript script;
    if (c.asked) script.AnswerMessageBox(c.answer);
    Place(panel);
    ASSERT_EQ(script.Shown().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      CString question;
      question.Format("cu1912 到期日为 201912%02d. 是否继续下单?", 16 + c.days);
      EXPECT_EQ(script.Shown()[0].text, question.str());
      EXPECT_EQ(script.Shown()[0].caption, "合约到期提示");
      EXPECT_EQ(script.Shown()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(trader->insertedOrders.size(), c.sent ? 1u : 0u);
    // No leaves the fields as they were; a placed order clears price and volume.
    EXPECT_EQ(TextOf(Ui(panel).price()), c.sent ? "" : "47000");
    EXPECT_EQ(TextOf(Ui(panel).volume()), c.sent ? "" : "1");
    Restart();
  }
}

struct ConfirmCase {
  const char* name;
  bool automatic;
  int closeable;
  int pending;
  const char* volume;
  std::string line1;
  std::string line2;
};

TEST_F(PlaceOrderTest, TheConfirmationSaysWhatWillBeSent) {
  const ConfirmCase cases[] = {
      {"manual", false, 0, 0, "2", "下单1：开仓 cu1912 买入 2手 于价格 47000 , 套保", ""},
      {"cancel then close", true, 2, 3, "4", "撤单：平仓 cu1912 买入 3手 于价格 47120.000 , 套保",
       "下单：平仓 cu1912 买入 4手 于价格 47000 , 套保"},
      {"resting order not found", true, 2, 1, "4", "撤单：平仓 cu1912 买入 1手 于价格 0.000 , 套保",
       "下单：平仓 cu1912 买入 3手 于价格 47000 , 套保"},
      {"close within the resting", true, 4, 3, "2", "下单：平仓 cu1912 买入 2手 于价格 47000 , 套保", ""},
      {"close then open", true, 2, 0, "5", "下单1：平仓 cu1912 买入 2手 于价格 47000 , 套保",
       "下单2：开仓 cu1912 买入 3手 于价格 47000 , 套保"},
      {"close all", true, 3, 0, "3", "下单：平仓 cu1912 买入 3手 于价格 47000 , 套保", ""},
      {"nothing to close", true, 0, 0, "3", "下单：开仓 cu1912 买入 3手 于价格 47000 , 套保", ""},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowFutures();
    CThostFtdcOrderFieldEx resting{};
    fixed_text::SetText(resting.OrderLocalID, "R1");
    fixed_text::SetText(resting.InstrumentID, "cu1912");
    resting.Direction = '0';
    resting.CombOffsetFlag[0] = '1';
    resting.CombHedgeFlag[0] = '3';
    resting.OrderStatus = '3';
    resting.VolumeTotal = 3;
    resting.LimitPrice = 47120;
    if (c.pending == 3) tradecore::AddOrderReturn(resting);
    if (c.pending == 1) {
      // A resting close of another hedge flag: it holds the position, but the cancel finds none.
      resting.CombHedgeFlag[0] = '1';
      resting.VolumeTotal = 1;
      tradecore::AddOrderReturn(resting);
    }
    if (c.automatic) {
      HoldPosition("cu1912", '3', '3', c.closeable + c.pending);
      PickInstrument(panel, 3, "cu1912");
    }
    Ui(panel).hedgeBox().SetCheck(1);
    Fill(panel, "cu1912", "47000", c.volume);
    if (c.automatic) ChooseAutomaticOffset(panel);
    Order_SetOrderBeforeType(1);
    testing_support::ModalScript script;
    std::string line1;
    std::string line2;
    std::string title;
    script.OnDialog([&](CDialog& dialog) {
      auto& confirm = dynamic_cast<CDlgConfirm&>(dialog);
      line1 = confirm.m_strLine1.str();
      line2 = confirm.m_strLine2.str();
      CString caption;
      confirm.GetWindowText(caption);
      title = caption.str();
      confirm.EndDialog(IDCANCEL);
    });
    // Pressed through the button handler: the split preview after it would refresh C and P.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_ORDER, BN_CLICKED), reinterpret_cast<LPARAM>(Ui(panel).orderButton().GetSafeHwnd()));
    EXPECT_EQ(title, "确认下单");
    EXPECT_EQ(line1, c.line1);
    EXPECT_EQ(line2, c.line2);
    EXPECT_TRUE(trader->insertedOrders.empty()) << "Cancel sends nothing";
    EXPECT_EQ(TextOf(Ui(panel).volume()), c.volume) << "Cancel clears nothing";
    EXPECT_EQ(Order_bIsOrderBefore(), 1);
    Restart();
  }
}

TEST_F(PlaceOrderTest, ConfirmingWithTheBoxTickedSendsAndStopsFurtherConfirmations) {
  for (const int notAgain : {0, 1}) {
    SCOPED_TRACE(notAgain);
    COrderDlg& panel = ShowFutures();
    Fill(panel, "cu1912", "47000", "1");
    Order_SetOrderBeforeType(1);
    testing_support::ModalScript script;
    script.OnDialog([notAgain](CDialog& dialog) {
      if (notAgain != 0) static_cast<CButton*>(dialog.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN))->SetCheck(1);
      dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    Place(panel);
    EXPECT_EQ(trader->insertedOrders.size(), 1u);
    EXPECT_EQ(Order_bIsOrderBefore(), notAgain != 0 ? 0 : 1);
    Restart();
  }
}

// A click on "下单" that comes while a sender runs (in the nested loop of one of its message boxes,
// here while its request is on the way) sends nothing but still clears and focuses; the next
// click sends.
TEST_F(PlaceOrderTest, ACallWhileASenderRunsSendsNothingButClearsAndFocuses) {
  COrderDlg& panel = ShowFutures();
  Order_iSetClearOrderType(3);
  Order_iSetiPosiAfterOrder(1);
  Fill(panel, "cu1912", "47000", "1");
  bool clickedWhileSending = false;
  trader->onRequest = [&](const std::string& name) {
    if (name != "ReqOrderInsert" || clickedWhileSending) return;
    clickedWhileSending = true;
    Place(panel);
    EXPECT_TRUE(trader->insertedOrders.empty());
    EXPECT_TRUE(panel.IsSending()) << "the flag stays the running call's";
    EXPECT_EQ(TextOf(Ui(panel).volume()), "");
    EXPECT_EQ(CWnd::GetFocus(), &Ui(panel).price());
  };
  Place(panel);
  ASSERT_TRUE(clickedWhileSending);
  trader->onRequest = nullptr;
  trader->insertedOrders.clear();  // the first click's own order
  Ui(panel).volume().SetWindowText("2");
  Place(panel);
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_EQ(trader->insertedOrders[0].VolumeTotalOriginal, 2);
  EXPECT_FALSE(panel.IsSending());
}

TEST_F(PlaceOrderTest, EnterOnTheOrderButtonPlacesOneOrder) {
  COrderDlg& panel = ShowFutures();
  Fill(panel, "cu1912", "47000", "1");
  testing_support::PressKey(Ui(panel).orderButton(), Qt::Key_Return);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(trader->insertedOrders.size(), 1u);
}

// Outside option mode the counter family picks the sender: the stock counters' records ask for
// 100 shares at least, the futures counter's are futures records. (The option counters' panel
// stays in option mode: their orders go to the option senders.)
TEST_F(PlaceOrderTest, TheCounterPicksTheSender) {
  for (const int counter : {kCounterCtp, kCounterJzStk, kCounterCtpStk}) {
    SCOPED_TRACE(counter);
    COrderDlg& panel = ShowPanel(counter);
    Fill(panel, "600000", "10.5", "300");
    Place(panel);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    const bool stock = counter == kCounterJzStk || counter == kCounterCtpStk;
    EXPECT_EQ(trader->insertedOrders[0].MinVolume, stock ? 100 : 1);
    Restart();
  }
}

// The confirmation names option contracts as the counter knows them: run together on CZCE and
// SHFE, "-"-separated elsewhere, and with the month and the strike in thousandths on the option
// counters (2.01 is M02010, not M02009); a two-leg order names both legs, a CZCE combination its
// code and both legs in one line.
TEST_F(PlaceOrderTest, TheConfirmationNamesOptionContracts) {
  struct Case {
    const char* name;
    int counter;
    int exchange;
    const char* strategy;  // nullptr: one leg
    const char* product;
    const char* direction;
    const char* strike;
    std::string line1;
    std::string line2;
  };
  const Case cases[] = {
      {"stock option", kCounterCtpOpt, 0, nullptr, "510050", "买入认购", "2.01",
       "下单1：开仓 510050C1906M02010 买入认购 1手 于价格 0.1 , ", ""},
      {"DCE", kCounterCtp, 1, nullptr, "m1707", "买入看涨期权", "2500",
       "下单1：开仓 m1707-C-2500 买入看涨期权 1手 于价格 0.1 , 投机", ""},
      {"CZCE", kCounterCtp, 2, nullptr, "SR005", "卖出看跌期权", "5400",
       "下单1：开仓 SR005P5400 卖出看跌期权 1手 于价格 0.1 , 投机", ""},
      {"two legs", kCounterCtp, 2, "自选组合", "SR005", "卖出看跌期权", "5400",
       "下单1：开仓 SR005P5400 卖出看跌期权 1手 于价格 0.1 , 投机", "下单2：开仓 SR005C5800 买入看涨期权 1手 于价格 0.2"},
      {"CZCE straddle", kCounterCtp, 2, "组合(郑)STD 跨式", "SR005", "卖出看跌期权", "5400",
       "下单：开仓 STD SR005P5400&SR005C5800 卖出看跌期权 1手 于价格 0.1 , 投机", ""},
  };
  auto only = [](CComboBox& combo, const char* text) {
    combo.ResetContent();
    combo.AddString(text);
    combo.SetCurSel(0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowPanel(c.counter);
    Ui(panel).optionBox().SetCheck(1);  // the option rows as the selectors left them
    Ui(panel).exchange().SetCurSel(c.exchange);
    Ui(panel).instrument().SetWindowText(c.product);
    only(Ui(panel).direction(), c.direction);
    only(Ui(panel).yearMonth(), "1906");
    only(Ui(panel).strike(), c.strike);
    only(Ui(panel).strategy(), c.strategy != nullptr ? c.strategy : "一般单式");
    if (c.strategy != nullptr) {
      Ui(panel).strategy().InsertString(0, "一般单式");
      Ui(panel).strategy().SetCurSel(1);
    }
    Ui(panel).instrument1().SetWindowText("SR005");
    only(Ui(panel).direction1(), "买入看涨期权");
    only(Ui(panel).strike1(), "5800");
    Ui(panel).price().SetWindowText("0.1");
    Ui(panel).price1().SetWindowText("0.2");
    Ui(panel).volume().SetWindowText("1");
    testing_support::PumpUntilIdle();
    Order_SetOrderBeforeType(1);
    testing_support::ModalScript script;
    std::string line1;
    std::string line2;
    script.OnDialog([&](CDialog& dialog) {
      auto& confirm = dynamic_cast<CDlgConfirm&>(dialog);
      line1 = confirm.m_strLine1.str();
      line2 = confirm.m_strLine2.str();
      confirm.EndDialog(IDCANCEL);
    });
    Place(panel);
    EXPECT_EQ(line1, c.line1);
    EXPECT_EQ(line2, c.line2);
    Restart();
  }
}

}  // namespace
