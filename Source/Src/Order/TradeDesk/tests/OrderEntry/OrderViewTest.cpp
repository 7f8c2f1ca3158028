// The order view: its registration with TradeCore, the records of TradeCore's messages, quote
// subscriptions, the error dialog's placing, notices and keys.
#include <memory>
#include <new>
#include <vector>

#include "OrderViewFixture.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"

namespace {

using testing_support::LiveNothrowObjects;
using testing_support::ModalScript;
using testing_support::PumpUntilIdle;

TEST_F(OrderViewTest, FirstUpdateRegistersAndMakesThePanelAndAHiddenErrorDialog) {
  COrderView& view = ShowView();
  std::vector<HWND> windows;
  std::vector<HWND> frames;
  // GetHwndClientWndVec refills both vectors with the windows and frames TradeCore has on record,
  // so exactly one entry in each shows that the first update registered this view once and nothing
  // else is registered.
  GetHwndClientWndVec(windows, frames);
  EXPECT_EQ(windows, std::vector<HWND>{view.GetSafeHwnd()});
  EXPECT_EQ(frames, std::vector<HWND>{Frame().GetSafeHwnd()});
  ASSERT_NE(view.GetOrderDlg(), nullptr);
  ASSERT_NE(view.GetErrDlg(), nullptr);
  // The panel is drawn at once, while the error dialog exists but stays hidden until an error
  // message shows it.
  EXPECT_TRUE(testing_support::IsDrawn(*view.GetOrderDlg()));
  EXPECT_FALSE(testing_support::IsDrawn(*view.GetErrDlg()));
  EXPECT_EQ(view.m_strViewName, "COrderView");

  // A second update registers again and keeps the children.
  COrderDlg* panel = view.GetOrderDlg();
  COrderErrDlg* errors = view.GetErrDlg();
  // Calling OnInitialUpdate again registers once more (the journal count reaches 2) but keeps the
  // same child pointers, so a second update must neither recreate nor replace the panel and error
  // dialog.
  view.OnInitialUpdate();
  EXPECT_EQ(JournalCount("Order_iAddClientOrderWnd"), 2);
  EXPECT_EQ(view.GetOrderDlg(), panel);
  EXPECT_EQ(view.GetErrDlg(), errors);

  CloseView();
  GetHwndClientWndVec(windows, frames);
  EXPECT_TRUE(windows.empty()) << "the view leaves TradeCore with its window";
}

// Return and response records are the view's to free, with a panel and without one.
TEST_F(OrderViewTest, ReturnAndResponseRecordsAreFreedWithAndWithoutPanel) {
  COrderView& view = ShowView();
  // The pass with a panel runs first because the loop never recreates the panel after
  // FreeOrderDlg; the second pass checks the same records are freed with no panel to hand them to.
  for (const bool withPanel : {true, false}) {
    if (!withPanel) view.FreeOrderDlg();
    const long before = LiveNothrowObjects();
    view.PostMessage(WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(new (std::nothrow) CThostFtdcOrderFieldEx{}));
    view.PostMessage(WM_TRADERTN, 0, reinterpret_cast<LPARAM>(new (std::nothrow) CThostFtdcTradeFieldEx{}));
    // WM_ORDERINSERTRSP carries two records, the response info in WPARAM and the input order in
    // LPARAM, so with the order and trade returns there are four allocations; posting only queues
    // them, so all four are still live at the next check.
    view.PostMessage(WM_ORDERINSERTRSP, reinterpret_cast<WPARAM>(new (std::nothrow) CThostFtdcRspInfoFieldEx{}),
                     reinterpret_cast<LPARAM>(new (std::nothrow) CThostFtdcInputOrderFieldEx{}));
    EXPECT_EQ(LiveNothrowObjects() - before, 4);
    // TradeCore's own posts: one copy per registered window.
    CThostFtdcOrderFieldEx order{};
    // The 1 returned is the number of windows that got a copy, and only this view is registered.
    EXPECT_EQ(tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0,
                                      reinterpret_cast<LPARAM>(&order)),
              1);
    PumpUntilIdle();
    // Pumping runs every handler; getting back to the starting count shows the view freed each
    // record it was given, including any copy the family post made.
    EXPECT_EQ(LiveNothrowObjects(), before) << (withPanel ? "with panel" : "without panel");
  }
}

