// The tree-style sheet as a user works it: the tree made from the page captions, pages chosen by
// clicking their nodes, a page that refuses to be left keeping its node, and the sheet's pictures.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TreePropSheet/TreePropSheet.h"

namespace {

using testing_support::Click;
using testing_support::ModalScript;
using testing_support::TypeText;

constexpr UINT IDD_ORDER = 9201;
constexpr UINT IDD_COLUMNS = 9202;
constexpr UINT IDD_MOUSE = 9203;
constexpr UINT IDD_RISK = 9204;
constexpr UINT IDC_VOLUME = 2151;
// The pages are child controls that the sheet places inside its own frame.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;

// The order page holds one numeric edit, IDC_VOLUME; each page's caption gives its place in the
// tree.
const afx::DialogTemplateRegistration g_orderPage({IDD_ORDER, "下单", kPageStyle, 0, 0, 200, 90, "宋体", 9,
    {{IDC_VOLUME, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | ES_NUMBER, 80, 10, 50, 12}}});
const afx::DialogTemplateRegistration g_columnsPage({IDD_COLUMNS, "下单::下单列", kPageStyle, 0, 0, 200, 90, "宋体", 9, {}});
const afx::DialogTemplateRegistration g_mousePage({IDD_MOUSE, "下单::鼠标快速下单", kPageStyle, 0, 0, 200, 90, "宋体", 9, {}});
const afx::DialogTemplateRegistration g_riskPage({IDD_RISK, "风险管理", kPageStyle, 0, 0, 200, 90, "宋体", 9, {}});

// DDV_MinMaxLong fails for a volume outside 1 to 500, so when SetActivePage asks the page to be
// left it refuses.
class CVolumePage : public CPropertyPage {
 public:
  CVolumePage() : CPropertyPage(IDD_ORDER) {}
  long m_nVolume = 5;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_VOLUME, m_nVolume);
    DDV_MinMaxLong(pDX, m_nVolume, 1, 500);
  }
};

// The four pages are added and tree mode is set in the constructor, before DoModal makes the
// window; after that, SetTreeViewMode returns FALSE.
class TreePropSheetTest : public ::testing::Test {
 protected:
  TreePropSheetTest() {
    // The adding order fixes the indices: 0 order, 1 columns, 2 mouse, 3 risk, so GetPageItem(2)
    // is 鼠标快速下单.
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&order), &columns, &mouse, &risk}) sheet.AddPage(page);
    sheet.SetTreeViewMode(TRUE, FALSE, FALSE);
  }

  // Clicks the centre of the node's text rectangle; the test fails when the sheet has no tree.
  static void ClickNode(CTreePropSheet& s, HTREEITEM item) {
    CTreeCtrl* tree = s.GetPageTreeControl();
    ASSERT_NE(tree, nullptr);
    CRect r;
    ASSERT_TRUE(tree->GetItemRect(item, &r, TRUE));
    Click(*tree, r.CenterPoint());
  }
  static void ClickButton(CWnd& parent, int id) {
    CRect r;
    parent.GetDlgItem(id)->GetClientRect(&r);
    Click(*parent.GetDlgItem(id), r.CenterPoint());
  }

  CVolumePage order;
  CPropertyPage columns{IDD_COLUMNS};
  CPropertyPage mouse{IDD_MOUSE};
  CPropertyPage risk{IDD_RISK};
  // Declared after the pages, so they are constructed first and destroyed after it.
  CTreePropSheet sheet{"选项设置"};
};

TEST_F(TreePropSheetTest, TheTreeHangsPagesUnderTheirCaptionsParentsAndChoosesThem) {
  ModalScript script;
  script.OnSheet([&](CPropertySheet&) {
    CTreeCtrl* tree = sheet.GetPageTreeControl();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(testing_support::IsDrawn(*sheet.GetTabControl())) << "no tabs in tree mode";
    const HTREEITEM top = tree->GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree->GetItemText(top), "下单");
    EXPECT_EQ(top, sheet.GetPageItem(0)) << "the page captioned 下单 is the parent node itself";
    const HTREEITEM first = tree->GetChildItem(top);
    EXPECT_EQ(tree->GetItemText(first), "下单列");
    EXPECT_EQ(tree->GetItemText(tree->GetNextSiblingItem(first)), "鼠标快速下单");
    EXPECT_EQ(tree->GetItemText(tree->GetNextSiblingItem(top)), "风险管理");
    // Four nodes for four pages: page 0 is the 下单 node itself, with no extra node for it.
    EXPECT_EQ(tree->GetCount(), 4u);
    EXPECT_EQ(tree->GetSelectedItem(), top);

    ClickNode(sheet, sheet.GetPageItem(2));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(testing_support::IsDrawn(mouse));
    EXPECT_FALSE(testing_support::IsDrawn(order));
    ClickNode(sheet, sheet.GetPageItem(3));
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    EXPECT_EQ(tree->GetSelectedItem(), sheet.GetPageItem(3));
    // columns was never chosen, so it has no window.
    EXPECT_EQ(columns.m_hWnd, nullptr) << "a page never chosen is never made";
    ClickButton(sheet, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(TreePropSheetTest, APageThatRefusesToBeLeftKeepsItsNode) {
  ModalScript script;
  script.OnSheet([&](CPropertySheet&) {
    CEdit* edit = static_cast<CEdit*>(order.GetDlgItem(IDC_VOLUME));
    edit->SetFocus();
    edit->SetSel(0, -1);
    // 501 is above the 500 maximum, so the click on page 3's node is refused and the tree keeps
    // page 0's node selected.
    TypeText("501");
    ClickNode(sheet, sheet.GetPageItem(3));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetPageTreeControl()->GetSelectedItem(), sheet.GetPageItem(0));
    EXPECT_TRUE(testing_support::IsDrawn(order));
    edit->SetSel(0, -1);
    TypeText("500");
    ClickNode(sheet, sheet.GetPageItem(3));
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    ClickButton(sheet, IDCANCEL);
  });
  // Dismisses the validation message that the refused change shows; exactly one is expected, for
  // the 501.
  script.AnswerMessageBox(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.MessageBoxTexts().size(), 1u);
}

// Tree mode is never set here, so no tree is made and the tab control stays drawn.
TEST_F(TreePropSheetTest, WithoutTreeModeItIsATabbedSheet) {
  CTreePropSheet tabbed("选项设置");
  tabbed.AddPage(&risk);
  ModalScript script;
  script.OnSheet([&](CPropertySheet& s) {
    EXPECT_EQ(tabbed.GetPageTreeControl(), nullptr);
    EXPECT_TRUE(testing_support::IsDrawn(*s.GetTabControl()));
    ClickButton(s, IDOK);
  });
  EXPECT_EQ(tabbed.DoModal(), IDOK);
}

}  // namespace
