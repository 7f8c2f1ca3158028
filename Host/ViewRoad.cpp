#include "ViewRoad.h"

#include <cstdio>
#include <memory>

#include "Afx/Afx.h"
#include "Afx/AfxUi.h"
#include "AccountBarShow.h"
#include "HostPictures.h"
#include "OrderDesk.h"
#include "TerminalColours.h"
#include "ViewShow.h"

namespace {

// The order view is registered with TradeCore: the login's news reach it, and the user then
// leaves option mode, places orders, cancels and chases; the returns are printed as shown.
int OrderRoadThroughViews(TradeSession& session) {
  if (!session.LogIn()) return 1;
  afx::PumpUntilIdle();
  if (!ClearOptionModeAsUser()) std::fprintf(stderr, "TerminalHost: the order panel has no option box\n");
  afx::PumpUntilIdle();
  session.StepQuotes(3);
  afx::PumpUntilIdle();
  if (!PlaceOrdersAsUser()) return 1;
  afx::PumpUntilIdle();
  if (!session.CancelAndChaseAsUser()) return 1;
  afx::PumpUntilIdle();
  PrintReturnsAsShown();
  return 0;
}

}  // namespace

int RunViewRoad(const std::string& viewClass, const std::filesystem::path& work, const std::string& pictures) {
  // As the main application, the host loads its view library first; it stays to the end. Its
  // views take the terminal's colours.
  LoadTradeDesk();
  UseTerminalColours();
  // The order view and the returns view come up together, side by side, as the main
  // application shows them: either name brings both and the order road through them.
  const bool orderView = viewClass == "COrderView" || viewClass == "COrderRtnView";
  // The money bar and the positions page (in the account views) read their columns from the
  // system folder: the host lays them out first, as the terminal does.
  const bool accountBar = viewClass == "CAccountTB";
  if (!PrepareColumnSettings(work)) std::fprintf(stderr, "TerminalHost: the column settings could not be written\n");
  int shown = orderView ? ShowView("COrderView", 1100, 200)
                        : accountBar ? ShowView("CAccountTB", 1100, 46) : ShowView(viewClass.c_str());
  if (shown == 0 && orderView) shown = ShowView("COrderRtnView", 1100, 260);
  // The session stays to the end: the pictures show the views still logged in.
  std::unique_ptr<TradeSession> session;
  if (shown == 0 && orderView) {
    session = std::make_unique<TradeSession>(work);
    if (OrderRoadThroughViews(*session) != 0) return 1;
  }
  if (shown == 0 && !pictures.empty()) SavePictures(pictures);
  return shown;
}
