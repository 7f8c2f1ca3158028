// The returns list's rows: the cells of an order, the filters, the look-ups of the live updates and
// the states a row goes through, all read from the list as drawn.
#include <QImage>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Afx/AfxUi.h"
#include "ReturnsFixture.h"
#include "TradeDesk/src/Returns/RowKeyIndex.h"
#include "TestSupport/FakeTrader.h"
#include "TradeCore/AccountControl.h"

namespace returns_test {
namespace {

// The row a message finds, by reading the cells from the top as a user would: the reference the
// list's index must agree with.
int ScanByLocalID(CListCtrlEx& list, const std::string& localID) {
  if (localID.empty()) return -1;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, columns::kOrderLocalID).GetString() == localID) return row;
  }
  return -1;
}

int ScanByOrder(CListCtrlEx& list, const std::string& localID, const std::string& sysID) {
  if (localID.empty()) return -1;
  if (sysID.size() > 3) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (list.GetItemText(row, columns::kOrderSysID).GetString() == sysID) return row;
    }
  }
  return ScanByLocalID(list, localID);
}

// A trade of the order `localID` on SHFE.
CThostFtdcTradeFieldEx MakeTrade(const char* localID, const char* tradeID, int volume) {
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.OrderLocalID, localID);
  fixed_text::SetText(trade.TradeID, tradeID);
  fixed_text::SetText(trade.ExchangeID, "SHFE");
  trade.Volume = volume;
  return trade;
}

class ReturnsRowsTest : public ReturnsTest {
 protected:
  // The view shown over TradeCore with a test trader object (TradeCore ends it), logged in, and
  // `request` listed as the order panel lists an order before it is sent.
  FakeTrader* ListOrderOverTrader(const CThostFtdcInputOrderFieldEx& request) {
    auto* trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    ShowView();
    Order_AddToOrderList(request);
    Order_AddToListCtrl(request);
    return trader;
  }
  // The order `localID` listed, sent and accepted by the counter, as the panel and TradeCore
  // tell the page.
  void PlaceAcceptedOrder(const char* localID) {
    const CThostFtdcInputOrderFieldEx request = MakeInputOrder(localID);
    Order_AddToOrderList(request);
    Page().OnOrderInsertReq(&request);
    const CThostFtdcRspInfoFieldEx accepted{};
    Page().OnOrderInsertRsp(&request, &accepted);
  }
};

TEST_F(ReturnsRowsTest, TheCellsOfAnOrder) {
  struct Case {
    const char* name;
    std::function<void(CThostFtdcOrderFieldEx&)> change;
    int column;
    const char* text;
    COLORREF color = CLR_DEFAULT;  // checked when not the default
  };
  const auto offset = [](char flag) { return [flag](CThostFtdcOrderFieldEx& o) { o.CombOffsetFlag[0] = flag; }; };
  const auto hedge = [](char flag) { return [flag](CThostFtdcOrderFieldEx& o) { o.CombHedgeFlag[0] = flag; }; };
  const auto status = [](char s) { return [s](CThostFtdcOrderFieldEx& o) { o.OrderStatus = s; }; };
  const auto trigger = [](char condition, double price) {
    return [condition, price](CThostFtdcOrderFieldEx& o) {
      o.ContingentCondition = condition;
      o.StopPrice = price;
    };
  };
  const auto option = [](char type, double strike) {
    return [type, strike](CThostFtdcOrderFieldEx& o) {
      o.InstrumentID[0] = '\0';
      fixed_text::SetText(o.ProductID, "IO");
      fixed_text::SetText(o.ExpireMonth, "202001");
      o.OptionsType = type;
      o.StrikePrice = strike;
    };
  };
  const Case cases[] = {
      {"open", offset('0'), columns::kOffset, "开仓"},
      {"close", offset('1'), columns::kOffset, "平仓"},
      {"forced", offset('2'), columns::kOffset, "强平"},
      {"today", offset('3'), columns::kOffset, "平今"},
      {"yesterday", offset('4'), columns::kOffset, "平昨"},
      {"reduce", offset('5'), columns::kOffset, "强减"},
      {"local forced", offset('6'), columns::kOffset, "本地强平"},
      {"unknown offset", offset('x'), columns::kOffset, ""},
      {"speculation", hedge('1'), columns::kHedge, "投机"},
      {"arbitrage", hedge('2'), columns::kHedge, "套利"},
      {"hedge", hedge('3'), columns::kHedge, "套保"},
      {"covered", hedge('4'), columns::kHedge, "备兑"},
      {"not covered", hedge('5'), columns::kHedge, "非备兑"},
      {"hedge 6", hedge('6'), columns::kHedge, ""},
      {"buy", [](auto& o) { o.Direction = '0'; }, columns::kDirection, "买", RGB(255, 20, 20)},
      {"sell", [](auto& o) { o.Direction = '1'; }, columns::kDirection, "卖", RGB(30, 155, 30)},
      {"no direction", [](auto& o) { o.Direction = 'x'; }, columns::kDirection, "", RGB(30, 155, 30)},
      {"all traded", status('0'), columns::kStatus, "全部成交", RGB(0, 0, 150)},
      {"part traded", status('1'), columns::kStatus, "部分成交", RGB(120, 120, 250)},
      {"part cancelled", status('2'), columns::kStatus, "部成部撤", RGB(120, 250, 120)},
      {"queued", status('3'), columns::kStatus, "委托成功", RGB(200, 128, 128)},
      {"cancelled", status('5'), columns::kStatus, "已撤单", RGB(30, 155, 30)},
      {"not queueing", status('4'), columns::kStatus, "未成交不在队列中", RGB(0, 0, 0)},
      {"void", status('6'), columns::kStatus, "废单", RGB(128, 128, 128)},
      {"status 7, grey", status('7'), columns::kStatus, "未知状态", RGB(128, 128, 128)},
      {"not triggered", status('b'), columns::kStatus, "尚未触发", RGB(0, 0, 0)},
      {"call rebuilt", option('C', 3000), columns::kInstrument, "IO2001-C-3000"},
      {"no option rebuilt", option('N', 3000), columns::kInstrument, "IO2001"},
      {"trigger with half", trigger('5', 3500.5), columns::kTrigger, "当最新价>3500.5时触发"},
      {"trigger whole", trigger('2', 3500), columns::kTrigger, "止损价为3500"},
      {"trigger zero", trigger('H', 0), columns::kTrigger, "当买一价<=0时触发"},
      {"no trigger", trigger('1', 3500), columns::kTrigger, ""},
      {"price", [](auto& o) { o.LimitPrice = 47010.5; }, columns::kLimitPrice, "47010.5000"},
      {"left", [](auto& o) { o.VolumeTotal = 4; }, columns::kVolumeTotal, "4"},
      {"message", [](auto& o) { fixed_text::SetText(o.StatusMsg, "全部成交报单"); }, columns::kStatusMsg, "全部成交报单"},
  };
  ShowView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tradecore::Reset();
    Page().OnCleanOrderUIData();  // each case its own login: one order, of one status
    CThostFtdcOrderFieldEx order = MakeOrder({});
    c.change(order);
    tradecore::AddOrderReturn(order);
    ClickControl(IDC_RDO_RTN_ALL);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, c.column), c.text);
    if (c.color != CLR_DEFAULT) {
      EXPECT_EQ(List().GetCellTextColor(0, c.column), c.color);
    }
    EXPECT_EQ(List().GetCellSpecialType(0, columns::kAction), CELL_SPECIAL_BUTTONS);
  }
}

