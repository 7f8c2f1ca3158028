// The order settings sheet as a user works it: values shown from TradeCore, handed back on OK in
// the setters' order and stored once, nothing on Cancel or a refused value, and the resource
// module switched only while the sheet is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/OrderSettings.h"
#include "TradeDesk/OrderSettingsPages.h"
#include "TreePropSheet/TreePropSheet.h"
#include "Win32/Module.h"

namespace {

using namespace order_settings;
using testing_support::Click;
using testing_support::ModalScript;
using testing_support::TypeText;

const std::vector<std::string> kSetterOrder = {
    "Order_iSetClosePercent",           "Order_fSetClosePercent",           "Order_nSetQuickOrderDefVol",
    "Order_nSetQuickOrderPriceUnit",    "Order_SetOrderBeforeType",         "Order_iSetiPosiAfterOrder",
    "Order_iSetDirectionType",          "Order_bSetDblClickCancelStatus",   "Order_bSetCancelOrderBeforeStatus",
    "Order_bSetChangeOrderBeforeStatus", "Order_iSetClearOrderType",         "Order_iSetAnvanceDate",
    "Order_SaveInit"};

// Pages in the order they are added.
enum Page { kXiaDan, kXiaDanLie, kMouseClick, kCancel, kRisk, kExpDate };

// A handle that names no module: the resource module before the sheet.
int g_otherModule;
HINSTANCE OtherModule() { return reinterpret_cast<HINSTANCE>(&g_otherModule); }

class OrderSettingsTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    Order_iSetClosePercent(1);
    Order_fSetClosePercent(0.29f);
    Order_nSetQuickOrderDefVol(30);
    Order_nSetQuickOrderPriceUnit(3);
    Order_SetOrderBeforeType(1);
    Order_iSetiPosiAfterOrder(4);
    Order_iSetDirectionType(1);
    Order_bSetDblClickCancelStatus(1);
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(1);
    Order_iSetClearOrderType(7);  // outside its radio group
    Order_iSetAnvanceDate(9);
    tradecore::ClearCallJournal();
    AfxSetResourceHandle(OtherModule());
  }
  void TearDown() override {
    AfxSetResourceHandle(AfxGetInstanceHandle());
    TradeCoreTest::TearDown();
  }

  // Runs the sheet with the templates' module as the order views' module; `act` works it.
  // `messageBoxes`: prompts the user answers with OK while the sheet is up.
  INT_PTR Run(ModalScript& script, std::function<void(CTreePropSheet&)> act, int messageBoxes = 0) {
    script.OnSheet([&, act](CPropertySheet& sheet) {
      EXPECT_EQ(AfxGetResourceHandle(), ownModule) << "the sheet's resources come from the views' module";
      auto* tree = dynamic_cast<CTreePropSheet*>(&sheet);
      ASSERT_NE(tree, nullptr);
      act(*tree);
    });
    for (int i = 0; i < messageBoxes; ++i) script.AnswerMessageBox(IDOK);
    const INT_PTR result = RunOrderSettings(nullptr, ownModule);
    EXPECT_EQ(AfxGetResourceHandle(), OtherModule()) << "the previous resource module is back";
    return result;
  }

  static CPropertyPage& Show(CTreePropSheet& sheet, Page page) {
    CTreeCtrl* tree = sheet.GetPageTreeControl();
    CRect r;
    EXPECT_TRUE(tree->GetItemRect(sheet.GetPageItem(page), &r, TRUE));
    Click(*tree, r.CenterPoint());
    EXPECT_EQ(sheet.GetActiveIndex(), page);
    return *sheet.GetPage(page);
  }
  // BM_CLICK, as the button's own click: two mouse clicks in a row on a page come too close
  // together for the mouse helper and make a double click, which a check box does not take.
  static void ClickButton(CWnd& parent, int id) {
    CWnd* button = parent.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    button->SendMessage(BM_CLICK);
  }
  static CString Text(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
  }

  const HINSTANCE ownModule = win32::ModuleOfAddress(&kSetterOrder);
};

