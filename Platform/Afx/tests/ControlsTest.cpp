// The controls' Windows behaviour, each shown through the sample dialog.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <functional>

#include "SampleDialog.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"

namespace {

using testing_support::PumpUntilIdle;

// Each test gets a fresh modeless sample dialog, shown and pumped until idle, and destroys it in
// TearDown. Item reinterprets a control's CWnd as the class the caller names. Qt returns the
// control's Qt widget, or nullptr when the widget is of another type.
class SampleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
    dlg.ShowWindow(SW_SHOW);
    PumpUntilIdle();
    // Clearing after the show drops the notifications caused by creating and initialising the
    // controls, so each test sees only what it causes.
    dlg.events.clear();
  }
  void TearDown() override {
    dlg.DestroyWindow();
    PumpUntilIdle();
  }
  template <typename T>
  T* Item(UINT id) {
    return reinterpret_cast<T*>(dlg.GetDlgItem(static_cast<int>(id)));
  }
  template <typename T>
  T* Qt(UINT id) {
    return qobject_cast<T*>(afx::WidgetOf(dlg.GetDlgItem(static_cast<int>(id))->m_hWnd));
  }
  // Returns the log and leaves it empty, so each later check sees only the notifications that came
  // after.
  std::vector<std::string> TakeEvents() { return std::exchange(dlg.events, {}); }

  CSampleDlg dlg;
};

using Events = std::vector<std::string>;

// ---- text in code page 936 -------------------------------------------------------------------

struct TextCarrier {
  const char* name;
  // Sets the text through one kind of control and reads it back through the same control; the test
  // compares the result byte for byte.
  std::function<CString(CSampleDlg&, const char*)> roundTrip;
};

const TextCarrier kCarriers[] = {
    {"caption", [](CSampleDlg& d, const char* t) { d.SetWindowText(t); CString s; d.GetWindowText(s); return s; }},
    {"static", [](CSampleDlg& d, const char* t) { d.SetDlgItemText(IDC_LABEL, t); CString s; d.GetDlgItemText(IDC_LABEL, s); return s; }},
    {"edit", [](CSampleDlg& d, const char* t) { d.m_edtName.SetWindowText(t); CString s; d.m_edtName.GetWindowText(s); return s; }},
    {"password edit", [](CSampleDlg& d, const char* t) { d.SetDlgItemText(IDC_PASSWORD, t); CString s; d.GetDlgItemText(IDC_PASSWORD, s); return s; }},
    {"check box", [](CSampleDlg& d, const char* t) { d.m_chkSave.SetWindowText(t); CString s; d.m_chkSave.GetWindowText(s); return s; }},
    {"drop list item", [](CSampleDlg& d, const char* t) {
       d.m_cmbExchange.ResetContent();
       // AddString returns the index to select. The selected item's stored text and the combo's
       // shown text must agree, or the carrier reports a mismatch.
       d.m_cmbExchange.SetCurSel(d.m_cmbExchange.AddString(t));
       CString item, shown;
       d.m_cmbExchange.GetLBText(0, item);
       d.m_cmbExchange.GetWindowText(shown);
       return item == shown ? item : CString("item and shown text differ");
     }},
    {"drop-down edit", [](CSampleDlg& d, const char* t) { d.SetDlgItemText(IDC_ACCOUNT, t); CString s; d.GetDlgItemText(IDC_ACCOUNT, s); return s; }},
    {"list box item", [](CSampleDlg& d, const char* t) {
       d.m_lstServers.ResetContent();
       d.m_lstServers.AddString(t);
       CString s;
       d.m_lstServers.GetText(0, s);
       return s;
     }},
    {"tab", [](CSampleDlg& d, const char* t) {
       auto* tab = reinterpret_cast<CTabCtrl*>(d.GetDlgItem(IDC_TAB));
       tab->DeleteAllItems();
       tab->InsertItem(0, t);
       char buffer[64] = {};
       TCITEM item{};
       item.mask = TCIF_TEXT;
       item.pszText = buffer;
       // The buffer size is given in bytes, and 64 is enough for every test text even at two bytes
       // per Chinese character.
       item.cchTextMax = sizeof buffer;
       tab->GetItem(0, &item);
       return CString(buffer);
     }},
    {"list column", [](CSampleDlg& d, const char* t) {
       while (d.m_list.GetColumnCount()) d.m_list.DeleteColumn(0);
       d.m_list.InsertColumn(0, t, LVCFMT_LEFT, 80);
       char buffer[64] = {};
       LVCOLUMN column{};
       column.mask = LVCF_TEXT;
       column.pszText = buffer;
       column.cchTextMax = sizeof buffer;
       d.m_list.GetColumn(0, &column);
       return CString(buffer);
     }},
    {"list cell", [](CSampleDlg& d, const char* t) {
       d.m_list.DeleteAllItems();
       while (d.m_list.GetColumnCount()) d.m_list.DeleteColumn(0);
       d.m_list.InsertColumn(0, "a");
       d.m_list.InsertColumn(1, "b");
       d.m_list.InsertItem(0, t);
       d.m_list.SetItemText(0, 1, t);
       // The first column goes in through InsertItem and the second through SetItemText; both
       // paths must give the same bytes back.
       return d.m_list.GetItemText(0, 0) == d.m_list.GetItemText(0, 1) ? d.m_list.GetItemText(0, 1) : CString("cells differ");
     }},
    {"message box", [](CSampleDlg& d, const char* t) {
       // The script answers the message box with IDOK, so MessageBox returns with no user, and it
       // records the text that was shown.
       testing_support::ModalScript script;
       script.AnswerMessageBox(IDOK);
       d.MessageBox(t, "提示");
       return CString(script.Shown().at(0).text);
     }},
};