TEST_F(ReturnsRowsTest, ARefreshSortsByNumberAndLeavesOutLocksWithoutGaps) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .sysID = "  100"}));
  CThostFtdcOrderFieldEx lock = MakeOrder({.localID = "B", .sysID = "  300"});
  lock.StkBiz = 408;
  tradecore::AddOrderReturn(lock);
  tradecore::AddOrderReturn(MakeOrder({.localID = "C", .sysID = "  200"}));
  CThostFtdcOrderFieldEx unlock = MakeOrder({.localID = "D", .sysID = "  250"});
  unlock.StkBiz = 409;
  tradecore::AddOrderReturn(unlock);
  tradecore::AddOrderReturn(MakeOrder({.localID = "E", .sysID = "  2000"}));
  ShowView();
  EXPECT_EQ(Column(columns::kOrderLocalID), (std::vector<std::string>{"E", "C", "A"}));
}

// Orders without a number yet are equal keys: with 17 or more of them a comparison that holds for
// equal keys runs the sort off its range.
TEST_F(ReturnsRowsTest, ManyOrdersWithoutANumberAreAllListed) {
  for (int i = 0; i < 40; ++i) {
    const std::string id = "N" + std::to_string(i);
    tradecore::AddOrderReturn(MakeOrder({.localID = id.c_str(), .sysID = ""}));
  }
  tradecore::AddOrderReturn(MakeOrder({.localID = "S", .sysID = "  5"}));
  ShowView();
  ASSERT_EQ(Rows(), 41);
  EXPECT_EQ(Cell(0, columns::kOrderLocalID), "S");
  std::vector<std::string> ids = Column(columns::kOrderLocalID);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every order once";
}