TEST_F(OrderSettingsTest, OkAtOnceWritesEveryValueBackInTheSetterOrderAndStoresOnce) {
  ModalScript script;
  EXPECT_EQ(Run(script, [](CTreePropSheet& sheet) {
              CPropertyPage& first = *sheet.GetActivePage();
              EXPECT_EQ(Text(first, IDC_CLOSE_PERCENT), "29");
              EXPECT_EQ(Text(first, IDC_QUICK_DEF_VOL), "30");
              EXPECT_EQ(first.IsDlgButtonChecked(IDC_RADIO_SECOND), 1u);
              ClickButton(sheet, IDOK);
            }),
            IDOK);
  EXPECT_EQ(tradecore::CallJournal(), kSetterOrder);
  EXPECT_EQ(Order_iGetClosePercent(), 1);
  EXPECT_EQ(Order_fGetClosePercent(), 0.29f);
  EXPECT_EQ(Order_nGetQuickOrderDefVol(), 30);
  EXPECT_EQ(Order_nGetQuickOrderPriceUnit(), 3);
  EXPECT_EQ(Order_iGetiPosiAfterOrder(), 4);
  EXPECT_EQ(Order_iGetDirection(), 1);
  EXPECT_EQ(Order_bIsDblClickCancel(), 1);
  EXPECT_EQ(Order_bIsCancelOrderBefore(), 0);
  EXPECT_EQ(Order_iGetClearOrderType(), 7) << "a page never opened writes back what it read";
  EXPECT_EQ(Order_iGetAnvanceDate(), 9);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "选项设置");
  EXPECT_EQ(script.Shown()[0].pages, (std::vector<std::string>{"下单", "下单::下单列", "下单::鼠标快速下单", "撤单及改单",
                                                               "风险管理", "到期日"}));
}

TEST_F(OrderSettingsTest, PagesShowTheirValuesAndOkTakesWhatTheUserChanged) {
  Order_fSetClosePercent(0.01f);
  tradecore::ClearCallJournal();
  ModalScript script;
  EXPECT_EQ(Run(script, [](CTreePropSheet& sheet) {
              EXPECT_EQ(Text(*sheet.GetActivePage(), IDC_CLOSE_PERCENT), "1");

              CPropertyPage& columns = Show(sheet, kXiaDanLie);
              auto* list = static_cast<CComboBox*>(columns.GetDlgItem(IDC_POSI_AFTER_ORDER));
              std::vector<std::string> items;
              for (int i = 0; i < list->GetCount(); ++i) {
                CString item;
                list->GetLBText(i, item);
                items.emplace_back(item.GetString());
              }
              EXPECT_EQ(items, (std::vector<std::string>{"合约代码", "价格", "开平", "买卖", "数量"}));
              EXPECT_EQ(list->GetCurSel(), 4);
              testing_support::SaveWindowPicture(sheet, "order-settings-xiadanlie");
              list->SetCurSel(1);
              ClickButton(columns, IDC_ORDER_BEFORE);

              CPropertyPage& mouse = Show(sheet, kMouseClick);
              ClickButton(mouse, IDC_RADIO_FIRST);

              CPropertyPage& cancel = Show(sheet, kCancel);
              EXPECT_EQ(cancel.IsDlgButtonChecked(IDC_CANCEL_BEFORE), 0u);
              EXPECT_EQ(cancel.IsDlgButtonChecked(IDC_CHANGE_BEFORE), 1u);
              ClickButton(cancel, IDC_CANCEL_BEFORE);

              CPropertyPage& risk = Show(sheet, kRisk);
              for (int id = IDC_RADIO_FIRST; id <= static_cast<int>(IDC_RADIO_FIRST) + 3; ++id) EXPECT_EQ(risk.IsDlgButtonChecked(id), 0u);

              CPropertyPage& days = Show(sheet, kExpDate);
              EXPECT_EQ(Text(days, IDC_ADVANCE_DAYS), "9");
              ClickButton(sheet, IDOK);
            }),
            IDOK);
  EXPECT_EQ(tradecore::CallJournal(), kSetterOrder);
  EXPECT_EQ(Order_fGetClosePercent(), 0.01f);
  EXPECT_EQ(Order_bIsOrderBefore(), 0);
  EXPECT_EQ(Order_iGetiPosiAfterOrder(), 1);
  EXPECT_EQ(Order_iGetDirection(), 0);
  EXPECT_EQ(Order_bIsCancelOrderBefore(), 1);
  EXPECT_EQ(Order_iGetClearOrderType(), -1) << "a value outside the group, once shown, is stored as none checked";
}

