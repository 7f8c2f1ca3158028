#include "ExerciseOpener.h"

#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/CounterKind.h"
#include "TradeDesk/AmericaOption.h"

namespace {

// The stock counters trade no options, so there is nothing to exercise there. Without a trader
// object the dialog works as on a CTP counter.
bool CounterExercises(const CThostFtdcTraderApiEx* trader) {
  if (trader == nullptr) return true;
  return !tradecore::IsStockCounter(trader->m_nCounterType);
}

}  // namespace

void ExerciseOpener::Open(CWnd& mainWindow) {
  if (!CounterExercises(Order_GetTradeApi())) {
    mainWindow.MessageBox("当前柜台只交易股票, 没有可行权的期权。", "行权",
                          MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (auto* shown = dynamic_cast<CAmericaOption*>(CWnd::FromHandlePermanent(open_))) {
    shown->ShowWindow(SW_SHOWNORMAL);
    shown->BringWindowToTop();
    return;
  }
  // Modeless only once its window stands: a window lost while it is made then leaves the object to
  // this owner, not to the window.
  auto dialog = std::make_unique<CAmericaOption>(&mainWindow);
  if (!dialog->CreateByID()) {
    mainWindow.MessageBox("期权执行窗口无法打开。", "行权", MB_OK | MB_ICONERROR);
    return;
  }
  dialog->m_bModeless = true;
  CAmericaOption* shown = dialog.release();  // deletes itself when its window goes
  open_ = shown->GetSafeHwnd();
  shown->CenterWindow();
  shown->ShowWindow(SW_SHOWNORMAL);
  shown->BringWindowToTop();
}