TEST_F(ReturnsRowsTest, TheRadiosFilterByStatus) {
  const char statuses[] = {'0', '1', '2', '3', '4', '5', '6', 'a', 'b', 'c'};
  for (char s : statuses) {
    const std::string id(1, s);
    tradecore::AddOrderReturn(MakeOrder({.localID = id.c_str(), .sysID = "", .status = s}));
  }
  ShowView();
  struct Case {
    UINT radio;
    int filter;
    std::vector<std::string> shown;  // local ids, which are the statuses
  };
  const Case cases[] = {
      {IDC_RDO_RTN_PENDING, ORF_PENDING, {"1", "3", "c"}},  // the orders that work
      {IDC_RDO_RTN_TRADED, ORF_TRADED, {"0", "1", "2"}},
      // The orders that ended with a part untraded: cancelled, not queueing, refused (void).
      {IDC_RDO_RTN_CANCELLED, ORF_CANCELLED, {"2", "4", "5", "6"}},
      {IDC_RDO_RTN_ALL, ORF_ALL, {"0", "1", "2", "3", "4", "5", "6", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ClickControl(c.radio);
    EXPECT_EQ(Page().GetFilter(), c.filter);
    std::vector<std::string> shown = Column(columns::kOrderLocalID);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
  }
}

// Every cell of every row, with the colours of the status and direction cells.
std::vector<std::string> ShownRows(CListCtrlEx& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string shown;
    for (int column = 0; column < columns::kCount; ++column) shown += std::string(list.GetItemText(row, column)) + "|";
    shown += std::to_string(list.GetCellTextColor(row, columns::kStatus)) + "|" +
             std::to_string(list.GetCellTextColor(row, columns::kDirection));
    rows.push_back(shown);
  }
  return rows;
}

// A filter click over the orders the last refresh took shows what a refresh taking them afresh
// from TradeCore shows; an order that changed since is taken as it is now.
TEST_F(ReturnsRowsTest, AFilterClickShowsWhatARefreshTakingTheOrdersAfreshShows) {
  const char statuses[] = {'0', '1', '2', '3', '5', 'b'};
  for (int i = 0; i < 36; ++i) {
    const std::string id = "L" + std::to_string(i);
    const std::string sysID = i % 4 == 0 ? "" : "  " + std::to_string(500 + (i * 7) % 29);  // ties too
    CThostFtdcOrderFieldEx order =
        MakeOrder({.localID = id.c_str(), .sysID = sysID.c_str(), .status = statuses[i % 6], .direction = i % 3 ? '0' : '1'});
    if (i == 9) order.StkBiz = 408;
    tradecore::AddOrderReturn(order);
  }
  ShowView();
  for (UINT radio : {IDC_RDO_RTN_PENDING, IDC_RDO_RTN_TRADED, IDC_RDO_RTN_CANCELLED, IDC_RDO_RTN_ALL}) {
    SCOPED_TRACE(radio);
    ClickControl(radio);
    const std::vector<std::string> kept = ShownRows(List());
    // The same order returned again: TradeCore's list counts a change, so the next click takes it.
    tradecore::AddOrderReturn(MakeOrder({.localID = "L1", .sysID = "  507", .status = '1', .direction = '0'}));
    ClickControl(radio);
    EXPECT_EQ(kept, ShownRows(List()));
    EXPECT_FALSE(kept.empty());
  }
  tradecore::AddOrderReturn(MakeOrder({.localID = "L3", .sysID = "  521", .status = '0', .direction = '1'}));
  ClickControl(IDC_RDO_RTN_PENDING);
  const std::vector<std::string> working = Column(columns::kOrderLocalID);
  EXPECT_EQ(std::count(working.begin(), working.end(), "L3"), 0) << "L3 has traded since";
  ClickControl(IDC_RDO_RTN_TRADED);
  const std::vector<std::string> traded = Column(columns::kOrderLocalID);
  EXPECT_EQ(std::count(traded.begin(), traded.end(), "L3"), 1);
}

// A page over a window that counts the lists of instruments named to it.
class InstrumentCounter : public CWnd {
 public:
  int lists = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGISTERINSTRUMENTS) ++lists;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// While TradeCore's orders stay as a refresh took them, a filter click neither takes nor names
// them again; once they change, the next click does, taking the changed order alone.
TEST_F(ReturnsRowsTest, AFilterClickOverUnchangedOrdersTakesThemNoMore) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .sysID = "  100", .status = '3'}));
  tradecore::AddOrderReturn(MakeOrder({.localID = "B", .sysID = "  200", .status = '0'}));
  InstrumentCounter host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "returns", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 800, 300), nullptr, 0));
  COrderRtnDlg page(&host);
  ASSERT_TRUE(page.CreateDlg());
  testing_support::PumpUntilIdle();
  EXPECT_EQ(host.lists, 1);
  for (UINT radio : {IDC_RDO_RTN_PENDING, IDC_RDO_RTN_TRADED, IDC_RDO_RTN_CANCELLED, IDC_RDO_RTN_ALL}) {
    ASSERT_TRUE(testing_support::ClickDialogItem(page, static_cast<int>(radio)));
  }
  EXPECT_EQ(host.lists, 1);
  EXPECT_EQ(page.GetList().GetItemCount(), 2);
  const unsigned long long copies = tradecore::WholeListCopies();
  tradecore::AddOrderReturn(MakeOrder({.localID = "C", .sysID = "  300", .status = '3'}));
  ASSERT_TRUE(testing_support::ClickDialogItem(page, IDC_RDO_RTN_PENDING));
  EXPECT_EQ(host.lists, 2);
  EXPECT_EQ(page.GetList().GetItemCount(), 2);
  EXPECT_EQ(tradecore::WholeListCopies(), copies) << "the changed order is taken alone";
  page.DestroyWindow();
  host.DestroyWindow();
  testing_support::PumpUntilIdle();
}

// A refresh hands its rows to the list at once: they show and draw as the same orders appended
// row by row (FillOrderRows) in a page alike, with their buttons and colours, and are found alike.
TEST_F(ReturnsRowsTest, ARefreshShowsWhatTheOrdersAppendedOneByOneShow) {
  struct Shown {
    CWnd host;
    std::unique_ptr<COrderRtnDlg> page;
    bool Make() {
      if (!host.CreateEx(0, nullptr, "returns", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 400), nullptr, 0))
        return false;
      page = std::make_unique<COrderRtnDlg>(&host);
      return page->CreateDlg() == TRUE;
    }
    ~Shown() {
      if (page) page->DestroyWindow();
      host.DestroyWindow();
    }
  };
  // Both pages over no orders yet: their first refreshes made no rows.
  Shown plain;
  ASSERT_TRUE(plain.Make());
  Shown batched;
  ASSERT_TRUE(batched.Make());
  const char statuses[] = {'0', '1', '2', '3', '5', 'b'};
  for (int i = 0; i < 40; ++i) {
    const std::string id = "L" + std::to_string(i);
    const std::string sysID = "  " + std::to_string(500 + (i * 7) % 41);
    CThostFtdcOrderFieldEx order = MakeOrder({.localID = id.c_str(), .sysID = sysID.c_str(), .status = statuses[i % 6],
                                              .direction = i % 3 ? '0' : '1', .offset = i % 2 ? '1' : '0'});
    if (i == 9) order.StkBiz = 409;
    if (i == 11) {
      order.InstrumentID[0] = '\0';
      fixed_text::SetText(order.ProductID, "m");
      fixed_text::SetText(order.ExpireMonth, "202001");
      order.OptionsType = 'C';
      order.StrikePrice = 2800;
    }
    if (i == 13) fixed_text::SetText(order.StatusMsg, "已撤单报单被拒绝");
    tradecore::AddOrderReturn(order);
  }
  ASSERT_TRUE(testing_support::ClickDialogItem(*batched.page, IDC_RDO_RTN_ALL));
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  plain.page->FillOrderRows(orders);
  testing_support::PumpUntilIdle();
  CListCtrlEx& expected = plain.page->GetList();
  CListCtrlEx& actual = batched.page->GetList();
  ASSERT_EQ(actual.GetItemCount(), 39);
  EXPECT_EQ(ShownRows(actual), ShownRows(expected));
  for (int row = 0; row < actual.GetItemCount(); ++row) {
    EXPECT_EQ(actual.GetCellSpecialType(row, columns::kAction), CELL_SPECIAL_BUTTONS) << row;
  }
  for (int i = 0; i < 40; ++i) {
    const CString id(("L" + std::to_string(i)).c_str());
    EXPECT_EQ(batched.page->FindRowByLocalID(id), plain.page->FindRowByLocalID(id)) << i;
  }
  const auto drawn = [&](CListCtrlEx& list, const char* name) {
    const std::string path = (dir() / name).string();
    return afx::SaveWindowImage(list.GetSafeHwnd(), path) ? QImage(QString::fromStdString(path)) : QImage();
  };
  // Laid out before they are drawn: a list filled while shown has its scroll range set when
  // next laid out.
  for (CListCtrlEx* list : {&expected, &actual}) list->EnsureVisible(0, FALSE);
  testing_support::PumpUntilIdle();
  const QImage picture = drawn(expected, "plain.png");
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(drawn(actual, "batched.png") == picture);
}

