#pragma once
// What the order senders' tests share: the order view over a recording trader of the counter a
// test chooses, logged in, with a manual clock, and helpers that fill and place an order as a
// user does and read back the records the trader got.
#include <cstring>
#include <string>
#include <vector>

#include "OrderViewFixture.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TradeCore/OrderSenderData.h"
#include "Win32/FixedText.h"

// The bytes a record field should hold: a text padded with zeros to the field's width, or a
// number's own bytes.
struct FieldBytes {
  std::size_t offset;
  std::string bytes;
  const char* name;
};
inline FieldBytes Text(std::size_t offset, std::size_t width, const char* text, const char* name) {
  std::string bytes(text);
  bytes.resize(width, '\0');
  return {offset, bytes, name};
}
template <class Number>
FieldBytes Value(std::size_t offset, Number value, const char* name) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return {offset, bytes, name};
}
template <class Record>
void ExpectFields(const Record& record, const std::vector<FieldBytes>& fields) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  for (const FieldBytes& field : fields) {
    EXPECT_EQ(std::string(bytes + field.offset, field.bytes.size()), field.bytes) << field.name << " at " << field.offset;
  }
}

// A resting close order of the account (speculation, not traded, still resting), as the counter's
// return left it in TradeCore's list.
struct RestingCloseFields {
  const char* localId;
  const char* sysId;
  const char* exchange;
  const char* instrument;
  char direction;
  int volume;
  double price;
};
inline CThostFtdcOrderFieldEx MakeRestingClose(const RestingCloseFields& fields) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, fields.localId);
  fixed_text::SetText(order.OrderSysID, fields.sysId);
  fixed_text::SetText(order.ExchangeID, fields.exchange);
  fixed_text::SetText(order.InstrumentID, fields.instrument);
  order.Direction = fields.direction;
  order.CombOffsetFlag[0] = '1';
  order.CombHedgeFlag[0] = '1';
  order.OrderStatus = '3';
  order.VolumeTotal = fields.volume;
  order.LimitPrice = fields.price;
  return order;
}

class OrderSenderTest : public OrderViewTest {
 protected:
  void SetUp() override {
    OrderViewTest::SetUp();
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
  }

  // The panel of a logged-in counter, outside option mode, confirmations off.
  COrderDlg& ShowPanel(int counterType) {
    trader = new FakeTrader(counterType);  // TradeCore's from here
    trader->m_nConnectStatus = 1;
    trader->m_nLoginStatus = 1;
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    Order_SetOrderBeforeType(0);
    COrderView& view = ShowView();
    view.SendMessage(WM_SENDGUITAIEXCHANGE);
    testing_support::PumpUntilIdle();
    COrderDlg& panel = Panel();
    if (Ui(panel).optionBox().GetCheck() != 0) Ui(panel).optionBox().Click();
    testing_support::PumpUntilIdle();
    return panel;
  }

  // Types the order's texts as a user would leave them in the controls.
  static void Fill(COrderDlg& panel, const char* instrument, const char* price, const char* volume) {
    Ui(panel).instrument().SetWindowText(instrument);
    Ui(panel).price().SetWindowText(price);
    Ui(panel).volume().SetWindowText(volume);
    testing_support::PumpUntilIdle();
  }
  static void Place(COrderDlg& panel) {
    Ui(panel).orderButton().Click();
    testing_support::PumpUntilIdle();
  }
  // The account as the counter reports it: a position in `instrument` on `side` ('2' long, closed
  // by a sell; '3' short, closed by a buy) of `lots` with hedge flag `hedge`. Resting close orders
  // the test adds hold part of it.
  static void HoldPosition(const char* instrument, char side, char hedge, int lots) {
    if (lots <= 0) return;
    CThostFtdcInvestorPositionFieldEx position{};
    fixed_text::SetText(position.InstrumentID, instrument);
    position.PosiDirection = side;
    position.HedgeFlag = hedge;
    position.Position = lots;
    tradecore::AddPosition(position);
  }
  // The user picks the exchange at `exchange` and then `instrument` from its list, as the panel
  // needs to know what position the automatic offset closes.
  static void PickInstrument(COrderDlg& panel, int exchange, const char* instrument) {
    ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).exchange(), exchange));
    testing_support::PumpUntilIdle();
    ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).instrument(), Ui(panel).instrument().FindStringExact(-1, instrument)));
    testing_support::PumpUntilIdle();
  }
  // The user switches the offset to automatic: the panel asks TradeCore what it can close now.
  static void ChooseAutomaticOffset(COrderDlg& panel) {
    testing_support::Click(*panel.GetOpenCloseButton(), POINT{3, 3});
    testing_support::PumpUntilIdle();
    ASSERT_TRUE(panel.IsAutoOpenClose());
  }
  // Runs `send` (message boxes answered) and expects it to stop before anything is kept or sent,
  // after telling the user `text` once.
  template <class Send>
  void ExpectStoppedBeforeKept(const Send& send, const char* text) {
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    send();
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{text});
    EXPECT_TRUE(Journal("Order_AddToOrderList").empty());
    EXPECT_TRUE(trader->insertedOrders.empty());
  }
  static std::vector<std::string> Journal(const char* function) {
    std::vector<std::string> found;
    for (const std::string& entry : tradecore::CallJournal()) {
      if (entry == function) found.push_back(entry);
    }
    return found;
  }

  testing_support::ManualClock clock;  // 2019-12-16 09:30:00
  FakeTrader* trader = nullptr;
};
