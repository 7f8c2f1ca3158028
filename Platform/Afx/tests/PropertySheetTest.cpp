// Property sheets as a user works them: pages made when first shown, validation when a page is
// left or OK pressed, pages never shown keeping their values; answered through the modal script.
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "Afx/CPropertySheet.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"

namespace {

using testing_support::Click;
using testing_support::ModalScript;
using testing_support::PressKey;
using testing_support::ShownModal;
using testing_support::TypeText;

// Template ids given to each page's constructor, and control ids inside those templates. The
// registrations below bind each template id to its layout.
constexpr UINT IDD_PAGE_VOLUME = 9101;
constexpr UINT IDD_PAGE_CONFIRM = 9102;
constexpr UINT IDD_PAGE_RISK = 9103;
constexpr UINT IDC_DEFAULT_VOLUME = 2151;
constexpr UINT IDC_CONFIRM = 2105;
constexpr UINT IDC_CURSOR_FIELD = 2106;
constexpr UINT IDC_CLEAR_NONE = 2102;
constexpr UINT IDC_CLEAR_ALL = 2103;

// A child style with DS_CONTROL, so each page sits inside the sheet's frame instead of standing as
// its own popup.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;

// A template caption becomes the page's tab label; the first test compares the recorded page list
// against these three captions.
const afx::DialogTemplateRegistration g_volumePage({
    IDD_PAGE_VOLUME, "下单", kPageStyle, 0, 0, 200, 80, "宋体", 9,
    {{IDC_DEFAULT_VOLUME, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | ES_NUMBER, 80, 10, 50, 12}}});
// CBS_SORT means a DDX_CBIndex index counts positions in the sorted list, not in the order the
// three strings are given here.
const afx::DialogTemplateRegistration g_confirmPage({
    IDD_PAGE_CONFIRM, "下单::下单列", kPageStyle, 0, 0, 200, 80, "宋体", 9,
    {{IDC_CONFIRM, WC_BUTTON, "下单前确认", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 10, 80, 10},
     {IDC_CURSOR_FIELD, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 10, 30, 80, 60, 0,
      {"合约代码", "价格", "开平"}}}});
// WS_GROUP on the first radio starts the group that DDX_Radio walks; the second radio has no
// WS_GROUP, so it is in the same group.
const afx::DialogTemplateRegistration g_riskPage({
    IDD_PAGE_RISK, "风险管理", kPageStyle, 0, 0, 180, 60, "宋体", 9,
    {{IDC_CLEAR_NONE, WC_BUTTON, "不清空", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 10, 60, 10},
     {IDC_CLEAR_ALL, WC_BUTTON, "全部清空", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 25, 60, 10}}});

class CVolumePage : public CPropertyPage {
 public:
  CVolumePage() : CPropertyPage(IDD_PAGE_VOLUME) {}
  long m_nVolume = 1;

 protected:
  // On OK or on leaving the page, the text is parsed into m_nVolume and checked against 1..500.
  // For "501" or "0" the exchange fails and a message box appears, which the refusal test answers.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_DEFAULT_VOLUME, m_nVolume);
    DDV_MinMaxLong(pDX, m_nVolume, 1, 500);
  }
};

class CConfirmPage : public CPropertyPage {
 public:
  CConfirmPage() : CPropertyPage(IDD_PAGE_CONFIRM) {}
  // 0 unchecked, 1 checked. The click in the second test turns it to 1.
  int m_bConfirm = 0;
  // An index into the sorted combo list; the fixture sets 2 before the sheet runs.
  int m_nCursorField = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Check(pDX, IDC_CONFIRM, m_bConfirm);
    DDX_CBIndex(pDX, IDC_CURSOR_FIELD, m_nCursorField);
  }
};

class CRiskPage : public CPropertyPage {
 public:
  CRiskPage() : CPropertyPage(IDD_PAGE_RISK) {}
  int m_nClearType = 7;  // outside the group: no button is checked, and OK would store -1

