// Runtime classes, message routing, timers, window lifetime, dialogs (modal loops, keys, data
// exchange), views and frames, and menus.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "SampleDialog.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"

// A view the host would create by its class name.
class CSampleView : public CView {
  // DECLARE_DYNCREATE registers the class so that CRuntimeClass::CreateObject("CSampleView") and
  // FromName can make it by name, which both the runtime-class test and the frame test rely on.
  DECLARE_DYNCREATE(CSampleView)

 public:
  // Counts instances alive: it rises in the constructor and falls in the destructor. The frame
  // test asserts it is 0 before and after, which proves the frame deleted its view.
  static int live;
  int initialUpdates = 0;
  int draws = 0;
  std::vector<std::string> events;
  CSampleView() { ++live; }
  ~CSampleView() override { --live; }
  // Counts each call before the base runs; the frame test expects exactly one call after
  // InitialUpdateFrame.
  void OnInitialUpdate() override {
    ++initialUpdates;
    CView::OnInitialUpdate();
  }
  // The fill colour is what the frame test samples at pixel (300, 200) of the grabbed frame, so
  // changing it breaks that check; draws proves the grab really painted the view.
  void OnDraw(CDC* pDC) override {
    ++draws;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(219, 230, 253));
    pDC->SetTextColor(RGB(255, 20, 20));
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(10, 10, "买入开仓");
  }

 protected:
  // Records the new size only after the base handler has run; e.g. a frame resized to 500x350
  // leaves "SIZE 500x350".
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    events.push_back("SIZE " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  // Reached only through the frame's command routing; the two-view test uses it to see which view
  // is active.
  afx_msg void OnSampleCommand() { events.push_back("COMMAND"); }
  DECLARE_MESSAGE_MAP()
};
// Starts at 0; ViewTest asserts that, so no earlier test may leave a CSampleView alive.
int CSampleView::live = 0;
constexpr UINT ID_SAMPLE_COMMAND = 32780;
// CView is named as the base here, which is why IsKindOf answers true for CView and CWnd but false
// for CDialog.
IMPLEMENT_DYNCREATE(CSampleView, CView)
BEGIN_MESSAGE_MAP(CSampleView, CView)
  ON_WM_SIZE()
  ON_COMMAND(ID_SAMPLE_COMMAND, &CSampleView::OnSampleCommand)
END_MESSAGE_MAP()

// A class known by name but not creatable.
class CNotCreatable : public CObject {
  // DECLARE_DYNAMIC without creation: FromName finds the class, but CreateObject must return null
  // for it.
  DECLARE_DYNAMIC(CNotCreatable)
};
IMPLEMENT_DYNAMIC(CNotCreatable, CObject)

namespace {

using testing_support::ModalScript;
using testing_support::PumpUntilIdle;
using Events = std::vector<std::string>;

// Registered while static data is initialised, as the system's source files do.
const UINT g_uMsgOrderLoginOk = RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN");

// A private message whose lParam, when non-zero, is a heap int that the receiving window deletes.
constexpr UINT WM_TEST_RECORD = WM_USER + 11008;
constexpr UINT ID_CANCEL_ORDER = 32771;
constexpr UINT ID_MODIFY_ORDER = 32772;

// A top-level window that records what reaches it.
class CRecordingWnd : public CWnd {
 public:
  // Creates a parentless overlapped window of 240x120; the result of CreateEx is returned
  // unchanged for the caller to assert.
  BOOL Make(const char* title = "记录") {
    return CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, 240, 120), nullptr, 0);
  }
  Events events;
  // Optional out-flag; PostNcDestroy sets it when non-null, so a test can see the last step of
  // destruction.
  bool* ncDestroyed = nullptr;

 protected:
  // Formats wParam and the pointed-to int, or -1 when lParam is 0. For example, wParam 1 with new
  // int(10) gives "RECORD 1 10". The record is deleted here, so each post needs its own fresh int,
  // and a post that is never delivered leaves the int to its sender.
  afx_msg LRESULT OnRecord(WPARAM wParam, LPARAM lParam) {
    auto* record = reinterpret_cast<int*>(lParam);
    events.push_back("RECORD " + std::to_string(wParam) + " " + std::to_string(record ? *record : -1));
    delete record;  // the receiver frees a posted record
    return 0;
  }
  afx_msg LRESULT OnLoginOk(WPARAM, LPARAM) {
    events.push_back("LOGIN OK");
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) { events.push_back("TIMER " + std::to_string(nIDEvent)); }
  afx_msg void OnDestroy() {
    events.push_back("DESTROY");
    CWnd::OnDestroy();
  }
  afx_msg void OnCancelOrder() { events.push_back("CANCEL ORDER"); }
  afx_msg void OnSize(UINT, int cx, int cy) { events.push_back("SIZE " + std::to_string(cx) + "x" + std::to_string(cy)); }
  // Only reports; it does not delete this, because these windows live on the stack or are deleted
  // by the test.
  void PostNcDestroy() override {
    if (ncDestroyed) *ncDestroyed = true;
  }
  DECLARE_MESSAGE_MAP()
};