TEST_F(SampleDialogTest, ChineseTextComesBackByteForByteFromEveryControl) {
  const char* texts[] = {"正确", "CFFEX-中金所", "卖出看涨期权 50ETF", "￥1,234.50 元"};
  ASSERT_EQ(std::string(texts[0]), "\xD5\xFD\xC8\xB7");  // the test itself is in code page 936
  for (const TextCarrier& carrier : kCarriers) {
    for (const char* text : texts) {
      // The trace prints the text in UTF-8, so a failure stays readable whatever code page the
      // console uses.
      SCOPED_TRACE(std::string(carrier.name) + ": " + win32::ToUtf8(text));
      EXPECT_EQ(carrier.roundTrip(dlg, text).str(), std::string(text));
    }
  }
}

// ---- edit ------------------------------------------------------------------------------------

TEST_F(SampleDialogTest, EditTellsEveryChangeSetOrTyped) {
  dlg.m_edtName.SetWindowText("IF2001");
  // Text set by the program sends EN_CHANGE just as typing does; each typed character then sends
  // one more.
  EXPECT_EQ(TakeEvents(), Events{"EN_CHANGE 1002"});
  QTest::keyClicks(Qt<QLineEdit>(IDC_NAME), "ab");
  EXPECT_EQ(TakeEvents(), (Events{"EN_CHANGE 1002", "EN_CHANGE 1002"}));
}

TEST_F(SampleDialogTest, NumberEditTakesOnlyDigitsFromTheKeyboard) {
  dlg.m_edtVolume.SetWindowText("");
  // The number edit drops the letter and the minus sign, so only "123" arrives.
  QTest::keyClicks(Qt<QLineEdit>(IDC_VOLUME), "12a-3");
  CString text;
  dlg.m_edtVolume.GetWindowText(text);
  EXPECT_EQ(text, "123");
  dlg.m_edtVolume.SetWindowText("7x");  // a program may still set anything
  dlg.m_edtVolume.GetWindowText(text);
  EXPECT_EQ(text, "7x");
}

TEST_F(SampleDialogTest, PasswordEditHidesButKeepsItsText) {
  dlg.SetDlgItemText(IDC_PASSWORD, "secret1");
  EXPECT_EQ(Qt<QLineEdit>(IDC_PASSWORD)->echoMode(), QLineEdit::Password);
  EXPECT_NE(Qt<QLineEdit>(IDC_PASSWORD)->displayText(), QStringLiteral("secret1"));
  CString text;
  dlg.GetDlgItemText(IDC_PASSWORD, text);
  EXPECT_EQ(text, "secret1");
}

TEST_F(SampleDialogTest, SetSelCountsBytesOfDoubleByteText) {
  // Each Chinese character is two bytes, so selecting bytes 2 to 6 covers exactly "金所", and GetSel
  // reports those byte offsets back.
  dlg.m_edtName.SetWindowText("中金所IF");  // 6 bytes of Chinese, then 2 of ASCII
  dlg.m_edtName.SetSel(2, 6);
  EXPECT_EQ(Qt<QLineEdit>(IDC_NAME)->selectedText(), QString::fromStdString(win32::ToUtf8("金所")));
  int start = 0, end = 0;
  dlg.m_edtName.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 6);
  // An end of -1 selects everything.
  dlg.m_edtName.SetSel(0, -1);
  EXPECT_EQ(Qt<QLineEdit>(IDC_NAME)->selectedText(), QString::fromStdString(win32::ToUtf8("中金所IF")));
}

// ---- combo box -------------------------------------------------------------------------------

