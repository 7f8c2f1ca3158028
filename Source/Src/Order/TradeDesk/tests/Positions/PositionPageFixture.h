#pragma once
// What the positions page's tests share: a clean TradeCore and back end, an instrument table, a
// small trading view in a frame that hosts the page as the account views do, and readers of what
// the list shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "PriceBridge/PriceBridgeControl.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/FixedText.h"

// The trading view that hosts the page in the tests.
class CPositionHostView : public VQDBaseView {
  DECLARE_DYNCREATE(CPositionHostView)
};

namespace position_tests {

inline constexpr COLORREF kRed = RGB(255, 20, 20);
inline constexpr COLORREF kGreen = RGB(30, 155, 30);

struct InstrumentFacts {
  const char* id;
  const char* symbol;
  const char* exchange;
  char productClass;
  int multiplier;
  const char* expireDate;  // yyyymmdd
  const char* strike;
  const char* optionCode = "";  // stock options: the contract code
};

// A position as a position query gives it.
struct PositionFields {
  const char* instrument;
  char direction = '2';
  int position = 0;
  int yd = 0;
  int closeVolume = 0;
  int openVolume = 0;
  double cost = 0;
  double margin = 0;
  double profit = 0;
  char hedge = '1';
  const char* exchange = "SHFE";
};

CThostFtdcInvestorPositionFieldEx MakePosition(const PositionFields& fields);

// A held opening trade.
struct DetailFields {
  const char* tradeID;
  const char* instrument;
  char direction = '0';
  int volume = 1;
  double openPrice = 0;
  double settlement = 0;
  const char* openDate = "20191216";
  const char* exchange = "SHFE";
  char hedge = '1';
};

CThostFtdcInvestorPositionDetailFieldEx MakeDetail(const DetailFields& fields);

class PositionPageTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The instruments: futures cu1912 (SHFE, ×10), rb2001 (SHFE, ×10, no expiry set), an option on
  // the SSE and CZCE options whose product holds a 'C'.
  static void FillInstruments(const std::vector<InstrumentFacts>& extra = {});
  void UseCounter(int counterType);
  // Writes the settings file (text in the process code page).
  static void WriteSettings(const std::string& text);
  static std::string Settings();
  // Chooses every column of the three groups.
  static void ChooseAllColumns();

  CPositionInfoDlg& ShowPage(int width = 1200, int height = 400);
  // The frame and its trading view alone, for the pages other tests host in it.
  CPositionHostView& ShowView(int width = 1200, int height = 400);
  void ClosePage();
  CPositionInfoDlg& Page() { return *page_; }
  CPositionHostView& View() { return *view_; }

  // The page's list control, found by its id.
  CListCtrlEx& List() const;
  // What the list shows.
  int Rows() const;
  CString Cell(int row, int column) const;
  std::vector<std::string> Row(int row) const;
  std::vector<int> Widths() const;
  // Clicks a radio or a button of the page as a user.
  void Press(UINT id);

 protected:
  testing_support::ManualClock clock_;  // 2019-12-16 09:30

 private:
  NullTraderApi trader_;
  FlowLimitWatch flowLimit_;
  testing_support::ViewFrame frame_;
  CPositionHostView* view_ = nullptr;
  std::unique_ptr<CPositionInfoDlg> page_;
};

}  // namespace position_tests