// ON_REGISTERED_MESSAGE matches against the runtime value of g_uMsgOrderLoginOk, which is set
// during static initialisation, before any message is routed.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
  ON_MESSAGE(WM_TEST_RECORD, &CRecordingWnd::OnRecord)
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOk, &CRecordingWnd::OnLoginOk)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND(ID_CANCEL_ORDER, &CRecordingWnd::OnCancelOrder)
END_MESSAGE_MAP()

// ---- runtime classes -------------------------------------------------------------------------

TEST(RuntimeClassTest, CreatesByClassNameAndKnowsItsBases) {
  CObject* object = CRuntimeClass::CreateObject("CSampleView");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CSampleView");
  delete object;
  // An unknown name yields null rather than an error.
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchView"), nullptr);
  EXPECT_NE(CRuntimeClass::FromName("CNotCreatable"), nullptr);
  // A class that is known but not creatable also yields null from CreateObject.
  EXPECT_EQ(CRuntimeClass::CreateObject("CNotCreatable"), nullptr);
}

// ---- messages --------------------------------------------------------------------------------

TEST(MessageRoutingTest, PostedMessagesArriveOnceInOrderThroughThePump) {
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  ASSERT_TRUE(wnd.PostMessage(WM_TEST_RECORD, 1, reinterpret_cast<LPARAM>(new int(10))));
  ASSERT_TRUE(wnd.PostMessage(g_uMsgOrderLoginOk));
  ASSERT_TRUE(wnd.PostMessage(WM_TEST_RECORD, 2, reinterpret_cast<LPARAM>(new int(20))));
  // Clearing here drops only creation-time events; the three posts wait in the queue until the
  // pump runs.
  wnd.events.clear();
  // PumpUntilIdle returns how many messages it handled. Here that is 3, delivered in the order
  // posted; the second pump returns 0, so none was delivered twice.
  EXPECT_EQ(PumpUntilIdle(), 3);
  EXPECT_EQ(wnd.events, (Events{"RECORD 1 10", "LOGIN OK", "RECORD 2 20"}));
  EXPECT_EQ(PumpUntilIdle(), 0);
}

TEST(MessageRoutingTest, RegisteredNumbersAreStable) {
  // Registered numbers lie at 0xC000 or above, and registering the same name again returns the
  // same number.
  EXPECT_GE(g_uMsgOrderLoginOk, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN"), g_uMsgOrderLoginOk);
}

TEST(MessageRoutingTest, APostToAGoneWindowFailsAndLeavesTheRecordToTheSender) {
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  const HWND handle = wnd.m_hWnd;
  wnd.events.clear();
  // lParam 0 means this queued message owns no record, so dropping it leaks nothing.
  ASSERT_TRUE(wnd.PostMessage(WM_TEST_RECORD, 1, 0));
  wnd.DestroyWindow();
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(handle));
  auto* record = new int(7);
  // The post to a destroyed handle fails, so the sender still owns the record and frees it on the
  // next line.
  EXPECT_FALSE(PostMessageA(handle, WM_TEST_RECORD, 0, reinterpret_cast<LPARAM>(record)));
  delete record;
  PumpUntilIdle();
  EXPECT_EQ(wnd.events, Events{"DESTROY"}) << "the message queued before the window went is dropped";
  CRecordingWnd next;
  ASSERT_TRUE(next.Make());
  // Because handles are not reused, a stale handle can never address the new window.
  EXPECT_NE(next.m_hWnd, handle) << "handles are not reused";
}