 protected:
  // Stores the offset of the checked button from IDC_CLEAR_NONE: 0 for it and 1 for IDC_CLEAR_ALL,
  // as the second test expects.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, IDC_CLEAR_NONE, m_nClearType); }
};

class PropertySheetTest : public ::testing::Test {
 protected:
  // Values are set before DoModal so each test can tell whether a page's exchange ran. Pages are
  // added as volume, confirm, risk, which gives tab indexes 0, 1, 2.
  PropertySheetTest() {
    volume.m_nVolume = 30;
    confirm.m_nCursorField = 2;
    sheet.AddPage(&volume);
    sheet.AddPage(&confirm);
    sheet.AddPage(&risk);
  }

  // Clicks the middle of the tab's own rectangle, so the change goes the way a user's click does,
  // page validation included. A failed ASSERT returns only from this helper.
  static void ClickTab(CPropertySheet& s, int index) {
    CTabCtrl* tab = s.GetTabControl();
    RECT r{};
    ASSERT_TRUE(tab->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    Click(*tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Selecting all text first makes typing replace the old value: "30" followed by typing "500"
  // leaves "500", not "30500".
  static void ReplaceText(CPropertyPage& page, UINT id, const char* text) {
    auto* edit = static_cast<CEdit*>(page.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetSel(0, -1);
    TypeText(text);
  }
  // Clicks the middle of the button's client rectangle, which is in the button's own coordinates.
  static void ClickButton(CWnd& parent, int id) {
    CWnd* button = parent.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    CRect r;
    button->GetClientRect(&r);
    Click(*button, r.CenterPoint());
  }

  // The pages are declared before the sheet, so they are built before it and destroyed after it;
  // the sheet is handed only their addresses through AddPage.
  CVolumePage volume;
  CConfirmPage confirm;
  CRiskPage risk;
  CPropertySheet sheet{"选项设置"};
};

TEST_F(PropertySheetTest, OkAtOnceStoresTheShownPageAndLeavesPagesNeverShownAsTheyWere) {
  ModalScript script;
  script.OnSheet([&](CPropertySheet& s) {
    EXPECT_EQ(s.GetActiveIndex(), 0);
    EXPECT_NE(volume.m_hWnd, nullptr);
    EXPECT_EQ(confirm.m_hWnd, nullptr) << "a page is made only when first shown";
    CString shown;
    volume.GetDlgItemText(IDC_DEFAULT_VOLUME, shown);
    EXPECT_EQ(shown, "30");
    // The script runs this while the sheet is modal, so pressing OK here is what ends DoModal.
    ClickButton(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(volume.m_nVolume, 30);
  EXPECT_EQ(confirm.m_nCursorField, 2);
  // The risk page was never shown, so its exchange never ran and 7 survives; had it run, OK would
  // have stored -1.
  EXPECT_EQ(risk.m_nClearType, 7);
  // The script records each modal it saw: here one sheet, with its caption and the page captions
  // in the order they were added.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].kind, ShownModal::Kind::Sheet);
  EXPECT_EQ(script.Shown()[0].caption, "选项设置");
  EXPECT_EQ(script.Shown()[0].pages, (std::vector<std::string>{"下单", "下单::下单列", "风险管理"}));
}

TEST_F(PropertySheetTest, ValuesOfEveryPageVisitedAreTakenOnOk) {
  ModalScript script;
  script.OnSheet([&](CPropertySheet& s) {
    ReplaceText(volume, IDC_DEFAULT_VOLUME, "500");
    // 500 is the upper bound, so leaving page 0 passes validation and the tab change goes through.
    ClickTab(s, 1);
    ASSERT_EQ(s.GetActiveIndex(), 1);
    EXPECT_FALSE(testing_support::IsDrawn(volume));
    // The first showing of the confirm page put m_nCursorField (2) into the combo.
    EXPECT_EQ(confirm.SendDlgItemMessage(IDC_CURSOR_FIELD, CB_GETCURSEL), 2);
    ClickButton(confirm, IDC_CONFIRM);
    ClickTab(s, 2);
    // 7 lies outside the radio group, so neither button is checked and the OR of both is 0.
    EXPECT_EQ(risk.IsDlgButtonChecked(IDC_CLEAR_NONE) | risk.IsDlgButtonChecked(IDC_CLEAR_ALL), 0u);
    ClickButton(risk, IDC_CLEAR_ALL);
    ClickButton(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(volume.m_nVolume, 500);
  EXPECT_EQ(confirm.m_bConfirm, 1);
  // IDC_CLEAR_ALL is the second button of the group, so DDX_Radio stores 1.
  EXPECT_EQ(risk.m_nClearType, 1);
}

// A refused value keeps the user on the page, whether OK or another tab was clicked.
TEST_F(PropertySheetTest, ARefusedValueKeepsThePageShownUntilItIsMended) {
  ModalScript script;
  script.OnSheet([&](CPropertySheet& s) {
    // 501 is above the maximum, so the tab click is refused: page 0 stays active and the confirm
    // page is never made.
    ReplaceText(volume, IDC_DEFAULT_VOLUME, "501");
    ClickTab(s, 1);
    EXPECT_EQ(s.GetActiveIndex(), 0);
    EXPECT_EQ(confirm.m_hWnd, nullptr);
    // 0 is below the minimum, so OK is refused too; the modal loop keeps running with page 0 still
    // drawn.
    ReplaceText(volume, IDC_DEFAULT_VOLUME, "0");
    ClickButton(s, IDOK);
    EXPECT_TRUE(s.IsModalRunning());
    EXPECT_TRUE(testing_support::IsDrawn(volume));
    ReplaceText(volume, IDC_DEFAULT_VOLUME, "1");
    ClickButton(s, IDOK);
  });
  // Each refusal raises a message box, two in all; the script answers them with IDOK in turn.
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(volume.m_nVolume, 1);
  EXPECT_EQ(script.MessageBoxTexts().size(), 2u);
}

TEST_F(PropertySheetTest, CancelTakesNothingAndEnterInAPageIsTheSheetsOk) {
  {
    ModalScript script;
    script.OnSheet([&](CPropertySheet& s) {
      ReplaceText(volume, IDC_DEFAULT_VOLUME, "77");
      // Cancel skips the exchange, so the 77 typed here never reaches m_nVolume, which stays 30.
      ClickButton(s, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(volume.m_nVolume, 30);
  }
  // The block above ended the first script before this one is set up for the second run.
  ModalScript script;
  script.OnSheet([&](CPropertySheet&) {
    ReplaceText(volume, IDC_DEFAULT_VOLUME, "88");
    // Return in a page's edit acts as the sheet's default OK, so 88 is validated and stored.
    PressKey(*volume.GetDlgItem(IDC_DEFAULT_VOLUME), Qt::Key_Return);
  });
  // Starts the second run on the volume page, whose edit the script types into.
  sheet.SetActivePage(0);
  EXPECT_EQ(sheet.DoModal(), IDOK) << "the sheet runs again after a first run";
  EXPECT_EQ(volume.m_nVolume, 88);
}

TEST_F(PropertySheetTest, TheStartPageIsTheOneShownFirst) {
  // The start index 2 counts in this sheet's own order (volume, risk, confirm), so confirm is
  // shown first and volume is never made.
  CPropertySheet second("选项设置", nullptr, 2);
  second.AddPage(&volume);
  second.AddPage(&risk);
  second.AddPage(&confirm);
  ModalScript script;
  script.OnSheet([&](CPropertySheet& s) {
    EXPECT_EQ(s.GetActivePage(), &confirm);
    EXPECT_EQ(volume.m_hWnd, nullptr);
    ClickButton(s, IDOK);
  });
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(volume.m_nVolume, 30);
}

}  // namespace
