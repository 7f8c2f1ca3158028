// The base views: created by runtime class name in a frame, resized, drawn and pictured; quote
// subscriptions as the registry sees them; symbol changes carried within a link group.
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "PaneRoot/VQDBaseView.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeDesk/OrderMessages.h"

// A trading view with nothing of its own, that notes the symbol changes it is told of.
class CEmptyTradeView : public VQDBaseView {
  // Dynamic creation lets the picture test build this view from its class name alone.
  DECLARE_DYNCREATE(CEmptyTradeView)

 public:
  CEmptyTradeView() { m_strViewName = "空白视图"; }
  void ChangeSymbol(const CView* sender, unsigned char group, unsigned char market, const CString& symbol,
                    const CString&) override {
    // std::to_string promotes the unsigned chars to int, so group 1, market 9 and "cu2001" give "1
    // 9:cu2001".
    changes.push_back(std::to_string(group) + " " + std::to_string(market) + ":" + symbol.GetString());
  }
  std::vector<std::string> changes;
};
IMPLEMENT_DYNCREATE(CEmptyTradeView, VQDBaseView)

// A view on the chrome alone, as the chart view stands.
class CEmptyChromeView : public JWComVirtualBaseView {
  DECLARE_DYNCREATE(CEmptyChromeView)

 public:
  // Paints a white body and the icon but no name text, so the picture test can check the icon on a
  // view without VQDBaseView's drawing.
  void OnDraw(CDC* pDC) override {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    PaintIcon(pDC);
  }
};
IMPLEMENT_DYNCREATE(CEmptyChromeView, JWComVirtualBaseView)

namespace {

// One picture case: the output name, the runtime class name to create, and the expected body
// colour.
struct ViewCase {
  const char* name;
  const char* className;
  COLORREF body;  // the colour below the name band
};

class BaseViewPicture : public testing_support::TempDirTest, public ::testing::WithParamInterface<ViewCase> {
 protected:
  void TearDown() override {
    // Resets the shared colour settings, so a colour changed in one test does not leak into the
    // next.
    CSyncInfo::GetSettingCFG().Reset();
    TempDirTest::TearDown();
  }
};

TEST_P(BaseViewPicture, IsCreatedByClassNameResizedDrawnAndPictured) {
  const ViewCase& c = GetParam();
  CRuntimeClass* viewClass = CRuntimeClass::FromName(c.className);
  ASSERT_NE(viewClass, nullptr);
  ASSERT_TRUE(viewClass->IsDerivedFrom(RUNTIME_CLASS(JWComVirtualBaseView)));
  testing_support::ViewFrame shown;
  // Shows the view at 200 by 120; the frame is resized below, so the width check shows the view
  // following its frame.
  shown.Show(viewClass, c.className, 200, 120);
  ASSERT_NE(shown.Frame(), nullptr);
  CFrameWnd* frame = shown.Frame();
  frame->MoveWindow(CRect(0, 0, 320, 160));
  testing_support::PumpUntilIdle();
  CView* view = frame->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsKindOf(viewClass));
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 320) << "the view follows its frame's size";

  const std::string path = testing_support::SaveWindowPicture(*frame, c.name);
  ASSERT_FALSE(path.empty());
  const QImage picture(QString::fromStdString(path));
  ASSERT_FALSE(picture.isNull());
  // Reads 5 pixels in from the bottom-right corner, well away from the name band, to get the body
  // colour.
  const QRgb below = picture.pixel(picture.width() - 5, picture.height() - 5);
  EXPECT_EQ(RGB(static_cast<BYTE>(qRed(below)), static_cast<BYTE>(qGreen(below)), static_cast<BYTE>(qBlue(below))), c.body);
  const QRgb icon = picture.pixel(8, 8);
  // Pixel (8, 8) lies inside the icon square at the left of the name band, so both views must
  // paint the same icon colour there.
  EXPECT_EQ(RGB(static_cast<BYTE>(qRed(icon)), static_cast<BYTE>(qGreen(icon)), static_cast<BYTE>(qBlue(icon))), RGB(40, 80, 160)) << "the icon in the name band";
}

INSTANTIATE_TEST_SUITE_P(Bases, BaseViewPicture,
                         ::testing::Values(ViewCase{"trade_view", "CEmptyTradeView", RGB(219, 230, 253)},
                                           ViewCase{"chrome_view", "CEmptyChromeView", RGB(255, 255, 255)}),
                         testing_support::CaseName());

class BaseViewTest : public ::testing::Test {
 protected:
  // The registry is a process-wide singleton, so it is reset before and after each test.
  void SetUp() override { CSymbolRegistry::Instance().Reset(); }
  void TearDown() override {
    CSymbolRegistry::Instance().Reset();
    CSyncInfo::GetSettingCFG().Reset();
  }

  // A view in a window of its own; the view deletes itself when its window goes.
  static CEmptyTradeView* MakeView(unsigned char group) {
    auto* view = new CEmptyTradeView;
    // Created with no parent; on failure the view was never attached to a window, so it is deleted
    // here.
    if (!view->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0)) {
      delete view;
      return nullptr;
    }
    // The sync type is the view's link group; 0 is treated as unlinked in the link test.
    view->SetSyncType(group);
    return view;
  }
  static std::vector<std::string> Held(const void* view) { return CSymbolRegistry::Instance().SymbolsOf(view); }
};