TEST_F(SampleDialogTest, SortedComboSortsAsTextAndSelectsNothingByItself) {
  // The sort compares text, not numbers, so "10.0" and "100.0" come before "5.0". Case is folded,
  // so "abc" precedes "ABD".
  for (const char* s : {"5.0", "10.0", "100.0", "1.0", "abc", "ABD"}) dlg.m_cmbExchange.AddString(s);
  std::vector<std::string> order;
  for (int i = 0; i < dlg.m_cmbExchange.GetCount(); ++i) {
    CString s;
    dlg.m_cmbExchange.GetLBText(i, s);
    order.push_back(s.str());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1.0", "10.0", "100.0", "5.0", "abc", "ABD"}));
  // Adding items selects none and sends no notification.
  EXPECT_EQ(dlg.m_cmbExchange.GetCurSel(), CB_ERR);
  EXPECT_TRUE(TakeEvents().empty());
}

// Many texts, with case-only and double-byte differences and repeats: the sorted combo ends in the
// order of a stable sort by the same rule (ASCII case folded, other bytes as they are), so an
// item equal to others goes after them.
TEST_F(SampleDialogTest, SortedComboPlacesEachTextAfterItsEqualsAmongMany) {
  const std::vector<std::string> words = {"IF2412", "if2412", "中金所", "上期所", "ag2501", "AG2501", "10", "9", "", "大商所"};
  std::vector<std::pair<std::string, int>> added;
  for (int i = 0; i < 1500; ++i) {  // more than one block of the kept items
    // Because 7 and 10 share no factor, i * 7 % 10 visits every word. Every third item gets a
    // suffix from 0 to 10, which produces both repeats and near-repeats.
    const std::string text = words[static_cast<std::size_t>(i * 7 % words.size())] + (i % 3 ? "" : std::to_string(i % 11));
    const int at = dlg.m_cmbExchange.AddString(text.c_str());
    ASSERT_GE(at, 0);
    // The item data records the order of adding, so the final order can be checked against a
    // stable sort.
    dlg.m_cmbExchange.SetItemData(at, static_cast<DWORD_PTR>(i));
    added.emplace_back(text, i);
  }
  // A less-than that lowers each byte with std::tolower and, when one text is a prefix of the
  // other, puts the shorter first; two texts are equal when neither is less.
  auto fold = [](const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const int x = std::tolower(static_cast<unsigned char>(a[i]));
      const int y = std::tolower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  };
  // stable_sort keeps equal texts in the order they were added, which is where the combo must put
  // a new item: after its equals.
  std::stable_sort(added.begin(), added.end(), [&](const auto& a, const auto& b) { return fold(a.first, b.first); });
  ASSERT_EQ(dlg.m_cmbExchange.GetCount(), static_cast<int>(added.size()));
  for (int i = 0; i < dlg.m_cmbExchange.GetCount(); ++i) {
    EXPECT_EQ(dlg.m_cmbExchange.GetItemData(i), static_cast<DWORD_PTR>(added[static_cast<std::size_t>(i)].second)) << i;
  }
  // An exact text, without regard to case, is the first of its equals after the start, wrapping.
  const int count = static_cast<int>(added.size());
  // Out-of-range indexes count as not equal, so the walks below stop at either end of the list.
  auto equal = [&](int i, const std::string& text) {
    return i >= 0 && i < count && !fold(added[static_cast<std::size_t>(i)].first, text) &&
           !fold(text, added[static_cast<std::size_t>(i)].first);
  };
  for (int i = 0; i < count; i += 37) {
    std::string text = added[static_cast<std::size_t>(i)].first;
    // The uppercased search text checks that FindStringExact ignores case.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int first = i;
    while (equal(first - 1, text)) --first;
    EXPECT_EQ(dlg.m_cmbExchange.FindStringExact(-1, text.c_str()), first) << text;
    // Searching after i finds the next equal item if there is one. Otherwise it wraps round to the
    // first of the run.
    EXPECT_EQ(dlg.m_cmbExchange.FindStringExact(i, text.c_str()), equal(i + 1, text) ? i + 1 : first) << text;
  }
  // Exact search does not match a prefix, so "ag25" finds nothing even though "ag2501" is present.
  EXPECT_EQ(dlg.m_cmbExchange.FindStringExact(-1, "ag25"), CB_ERR);
  // A text put out of its order by InsertString is found too, and so is every other.
  EXPECT_EQ(dlg.m_cmbExchange.InsertString(0, "zzz"), 0);
  EXPECT_EQ(dlg.m_cmbExchange.FindStringExact(-1, "ZZZ"), 0);
  for (int i = 0; i < count; i += 37) {
    const std::string& text = added[static_cast<std::size_t>(i)].first;
    int first = i;
    while (equal(first - 1, text)) --first;
    EXPECT_EQ(dlg.m_cmbExchange.FindStringExact(-1, text.c_str()), first + 1) << text;
  }
}

TEST_F(SampleDialogTest, SetCurSelSendsNothingAndClearsWhenOutOfRange) {
  for (const char* s : {"CFFEX", "DCE", "CZCE"}) dlg.m_cmbExchange.AddString(s);
  EXPECT_EQ(dlg.m_cmbExchange.SetCurSel(1), 1);
  EXPECT_EQ(dlg.m_cmbExchange.GetCurSel(), 1);
  // With three items, 3 is one past the end. Each out-of-range index returns CB_ERR and clears
  // both the selection and the shown text.
  for (int bad : {3, -1, 100}) {
    dlg.m_cmbExchange.SetCurSel(1);
    EXPECT_EQ(dlg.m_cmbExchange.SetCurSel(bad), CB_ERR) << bad;
    EXPECT_EQ(dlg.m_cmbExchange.GetCurSel(), CB_ERR) << bad;
    CString shown;
    dlg.m_cmbExchange.GetWindowText(shown);
    EXPECT_TRUE(shown.IsEmpty()) << bad;
  }
  // Selecting from the program sends no CBN_SELCHANGE.
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SampleDialogTest, AUsersChoiceSendsSelChangeAndTypingSendsEditChange) {
  for (const char* s : {"CFFEX", "DCE"}) dlg.m_cmbExchange.AddString(s);
  auto* combo = Qt<QComboBox>(IDC_EXCHANGE);
  combo->setCurrentIndex(1);
  emit combo->activated(1);  // what Qt reports when a user picks an entry
  EXPECT_EQ(TakeEvents(), Events{"CBN_SELCHANGE 1005"});
  EXPECT_EQ(dlg.m_cmbExchange.GetCurSel(), 1);

  QTest::keyClicks(Qt<QComboBox>(IDC_ACCOUNT)->lineEdit(), "88");
  dlg.SetDlgItemText(IDC_ACCOUNT, "99");  // set by the program: no notification
  // Typing "88" sends one CBN_EDITCHANGE per character; the program's own SetDlgItemText adds
  // none.
  EXPECT_EQ(TakeEvents(), (Events{"CBN_EDITCHANGE 1006", "CBN_EDITCHANGE 1006"}));
}

TEST_F(SampleDialogTest, FindStringExactIgnoresCaseAndWrapsSelectStringTakesPrefix) {
  auto* account = reinterpret_cast<CComboBox*>(dlg.GetDlgItem(IDC_ACCOUNT));
  for (const char* s : {"Alpha", "beta", "ALPHA", "gamma"}) account->AddString(s);
  struct Case {
    int startAfter;
    const char* text;
    int expected;
  };
  // Starting after 0, the next exact match for "alpha" is "ALPHA" at 2. Starting after 2 wraps
  // round to "Alpha" at 0. A partial text such as "alp" is not an exact match.
  const Case cases[] = {{-1, "alpha", 0}, {0, "alpha", 2}, {2, "alpha", 0}, {-1, "BETA", 1}, {-1, "alp", CB_ERR}, {-1, "delta", CB_ERR}};
  for (const Case& c : cases) EXPECT_EQ(account->FindStringExact(c.startAfter, c.text), c.expected) << c.text << " after " << c.startAfter;
  // SelectString matches a prefix without regard to case, so "GAM" picks "gamma" at 3 and selects
  // it.
  EXPECT_EQ(account->SelectString(-1, "GAM"), 3);
  EXPECT_EQ(account->GetCurSel(), 3);
  EXPECT_EQ(account->SelectString(-1, "zzz"), CB_ERR);
  EXPECT_EQ(account->GetCurSel(), 3) << "a failed SelectString keeps the selection";
}

TEST_F(SampleDialogTest, ItemDataAndInsertAndDeleteKeepTheirItems) {
  auto* account = reinterpret_cast<CComboBox*>(dlg.GetDlgItem(IDC_ACCOUNT));
  account->AddString("b");
  account->InsertString(0, "a");
  account->InsertString(-1, "c");
  // -1 appends, giving a, b, c. Index 9 is beyond the three items, so the insert fails.
  EXPECT_EQ(account->InsertString(9, "x"), CB_ERR);
  for (int i = 0; i < 3; ++i) account->SetItemData(i, static_cast<DWORD_PTR>(100 + i));
  account->SetCurSel(2);
  // DeleteString answers how many items remain. Item data moves with its item (101 now at 0), and
  // the selection on "c" follows it from 2 to 1.
  EXPECT_EQ(account->DeleteString(0), 2);
  EXPECT_EQ(account->GetItemData(0), 101u);
  EXPECT_EQ(account->GetCurSel(), 1) << "the selected item stays selected";
  // An out-of-range index gives CB_ERR converted to DWORD_PTR.
  EXPECT_EQ(account->GetItemData(5), static_cast<DWORD_PTR>(CB_ERR));
  EXPECT_EQ(account->DeleteString(7), CB_ERR);
}

// ---- list box --------------------------------------------------------------------------------

TEST_F(SampleDialogTest, ListBoxSelectsQuietlyAndTellsAUsersChoice) {
  for (const char* s : {"电信", "联通"}) dlg.m_lstServers.AddString(s);
  EXPECT_EQ(dlg.m_lstServers.GetCurSel(), LB_ERR);
  dlg.m_lstServers.SetCurSel(1);
  EXPECT_EQ(dlg.m_lstServers.GetCurSel(), 1);
  EXPECT_TRUE(TakeEvents().empty());
  auto* list = qobject_cast<QListWidget*>(afx::WidgetOf(dlg.m_lstServers.m_hWnd));
  list->setCurrentRow(0);  // as a click does
  EXPECT_EQ(TakeEvents(), Events{"LBN_SELCHANGE 1007"});
  // Exact search works on a list box too, with double-byte text.
  EXPECT_EQ(dlg.m_lstServers.FindStringExact(-1, "联通"), 1);
}

// ---- buttons ---------------------------------------------------------------------------------

TEST_F(SampleDialogTest, SetCheckSendsNoClickAndAClickTogglesAndTells) {
  dlg.m_chkSave.SetCheck(BST_CHECKED);
  EXPECT_EQ(dlg.m_chkSave.GetCheck(), BST_CHECKED);
  EXPECT_TRUE(TakeEvents().empty());
  // For a check box, Click toggles the state and reports BN_CLICKED like a user's click, unlike
  // SetCheck above.
  dlg.m_chkSave.Click();
  EXPECT_EQ(dlg.m_chkSave.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(TakeEvents(), Events{"BN_CLICKED 1008"});
  dlg.m_chkSave.EnableWindow(FALSE);
  dlg.m_chkSave.Click();
  EXPECT_TRUE(TakeEvents().empty()) << "a disabled button cannot be clicked";
}

TEST_F(SampleDialogTest, AutoRadioButtonsAreExclusiveInTheirGroup) {
  auto* buy = reinterpret_cast<CButton*>(dlg.GetDlgItem(IDC_BUY));
  auto* sell = reinterpret_cast<CButton*>(dlg.GetDlgItem(IDC_SELL));
  buy->Click();
  sell->Click();
  EXPECT_EQ(buy->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(sell->GetCheck(), BST_CHECKED);
  EXPECT_EQ(TakeEvents(), Events{"BN_CLICKED 1010"});
  // UpdateData(TRUE) reads the radio group into m_nSide as the index of the checked button, 1 for
  // the second. UpdateData(FALSE) checks the button that matches the value and unchecks the other.
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nSide, 1);
  dlg.m_nSide = 0;
  dlg.UpdateData(FALSE);
  EXPECT_EQ(buy->GetCheck(), BST_CHECKED);
  EXPECT_EQ(sell->GetCheck(), BST_UNCHECKED);
}

TEST_F(SampleDialogTest, AMultiLineButtonWrapsItsTextToItsWidth) {
  CButton narrow;
  // At 40 px the six characters cannot fit on one line, so the button must wrap. At 200 px the
  // same text fits on one line.
  ASSERT_TRUE(narrow.Create("备兑证券持仓", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_MULTILINE, CRect(0, 0, 40, 120),
                            &dlg, 1099));
  CButton wide;
  ASSERT_TRUE(wide.Create("备兑证券持仓", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_MULTILINE, CRect(0, 0, 200, 24),
                          &dlg, 1098));
  PumpUntilIdle();
  const auto shown = [](CButton& button) { return qobject_cast<QPushButton*>(afx::WidgetOf(button.m_hWnd))->text(); };
  EXPECT_GE(shown(narrow).count(QLatin1Char('\n')), 2) << "one or two characters a line";
  // The shown text is the window text with line breaks put in, so removing them must give the wide
  // button's text.
  EXPECT_EQ(QString(shown(narrow)).remove(QLatin1Char('\n')), shown(wide));
  EXPECT_FALSE(shown(wide).contains(QLatin1Char('\n')));
  CString text;
  narrow.GetWindowText(text);
  EXPECT_EQ(text, "备兑证券持仓") << "the window keeps its text";
  narrow.MoveWindow(0, 0, 200, 24);
  PumpUntilIdle();
  // Wrapping is redone from the new width rather than kept from creation.
  EXPECT_FALSE(shown(narrow).contains(QLatin1Char('\n'))) << "wrapped again when resized";
  narrow.DestroyWindow();
  wide.DestroyWindow();
}

// ---- scroll bar, spin, progress --------------------------------------------------------------

TEST_F(SampleDialogTest, ScrollBarArrowTellsTheParentAndKeepsItsPosition) {
  auto* scroll = reinterpret_cast<CScrollBar*>(dlg.GetDlgItem(IDC_SCROLL));
  scroll->SetScrollRange(0, 10);
  scroll->SetScrollPos(5);
  Qt<QScrollBar>(IDC_SCROLL)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  Qt<QScrollBar>(IDC_SCROLL)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // Each arrow gives its scroll code (SB_LINEUP 0, SB_LINEDOWN 1) with the position, then
  // SB_ENDSCROLL (8). The bar does not move itself, so the position stays 5.
  EXPECT_EQ(TakeEvents(), (Events{"WM_VSCROLL 0 5 from 1011", "WM_VSCROLL 8 0 from 1011",
                                  "WM_VSCROLL 1 5 from 1011", "WM_VSCROLL 8 0 from 1011"}));
  EXPECT_EQ(scroll->GetScrollPos(), 5);
}

TEST_F(SampleDialogTest, SpinAsksMovesWritesItsBuddyAndTells) {
  auto* spin = reinterpret_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_SPIN));
  EXPECT_EQ(spin->GetBuddy(), &dlg.m_edtVolume);
  spin->SetRange32(0, 3);
  spin->SetPos32(2);
  auto* up = afx::WidgetOf(spin->m_hWnd)->findChild<QToolButton*>(QStringLiteral("up"));
  up->click();
  // Range 0..3 starting at 2: the first click reaches 3 and the second cannot go further.
  up->click();  // already at the top: stays at 3
  CString volume;
  dlg.m_edtVolume.GetWindowText(volume);
  EXPECT_EQ(volume, "3");
  EXPECT_EQ(spin->GetPos32(), 3);
  const Events events = TakeEvents();
  ASSERT_GE(events.size(), 3u);
  // The parent is asked first with UDN_DELTAPOS, giving position 2 and delta 1. Only then does the
  // spin move and send WM_VSCROLL with SB_THUMBPOSITION (4) and the new position 3.
  EXPECT_EQ(events[0], "UDN_DELTAPOS 2 1");
  EXPECT_EQ(events[1], "WM_VSCROLL 4 3 from 1012");
  // The dialog refuses the next UDN_DELTAPOS, so the down click changes nothing.
  dlg.refuseSpin = true;
  afx::WidgetOf(spin->m_hWnd)->findChild<QToolButton*>(QStringLiteral("down"))->click();
  EXPECT_EQ(spin->GetPos32(), 3) << "the parent refused the change";
}

