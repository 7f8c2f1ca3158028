#pragma once
// What the order views' benchmarks share: the application object, TradeCore reset with its files
// in the benchmark's folder, and an order view shown in a frame of its own.
#include <QApplication>

#include <cstdlib>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "TestSupport/BenchFolder.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderView.h"

namespace tradedesk_bench {

inline void StartApplication() {
  static int argc = 1;
  static char name[] = "TradeDeskBench";  // the name Qt is given
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// The application started and TradeCore emptied, its files in `folder`.
inline void StartTradeCore(const testing_support::BenchFolder& folder) {
  StartApplication();
  BKOrderInterface::GetBKInterface().SetSysPath(folder.File("").c_str());
  tradecore::Reset();
  tradecore::SetLogFolder(folder.File("").c_str());
}

// An order view in a frame of its own, shown and idle; the frame goes with this object.
class ShownFrame {
 public:
  ShownFrame() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(COrderView);
    auto* frame = new CFrameWnd;  // deletes itself with its window
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 300), nullptr, nullptr, 0, &context);
    frame_ = frame->GetSafeHwnd();
    frame->InitialUpdateFrame(nullptr, TRUE);
    afx::PumpUntilIdle();
    view_ = DYNAMIC_DOWNCAST(COrderView, frame->GetActiveView());
  }
  ~ShownFrame() {
    if (::IsWindow(frame_)) CWnd::FromHandle(frame_)->DestroyWindow();
    afx::PumpUntilIdle();
  }
  ShownFrame(const ShownFrame&) = delete;
  ShownFrame& operator=(const ShownFrame&) = delete;

  COrderView& view() { return *view_; }

 private:
  HWND frame_ = nullptr;
  COrderView* view_ = nullptr;
};

}  // namespace tradedesk_bench
