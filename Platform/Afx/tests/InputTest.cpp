// Input as a user gives it: mouse, keys and focus reach windows as messages with the handler
// signatures of the class library, a dialog keeps the keys aimed at its controls, creation can be
// refused, and a window can change its place and size before they are applied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "Afx/CMenu.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"

namespace {

// The defaulted == lets whole recorded sequences be compared against expected vectors. For key
// messages x holds the key and y is 0.
struct Seen {
  UINT message;
  int x, y;  // the point, or the key/character and 0
  bool operator==(const Seen&) const = default;
};

// A view that records its input messages; mouse down and key down keep Default from running
// only when asked.
class CInputView : public CWnd {
 public:
  std::vector<Seen> seen;
  CString typed;          // WM_CHAR bytes
  HWND focusFrom = nullptr;
  // A value of -1 means OnCreate never ran. After creation it holds the cx from the CREATESTRUCT.
  int createWidth = -1;
  CString createName;
  bool refuseCreation = false;
  int maxWidth = 0;       // WM_WINDOWPOSCHANGING keeps the width at most this, when set
  bool keepHidden = false;  // WM_WINDOWPOSCHANGING clears SWP_SHOWWINDOW
  std::vector<UINT> positionFlags;  // of each WM_WINDOWPOSCHANGING
  std::vector<UINT> systemCommands;