TEST(ProgressTest, StepItStartsAgainPastTheEnd) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPED, CRect(0, 0, 100, 50), nullptr, 0));
  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 10), &parent, 1));
  int low = -1, high = -1;
  bar.GetRange(low, high);
  // A new progress bar ranges 0 to 100.
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  bar.SetRange32(0, 25);
  bar.SetStep(10);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    bar.StepIt();
    seen.push_back(bar.GetPos());
  }
  // Steps of 10 in 0..25 go 10 and 20. The next, 30, is past 25 and comes out as 5, then 15.
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 5, 15}));
  // SetPos returns the old position, 15, and clamps 400 to the top of the range, 25.
  EXPECT_EQ(bar.SetPos(400), 15);
  EXPECT_EQ(bar.GetPos(), 25);
}

// ---- tab -------------------------------------------------------------------------------------

TEST_F(SampleDialogTest, TabChangesQuietlyByProgramAndAsksOnAClick) {
  auto* tab = reinterpret_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
  // Inserting at the current count appends each tab.
  for (const char* s : {"持仓", "委托", "成交"}) tab->InsertItem(tab->GetItemCount(), s);
  EXPECT_EQ(tab->GetCurSel(), 0);
  // SetCurSel returns the previous selection. The out-of-range 5 returns -1 and leaves tab 2
  // selected.
  EXPECT_EQ(tab->SetCurSel(2), 0);
  EXPECT_EQ(tab->SetCurSel(5), -1);
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_TRUE(TakeEvents().empty());
  auto* bar = afx::WidgetOf(tab->m_hWnd)->findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
  // A user's click first asks with TCN_SELCHANGING, then reports the new index with TCN_SELCHANGE.
  EXPECT_EQ(TakeEvents(), (Events{"TCN_SELCHANGING", "TCN_SELCHANGE 1"}));
  // Once the dialog refuses TCN_SELCHANGING, the click sends only the question and the selection
  // stays on 1.
  dlg.refuseTabChange = true;
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
  EXPECT_EQ(TakeEvents(), Events{"TCN_SELCHANGING"});
  EXPECT_EQ(tab->GetCurSel(), 1);
  CRect page(0, 0, 200, 100);
  // FALSE turns a window rectangle into the page area below the tabs. TRUE turns it back, and the
  // round trip restores the rectangle exactly.
  tab->AdjustRect(FALSE, &page);
  EXPECT_GT(page.top, 0);
  tab->AdjustRect(TRUE, &page);
  EXPECT_EQ(page, CRect(0, 0, 200, 100));
}