TEST_F(ReturnsRowsTest, TheUpperOfTwoRowsOfOneLocalIdIsUpdated) {
  ShowView();
  const CThostFtdcInputOrderFieldEx request = MakeInputOrder("L1");
  Page().OnOrderInsertReq(&request);
  Page().OnOrderInsertReq(&request);
  ASSERT_EQ(Rows(), 2);
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.OrderLocalID, "L1");
  trade.Volume = 3;
  Page().OnTradeRtn(&trade);
  EXPECT_EQ(Column(columns::kVolumeTraded), (std::vector<std::string>{"3", "0"}));
}

TEST_F(ReturnsRowsTest, ACancelFindsItsRowByNumberOrElseByLocalId) {
  UseCounter(1);
  ShowView();
  tradecore::AddOrderReturn(MakeOrder({.localID = "L1", .sysID = "  77"}));
  tradecore::AddOrderReturn(MakeOrder({.localID = "L2", .sysID = "123"}));
  ClickControl(IDC_RDO_RTN_ALL);
  struct Case {
    const char* localID;
    const char* sysID;
    const char* expectedRow;  // local id of the row marked, null for none
  };
  const Case cases[] = {
      {"L2", "  77", "L1"},    // the number wins over the local id
      {"L2", "123", "L2"},     // 3 characters: by local id only
      {"", "  77", nullptr},   // no local id: nothing
      {"L9", "  99", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.localID) + "/" + c.sysID);
    ClickControl(IDC_RDO_RTN_ALL);
    CThostFtdcInputOrderActionFieldEx action{};
    fixed_text::SetText(action.OrderLocalID, c.localID);
    fixed_text::SetText(action.OrderSysID, c.sysID);
    Page().OnOrderActionReq(&action);
    std::vector<std::string> marked;
    for (int row = 0; row < Rows(); ++row) {
      if (Cell(row, columns::kStatusMsg) == "正在撤单") marked.push_back(Cell(row, columns::kOrderLocalID));
    }
    EXPECT_EQ(marked, c.expectedRow ? std::vector<std::string>{c.expectedRow} : std::vector<std::string>{});
  }
}

// The index follows every write of the key cells: over random messages it answers as a scan of
// the cells from the top does.
TEST_F(ReturnsRowsTest, IndexAndScanAgreeOverRandomMessages) {
  UseCounter(1);
  ShowView();
  std::mt19937 random(20191216);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto localID = [&] { return "L" + std::to_string(pick(12)); };
  const auto sysID = [&] { return pick(4) == 0 ? std::string("12") : "  " + std::to_string(100 + pick(8)); };
  for (int step = 0; step < 400; ++step) {
    const std::string local = localID();
    const std::string sys = sysID();
    switch (pick(4)) {
      case 0: {
        const CThostFtdcInputOrderFieldEx request = MakeInputOrder(local.c_str());
        Page().OnOrderInsertReq(&request);
        break;
      }
      case 1: {
        // An order return rewrites the number and may bring another local id to the row.
        CThostFtdcOrderFieldEx order = MakeOrder({.localID = local.c_str(), .sysID = sys.c_str()});
        Page().OnOrderRtn(&order);
        break;
      }
      case 2: {
        CThostFtdcInputOrderFieldEx answer = MakeInputOrder(local.c_str());
        fixed_text::SetText(answer.szOrderId, sys.c_str());
        CThostFtdcRspInfoFieldEx rsp{};
        Page().OnOrderInsertRsp(&answer, &rsp);
        break;
      }
      default:
        if (pick(20) == 0) ClickControl(IDC_RDO_RTN_ALL);  // a refresh empties and rebuilds
        break;
    }
    const std::string askLocal = localID();
    const std::string askSys = sysID();
    ASSERT_EQ(Page().FindRowByLocalID(askLocal.c_str()), ScanByLocalID(List(), askLocal)) << "step " << step;
    ASSERT_EQ(Page().FindRowByOrder(askLocal.c_str(), askSys.c_str()), ScanByOrder(List(), askLocal, askSys))
        << "step " << step;
  }
  EXPECT_EQ(Page().FindRowByLocalID(""), -1);
}

// The index alone, over more values than a list of a day holds at once: values added, moved to
// other rows and removed at random, short and longer than a slot keeps in place, many held by
// several rows, answer as a plain record of which rows hold which value does.
TEST(RowKeyIndexTest, AnswersTheUpperRowAsARecordOfTheRowsDoes) {
  tradedesk::RowKeyIndex index;
  std::map<std::string, std::set<int>> held;
  std::mt19937 random(20200107);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto value = [&] {
    const int n = pick(1000);
    return n % 7 == 0 ? "  long order number " + std::to_string(n) : "  " + std::to_string(500000 + n);
  };
  const auto upper = [&](const std::string& key) {
    const auto found = held.find(key);
    return found == held.end() || found->second.empty() ? -1 : *found->second.begin();
  };
  for (int step = 0; step < 20000; ++step) {
    const std::string key = value();
    const int row = pick(3);
    if (pick(2) == 0) {
      index.Remove(key, row);
      held[key].erase(row);
    } else {
      index.Add(key, row);
      held[key].insert(row);
    }
    const std::string asked = value();
    ASSERT_EQ(index.Upper(asked), upper(asked)) << "step " << step << " " << asked;
    if (step == 12000) {
      index.Clear();
      held.clear();
    }
  }
  for (const auto& [key, rows] : held) ASSERT_EQ(index.Upper(key), upper(key)) << key;
  EXPECT_EQ(index.Upper(""), -1);
}

