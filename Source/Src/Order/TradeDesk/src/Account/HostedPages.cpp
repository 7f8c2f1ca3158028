#include "Account/HostedPages.h"

#include "Account/TradingAccountPage.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

// The funds page: its tab rebuilds the columns for the counter and refills the row, or only
// refills it.
class FundsPage final : public HostedPage {
 public:
  CWnd& Window() override { return page_; }
  bool Create(CWnd* parent) override { return page_.Create(funds_page::kPageTemplate, parent) != FALSE; }
  void SetOwnerWnd(CWnd* owner) override { page_.SetOwnerWnd(owner); }
  void Refresh(bool rebuildColumns) override {
    if (page_.GetSafeHwnd() == nullptr) return;
    if (rebuildColumns) {
      page_.Refresh();
    } else {
      page_.FillListCtrl();
    }
  }
  void LoginCleanup() override { Refresh(true); }

 private:
  CTradingAccountPage page_{nullptr};
};

}  // namespace

// The for-quote and statement pages are not part of this build yet: their slots stay empty.
std::unique_ptr<HostedPage> MakeHostedPage(HostedPageKind kind, CWnd*) {
  if (kind == HostedPageKind::Funds) return std::make_unique<FundsPage>();
  return nullptr;
}

}  // namespace tradedesk