 protected:
  // Returning -1 refuses the window, so CreateEx fails and m_hWnd stays null. The width and name
  // are recorded first, so a refused creation can still be checked.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    createWidth = cs->cx;
    createName = cs->lpszName;
    return refuseCreation ? -1 : 0;
  }
  afx_msg void OnLButtonDown(UINT, CPoint p) { seen.push_back({WM_LBUTTONDOWN, p.x, p.y}); }
  afx_msg void OnLButtonUp(UINT, CPoint p) { seen.push_back({WM_LBUTTONUP, p.x, p.y}); }
  afx_msg void OnLButtonDblClk(UINT, CPoint p) { seen.push_back({WM_LBUTTONDBLCLK, p.x, p.y}); }
  afx_msg void OnRButtonDown(UINT, CPoint p) { seen.push_back({WM_RBUTTONDOWN, p.x, p.y}); }
  afx_msg void OnRButtonUp(UINT, CPoint p) { seen.push_back({WM_RBUTTONUP, p.x, p.y}); }
  // The point arrives in screen coordinates and is converted to client coordinates, so it can be
  // compared with the button points. The window passed in must be this view.
  afx_msg void OnContextMenu(CWnd* wnd, CPoint screen) {
    ScreenToClient(&screen);
    seen.push_back({WM_CONTEXTMENU, screen.x, screen.y});
    EXPECT_EQ(wnd, this);
  }
  // Only moves with the left button held are recorded, so hovering adds nothing to a click's
  // sequence while a drag's moves still show.
  afx_msg void OnMouseMove(UINT flags, CPoint p) {
    if (flags & MK_LBUTTON) seen.push_back({WM_MOUSEMOVE, p.x, p.y});
  }
  afx_msg void OnKeyDown(UINT key, UINT, UINT) { seen.push_back({WM_KEYDOWN, static_cast<int>(key), 0}); }
  // Each WM_CHAR is taken as one byte. A double-byte character therefore adds two bytes to typed,
  // one per message.
  afx_msg void OnChar(UINT ch, UINT, UINT) { typed += static_cast<char>(ch); }
  afx_msg void OnSetFocus(CWnd* old) { focusFrom = old ? old->m_hWnd : nullptr; }
  // The width is clamped before the flags are recorded, and the flags are recorded before
  // SWP_SHOWWINDOW is cleared. That way positionFlags shows what the caller asked, not what the
  // handler left.
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos) {
    if (maxWidth && pos->cx > maxWidth) pos->cx = maxWidth;
    positionFlags.push_back(pos->flags);
    if (keepHidden) pos->flags &= ~SWP_SHOWWINDOW;
  }
  // The command is recorded and then passed to CWnd, so minimize, restore and close still take
  // effect.
  afx_msg void OnSysCommand(UINT id, LPARAM lParam) {
    systemCommands.push_back(id);
    CWnd::OnSysCommand(id, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

// Each entry routes one message to the handler with the matching standard signature. A message
// without an entry goes to the default handling and is not recorded.
BEGIN_MESSAGE_MAP(CInputView, CWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_SETFOCUS()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// A frame with a view in it, shown.
struct ViewInFrame {
  // Members are built in order, so the frame exists before the view is created inside it, and the
  // view is destroyed first.
  CWnd frame;
  CInputView view;
  ViewInFrame() {
    EXPECT_TRUE(frame.CreateEx(0, nullptr, "框", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    EXPECT_TRUE(view.Create(nullptr, "视图", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 160), &frame, 1));
    // Messages produced while the windows are created and shown are pumped through and then
    // cleared, so each test sees only its own input.
    testing_support::PumpUntilIdle();
    view.seen.clear();
  }
};

TEST(MouseInputTest, AUsersClicksReachTheViewAsMessagesAtClientPoints) {
  struct Case {
    const char* what;
    void (*act)(CWnd&, POINT);
    std::vector<Seen> expected;
  };
  // A right click ends with WM_CONTEXTMENU after the button comes up, at the same client point.
  const std::vector<Case> cases = {
      {"click", testing_support::Click, {{WM_LBUTTONDOWN, 40, 30}, {WM_LBUTTONUP, 40, 30}}},
      {"right click",
       testing_support::RightClick,
       {{WM_RBUTTONDOWN, 40, 30}, {WM_RBUTTONUP, 40, 30}, {WM_CONTEXTMENU, 40, 30}}},
  };
  for (const Case& c : cases) {
    // Each case gets new windows so that seen starts empty.
    ViewInFrame w;
    c.act(w.view, POINT{40, 30});
    EXPECT_EQ(w.view.seen, c.expected) << c.what;
  }
  ViewInFrame w;
  testing_support::DoubleClick(w.view, POINT{5, 6});
  // Only two things are checked: that a double click at the point is among the messages, and that
  // the sequence ends with the button release.
  EXPECT_NE(std::find(w.view.seen.begin(), w.view.seen.end(), Seen{WM_LBUTTONDBLCLK, 5, 6}), w.view.seen.end());
  EXPECT_EQ(w.view.seen.back(), (Seen{WM_LBUTTONUP, 5, 6}));
}

TEST(MouseInputTest, ADragKeepsReportingToTheWindowWhereItStarted) {
  ViewInFrame source;
  CWnd target;
  // The target sits beside the view in the frame, starting at x = 220, so the release point falls
  // outside the view.
  ASSERT_TRUE(target.Create(nullptr, "目标", WS_CHILD | WS_VISIBLE, CRect(220, 10, 290, 160), &source.frame, 2));
  testing_support::Drag(source.view, POINT{20, 20}, target, POINT{10, 10});
  ASSERT_GE(source.view.seen.size(), 3u);
  EXPECT_EQ(source.view.seen.front(), (Seen{WM_LBUTTONDOWN, 20, 20}));
  // The release lies over the target: (230, 20) in the frame, which is (220, 10) in the view.
  EXPECT_EQ(source.view.seen.back(), (Seen{WM_LBUTTONUP, 220, 10}));
  // The message before the release is a move with the button held, which shows the drag was
  // reported to the source view along the way.
  EXPECT_EQ(source.view.seen[source.view.seen.size() - 2].message, static_cast<UINT>(WM_MOUSEMOVE));
}

// A button whose own mouse handler runs first: without Default the button is not pressed and
// its parent hears nothing; with Default the click goes on as usual.
class CGuardedButton : public CButton {
 public:
  bool passOn = false;
  int downs = 0;

 protected:
  // Every press is counted. Without the call to the base handler the button does no press handling
  // of its own, so it sends no BN_CLICKED to its parent.
  afx_msg void OnLButtonDown(UINT flags, CPoint point) {
    ++downs;
    if (passOn) CButton::OnLButtonDown(flags, point);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGuardedButton, CButton)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CClickCounter : public CWnd {
 public:
  int clicks = 0;

 protected:
  afx_msg void OnButton() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
// The id 7 matches the id the button is created with, so its clicks reach OnButton.
BEGIN_MESSAGE_MAP(CClickCounter, CWnd)
  ON_BN_CLICKED(7, &CClickCounter::OnButton)
END_MESSAGE_MAP()

TEST(MouseInputTest, AControlsOwnHandlerComesBeforeItsParentsNotification) {
  // New windows are made for each value of passOn so that counts from one pass cannot carry into
  // the next.
  for (const bool passOn : {false, true}) {
    CClickCounter parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "父", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CGuardedButton button;
    button.passOn = passOn;
    ASSERT_TRUE(button.Create("下单", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &parent, 7));
    testing_support::PumpUntilIdle();
    testing_support::Click(button, POINT{20, 10});
    testing_support::PumpUntilIdle();
    EXPECT_EQ(button.downs, 1) << passOn;
    EXPECT_EQ(parent.clicks, passOn ? 1 : 0) << passOn;
  }
}

TEST(KeyInputTest, AClickedViewTakesTheFocusAndGetsKeysAndCharacters) {
  ViewInFrame w;
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(220, 10, 290, 30), &w.frame, 3));
  // The edit takes the focus first, so the view's WM_SETFOCUS has a previous window to name when
  // the click moves the focus.
  edit.SetFocus();
  testing_support::Click(w.view, POINT{50, 50});
  EXPECT_EQ(CWnd::GetFocus(), &w.view);
  EXPECT_EQ(w.view.focusFrom, edit.m_hWnd);  // WM_SETFOCUS names the window that had it
  w.view.seen.clear();
  // "35买" is three characters and four bytes. Only the key-downs for the two digits are checked.
  testing_support::TypeText("35买");
  EXPECT_EQ(std::string(w.view.typed), std::string("35买"));  // a double-byte character comes as its two bytes
  ASSERT_GE(w.view.seen.size(), 2u);
  EXPECT_EQ(w.view.seen[0], (Seen{WM_KEYDOWN, '3', 0}));
  EXPECT_EQ(w.view.seen[1], (Seen{WM_KEYDOWN, '5', 0}));
}

// A view that keeps every key down from its children, as the order view does.
class CKeyKeepingView : public CWnd {
 public:
  int kept = 0;
  // Returning TRUE marks each key-down as handled here, so it is not dispatched to its target.
  // Everything else goes on through CWnd.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      ++kept;
      return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
  }
};

// The control ids 1 to 3 are local to this panel's template.
constexpr UINT IDD_KEY_PANEL = 9301;
constexpr UINT IDC_KEY_PANEL_PRICE = 1;
constexpr UINT IDC_KEY_PANEL_PLACE = 2;
constexpr UINT IDC_KEY_PANEL_PLAIN = 3;
// The place button is owner-drawn and the plain button is an ordinary push button, so the two
// tests can see how Enter treats each kind.
const afx::DialogTemplateRegistration g_keyPanel({IDD_KEY_PANEL, "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 60, "宋体", 9,
                                                  {
                                                      {IDC_KEY_PANEL_PRICE, "Edit", "", WS_TABSTOP | WS_VISIBLE, 5, 5, 60, 12},
                                                      {IDC_KEY_PANEL_PLACE, "Button", "下单", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 70, 5, 40, 14},
                                                      {IDC_KEY_PANEL_PLAIN, "Button", "撤单", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 70, 25, 40, 14},
                                                  }});

// A child panel that places on the release of Enter and counts button clicks.
class CKeyPanel : public CDialog {
 public:
  CKeyPanel() : CDialog(IDD_KEY_PANEL) {}
  int placed = 0;
  int placeClicks = 0;
  int plainClicks = 0;
  // This counts the release of Enter aimed at the place button. It still calls CDialog afterwards,
  // so the dialog's own key handling goes on.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYUP && msg->wParam == VK_RETURN && msg->hwnd == GetDlgItem(IDC_KEY_PANEL_PLACE)->m_hWnd) {
      ++placed;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  afx_msg void OnPlace() { ++placeClicks; }
  afx_msg void OnPlain() { ++plainClicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyPanel, CDialog)
  ON_BN_CLICKED(IDC_KEY_PANEL_PLACE, &CKeyPanel::OnPlace)
  ON_BN_CLICKED(IDC_KEY_PANEL_PLAIN, &CKeyPanel::OnPlain)
END_MESSAGE_MAP()

struct PanelInView {
  CWnd frame;
  CKeyKeepingView view;
  CKeyPanel panel;
  // The panel is a child of the view that swallows key-downs, so these tests show how the panel's
  // key handling and the view's interact.
  PanelInView() {
    EXPECT_TRUE(frame.CreateEx(0, nullptr, "框", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    EXPECT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &frame, 1));
    EXPECT_TRUE(panel.Create(IDD_KEY_PANEL, &view));
    testing_support::PumpUntilIdle();
  }
};

TEST(DialogKeysTest, AChildDialogKeepsKeysForItsControlsFromAViewThatSwallowsThem) {
  PanelInView w;
  CWnd* price = w.panel.GetDlgItem(IDC_KEY_PANEL_PRICE);
  price->SetFocus();
  testing_support::TypeText("3500");
  CString text;
  price->GetWindowText(text);
  EXPECT_EQ(text, CString("3500"));
  // The typed digits reach the edit, and the view swallowed none of those key-downs.
  EXPECT_EQ(w.view.kept, 0);
}

TEST(DialogKeysTest, EnterClicksAPushButtonOnceAndAnOwnerDrawnButtonNever) {
  PanelInView w;
  // Enter on the plain push button clicks it once. On the owner-drawn button it produces no click,
  // and only the panel's own count of the release goes up.
  testing_support::PressKey(*w.panel.GetDlgItem(IDC_KEY_PANEL_PLAIN), Qt::Key_Return);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(w.panel.plainClicks, 1);
  testing_support::PressKey(*w.panel.GetDlgItem(IDC_KEY_PANEL_PLACE), Qt::Key_Return);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(w.panel.placeClicks, 0);
  EXPECT_EQ(w.panel.placed, 1);  // the panel places once, on the release
}

// Both passes see the width and name from the CREATESTRUCT. Only an accepted window gets an HWND
// and adds one to the top-level list.
TEST(CreationTest, CreateStructCarriesTheRequestAndMinusOneRefusesTheWindow) {
  for (const bool refuse : {false, true}) {
    const std::size_t before = afx::TopLevelWindows().size();
    CInputView wnd;
    wnd.refuseCreation = refuse;
    const BOOL made = wnd.CreateEx(0, nullptr, "新窗", WS_OVERLAPPED, CRect(0, 0, 120, 80), nullptr, 0);
    EXPECT_EQ(made, refuse ? FALSE : TRUE);
    EXPECT_EQ(wnd.createWidth, 120);
    EXPECT_EQ(wnd.createName, CString("新窗"));
    EXPECT_EQ(wnd.m_hWnd == nullptr, refuse);
    EXPECT_EQ(afx::TopLevelWindows().size(), before + (refuse ? 0 : 1));
  }
}

TEST(WindowPositionTest, AWindowCanChangeItsSizeBeforeItIsAppliedAndTheSystemMenuWorks) {
  ViewInFrame w;
  w.view.maxWidth = 100;
  // The requested width of 180 is clamped to 100 by OnWindowPosChanging. The height of 90 passes
  // through unchanged.
  w.view.MoveWindow(0, 0, 180, 90);
  CRect client;
  w.view.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 100);
  EXPECT_EQ(client.Height(), 90);

  EXPECT_FALSE(IsIconic(w.frame.m_hWnd));
  // The frame is a plain CWnd, so WM_SYSCOMMAND gets the default handling: it minimizes, restores
  // and finally destroys the window.
  w.frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_TRUE(IsIconic(w.frame.m_hWnd));
  w.frame.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  EXPECT_FALSE(IsIconic(w.frame.m_hWnd));
  // The HWND is saved first, so IsWindow can test the handle after the window is destroyed.
  const HWND frame = w.frame.m_hWnd;
  w.frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE);  // closing a plain window destroys it
  EXPECT_FALSE(IsWindow(frame));
}

TEST(WindowPositionTest, ShowingAsksTheWindowFirstAndItCanStayHidden) {
  struct Case {
    const char* how;
    void (*show)(CInputView&);  // creates the window hidden, or shown through its style
  };
  const std::vector<Case> cases = {
      {"ShowWindow", [](CInputView& w) { w.ShowWindow(SW_SHOW); }},
      {"SetWindowPos", [](CInputView& w) { w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW); }},
      {"creation", nullptr},
  };
  for (const Case& c : cases) {
    for (const bool keepHidden : {true, false}) {
      CInputView wnd;
      wnd.keepHidden = keepHidden;
      // The cases that show through a call create the window hidden. The creation case gets
      // WS_VISIBLE so that creation itself shows it.
      const DWORD style = WS_OVERLAPPED | (c.show ? 0 : WS_VISIBLE);
      ASSERT_TRUE(wnd.CreateEx(0, nullptr, "窗", style, CRect(0, 0, 120, 80), nullptr, 0));
      if (c.show) {
        EXPECT_FALSE(testing_support::IsDrawn(wnd)) << c.how;
        // Flags recorded during creation are dropped, so the first entry left belongs to the show
        // request.
        wnd.positionFlags.clear();
        c.show(wnd);
        ASSERT_FALSE(wnd.positionFlags.empty()) << c.how;
        // The first WM_WINDOWPOSCHANGING carries SWP_SHOWWINDOW. Clearing it in the handler keeps
        // the window hidden, as the next check confirms.
        EXPECT_TRUE(wnd.positionFlags.front() & SWP_SHOWWINDOW) << c.how;
      }
      EXPECT_EQ(testing_support::IsDrawn(wnd), !keepHidden) << c.how;
      CRect rect;
      wnd.GetClientRect(&rect);
      EXPECT_EQ(rect.Size(), CSize(120, 80)) << c.how;  // a show keeps the place and size
      wnd.DestroyWindow();
    }
  }
}

TEST(SystemMenuTest, AnItemAddedToTheSystemMenuIsChosenByAltSpaceAndArrivesAsASystemCommand) {
  // This is the command id the new item carries and that WM_SYSCOMMAND reports when the item is
  // chosen.
  constexpr UINT kAboutCommand = 0x0010;
  CInputView frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "框", WS_OVERLAPPED | WS_SYSMENU | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenu* menu = frame.GetSystemMenu(FALSE);
  ASSERT_NE(menu, nullptr);
  // Repeated calls with FALSE return the same menu object, so items added through one pointer are
  // seen through the other.
  EXPECT_EQ(frame.GetSystemMenu(FALSE), menu);
  EXPECT_EQ(menu->GetMenuItemID(static_cast<int>(menu->GetMenuItemCount()) - 1), SC_CLOSE);
  menu->AppendMenu(MF_SEPARATOR);
  // The placeholder is appended with id 0x20 and then found by that id and given the new id and
  // text.
  menu->AppendMenu(MF_STRING, 0x20, "占位");
  EXPECT_TRUE(menu->ModifyMenu(0x20, MF_BYCOMMAND | MF_STRING, kAboutCommand, "&About..."));

  CInputView child;
  ASSERT_TRUE(child.Create(nullptr, "视图", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 160), &frame, 1));
  // A child window has no system menu of its own.
  EXPECT_EQ(child.GetSystemMenu(FALSE), nullptr);

  // Alt+Space typed in the child opens the frame's system menu; the user picks the new item.
  testing_support::ModalScript script;
  // The choice is queued before the menu opens, because the menu runs modally and the script
  // answers it while it is shown.
  script.ChooseMenuItem(kAboutCommand);
  child.SetFocus();
  // The key goes to Qt's focus widget if there is one, and otherwise to the child's own widget.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : afx::WidgetOf(child.m_hWnd);
  QTest::keyClick(target, Qt::Key_Space, Qt::AltModifier);
  testing_support::PumpUntilIdle();
  // Two system commands arrive: SC_KEYMENU for Alt+Space, then the chosen item.
  EXPECT_EQ(frame.systemCommands, (std::vector<UINT>{SC_KEYMENU, kAboutCommand}));  // the key, then the choice
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].menu.front().id, SC_RESTORE);
  EXPECT_EQ(script.Shown()[0].menu.back().text, "&About...");

  // A standard item does what the system does: Close destroys the plain window.
  const std::size_t items = menu->GetMenuItemCount();
  // GetSystemMenu(TRUE) restores the standard menu and returns null. The standard menu has two
  // items fewer, without the separator and the new item.
  EXPECT_EQ(frame.GetSystemMenu(TRUE), nullptr);
  EXPECT_EQ(frame.GetSystemMenu(FALSE)->GetMenuItemCount(), items - 2);  // put back to the standard one
  script.ChooseMenuItem(SC_CLOSE);
  const HWND window = frame.m_hWnd;
  frame.SetFocus();
  QTest::keyClick(afx::WidgetOf(window), Qt::Key_Space, Qt::AltModifier);
  testing_support::PumpUntilIdle();
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