TEST(MessageRoutingTest, CommandsAndNotificationsOfControlsReachTheirParent) {
  CRecordingWnd parent;
  ASSERT_TRUE(parent.Make());
  CButton button;
  ASSERT_TRUE(button.Create("撤单", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 25), &parent, ID_CANCEL_ORDER));
  parent.events.clear();
  // Click sends the button's WM_COMMAND to its parent at once; no pump is needed before the events
  // are checked.
  button.Click();
  EXPECT_EQ(parent.events, Events{"CANCEL ORDER"});
  EXPECT_EQ(parent.GetDlgItem(ID_CANCEL_ORDER), &button);
  EXPECT_EQ(button.GetParent(), &parent);
  EXPECT_EQ(button.GetDlgCtrlID(), static_cast<int>(ID_CANCEL_ORDER));
}

TEST(WindowTest, GeometryStateAndTextFollowTheCalls) {
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  wnd.ShowWindow(SW_SHOW);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 20, 110, 40), &wnd, 7));
  CRect client;
  edit.GetClientRect(&client);
  // The edit was created at (10,20)-(110,40), so its client area is 100x20 at the origin; no
  // border is taken off.
  EXPECT_EQ(client, CRect(0, 0, 100, 20));
  wnd.events.clear();
  wnd.MoveWindow(0, 0, 300, 200);
  EXPECT_EQ(wnd.events, Events{"SIZE 300x200"});
  wnd.MoveWindow(50, 50, 300, 200);
  // The second MoveWindow keeps the 300x200 size, so events still holds only the first SIZE entry.
  EXPECT_EQ(wnd.events.size(), 1u) << "a move without a resize sends no WM_SIZE";
  // SWP_NOMOVE keeps the origin at (10,20), so a size of 60x18 gives (10,20,70,38) in parent
  // coordinates.
  edit.SetWindowPos(nullptr, 0, 0, 60, 18, SWP_NOMOVE | SWP_NOZORDER);
  CRect inParent;
  edit.GetWindowRect(&inParent);
  wnd.ScreenToClient(&inParent);
  EXPECT_EQ(inParent, CRect(10, 20, 70, 38));
  // ShowWindow returns the previous visibility: TRUE here because the edit was shown, then FALSE
  // because it was hidden.
  EXPECT_TRUE(edit.ShowWindow(SW_HIDE));
  EXPECT_FALSE(testing_support::IsDrawn(edit));
  EXPECT_FALSE(edit.ShowWindow(SW_SHOW));
  // EnableWindow returns TRUE only if the window was disabled before: FALSE on the first call,
  // TRUE when enabling again.
  EXPECT_FALSE(edit.EnableWindow(FALSE));
  EXPECT_FALSE(edit.IsWindowEnabled());
  EXPECT_TRUE(edit.EnableWindow(TRUE));
  wnd.SetWindowText("委托");
  CString title;
  wnd.GetWindowText(title);
  EXPECT_EQ(title, "委托");
  edit.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &edit);
}

TEST(WindowTest, DestroyingAParentTellsItThenItsChildrenAndDetachesThem) {
  bool parentGone = false;
  CRecordingWnd parent;
  parent.ncDestroyed = &parentGone;
  ASSERT_TRUE(parent.Make());
  // Heap-allocated so it can be deleted after its window is gone; by then m_hWnd must already be
  // null.
  auto* child = new CRecordingWnd;  // owned by the test; its window is the parent's child
  ASSERT_TRUE(child->CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 5));
  Events order;
  parent.events.clear();
  child->events.clear();
  // Destroying the parent alone must reach the child: each window gets one WM_DESTROY, and the
  // parent's PostNcDestroy runs.
  parent.DestroyWindow();
  EXPECT_TRUE(parentGone);
  EXPECT_EQ(parent.events, Events{"DESTROY"});
  EXPECT_EQ(child->events, Events{"DESTROY"});
  EXPECT_EQ(child->m_hWnd, nullptr);
  delete child;
}

// ---- timers ----------------------------------------------------------------------------------

