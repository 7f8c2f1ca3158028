#include "ViewShow.h"

#include <cstdio>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "ChartShow.h"
#include "PaneRoot/VQDBaseView.h"
#include "SimMarket.h"

// A trading view with nothing of its own: what the host shows to prove the base views stand.
class CHostEmptyView : public VQDBaseView {
  DECLARE_DYNCREATE(CHostEmptyView)

 public:
  CHostEmptyView() { m_strViewName = "空白视图"; }
};
IMPLEMENT_DYNCREATE(CHostEmptyView, VQDBaseView)

int ShowView(const char* className, int width, int height) {
  if (!LoadQuoteViewModules()) std::fprintf(stderr, "TerminalHost: the quote view modules could not be loaded\n");
  CRuntimeClass* viewClass = CRuntimeClass::FromName(className);
  if (viewClass == nullptr || !viewClass->IsDerivedFrom(RUNTIME_CLASS(JWComVirtualBaseView))) {
    std::fprintf(stderr, "TerminalHost: %s is no view class of the terminal\n", className);
    return 2;
  }
  if (IsQuoteViewClass(viewClass)) return ShowQuoteView(viewClass);
  // The market the views see: a few steps of the simulated quotes are in the back end's table.
  SimMarket market({{9, "cu1912", 48000, 10}, {9, "al1912", 14000, 5}});
  for (int step = 0; step < 3; ++step) market.Step();
  CCreateContext context;
  context.m_pNewViewClass = viewClass;
  auto* frame = new CFrameWnd;  // deletes itself with its window
  if (!frame->Create(nullptr, className, WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height), nullptr, nullptr, 0,
                     &context)) {
    std::fprintf(stderr, "TerminalHost: the view %s could not be created\n", className);
    return 1;
  }
  frame->InitialUpdateFrame(nullptr, TRUE);
  afx::PumpUntilIdle();
  std::printf("TerminalHost: %s shown\n", className);
  return 0;
}
