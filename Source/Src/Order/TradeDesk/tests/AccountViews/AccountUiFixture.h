#pragma once
// What the money bar's and the funds page's window tests share: TradeCore, the back end and the
// colours reset, the manual clock, a working folder as the system folder, a frame that holds the
// bar (or a small view that hosts the page), and a test trader object on the chosen counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TradeDesk/src/AccountViews/TradingAccountPage.h"
#include "Afx/AfxWin.h"
#include "PaneRoot/VQDBaseView.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountBarControl.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TestSupport/ViewFrame.h"
#include "Win32/FixedText.h"

// The view that hosts the funds page in the tests, as the account views do.
class CFundsHostView : public VQDBaseView {
  DECLARE_DYNCREATE(CFundsHostView)
};

namespace account_ui {

class AccountUiTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A test trader object on `counter`, connected and logged in; TradeCore owns it.
  FakeTrader& AttachTrader(int counter = kCounterCtp);

  // A frame whose one view is of `viewClass`; the view after its initial update.
  CView* ShowView(CRuntimeClass* viewClass, int width = 1100, int height = 46);
  void CloseFrame();
  CFrameWnd* Frame() { return frame_.Frame(); }

  testing_support::ManualClock clock_;  // 2019-12-16 09:30

 private:
  FlowLimitWatch flowLimit_;
  testing_support::ViewFrame frame_;
};

// The funds page hosted in a view as the account views host it.
class FundsPageTest : public AccountUiTest {
 protected:
  void TearDown() override;
  CTradingAccountPage& ShowPage();
  CTradingAccountPage& Page() { return *page_; }
  std::vector<std::string> Row() const;
  std::vector<std::string> Headings() const;
  std::vector<int> Widths() const;
  void PressQuery();

 private:
  std::unique_ptr<CTradingAccountPage> page_;
};

}  // namespace account_ui