TEST(WindowTimerTest, FireInDueOrderAndStopWhenKilled) {
  // Time moves only through Advance, so timer expiry is exact and repeatable.
  testing_support::ManualClock clock;
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  wnd.events.clear();
  wnd.SetTimer(2, 1000);
  wnd.SetTimer(1, 400);
  // At 399 ms neither timer is due.
  clock.Advance(399);
  PumpUntilIdle();
  EXPECT_TRUE(wnd.events.empty());
  // At 400 ms timer 1 fires once.
  clock.Advance(1);
  PumpUntilIdle();
  // At 1100 ms timer 1 has fired again at 800 and timer 2 at 1000; timer 1's next due time is
  // 1200, so it does not fire a third time.
  clock.Advance(700);  // 1 due at 800, 2 at 1000: 1 first
  PumpUntilIdle();
  EXPECT_EQ(wnd.events, (Events{"TIMER 1", "TIMER 1", "TIMER 2"}));
  // KillTimer returns TRUE for a timer that exists; after this only timer 2 keeps running.
  EXPECT_TRUE(wnd.KillTimer(1));
  wnd.events.clear();
  clock.Advance(5000);
  PumpUntilIdle();
  EXPECT_EQ(wnd.events, Events{"TIMER 2"}) << "one WM_TIMER however long it was due";
}

// A caller that holds the windows' timers while it waits (a query waiting its turn) still runs
// posted messages and the thread's timers; the window's timer runs once the hold ends, and a modal
// loop started inside the hold runs every timer.
int g_threadTicks = 0;
// Callback of the thread timer (null window); it only counts calls, and the test resets the count
// first.
void CountThreadTick(HWND, UINT, UINT_PTR, DWORD) { ++g_threadTicks; }

TEST(WindowTimerTest, HeldTheWindowsTimersWaitWhileMessagesThreadTimersAndModalLoopsRun) {
  testing_support::ManualClock clock;
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  wnd.events.clear();
  g_threadTicks = 0;
  // A timer with no window runs its callback directly, so it is not held by WindowTimersHeld.
  const UINT_PTR threadTimer = ::SetTimer(nullptr, 0, 100, &CountThreadTick);
  wnd.SetTimer(1, 100);
  {
    // Window timers are withheld only while this object lives; the braces end the hold before the
    // next pump.
    const afx::WindowTimersHeld held;
    wnd.PostMessage(WM_TEST_RECORD, 1, 0);
    // Both timers fall due here, but within the hold only the posted record and the thread timer's
    // callback may run.
    clock.Advance(100);
    PumpUntilIdle();
    EXPECT_EQ(wnd.events, Events{"RECORD 1 -1"});
    EXPECT_EQ(g_threadTicks, 1);
  }
  PumpUntilIdle();
  EXPECT_EQ(wnd.events, (Events{"RECORD 1 -1", "TIMER 1"})) << "held to the hold's end";

  wnd.events.clear();
  // This second hold lasts until the test ends, so only a modal loop can deliver the window's
  // timer now.
  const afx::WindowTimersHeld held;
  clock.Advance(100);
  CSampleDlg dlg;
  ModalScript script;
  // The script calls this once the dialog is running. The dialog's timer is then due at once, and
  // the test expects DoModal to return 77.
  script.OnDialog([&](CDialog& running) {
    running.SetTimer(kEndTimer, 500);
    clock.Advance(500);
  });
  EXPECT_EQ(dlg.DoModal(), 77) << "the dialog's timer ended it";
  EXPECT_EQ(wnd.events, Events{"TIMER 1"}) << "the modal loop ran the window's timer";
  ::KillTimer(nullptr, threadTimer);
}

// ---- dialogs ---------------------------------------------------------------------------------