namespace {

// The wait cursor a view shows while it queries, by the system's cursors, and the window brought
// to the front.
TEST(CursorTest, TheSystemsCursorsAreSharedAndShownOverThePrograms) {
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(wait, arrow);
  EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), wait) << "one shared handle";
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(32000)), nullptr);
  // The module has no cursor resources, so looking up IDC_WAIT in it finds nothing. A system id
  // not known to the system also gives null.
  EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), IDC_WAIT), nullptr) << "no cursor resources";

  // SetCursor returns the cursor it replaces, starting from the arrow. Any cursor other than the
  // arrow becomes Qt's override cursor, and setting the arrow removes the override.
  EXPECT_EQ(SetCursor(wait), arrow) << "the arrow until a program sets another";
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(SetCursor(LoadCursor(nullptr, IDC_SIZEWE)), wait);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
  SetCursor(arrow);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the arrow is the usual cursor";
}

TEST(CursorTest, SetForegroundWindowActivatesTheTopLevelWindow) {
  CWnd first;
  CWnd second;
  ASSERT_TRUE(first.CreateEx(0, nullptr, "甲", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
  ASSERT_TRUE(second.CreateEx(0, nullptr, "乙", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
  CStatic child;
  ASSERT_TRUE(child.Create("丙", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), &first, 1));
  // For the child, the window that becomes active is its top-level parent. Events are processed
  // before each check so that the activation has taken effect.
  for (CWnd* target : {static_cast<CWnd*>(&second), static_cast<CWnd*>(&child)}) {
    EXPECT_TRUE(target->SetForegroundWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), afx::WidgetOf(target->m_hWnd)->window());
  }
  CWnd gone;
  // A CWnd that was never created cannot be brought to the front, so the call returns FALSE.
  EXPECT_FALSE(gone.SetForegroundWindow());
}

}  // namespace