// Columns 3, 8, 9 and 10 after each answer, by counter family and error.
TEST_F(ReturnsRowsTest, TheInsertAndCancelAnswersByCounterFamily) {
  struct Case {
    int counter;  // 0: no trader object
    int errorID;
    const char* insertStatus;
    const char* insertDetail;
    const char* cancelStatus;
    const char* cancelDetail;
  };
  const Case cases[] = {
      {1, 0, "未知", "下单请求已接受", "未知", "撤单请求已接受"},
      {1, -1, "未知", "调用失败", "未知", "调用失败"},
      {5, 0, "未知", "下单请求已接受", "未知", "撤单请求已接受"},
      {2, 0, "委托成功", "已报", "委托成功", "撤单已报"},
      {2, -1, "下单失败", "调用失败", "下单失败", "调用失败"},  // a refused cancel is no state of the order
      {3, 0, "委托成功", "已报", "委托成功", "撤单请求已接受"},
      {3, -1, "下单失败", "调用失败", "下单失败", "调用失败"},
      {0, 0, "正在下单", "正在下单", "正在下单", "正在撤单"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("counter " + std::to_string(c.counter) + " error " + std::to_string(c.errorID));
    tradecore::Reset();
    if (c.counter != 0) UseCounter(c.counter);
    ShowView();
    const CThostFtdcInputOrderFieldEx request = MakeInputOrder("L1");
    PostFromTradeCore(WM_ORDERINSERTREQ, nullptr, &request);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, columns::kStatus), "正在下单");
    EXPECT_EQ(Cell(0, columns::kVolumeTotal), "");
    EXPECT_EQ(Cell(0, columns::kVolumeTraded), "0");

    CThostFtdcInputOrderFieldEx answer = request;
    answer.OrderStatus = 'a';
    fixed_text::SetText(answer.szOrderId, "  9001");
    CThostFtdcRspInfoFieldEx rsp{};
    rsp.ErrorID = c.errorID;
    if (c.errorID != 0) fixed_text::SetText(rsp.ErrorMsg, "调用失败");
    PostFromTradeCore(WM_ORDERINSERTRSP, &rsp, &answer);
    EXPECT_EQ(Cell(0, columns::kStatus), c.insertStatus);
    EXPECT_EQ(Cell(0, columns::kStatusMsg), c.insertDetail);
    EXPECT_EQ(Cell(0, columns::kVolumeTotal), "10");
    EXPECT_EQ(Cell(0, columns::kOrderSysID), "  9001");

    CThostFtdcInputOrderActionFieldEx action{};
    fixed_text::SetText(action.OrderLocalID, "L1");
    fixed_text::SetText(action.OrderSysID, "  9001");
    PostFromTradeCore(WM_ORDERACTIONREQ, nullptr, &action);
    EXPECT_EQ(Cell(0, columns::kStatusMsg), "正在撤单");
    PostFromTradeCore(WM_ORDERACTIONRSP, &rsp, &action);
    EXPECT_EQ(Cell(0, columns::kStatus), c.cancelStatus);
    EXPECT_EQ(Cell(0, columns::kStatusMsg), c.cancelDetail);
    CloseView();
  }
}

// The futures order road through TradeCore: listed before the counter answers, then answered and
// filled by trades of 4 and 6 lots.
TEST_F(ReturnsRowsTest, AnOrderOfTenFilledByFourAndSix) {
  const CThostFtdcInputOrderFieldEx request = MakeInputOrder("0000000000000001");
  FakeTrader* trader = ListOrderOverTrader(request);
  testing_support::PumpUntilIdle();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, columns::kStatus), "正在下单");
  ASSERT_EQ(Order_ReqOrderInsert(&request), 0);
  trader->Drain();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Cell(0, columns::kStatus), "委托成功");
  EXPECT_EQ(Cell(0, columns::kOrderSysID), "        9001");

  struct Step {
    int volume;
    const char* traded;
    const char* left;
    const char* status;
  };
  const Step steps[] = {{4, "4", "6", "部分成交"}, {6, "10", "0", "全部成交"}};
  for (const Step& step : steps) {
    const CThostFtdcTradeFieldEx trade =
        MakeTrade("0000000000000001", std::to_string(step.volume).c_str(), step.volume);
    trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
    trader->Drain();
    testing_support::PumpUntilIdle();
    EXPECT_EQ(Cell(0, columns::kVolumeTraded), step.traded);
    EXPECT_EQ(Cell(0, columns::kVolumeTotal), step.left);
    EXPECT_EQ(Cell(0, columns::kStatus), step.status);
  }
  EXPECT_EQ(Rows(), 1);
}

// A trade that comes before its order's next return is shown alike by the live update and by every
// filter click, which lists the rows afresh: traded, left, the status the fill implies and its
// colour, and the filters take the row by that status. The order's own return then catching up
// counts the fill once, on every path.
TEST_F(ReturnsRowsTest, AFillBeforeItsOrdersReturnIsShownAlikeByEveryFilter) {
  const CThostFtdcInputOrderFieldEx request = MakeInputOrder("0000000000000001");
  FakeTrader* trader = ListOrderOverTrader(request);
  ASSERT_EQ(Order_ReqOrderInsert(&request), 0);
  trader->Drain();
  testing_support::PumpUntilIdle();
  ASSERT_EQ(Rows(), 1);
  ASSERT_EQ(Cell(0, columns::kVolumeTraded), "0");

  const auto deliver = [trader](const FakeTrader::Callback& callback) {
    trader->Deliver(callback);
    trader->Drain();
    testing_support::PumpUntilIdle();
  };
  // Each path that lists the row: the live update as it stands, then a click on each radio.
  struct Path {
    const char* name;
    UINT radio;   // 0: no click
    bool listed;  // a part or all traded order: under 已成交 and 全部单, and under 挂单 while it works
  };
  const Path paths[] = {
      {"live", 0, true},
      {"挂单", IDC_RDO_RTN_PENDING, false},
      {"已成交", IDC_RDO_RTN_TRADED, true},
      {"已撤单", IDC_RDO_RTN_CANCELLED, false},
      {"全部单", IDC_RDO_RTN_ALL, true},
  };
  const auto expectRows = [&](const char* traded, const char* left, const char* status, COLORREF statusColor,
                              bool works) {
    for (const Path& path : paths) {
      SCOPED_TRACE(path.name);
      if (path.radio != 0) ClickControl(path.radio);
      const bool listed = path.listed || (path.radio == IDC_RDO_RTN_PENDING && works);
      EXPECT_EQ(Rows(), listed ? 1 : 0);
      if (!listed || Rows() != 1) continue;
      EXPECT_EQ(Cell(0, columns::kVolumeTraded), traded);
      EXPECT_EQ(Cell(0, columns::kVolumeTotal), left);
      EXPECT_EQ(Cell(0, columns::kStatus), status);
      // A live update keeps the colours; a listing colours the status it shows.
      if (path.radio != 0) {
        EXPECT_EQ(List().GetCellTextColor(0, columns::kStatus), statusColor);
      }
    }
  };

  CThostFtdcTradeFieldEx trade = MakeTrade("0000000000000001", "T1", 5);
  trade.Direction = '0';
  deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  expectRows("5", "5", "部分成交", RGB(120, 120, 250), true);

  // The counter's return for the same fill: counted once, whichever path lists the row.
  CThostFtdcOrderFieldEx order{};
  ASSERT_TRUE(Order_GetOrderInfo("0000000000000001", order));
  order.OrderStatus = '1';
  order.VolumeTraded = 5;
  order.VolumeTotal = 5;
  deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
  expectRows("5", "5", "部分成交", RGB(120, 120, 250), true);

  // The rest fills before its return: all traded on every path.
  fixed_text::SetText(trade.TradeID, "T2");
  deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  expectRows("10", "0", "全部成交", RGB(0, 0, 150), false);
}