TEST(ModalDialogTest, NestedLoopStillDeliversPostedMessagesAndTimers) {
  testing_support::ManualClock clock;
  CRecordingWnd other;
  ASSERT_TRUE(other.Make());
  other.events.clear();
  CSampleDlg dlg;
  ModalScript script;
  script.OnDialog([&](CDialog& running) {
    EXPECT_TRUE(running.IsModalRunning());
    // Inside the running loop, before anything is posted, so only what the script causes is
    // checked.
    dlg.events.clear();  // what its initialisation caused
    // Posted to a window outside the dialog; the nested loop must still deliver it.
    other.PostMessage(WM_TEST_RECORD, 3, reinterpret_cast<LPARAM>(new int(30)));
    running.PostMessage(WM_SAMPLE_POSTED, 4);
    running.SetTimer(kEndTimer, 500);
    clock.Advance(500);
  });
  EXPECT_EQ(dlg.DoModal(), 77);
  EXPECT_EQ(other.events, Events{"RECORD 3 30"});
  // The posted message is handled before the timer, even though both were pending when the loop
  // resumed.
  EXPECT_EQ(dlg.events, (Events{"POSTED 4", "WM_TIMER 42"}));
  EXPECT_EQ(dlg.initCount, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone once DoModal returns";
  // The script records each dialog it saw, with its caption and template id.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "下单测试");
  EXPECT_EQ(script.Shown()[0].templateId, IDD_SAMPLE);
}

TEST(ModalDialogTest, OwnerIsDisabledWhileTheDialogRuns) {
  CRecordingWnd owner;
  ASSERT_TRUE(owner.Make());
  CSampleDlg dlg(&owner);
  ModalScript script;
  script.OnDialog([&](CDialog& running) {
    // While the dialog runs its owner is disabled; after DoModal returns, the owner is enabled
    // again.
    EXPECT_FALSE(owner.IsWindowEnabled());
    // The dialog itself stays usable: a click on its button ends it.
    static_cast<CButton*>(running.GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

// name gives the parameterised test its name through CaseName; key is a Qt key code; expected is
// DoModal's result.
struct KeyCase {
  const char* name;
  int key;
  int expected;
};

class DialogKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeyTest, EnterPressesTheDefaultButtonEscapeCancels) {
  CSampleDlg dlg;
  ModalScript script;
  script.OnDialog([&](CDialog& running) {
    running.SetDlgItemText(IDC_NAME, "张三");
    // The key goes to the name edit. Enter ends with IDOK and data exchange, so m_strName takes
    // the text; Escape ends with IDCANCEL, and m_strName keeps its initial value, which must be
    // empty.
    testing_support::PressKey(*running.GetDlgItem(IDC_NAME), GetParam().key);
  });
  EXPECT_EQ(dlg.DoModal(), GetParam().expected);
  EXPECT_EQ(dlg.m_strName, GetParam().expected == IDOK ? "张三" : "") << "OK takes the data, Cancel does not";
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(KeyCase{"Enter", Qt::Key_Return, IDOK},
                                           KeyCase{"Escape", Qt::Key_Escape, IDCANCEL}),
                         testing_support::CaseName());

TEST(DialogTest, TabMovesAlongTheTabStopsInTemplateOrder) {
  CSampleDlg dlg;
  // Created modeless, so the focus can be driven and checked without a modal loop.
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  CWnd* name = dlg.GetDlgItem(IDC_NAME);
  testing_support::PressKey(*name, Qt::Key_Tab);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_VOLUME));
  testing_support::PressKey(*dlg.GetDlgItem(IDC_VOLUME), Qt::Key_Tab);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_PASSWORD)) << "the spin is no tab stop";
  // Disabled before the Tab, so the next Tab must skip it.
  dlg.GetDlgItem(IDC_EXCHANGE)->EnableWindow(FALSE);
  testing_support::PressKey(*dlg.GetDlgItem(IDC_PASSWORD), Qt::Key_Tab);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_ACCOUNT)) << "a disabled control is skipped";
  // With the extra flag set, focus goes from account back to password, so that flag reverses the
  // direction.
  testing_support::PressKey(*dlg.GetDlgItem(IDC_ACCOUNT), Qt::Key_Tab, true);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_PASSWORD));
  EXPECT_EQ(dlg.GetNextDlgTabItem(dlg.GetDlgItem(IDCANCEL)), name) << "the order wraps";
}

TEST(DataExchangeTest, MovesValuesBothWays) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  // The combo must hold entries before UpdateData(FALSE), or index 1 has nothing to select.
  for (const char* s : {"CFFEX", "DCE"}) dlg.m_cmbExchange.AddString(s);
  dlg.m_strName = "李四";
  dlg.m_nVolume = 25;
  dlg.m_nSave = 1;
  dlg.m_nSide = 1;
  dlg.m_nExchange = 1;
  // FALSE moves members into controls; TRUE moves controls back into members.
  dlg.UpdateData(FALSE);
  CString text;
  dlg.GetDlgItemText(IDC_VOLUME, text);
  EXPECT_EQ(text, "25");
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SAVE), 1u);
  EXPECT_EQ(dlg.m_cmbExchange.GetCurSel(), 1);
  // The spaces around the number are accepted: the volume reads back as 300.
  dlg.SetDlgItemText(IDC_VOLUME, " 300 ");
  dlg.CheckDlgButton(IDC_SAVE, BST_UNCHECKED);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nVolume, 300);
  EXPECT_EQ(dlg.m_nSave, 0);
  // The name makes the round trip unchanged because the control still holds what UpdateData(FALSE)
  // put there.
  EXPECT_EQ(dlg.m_strName, "李四");
}