TEST_F(OrderViewTest, ReturnHooksKeepTheCombinationListInStep) {
  COrderView& view = ShowView();
  // The leg is matched through OrderRef 27 and instrument 10001234, the same values the order
  // return and the insert responses carry as text.
  CombineContract leg{};
  std::snprintf(leg.StrategyID, sizeof leg.StrategyID, "%s", "S1");
  std::snprintf(leg.InstrumentID, sizeof leg.InstrumentID, "%s", "10001234");
  leg.OrderRef = 27;
  Order_AddToCombineContractList(leg);

  auto* order = new (std::nothrow) CThostFtdcOrderFieldEx{};
  std::snprintf(order->OrderRef, sizeof order->OrderRef, "%s", "27");
  std::snprintf(order->InstrumentID, sizeof order->InstrumentID, "%s", "10001234");
  std::snprintf(order->OrderSysID, sizeof order->OrderSysID, "%s", "SYS1");
  view.PostMessage(WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(order));
  auto* trade = new (std::nothrow) CThostFtdcTradeFieldEx{};
  std::snprintf(trade->OrderSysID, sizeof trade->OrderSysID, "%s", "SYS1");
  std::snprintf(trade->InstrumentID, sizeof trade->InstrumentID, "%s", "10001234");
  trade->Volume = 3;
  // Nothing has been handled yet: the order return, the trade and the first insert response wait
  // in the queue and run in posting order at the first PumpUntilIdle, so the leg gets OrderSysID
  // SYS1 before the trade with SYS1 adds its Volume 3.
  view.PostMessage(WM_TRADERTN, 0, reinterpret_cast<LPARAM>(trade));
  // A refused insert of that leg drops its strategy; an accepted one (ErrorID 0) does not.
  for (const int errorId : {0, -1}) {
    auto* rsp = new (std::nothrow) CThostFtdcRspInfoFieldEx{};
    rsp->ErrorID = errorId;
    auto* input = new (std::nothrow) CThostFtdcInputOrderFieldEx{};
    std::snprintf(input->OrderRef, sizeof input->OrderRef, "%s", "27");
    std::snprintf(input->InstrumentID, sizeof input->InstrumentID, "%s", "10001234");
    view.PostMessage(WM_ORDERINSERTRSP, reinterpret_cast<WPARAM>(rsp), reinterpret_cast<LPARAM>(input));
    PumpUntilIdle();
    std::vector<CombineContract> legs;
    Order_GetCombineContractList(legs);
    if (errorId == 0) {
      ASSERT_EQ(legs.size(), 1u);
      EXPECT_STREQ(legs[0].OrderSysID, "SYS1");
      EXPECT_EQ(int{legs[0].VolumeTraded}, 3);
    } else {
      EXPECT_TRUE(legs.empty());
    }
  }
  EXPECT_EQ(JournalCount("Order_UpdateFromOrderList"), 1) << "the trade goes to the order list too";
}

// One step of a registration case: a message and its instruments.
struct RegistrationStep {
  UINT message;  // WM_REGISTERINSTRUMENT, WM_REGISTERINSTRUMENTS or WM_UNREGISTERINSTRUMENT
  std::vector<const char*> instruments;
};

struct RegistrationCase {
  const char* name;
  std::vector<RegistrationStep> steps;
  // Each entry is "register" or "unregister" followed by comma-separated prefix:id items, one for
  // each symbol that call sent on.
  std::vector<std::string> journal;  // the quote hub's journal of calls, after the steps
  // Compared with SymbolsOf(&view), whose order need not match the journal's: the repeats case
  // lists IF1912 before cu1912.
  std::vector<std::string> held;     // what the view holds then
};