// An order return that appends the row of an order placed elsewhere shows the trades TradeCore
// took for it before, as a refresh does.
TEST_F(ReturnsRowsTest, AnAppendedRowShowsTheTradesThatCameBeforeIt) {
  ShowView();
  const CThostFtdcTradeFieldEx trade = MakeTrade("X1", "T1", 4);
  ASSERT_TRUE(tradecore::AddTradeReturn(trade));
  Page().OnTradeRtn(&trade);  // no row yet: nothing to show it on
  ASSERT_EQ(Rows(), 0);
  CThostFtdcOrderFieldEx order = MakeOrder({.localID = "X1", .sysID = "  7", .status = '3'});
  tradecore::AddOrderReturn(order);
  Page().OnOrderRtn(&order);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, columns::kVolumeTraded), "4");
  EXPECT_EQ(Cell(0, columns::kVolumeTotal), "6");
  EXPECT_EQ(Cell(0, columns::kStatus), "部分成交");
  EXPECT_EQ(List().GetCellTextColor(0, columns::kStatus), RGB(120, 120, 250));
}

// A fill is shown once whatever the order of the order's returns, its trades and the refreshes:
// TradeCore takes each return and trade on the counter's thread before its message reaches the
// list, so a refresh in between lists what a message then tells again. Volumes sum past an int
// and are shown clamped, never negative.
TEST_F(ReturnsRowsTest, AFillIsCountedOnceAroundReturnsTradesAndRefreshes) {
  ShowView();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Step {
    // 'o': an order return with this traded volume, taken by TradeCore and told to the list;
    // 'O': taken by TradeCore only (its message still on the way); 'm': only its message;
    // 't': a trade taken by TradeCore and told to the list; 'T': taken by TradeCore only;
    // 'd': a trade told to the list only (a second message of one trade); 'r': "刷新"'s listing.
    char kind;
    int volume;
    const char* traded;
    const char* left;
    const char* tradeID = "";
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"return first", {{'o', 2, "2", "8"}, {'t', 2, "2", "8", "1"}, {'t', 3, "5", "5", "2"}, {'o', 5, "5", "5"}}},
      {"trade first", {{'t', 2, "2", "8", "1"}, {'o', 2, "2", "8"}, {'o', 0, "2", "8"}}},
      {"trades without an id", {{'t', 2, "2", "8"}, {'t', 2, "4", "6"}, {'o', 4, "4", "6"}}},
      {"filled at once, listed before its messages",
       {{'O', 10, "0", "10"}, {'T', 10, "0", "10", "1"}, {'r', 0, "10", "0"}, {'m', 10, "10", "0"},
        {'d', 10, "10", "0", "1"}}},
      {"a fill of 4 while the refresh waits",
       {{'O', 4, "0", "10"}, {'r', 0, "4", "6"}, {'t', 4, "4", "6", "1"}, {'m', 4, "4", "6"},
        {'o', 4, "4", "6"}, {'t', 6, "10", "0", "2"}, {'o', 10, "10", "0"}}},
      {"after a refresh, the earlier trades kept",
       {{'T', 4, "0", "10", "1"}, {'O', 4, "0", "10"}, {'r', 0, "4", "6"}, {'t', 2, "6", "4", "2"},
        {'o', 6, "6", "4"}, {'t', 4, "10", "0", "3"}}},
      {"one trade told twice", {{'t', 3, "3", "7", "1"}, {'d', 3, "3", "7", "1"}}},
      {"past an int", {{'t', 1, "1", "9", "1"}, {'t', kMax - 1, "2147483647", "0", "2"}, {'o', 10, "2147483647", "0"}}},
      {"an int's worth after one", {{'t', 1, "1", "9", "1"}, {'t', kMax, "2147483647", "0", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tradecore::Reset();
    ClickControl(IDC_RDO_RTN_ALL);
    PlaceAcceptedOrder("L1");
    ASSERT_EQ(Rows(), 1);
    CThostFtdcOrderFieldEx order{};
    for (const Step& step : c.steps) {
      if (step.kind == 'o' || step.kind == 'O') {
        order = MakeOrder({.localID = "L1", .sysID = "  1", .status = '1', .volume = 10, .left = 10 - step.volume});
        tradecore::AddOrderReturn(order);
      }
      if (step.kind == 'o' || step.kind == 'm') Page().OnOrderRtn(&order);
      if (step.kind == 't' || step.kind == 'T' || step.kind == 'd') {
        const CThostFtdcTradeFieldEx trade = MakeTrade("L1", step.tradeID, step.volume);
        if (step.kind != 'd') {
          ASSERT_TRUE(tradecore::AddTradeReturn(trade));
        }
        if (step.kind != 'T') Page().OnTradeRtn(&trade);
      }
      if (step.kind == 'r') ClickControl(IDC_RDO_RTN_ALL);
      ASSERT_EQ(Rows(), 1);
      EXPECT_EQ(Cell(0, columns::kVolumeTraded), step.traded) << step.kind << step.volume;
      EXPECT_EQ(Cell(0, columns::kVolumeTotal), step.left) << step.kind << step.volume;
    }
  }
}

// A finished order (all traded, cancelled, refused) is never put back to working by an older
// record of it: a "刷新" answer taken before the finish, a late older return, or a finishing
// return that tells less traded than its trades did. Its row keeps its status and stays under its
// filter, live and after every filter click; its fill never goes back.
TEST_F(ReturnsRowsTest, AFinishedOrderStaysFinishedWhateverOlderRecordComes) {
  ShowView();
  struct Case {
    const char* name;
    char finish;       // the finishing record's status
    int finishLeft;    // and what it leaves
    int finishTraded;  // and tells traded
    char older;        // 0: no older record after it
    int olderTraded;
    bool byRefresh;  // the older record comes as a refresh's answer, else as a late return
    const char* status;
    const char* traded;
    UINT filter;  // the radio whose filter holds the finished row
  };
  const Case cases[] = {
      {"cancel, then a refresh taken before it", '5', 7, 3, '1', 3, true, "已撤单", "3", IDC_RDO_RTN_CANCELLED},
      {"cancel, then a late older return", '5', 7, 3, '1', 3, false, "已撤单", "3", IDC_RDO_RTN_CANCELLED},
      {"cancel, then a late return of before any trade", '5', 7, 3, '3', 0, false, "已撤单", "3",
       IDC_RDO_RTN_CANCELLED},
      {"a cancel telling traded 0 after a trade of 3", '5', 10, 0, 0, 0, false, "已撤单", "3", IDC_RDO_RTN_CANCELLED},
      {"all traded, then a refresh taken before it", '0', 0, 10, '1', 3, true, "全部成交", "10", IDC_RDO_RTN_TRADED},
      {"all traded, then a late older return", '0', 0, 10, '1', 3, false, "全部成交", "10", IDC_RDO_RTN_TRADED},
      {"refused, then a late older return", '4', 10, 0, 'a', 0, false, "未成交不在队列中", "0", IDC_RDO_RTN_CANCELLED},
  };
  const auto record = [](char status, int traded, int left) {
    CThostFtdcOrderFieldEx order = MakeOrder({.localID = "L1", .sysID = "  1", .status = status, .left = left});
    order.VolumeTraded = traded;
    return order;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tradecore::Reset();
    Page().OnCleanOrderUIData();  // a new login: the list starts afresh
    ClickControl(IDC_RDO_RTN_ALL);
    PlaceAcceptedOrder("L1");
    // Working, with 3 (or, before a refusal, none) of its 10 traded.
    const int traded = c.finish == '4' ? 0 : 3;
    if (traded > 0) {
      const CThostFtdcTradeFieldEx trade = MakeTrade("L1", "T1", traded);
      ASSERT_TRUE(tradecore::AddTradeReturn(trade));
      Page().OnTradeRtn(&trade);
    }
    CThostFtdcOrderFieldEx order = record(traded > 0 ? '1' : '3', traded, 10 - traded);
    tradecore::AddOrderReturn(order);
    Page().OnOrderRtn(&order);
    if (c.finish == '0') {
      const CThostFtdcTradeFieldEx rest = MakeTrade("L1", "T2", 7);
      ASSERT_TRUE(tradecore::AddTradeReturn(rest));
      Page().OnTradeRtn(&rest);
    }
    order = record(c.finish, c.finishTraded, c.finishLeft);
    tradecore::AddOrderReturn(order);
    Page().OnOrderRtn(&order);
    if (c.older != 0) {
      order = record(c.older, c.olderTraded, 10 - c.olderTraded);
      if (c.byRefresh) {
        Order_ClearOrderList();  // as "刷新" does before its answer comes
        tradecore::AddOrderReturn(order);
        ClickControl(IDC_RDO_RTN_ALL);
      } else {
        tradecore::AddOrderReturn(order);
        Page().OnOrderRtn(&order);
      }
    }
    // Live, then as each filter lists it afresh.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, columns::kStatus), c.status) << "live";
    EXPECT_EQ(Cell(0, columns::kVolumeTraded), c.traded) << "live";
    const std::pair<UINT, const char*> filters[] = {{IDC_RDO_RTN_PENDING, "挂单"},
                                                    {IDC_RDO_RTN_TRADED, "已成交"},
                                                    {IDC_RDO_RTN_CANCELLED, "已撤单"},
                                                    {IDC_RDO_RTN_ALL, "全部单"}};
    for (const auto& [radio, filter] : filters) {
      ClickControl(radio);
      const bool held = radio == c.filter || radio == IDC_RDO_RTN_ALL;
      EXPECT_EQ(Rows(), held ? 1 : 0) << filter;
      if (Rows() != 1) continue;
      EXPECT_EQ(Cell(0, columns::kStatus), c.status) << filter;
      EXPECT_EQ(Cell(0, columns::kVolumeTraded), c.traded) << filter;
    }
  }
}

// An order return for an order TradeCore no longer keeps (a query that timed out cleared its
// list) writes the row from the return itself instead of blanking it.
TEST_F(ReturnsRowsTest, AReturnOfAnOrderTradeCoreForgotKeepsItsRow) {
  ShowView();
  const CThostFtdcInputOrderFieldEx request = MakeInputOrder("L1");
  Page().OnOrderInsertReq(&request);
  Order_ClearOrderList();
  CThostFtdcOrderFieldEx order = MakeOrder({.localID = "L1", .sysID = "  42", .status = '0', .left = 0});
  Page().OnOrderRtn(&order);
  EXPECT_EQ(Cell(0, columns::kOrderSysID), "  42");
  EXPECT_EQ(Cell(0, columns::kInstrument), "cu1912");
  EXPECT_EQ(Cell(0, columns::kStatus), "全部成交");
  EXPECT_EQ(Cell(0, columns::kVolumeTraded), "10");
  EXPECT_EQ(Cell(0, columns::kOrderLocalID), "L1");
}

// A return for an order placed elsewhere appends a full row with colours; a second return rewrites
// it and keeps the colours.
TEST_F(ReturnsRowsTest, AReturnWithoutARowAppendsOne) {
  ShowView();
  CThostFtdcOrderFieldEx order = MakeOrder({.localID = "X1", .sysID = "  5", .status = '3', .direction = '1'});
  tradecore::AddOrderReturn(order);
  Page().OnOrderRtn(&order);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(List().GetCellTextColor(0, columns::kStatus), RGB(200, 128, 128));
  order.OrderStatus = '5';
  tradecore::AddOrderReturn(order);
  Page().OnOrderRtn(&order);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, columns::kStatus), "已撤单");
  EXPECT_EQ(List().GetCellTextColor(0, columns::kStatus), RGB(200, 128, 128));
  EXPECT_EQ(List().GetCellTextColor(0, columns::kDirection), RGB(30, 155, 30));
}