// volume is the text put in the volume control; message is the one box text expected for it.
struct BadInputCase {
  const char* name;
  const char* volume;
  const char* message;
};

class DataExchangeFailureTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(DataExchangeFailureTest, ShowsWhyAndKeepsTheDialogData) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  dlg.m_nVolume = 5;
  dlg.SetDlgItemText(IDC_VOLUME, GetParam().volume);
  ModalScript script;
  // Answers the validation box that UpdateData raises; without an answer the box would block.
  script.AnswerMessageBox(IDOK);
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  // Exactly one box is shown per failed exchange, and it has the case's text.
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_VOLUME)) << "the focus goes to the control at fault";
}

// 0 and 1000001 fall outside 1..1000000 and get the first message. Non-digits, empty text and a
// value beyond the range of long get the second, so an overflow counts as not an integer rather
// than as out of range.
INSTANTIATE_TEST_SUITE_P(
    Volumes, DataExchangeFailureTest,
    ::testing::Values(BadInputCase{"zero", "0", "请输入一个介于 1 和 1000000 之间的整数。"},
                      BadInputCase{"too_big", "1000001", "请输入一个介于 1 和 1000000 之间的整数。"},
                      BadInputCase{"not_a_number", "12x", "请输入一个整数。"},
                      BadInputCase{"empty", "", "请输入一个整数。"},
                      BadInputCase{"beyond_long", "99999999999999999999", "请输入一个整数。"}),
    testing_support::CaseName());