// ---- date and time ---------------------------------------------------------------------------

TEST(DateTimeTest, StartsAtTheClocksTimeAndKeepsWhatIsSet) {
  testing_support::ManualClock clock;
  // The clock is set before the picker exists, so the picker starts at that time.
  clock.SetLocalTime(2020, 3, 6, 14, 5, 9);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPED, CRect(0, 0, 100, 50), nullptr, 0));
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 0, 90, 20), &parent, 1));
  CTime now;
  ASSERT_EQ(picker.GetTime(now), GDT_VALID);
  EXPECT_EQ(now, CTime(2020, 3, 6, 14, 5, 9));
  const CTime later(2021, 12, 31, 23, 59, 58);
  EXPECT_TRUE(picker.SetTime(&later));
  picker.GetTime(now);
  EXPECT_EQ(now, later);
  // The SYSTEMTIME fields are year, month, day of week, day and so on, so this asks for 30
  // February, which SetTime refuses.
  SYSTEMTIME bad{2021, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(picker.SetTime(&bad));

  // Dialog data exchange puts a time into the picker and reads back what the user left there.
  CDataExchange toControls(&parent, FALSE);
  CTime start(2019, 12, 16, 9, 0, 0);
  // A CDataExchange built with FALSE writes to the controls. Id 1 is the one the picker was
  // created with under `parent`.
  DDX_DateTimeCtrl(&toControls, 1, start);
  picker.GetTime(now);
  EXPECT_EQ(now, start);
  const CTime chosen(2019, 12, 20, 15, 0, 0);
  picker.SetTime(&chosen);
  CDataExchange fromControls(&parent, TRUE);
  // A CDataExchange built with TRUE reads the picker's current time back into `start`, and a valid
  // time leaves m_bFailed false.
  DDX_DateTimeCtrl(&fromControls, 1, start);
  EXPECT_EQ(start, chosen);
  EXPECT_FALSE(fromControls.m_bFailed);
}