TEST_F(ReturnsRowsTest, AnExerciseIsListedTruncatedAndAnsweredRounded) {
  ShowView();
  CThostFtdcAmericaOptionsExecuteFieldEx exec{};
  fixed_text::SetText(exec.ProductID, "m");
  fixed_text::SetText(exec.ExpireMonth, "202001");
  fixed_text::SetText(exec.OrderLocalID, "E1");
  exec.OptionsType = 'C';
  exec.StrikePrice = 2849.6;
  exec.Direction = '0';
  exec.Volume = 3;
  Page().OnAmericaOptExecInsertReq(&exec);
  EXPECT_EQ(Cell(0, columns::kInstrument), "m2001-C-2849");
  EXPECT_EQ(Cell(0, columns::kOffset), "期权执行");
  EXPECT_EQ(Cell(0, columns::kVolumeOriginal), "3");
  CThostFtdcRspInfoFieldEx rsp{};
  Page().OnAmericaOptExecInsertRsp(&exec, &rsp);
  EXPECT_EQ(Cell(0, columns::kInstrument), "m2001-C-2850");
  EXPECT_EQ(Cell(0, columns::kStatusMsg), "请求已接受");
  Page().OnAmericaOptExecCancelReq(&exec);
  EXPECT_EQ(Cell(0, columns::kStatusMsg), "正在撤销期权执行");
  Page().OnAmericaOptExecCancelRsp(&exec, &rsp);
  EXPECT_EQ(Cell(0, columns::kStatusMsg), "期权执行已撤销");
}