TEST(MessageBoxTest, AnswersAndRecordsInOrder) {
  ModalScript script;
  // Answers are used in the order given, one per box, whether the box comes from AfxMessageBox or
  // MessageBoxA; the call returns the script, so answers can be chained.
  script.AnswerMessageBox(IDYES).AnswerMessageBox(IDCANCEL);
  EXPECT_EQ(AfxMessageBox("确认撤单?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "未找到该项合约！", "提示", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(script.Shown()[1].text, "未找到该项合约！");
  EXPECT_EQ(script.Shown()[1].caption, "提示");
}

// ---- views and frames ------------------------------------------------------------------------

TEST(ViewTest, HostCreatesTheViewByNameAndItFollowsItsFrame) {
  ASSERT_EQ(CSampleView::live, 0);
  auto* frame = new CFrameWnd;
  CCreateContext context;
  // Looked up by name rather than by RUNTIME_CLASS, as a host reading the class name would do.
  context.m_pNewViewClass = CRuntimeClass::FromName("CSampleView");
  ASSERT_TRUE(frame->Create(nullptr, "下单", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
  // This triggers the view's OnInitialUpdate, which must run once.
  frame->InitialUpdateFrame(nullptr, TRUE);
  auto* view = static_cast<CSampleView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->initialUpdates, 1);
  EXPECT_EQ(view->GetParentFrame(), frame);
  view->events.clear();
  // The view takes the frame's new size; its OnSize records 500x350.
  frame->MoveWindow(0, 0, 500, 350);
  EXPECT_EQ(view->events, Events{"SIZE 500x350"});
  // Grabbing renders the widget, which calls OnDraw; (300, 200) falls inside the view.
  const QImage picture = afx::WidgetOf(frame->m_hWnd)->grab().toImage();
  EXPECT_GE(view->draws, 1);
  EXPECT_EQ(picture.pixelColor(300, 200), QColor(219, 230, 253));
  // Neither frame nor view may be used after this line.
  frame->DestroyWindow();  // the frame and its view delete themselves
  EXPECT_EQ(CSampleView::live, 0);
}

// A press of a mouse button in a view, or in a control inside it, makes it its frame's active view
// (the view hears of the press first, as on Windows): a command sent to the frame, as a menu the
// view shows with the frame as owner sends it, then goes to that view.
TEST(ViewTest, APressInAViewMakesItTheActiveViewThatTheFramesCommandsReach) {
  auto* frame = new CFrameWnd;  // deletes itself with its window, and its views with it
  ASSERT_TRUE(frame->Create(nullptr, "两个视图", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  frame->ShowWindow(SW_SHOW);
  PumpUntilIdle();
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CSampleView);
  // Two views of the same class under separate pane ids, both children of the frame.
  auto* first = static_cast<CSampleView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  auto* second = static_cast<CSampleView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
  ASSERT_TRUE(first != nullptr && second != nullptr);
  first->MoveWindow(0, 0, 200, 250);
  second->MoveWindow(200, 0, 200, 250);
  CButton inside;
  // A control inside the second view; a press on it must still activate that view.
  ASSERT_TRUE(inside.Create("按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), second, 1001));
  PumpUntilIdle();
  const struct {
    const char* name;
    CWnd* target;
    bool right;
  } presses[] = {{"right button on the view", second, true}, {"left button on a control in it", &inside, false}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    // First is made active again before each press, so any change to second comes from the press
    // alone.
    frame->SetActiveView(first);
    first->events.clear();
    second->events.clear();
    press.right ? testing_support::RightClick(*press.target, CPoint(40, 12))
                : testing_support::Click(*press.target, CPoint(40, 12));
    PumpUntilIdle();
    EXPECT_EQ(frame->GetActiveView(), second);
    // SendMessage is synchronous, so routing to the active view has finished when the next line
    // checks it.
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_COMMAND);
    EXPECT_EQ(second->events, Events{"COMMAND"});
    EXPECT_TRUE(first->events.empty());
  }
  frame->DestroyWindow();
}

// ---- menus and the wait cursor ---------------------------------------------------------------

TEST(MenuTest, TheChosenCommandReachesTheWindowAndGrayedItemsCannotBeChosen) {
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.Make());
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_CANCEL_ORDER, "撤单");
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_MODIFY_ORDER, "改单");
  menu.AppendMenu(MF_SEPARATOR);
  // The separator counts as an item, so the count is 3.
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  wnd.events.clear();
  ModalScript script;
  // The three choices are used in turn by the three TrackPopupMenu calls below.
  script.ChooseMenuItem(ID_CANCEL_ORDER).ChooseMenuItem(ID_MODIFY_ORDER).ChooseMenuItem(ID_CANCEL_ORDER);
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &wnd));
  EXPECT_TRUE(wnd.events.empty()) << "the command is posted, not sent";
  PumpUntilIdle();
  EXPECT_EQ(wnd.events, Events{"CANCEL ORDER"});
  // The grayed item cannot be chosen: the call returns FALSE and posts nothing.
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &wnd));
  // With TPM_RETURNCMD the id is returned and no command is posted, so events keeps one entry.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &wnd), static_cast<BOOL>(ID_CANCEL_ORDER));
  PumpUntilIdle();
  EXPECT_EQ(wnd.events.size(), 1u);
  ASSERT_EQ(script.Shown().size(), 3u);
  // The first shown menu records all three items, including the grayed one at index 1.
  ASSERT_EQ(script.Shown()[0].menu.size(), 3u);
  EXPECT_EQ(script.Shown()[0].menu[1].text, "改单");
}