// ---- list control ----------------------------------------------------------------------------

class ListTest : public SampleDialogTest {
 protected:
  // Adds three columns and three rows with item data 1 to 3, then discards the notifications this
  // caused so each test starts with an empty log.
  void SetUp() override {
    SampleDialogTest::SetUp();
    dlg.m_list.InsertColumn(0, "合约", LVCFMT_LEFT, 80);
    dlg.m_list.InsertColumn(1, "买卖", LVCFMT_CENTER, 50);
    dlg.m_list.InsertColumn(2, "价格", LVCFMT_RIGHT, 70);
    const char* rows[][3] = {{"IF2001", "买入", "4100.2"}, {"IC2001", "卖出", "5300.0"}, {"IH2001", "买入", "3100.8"}};
    for (int i = 0; i < 3; ++i) {
      dlg.m_list.InsertItem(i, rows[i][0]);
      dlg.m_list.SetItemText(i, 1, rows[i][1]);
      dlg.m_list.SetItemText(i, 2, rows[i][2]);
      dlg.m_list.SetItemData(i, static_cast<DWORD_PTR>(i + 1));
    }
    TakeEvents();
  }
};

TEST_F(ListTest, KeepsColumnsRowsSubItemsAndData) {
  EXPECT_EQ(dlg.m_list.GetColumnCount(), 3);
  EXPECT_EQ(dlg.m_list.GetItemCount(), 3);
  EXPECT_EQ(dlg.m_list.GetItemText(1, 2), "5300.0");
  EXPECT_EQ(dlg.m_list.GetItemData(2), 3u);
  // Inserting at 0 shifts every row down one, and the new row's sub-items start empty.
  dlg.m_list.InsertItem(0, "T2003");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 0), "IF2001");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 2), "");
  // Only columns 0 to 2 exist, so column 3 is refused.
  EXPECT_FALSE(dlg.m_list.SetItemText(0, 3, "no such column"));
  LVFINDINFO byData{};
  byData.flags = LVFI_PARAM;
  byData.lParam = 2;
  // LVFI_PARAM searches by item data. Data 2 was "IC2001", which the insert at 0 moved to row 2.
  EXPECT_EQ(dlg.m_list.FindItem(&byData), 2);
  EXPECT_TRUE(dlg.m_list.DeleteItem(0));
  EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "IF2001");
}