TEST_F(OrderSettingsTest, CancelCallsNothing) {
  ModalScript script;
  EXPECT_EQ(Run(script, [](CTreePropSheet& sheet) {
              Show(sheet, kRisk);
              ClickButton(*sheet.GetPage(kRisk), IDC_RADIO_FIRST);
              ClickButton(sheet, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(tradecore::CallJournal().empty());
  EXPECT_EQ(Order_iGetClearOrderType(), 7);
}

// The settings file is a link the user made: the writer refuses it. OK tells the user the
// settings were not saved and why, the sheet stays up and TradeCore keeps what the file holds;
// once the file is one of its own again, OK stores and closes.
TEST_F(OrderSettingsTest, ASaveTheSettingsFileRefusesIsToldAndTheSheetStaysUp) {
  namespace fs = std::filesystem;
  fs::create_directories("elsewhere");
  WriteFile("elsewhere/kept.ini", "[Other]\r\nKey=1\r\n");
  fs::create_symlink(dir() / "elsewhere/kept.ini", "O_TradeCoreSetting.ini");
  ModalScript script;
  bool stayedUp = false;
  EXPECT_EQ(Run(script,
                [&](CTreePropSheet& sheet) {
                  CPropertyPage& risk = Show(sheet, kRisk);
                  ClickButton(risk, IDC_RADIO_FIRST);
                  ClickButton(sheet, IDOK);
                  stayedUp = sheet.IsModalRunning();
                  EXPECT_EQ(Order_iGetClearOrderType(), 7) << "taken though not saved";
                  // The user makes the file one of its own and presses OK again.
                  fs::remove("O_TradeCoreSetting.ini");
                  ClickButton(sheet, IDOK);
                },
                1),
            IDOK);
  EXPECT_EQ(script.MessageBoxTexts(),
            std::vector<std::string>{"设置未保存! \r\n设置文件是链接或不是普通文件, 不能写入. "});
  EXPECT_TRUE(stayedUp) << "the sheet closed as if the settings were saved";
  EXPECT_EQ(ReadFile("elsewhere/kept.ini"), "[Other]\r\nKey=1\r\n");
  EXPECT_EQ(Order_iGetClearOrderType(), 0);
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status("O_TradeCoreSetting.ini")));
  EXPECT_NE(ReadFile("O_TradeCoreSetting.ini").find("ClearOrderType=0"), std::string::npos);
}

// The disk takes only the first few bytes of the settings file (a file size limit stands for a
// disk that fills): OK stores nothing of the new values, TradeCore keeps every old one, and the
// user is told. A save writes all its keys in one replace, or none.
TEST_F(OrderSettingsTest, ASaveTheDiskCannotHoldWholeStoresNothing) {
  namespace fs = std::filesystem;
  ModalScript script;
  EXPECT_EQ(Run(script,
                [&](CTreePropSheet& sheet) {
                  ClickButton(Show(sheet, kRisk), IDC_RADIO_FIRST);
                  {
                    const testing_support::FileSizeLimit limit(40);  // one key's line and the section's
                    ClickButton(sheet, IDOK);
                  }
                  ClickButton(sheet, IDCANCEL);
                },
                1),
            IDCANCEL);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"设置未保存! \r\n设置文件无法写入. "});
  EXPECT_FALSE(fs::exists("O_TradeCoreSetting.ini")) << ReadFile("O_TradeCoreSetting.ini");
  EXPECT_EQ(Order_iGetClosePercent(), 1);
  EXPECT_EQ(Order_iGetClearOrderType(), 7);
}

struct VolumeCase {
  const char* name;
  int control;
  const char* typed;
  bool accepted;
};

class OrderSettingsVolumeTest : public OrderSettingsTest, public ::testing::WithParamInterface<VolumeCase> {};

// The quick-order volume must lie in 1 to 500; the price step has no range. A refused value shows
// the validation prompt and keeps the sheet up with nothing applied.
TEST_P(OrderSettingsVolumeTest, OkAppliesOnlyAcceptedValues) {
  const VolumeCase& c = GetParam();
  ModalScript script;
  Run(script, [&](CTreePropSheet& sheet) {
    CPropertyPage& page = *sheet.GetActivePage();
    auto* edit = static_cast<CEdit*>(page.GetDlgItem(c.control));
    edit->SetFocus();
    edit->SetSel(0, -1);
    if (*c.typed) {
      TypeText(c.typed);
    } else {
      edit->ReplaceSel("");
    }
    ClickButton(sheet, IDOK);
    if (c.accepted) return;
    EXPECT_TRUE(sheet.IsModalRunning());
    EXPECT_TRUE(tradecore::CallJournal().empty());
    ClickButton(sheet, IDCANCEL);
  }, c.accepted ? 0 : 1);
  EXPECT_EQ(script.MessageBoxTexts().size(), c.accepted ? 0u : 1u);
  if (c.accepted) {
    EXPECT_EQ(tradecore::CallJournal(), kSetterOrder);
    const long stored = c.control == IDC_QUICK_DEF_VOL ? Order_nGetQuickOrderDefVol() : Order_nGetQuickOrderPriceUnit();
    EXPECT_EQ(stored, std::stol(c.typed));
  } else {
    EXPECT_TRUE(tradecore::CallJournal().empty());
    EXPECT_EQ(Order_nGetQuickOrderDefVol(), 30);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, OrderSettingsVolumeTest,
    ::testing::Values(VolumeCase{"volume_0", IDC_QUICK_DEF_VOL, "0", false},
                      VolumeCase{"volume_501", IDC_QUICK_DEF_VOL, "501", false},
                      VolumeCase{"volume_empty", IDC_QUICK_DEF_VOL, "", false},
                      VolumeCase{"volume_1", IDC_QUICK_DEF_VOL, "1", true},
                      VolumeCase{"volume_500", IDC_QUICK_DEF_VOL, "500", true},
                      VolumeCase{"price_step_any", IDC_QUICK_PRICE_UNIT, "99999", true}),
    testing_support::CaseName());

}  // namespace