TEST(WaitCursorTest, ShowsForItsScope) {
  // Depth 0 and no override cursor are expected both before and after, so no other test may leave
  // a wait cursor active.
  EXPECT_EQ(afx::WaitCursorDepth(), 0);
  {
    CWaitCursor wait;
    EXPECT_EQ(afx::WaitCursorDepth(), 1);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(afx::WaitCursorDepth(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// ---- a child panel dialog, as the order panel is made ----------------------------------------

constexpr UINT IDD_PANEL = 9002;
constexpr UINT IDC_PANEL_PRICE = 2005;
constexpr UINT IDC_PANEL_ORDER = 2008;

// Registered during static initialisation, so IDD_PANEL can be found before any test runs; the
// child style lets the panel sit inside another window.
const afx::DialogTemplateRegistration g_panelTemplate({
    IDD_PANEL, "", WS_CHILD | DS_CONTROL, 0, 0, 200, 40, "黑体", 11,
    {
        {IDC_PANEL_PRICE, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 60, 12},
        {IDC_PANEL_ORDER, WC_BUTTON, "下单", WS_VISIBLE | WS_TABSTOP, 70, 5, 40, 14},
    }});

// Enter and Escape never close it; it sees the key-up of Enter itself.
class CPanelDlg : public CDialog {
 public:
  // The view is both the dialog's parent and the window that Create later uses.
  explicit CPanelDlg(CWnd* view) : CDialog(IDD_PANEL, view) {}
  std::vector<std::string> events;
  // Records the key-up of Return before the base handling, so the test sees that the key reached
  // the panel.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN) events.push_back("KEYUP RETURN");
    return CDialog::PreTranslateMessage(pMsg);
  }

 protected:
  // Neither override calls the base, so Enter and Escape leave the panel open.
  void OnOK() override { events.push_back("OK ignored"); }
  void OnCancel() override { events.push_back("CANCEL ignored"); }
};

TEST(ChildDialogTest, APanelInsideAViewIgnoresEnterAndEscape) {
  CRecordingWnd view;
  ASSERT_TRUE(view.Make());
  view.ShowWindow(SW_SHOW);
  CPanelDlg panel(&view);
  ASSERT_TRUE(panel.Create(IDD_PANEL, &view));
  EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
  EXPECT_EQ(panel.GetParent(), &view);
  panel.ShowWindow(SW_SHOW);
  CWnd* price = panel.GetDlgItem(IDC_PANEL_PRICE);
  testing_support::PressKey(*price, Qt::Key_Return);
  testing_support::PressKey(*price, Qt::Key_Escape);
  // Enter's key-down reaches OnOK before its key-up is seen; Escape then reaches OnCancel.
  EXPECT_EQ(panel.events, (std::vector<std::string>{"OK ignored", "KEYUP RETURN", "CANCEL ignored"}));
  EXPECT_TRUE(IsWindow(panel.m_hWnd));
  EXPECT_TRUE(testing_support::IsDrawn(panel));
}

// ---- without a script: Qt's own loops --------------------------------------------------------

constexpr UINT WM_END_RUNNING = WM_APP + 7;

// Ends whatever runs modally when its message arrives, as a user's click would.
class CCloserWnd : public CWnd {
 public:
  // Set to make OnEnd end this dialog with wParam as its result.
  CDialog* dialog = nullptr;
  bool endBoxes = false;  // as a program that ends while its boxes are up

 protected:
  // Checks in a fixed order: ending every box, then the dialog, then pressing No on the active
  // QMessageBox.
  afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM) {
    if (endBoxes) {
      afx::EndMessageBoxes();
    } else if (dialog) {
      dialog->EndDialog(static_cast<int>(wParam));
    } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->button(QMessageBox::No)->click();
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCloserWnd, CWnd)
  ON_MESSAGE(WM_END_RUNNING, &CCloserWnd::OnEnd)
END_MESSAGE_MAP()

TEST(UnscriptedModalTest, QtsLoopsDeliverPostedMessagesToo) {
  // With no modal handler installed, DoModal and the message boxes run Qt's own loops.
  ASSERT_EQ(afx::GetModalHandler(), nullptr);
  CCloserWnd closer;
  ASSERT_TRUE(closer.CreateEx(0, nullptr, "", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  CSampleDlg dlg;
  closer.dialog = &dlg;
  // Posted before DoModal; only the dialog's own loop can deliver it, ending the dialog with 5.
  closer.PostMessage(WM_END_RUNNING, 5);
  EXPECT_EQ(dlg.DoModal(), 5);
  closer.dialog = nullptr;
  closer.PostMessage(WM_END_RUNNING);
  // The box's loop delivers the second post, which presses No.
  EXPECT_EQ(AfxMessageBox("继续?", MB_YESNO), IDNO);
}

// A box that is up when its program must end goes without an answer: a question's is no yes.
TEST(UnscriptedModalTest, EndedMessageBoxesAnswerNoButton) {
  ASSERT_EQ(afx::GetModalHandler(), nullptr);
  CCloserWnd closer;
  ASSERT_TRUE(closer.CreateEx(0, nullptr, "", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  closer.endBoxes = true;
  // A box ended this way returns IDCANCEL for yes/no and OK/cancel boxes, and IDOK for a box that
  // has only OK.
  for (const auto& [type, answer] : {std::pair{MB_YESNO, IDCANCEL}, std::pair{MB_OKCANCEL, IDCANCEL}, std::pair{MB_OK, IDOK}}) {
    SCOPED_TRACE(type);
    closer.PostMessage(WM_END_RUNNING);
    EXPECT_EQ(MessageBoxA(nullptr, "安装?", "更新", type), answer);
  }
}

}  // namespace