// The list holds these rows' texts and data, row by row.
void ExpectListHolds(CListCtrl& list, const std::vector<std::vector<std::string>>& cells,
                     const std::vector<DWORD_PTR>& data) {
  // A failed ASSERT here returns from this helper only; the calling test carries on to its end.
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(cells.size()));
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      EXPECT_EQ(list.GetItemText(static_cast<int>(r), static_cast<int>(c)).GetString(), cells[r][c])
          << "row " << r << " column " << c;
    }
    EXPECT_EQ(list.GetItemData(static_cast<int>(r)), data[r]) << "row " << r;
  }
}

// Rows come and go at the top, the bottom and in between, on either side of the middle, and
// columns come and go under them: every row keeps its own texts and data.
TEST_F(ListTest, RowsAndColumnsComingAndGoingAnywhereKeepEveryRowsCells) {
  std::vector<std::vector<std::string>> cells;
  std::vector<DWORD_PTR> data;
  for (int r = 0; r < dlg.m_list.GetItemCount(); ++r) {
    cells.push_back({});
    for (int c = 0; c < 3; ++c) cells.back().push_back(dlg.m_list.GetItemText(r, c).GetString());
    data.push_back(dlg.m_list.GetItemData(r));
  }
  std::uint32_t seed = 7;
  // A fixed-seed linear congruential generator makes the 600 steps the same on every run. The
  // shift drops the weak low bits, and `below` 0 gives 0.
  auto next = [&seed](std::size_t below) {
    seed = seed * 1664525u + 1013904223u;
    return below ? static_cast<std::size_t>(seed >> 8) % below : 0;
  };
  for (int step = 1; step <= 600; ++step) {
    const std::size_t rows = cells.size();
    const std::size_t columns = static_cast<std::size_t>(dlg.m_list.GetColumnCount());
    const std::size_t kind = next(10);
    if (step % 150 == 0) {  // a column more in between, or one fewer
      // at is never 0, so the first column, which holds the item text, is never inserted before or
      // deleted. Starting from three columns, steps 150, 300 and 450 insert and step 600 deletes.
      const std::size_t at = 1 + next(columns - 1);
      if (columns < 6) {
        dlg.m_list.InsertColumn(static_cast<int>(at), "新");
        for (auto& row : cells) row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), "");
      } else {
        dlg.m_list.DeleteColumn(static_cast<int>(at));
        for (auto& row : cells) row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
      }
    } else if (kind < 4 || rows < 5) {  // a row at the top, the bottom or anywhere
      const std::size_t at = kind == 0 ? 0 : kind == 1 ? rows : next(rows + 1);
      const std::string first = "r" + std::to_string(step);
      ASSERT_EQ(dlg.m_list.InsertItem(static_cast<int>(at), first.c_str()), static_cast<int>(at));
      dlg.m_list.SetItemData(static_cast<int>(at), static_cast<DWORD_PTR>(step));
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), std::vector<std::string>(columns));
      cells[at][0] = first;
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<DWORD_PTR>(step));
    } else if (kind < 7 && rows > 40) {
      const std::size_t at = next(rows);
      ASSERT_TRUE(dlg.m_list.DeleteItem(static_cast<int>(at)));
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(at));
    } else {  // a text, some longer than fits in place
      const std::size_t row = next(rows);
      const std::size_t column = next(columns);
      // One text in three is 40 letters long instead of 4. The letter follows the step, so
      // successive writes differ.
      const std::string text = std::string(next(3) == 0 ? 40 : 4, static_cast<char>('a' + step % 26));
      dlg.m_list.SetItemText(static_cast<int>(row), static_cast<int>(column), text.c_str());
      cells[row][column] = text;
    }
  }
  ExpectListHolds(dlg.m_list, cells, data);
}