TEST_F(OrderViewTest, RegistrationTable) {
  const RegistrationCase cases[] = {
      {"one instrument twice",
       {{WM_REGISTERINSTRUMENT, {"cu1912"}}, {WM_REGISTERINSTRUMENT, {"cu1912"}}},
       {"register 9:cu1912"},
       {"9:cu1912"}},
      {"case does not make another symbol",
       {{WM_REGISTERINSTRUMENT, {"cu1912"}}, {WM_REGISTERINSTRUMENT, {"CU1912X"}}},
       {"register 9:cu1912"},
       {"9:cu1912"}},
      {"a list with repeats, unknown ids skipped",
       {{WM_REGISTERINSTRUMENTS, {"cu1912", "IF1912", "cu1912", "nothing", "IF1912"}}},
       {"register 9:cu1912,9:IF1912"},
       {"9:IF1912", "9:cu1912"}},
      {"a list of known ones only",
       {{WM_REGISTERINSTRUMENT, {"cu1912"}}, {WM_REGISTERINSTRUMENTS, {"cu1912"}}},
       {"register 9:cu1912"},
       {"9:cu1912"}},
      {"markets by exchange and option symbol",
       {{WM_REGISTERINSTRUMENTS, {"600000", "000001", "10001234", "semi0"}}},
       {"register 27:600000,26:000001,109:5;10001234,26:;semi0"},
       {"26:000001", "26:;semi0", "27:600000", "109:5;10001234"}},
      {"after an unregister the view still holds it",
       {{WM_REGISTERINSTRUMENT, {"cu1912"}}, {WM_UNREGISTERINSTRUMENT, {"cu1912"}}, {WM_REGISTERINSTRUMENT, {"cu1912"}}},
       {"register 9:cu1912", "unregister 9:cu1912"},
       {}},
      {"unregistering an unknown id does nothing", {{WM_UNREGISTERINSTRUMENT, {"nothing"}}}, {}, {}},
  };
  for (const RegistrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    COrderView& view = ShowView();
    // Reset after ShowView so the journal and holdings start empty for each case; each case shows
    // its own view and closes it at the end.
    CSymbolRegistry::Instance().Reset();
    for (const RegistrationStep& step : c.steps) {
      if (step.message == WM_REGISTERINSTRUMENTS) {
        std::vector<CString> ids(step.instruments.begin(), step.instruments.end());
        // SendMessage is synchronous, so the address of a local vector or CString is enough: the
        // handler reads it before the call returns.
        view.SendMessage(step.message, 0, reinterpret_cast<LPARAM>(&ids));
      } else {
        const CString id = step.instruments.front();
        view.SendMessage(step.message, 0, reinterpret_cast<LPARAM>(&id));
      }
    }
    EXPECT_EQ(CSymbolRegistry::Instance().Journal(), c.journal);
    EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(&view), c.held);
    // Taken from the view's own list before CloseView; when it is non-empty, the last journal
    // entry after closing must start with "unregister ", which rfind(..., 0) == 0 tests.
    const std::size_t kept = view.GetRegisteredSymbols().size();
    CloseView();
    // Closing unregisters what the view registered, also what was unregistered already.
    const auto journal = CSymbolRegistry::Instance().Journal();
    if (kept != 0) {
      ASSERT_FALSE(journal.empty());
      EXPECT_EQ(journal.back().rfind("unregister ", 0), 0u) << journal.back();
    }
  }
}

TEST_F(OrderViewTest, AnUnknownInstrumentIsReportedAndNullParametersIgnored) {
  COrderView& view = ShowView();
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  const CString unknown = "nothing";
  // An id the instrument tables do not know makes the view show one message box, which the script
  // closes with IDOK; the journal check below confirms nothing was registered for it.
  view.SendMessage(WM_REGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&unknown));
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"未找到该项合约！"});
  for (const UINT message : {WM_REGISTERINSTRUMENT, WM_REGISTERINSTRUMENTS, WM_UNREGISTERINSTRUMENT}) {
    // A null LPARAM is answered with 0 for all three messages and, as the journal check shows,
    // never reaches the registry.
    EXPECT_EQ(view.SendMessage(message, 0, 0), 0);
  }
  EXPECT_TRUE(CSymbolRegistry::Instance().Journal().empty());
}

TEST_F(OrderViewTest, OnlyAOneElementStrategyVectorReachesThePanel) {
  COrderView& view = ShowView();
  // Size 1 runs last: the key must stay empty after 0 and 2, and had S1 been set first, those
  // empty-key checks could not tell an ignored vector from a key left over.
  for (const std::size_t size : {0u, 2u, 1u}) {
    std::vector<COrderPriceAgent> proposals(size);
    for (std::size_t i = 0; i < size; ++i) proposals[i].m_strKey.Format("S%zu", size);
    view.SendMessage(g_uMsgOptionStrategyOrder, reinterpret_cast<WPARAM>(&proposals), 0);
    EXPECT_EQ(Panel().StrategyKey(), size == 1 ? "S1" : "") << size;
  }
  // A null vector pointer has no expectation; the test only requires the handler to return.
  view.SendMessage(g_uMsgOptionStrategyOrder, 0, 0);
}