TEST_F(BaseViewTest, SubscriptionsAreSeenInTheRegistryUntilTheViewGoes) {
  CEmptyTradeView* view = MakeView(0);
  ASSERT_NE(view, nullptr);
  // The duplicate cu2001 reaches the registry, as the journal shows, but the registry holds it
  // once; 'm' is market 109.
  std::vector<CSymbolInfo> symbols{CSymbolInfo(9, "cu2001"), CSymbolInfo('m', "10002001;C"), CSymbolInfo(9, "cu2001")};
  view->vRegisterSymbol(symbols);
  EXPECT_EQ(Held(view), (std::vector<std::string>{"9:cu2001", "109:10002001;C"}));

  std::vector<CSymbolInfo> one{CSymbolInfo('m', "10002001;C")};
  view->vUnregisterSymbol(one);
  // The base still sends a non-empty list to the registry, so the second call adds a journal line
  // even though nothing is held.
  view->vUnregisterSymbol(one);  // no longer held: nothing changes
  EXPECT_EQ(Held(view), (std::vector<std::string>{"9:cu2001"}));

  view->vRegisterSymbol(one);
  // One instrument id per message, compared without regard to case; an unknown or empty id and
  // a null one change nothing.
  for (const CString& instrument : {CString("CU2001"), CString("unknown"), CString()}) {
    // "CU2001" drops 9:cu2001 without regard to case; "unknown" matches nothing, so no call is
    // made; the empty string returns early.
    view->SendMessage(WM_UNREGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&instrument));
  }
  // A null lParam returns before anything is read.
  view->SendMessage(WM_UNREGISTERINSTRUMENT, 0, 0);
  EXPECT_EQ(Held(view), (std::vector<std::string>{"109:10002001;C"}));

  view->DestroyWindow();
  // The view has deleted itself by now; its pointer is used only as the registry key.
  EXPECT_TRUE(Held(view).empty()) << "a destroyed view keeps no subscription";
  // UnregisterAll, called on destroy, leaves no line here; only Register and Unregister calls are
  // journalled, and the unknown and empty ids made none.
  EXPECT_EQ(CSymbolRegistry::Instance().Journal(),
            (std::vector<std::string>{"register 9:cu2001,109:10002001;C,9:cu2001", "unregister 109:10002001;C",
                                      "unregister 109:10002001;C", "register 109:10002001;C",
                                      "unregister 9:cu2001"}));
}

TEST_F(BaseViewTest, ASymbolChangeReachesTheOtherViewsOfItsLinkGroupOnly) {
  CEmptyTradeView* sender = MakeView(1);
  CEmptyTradeView* linked = MakeView(1);
  CEmptyTradeView* otherGroup = MakeView(2);
  CEmptyTradeView* unlinked = MakeView(0);
  ASSERT_TRUE(sender && linked && otherGroup && unlinked);

  sender->SetCurrentSymbol(9, "cu2001");
  // Broadcast with the sender's own group, 1; the sender itself and group 2 must not receive it.
  sender->SendChangeSymbol(sender, sender->GetSyncType());
  unlinked->SetCurrentSymbol(9, "al2001");
  // This group-0 broadcast must not reach linked, which would otherwise show a second entry.
  unlinked->SendChangeSymbol(unlinked, unlinked->GetSyncType());  // group 0 follows no one

  EXPECT_EQ(linked->changes, (std::vector<std::string>{"1 9:cu2001"}));
  EXPECT_TRUE(sender->changes.empty());
  EXPECT_TRUE(otherGroup->changes.empty());
  unsigned char market = 0;
  CString code;
  // GetCurrSymbolInfo returns the symbol from SetCurrentSymbol, not anything received.
  sender->GetCurrSymbolInfo(market, code);
  EXPECT_EQ(market, 9);
  EXPECT_EQ(code, CString("cu2001"));
  for (CEmptyTradeView* view : {sender, linked, otherGroup, unlinked}) view->DestroyWindow();
}

TEST_F(BaseViewTest, ColoursFollowTheSettingsWhenTheViewIsToldTheyChanged) {
  CEmptyTradeView* view = MakeView(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_crBackground, RGB(219, 230, 253));
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_BACKGROUND", RGB(0, 0, 0));
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_NORMALTEXT", RGB(255, 255, 0));
  const int id = 1;
  // InitialViewInfo ignores its configuration object, so null is passed; its call to vChangeCast
  // picks up the new colours.
  view->InitialViewInfo(nullptr, "CEmptyTradeView", id, id, "");
  EXPECT_EQ(view->m_crBackground, RGB(0, 0, 0));
  EXPECT_EQ(view->m_crViewName, RGB(255, 255, 0));
  // A colour name the settings do not know yields black here, the same value as the background
  // just set.
  EXPECT_EQ(CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("%s%n no such colour"), RGB(0, 0, 0));
  view->DestroyWindow();
}

}  // namespace