TEST_F(ListTest, SelectionBySetItemStateIsToldAndSingleSelectionMoves) {
  dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  dlg.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  // Each event lists the item, its old and new state, and its data; 2 is LVIS_SELECTED. Selecting
  // row 2 takes the selection off row 0, because the list allows a single selection.
  EXPECT_EQ(TakeEvents(), (Events{"LVN_ITEMCHANGED 0 0->2 data 1", "LVN_ITEMCHANGED 0 2->0 data 1",
                                  "LVN_ITEMCHANGED 2 0->2 data 3"}));
  EXPECT_EQ(dlg.m_list.GetSelectedCount(), 1u);
  EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
  // Setting a state the item already has sends nothing.
  dlg.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(TakeEvents().empty()) << "no change, no notification";
}

TEST_F(ListTest, AUsersClickSelectsAndTells) {
  auto* tree = qobject_cast<QTreeWidget*>(afx::WidgetOf(dlg.m_list.m_hWnd));
  const QRect row = tree->visualItemRect(tree->topLevelItem(1));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  const Events events = TakeEvents();
  // The click selects row 1 (state 0 to 3) among its notifications and ends with NM_CLICK.
  EXPECT_NE(std::find(events.begin(), events.end(), "LVN_ITEMCHANGED 1 0->3 data 2"), events.end());
  EXPECT_EQ(events.back(), "NM_CLICK 1");
  EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(ListTest, ParentColoursRowsThroughCustomDraw) {
  const QImage picture = afx::WidgetOf(dlg.m_list.m_hWnd)->grab().toImage();
  auto* tree = qobject_cast<QTreeWidget*>(afx::WidgetOf(dlg.m_list.m_hWnd));
  const QPoint offset = tree->viewport()->mapTo(afx::WidgetOf(dlg.m_list.m_hWnd), QPoint(0, 0));
  const QRect buyRow = tree->visualItemRect(tree->topLevelItem(0)).translated(offset);
  const QRect sellRow = tree->visualItemRect(tree->topLevelItem(1)).translated(offset);
  // A point in the price column's empty left part shows the row's background.
  EXPECT_EQ(picture.pixelColor(buyRow.left() + 132, buyRow.center().y()), QColor(255, 220, 220));
  EXPECT_EQ(picture.pixelColor(sellRow.left() + 132, sellRow.center().y()), QColor(220, 255, 220));
}

constexpr UINT IDD_COMBO_ITEMS = 6101;
constexpr UINT IDC_TEMPLATE_COMBO = 6102;
// A 120 x 60 popup template with a single drop-list combo, whose three items are stored in the
// template itself.
const afx::DialogTemplateRegistration g_comboItemsTemplate(
    {IDD_COMBO_ITEMS, "", WS_POPUP, 0, 0, 120, 60, "宋体", 9,
     {{IDC_TEMPLATE_COMBO, WC_COMBOBOX, "", WS_VISIBLE | CBS_DROPDOWNLIST, 5, 5, 80, 60, 0,
       {"上期所", "大商所", "郑商所"}}}});

TEST(DialogTemplateCombo, ItemsStoredInTheTemplateAreThereAtInitDialog) {
  struct CountingDialog : CDialog {
    int countAtInit = -1;
    BOOL OnInitDialog() override {
      // Asked before the base OnInitDialog runs, so the count shows that the template's items were
      // added when the control was created.
      countAtInit = static_cast<int>(SendDlgItemMessage(IDC_TEMPLATE_COMBO, CB_GETCOUNT));
      return CDialog::OnInitDialog();
    }
  } dlg;
  ASSERT_TRUE(dlg.Create(IDD_COMBO_ITEMS));
  EXPECT_EQ(dlg.countAtInit, 3);
  auto* combo = reinterpret_cast<CComboBox*>(dlg.GetDlgItem(IDC_TEMPLATE_COMBO));
  CString text;
  combo->GetLBText(2, text);
  EXPECT_EQ(text, "郑商所");
  dlg.DestroyWindow();
}

}  // namespace