TEST_F(OrderViewTest, TheErrorDialogIsCentredOnceByTheFramesSizeAndAgainAfterAResize) {
  COrderView& view = ShowView();
  // The static frame: a frame whose size, not its place, centres the dialog.
  auto* mainFrame = new CFrameWnd;
  ASSERT_TRUE(mainFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(300, 200, 1100, 800)));
  tradecore::SetStaticFrameWnd(mainFrame);
  COrderErrDlg& errors = *view.GetErrDlg();
  auto placeOf = [&] {
    CRect rect;
    errors.GetWindowRect(&rect);
    return rect;
  };

  view.SendMessage(g_uMsgShowRspErrInfo, 0, reinterpret_cast<LPARAM>("资金不足"));
  EXPECT_TRUE(testing_support::IsDrawn(errors));
  CRect placed = placeOf();
  // For example, a dialog 300 wide and 150 high would get left 250 and top 225.
  EXPECT_EQ(placed.left, 400 - placed.Width() / 2);
  EXPECT_EQ(placed.top, 300 - placed.Height() / 2);

  errors.MoveWindow(10, 10, placed.Width(), placed.Height());
  view.SendMessage(g_uMsgShowRspErrInfo, 0, reinterpret_cast<LPARAM>("报单被拒绝"));
  EXPECT_EQ(placeOf().TopLeft(), CPoint(10, 10)) << "the second error does not centre again";
  EXPECT_EQ(errors.GetCount(), 2);

  // The view's own frame is resized here, not the static one; this resize is what lets the next
  // error centre again, and because the static frame's size is unchanged the dialog lands back on
  // its first place.
  Frame().MoveWindow(0, 0, 950, 320);
  PumpUntilIdle();
  view.SendMessage(g_uMsgShowRspErrInfo, 0, reinterpret_cast<LPARAM>("第三条"));
  EXPECT_EQ(placeOf().TopLeft(), placed.TopLeft()) << "a resize lets the next error centre it";
  mainFrame->DestroyWindow();
}

TEST_F(OrderViewTest, AnErrorWithoutStaticFrameIsShownInPlace) {
  COrderView& view = ShowView();
  COrderErrDlg& errors = *view.GetErrDlg();
  // Without SetStaticFrameWnd there is nothing to centre by, so the dialog keeps this place.
  errors.MoveWindow(10, 20, 300, 150);
  view.SendMessage(g_uMsgShowRspErrInfo, 0, reinterpret_cast<LPARAM>("资金不足"));
  view.SendMessage(g_uMsgShowRspErrInfo, 0, 0);
  CRect rect;
  errors.GetWindowRect(&rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(errors.GetCount(), 1);
  EXPECT_FALSE(view.IsErrDlgPlaced());
}

TEST_F(OrderViewTest, NoticeKindChoosesTheCaption) {
  COrderView& view = ShowView();
  // Kinds 1 and 2 each have their own caption; 0 and 7 show that any other kind falls back to the
  // general one.
  const std::pair<WPARAM, const char*> kinds[] = {{1, "客户通知"}, {2, "交易通知"}, {0, "通知"}, {7, "通知"}};
  for (const auto& [kind, caption] : kinds) {
    // A fresh script for each kind: its dialog hook records the caption and presses Cancel, so the
    // modal notice returns before the next send.
    ModalScript script;
    CString shownCaption;
    script.OnDialog([&](CDialog& dialog) {
      EXPECT_EQ(dialog.m_nIDTemplate, IDD_EXPIRE_NOTICE);
      dialog.GetWindowText(shownCaption);
      static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
    });
    view.SendMessage(g_uMsgShowNoticeInfo, kind, reinterpret_cast<LPARAM>("<b>请注意</b>"));
    EXPECT_EQ(shownCaption, caption) << kind;
  }
}

TEST_F(OrderViewTest, TypingInsideTheViewReachesThePanelsControls) {
  ShowView();
  COrderDlg& panel = Panel();
  // Emptied first, so the typed keys make up the whole text.
  Ui(panel).volume().SetWindowText("");
  testing_support::TypeInto(Ui(panel).volume(), "25");
  EXPECT_EQ(TextOf(Ui(panel).volume()), "25");
}

TEST_F(OrderViewTest, ColoursComeFromTheSettings) {
  // Set before ShowView, so the view has to pick the colours up while it is created or
  // initialised.
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_BACKGROUND", RGB(1, 2, 3));
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_NORMALTEXT", RGB(4, 5, 6));
  COrderView& view = ShowView();
  view.InitialViewInfo(nullptr, "order", 1, 0, "");
  EXPECT_EQ(view.GetBackgroundColour(), RGB(1, 2, 3));
  EXPECT_EQ(view.GetTextColour(), RGB(4, 5, 6));
  // The checks above use EXPECT rather than ASSERT, which keeps this Reset reachable, so the
  // changed colours do not carry into later tests.
  CSyncInfo::GetSettingCFG().Reset();
}

}  // namespace