// The keys a user reads off a row are drawn whole, their columns widened to them, whether the
// rows come by the page's refresh or as they are sent: on the ma option counter two strikes of one
// month differ only in their last digits; on the CTP counter a local id has 16 characters.
struct WholeKeys {
  const char* name;
  int counter;
  std::set<std::string> codes;
  std::vector<std::string> localIDs;  // one for each code, in the codes' order
};

const WholeKeys kWholeKeys[] = {
    {"MaOptionStrikes", kCounterJz, {"510050C2601M02900", "510050C2601M03000"}, {"000012345", "000012346"}},
    {"CtpLocalIds", kCounterCtp, {"cu1912", "cu2001"}, {"7E3F09A1C55B2D80", "7E3F09A1C55B2D81"}},
};

class ReturnsCodeTest : public ReturnsRowsTest, public ::testing::WithParamInterface<std::tuple<WholeKeys, bool>> {};

TEST_P(ReturnsCodeTest, CodesAndLocalIdsShowWhole) {
  const auto& [keys, asSent] = GetParam();
  UseCounter(keys.counter);
  const auto each = [&keys](const std::function<void(const char* code, const char* localID, const char* sysID)>& act) {
    int number = 100;
    auto localID = keys.localIDs.begin();
    for (const std::string& code : keys.codes) {
      act(code.c_str(), (localID++)->c_str(), std::to_string(++number).c_str());
    }
  };
  if (!asSent) {
    each([](const char* code, const char* localID, const char* sysID) {
      tradecore::AddOrderReturn(MakeOrder({.localID = localID, .sysID = sysID, .instrument = code, .exchange = "SSE"}));
    });
  }
  ShowView();
  if (asSent) {
    each([this](const char* code, const char* localID, const char*) {
      const CThostFtdcInputOrderFieldEx request = MakeInputOrder(localID, code);
      Order_AddToOrderList(request);
      Page().OnOrderInsertReq(&request);
      const CThostFtdcRspInfoFieldEx accepted{};
      Page().OnOrderInsertRsp(&request, &accepted);
    });
  }
  testing_support::PumpUntilIdle();
  ASSERT_EQ(Rows(), 2);
  std::set<std::string> shownCodes;
  std::set<std::string> shownIds;
  for (int row = 0; row < Rows(); ++row) {
    for (const int column : {columns::kInstrument, columns::kOrderLocalID}) {
      const std::string text = Cell(row, column);
      (column == columns::kInstrument ? shownCodes : shownIds).insert(text);
      EXPECT_GE(testing_support::DrawnCellTextWidth(List(), row, column),
                testing_support::TextWidthInListFont(List(), text.c_str()) - 3)
          << text << " cut at a column " << List().GetColumnWidth(column) << " pixels wide";
    }
  }
  EXPECT_EQ(shownCodes, keys.codes);
  EXPECT_EQ(shownIds, std::set<std::string>(keys.localIDs.begin(), keys.localIDs.end()));
}

INSTANTIATE_TEST_SUITE_P(Listed, ReturnsCodeTest,
                         ::testing::Combine(::testing::ValuesIn(kWholeKeys), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<WholeKeys, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "AsSent" : "ByTheRefresh");
                         });

}  // namespace
}  // namespace returns_test
