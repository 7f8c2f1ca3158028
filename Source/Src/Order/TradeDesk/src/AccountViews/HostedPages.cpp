#include "HostedPages.h"

#include "TradingAccountPage.h"
#include "TradeDesk/src/Queries/ForQuoteDlg.h"
#include "TradeDesk/src/Queries/QueryPage.h"
#include "TradeDesk/src/Queries/StatementDlg.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

// A page dialog of another area, created from its template and given the host's frame.
template <class Page>
class PageOf : public HostedPage {
 public:
  template <class... Args>
  PageOf(UINT templateId, Args&&... args) : templateId_(templateId), page_(std::forward<Args>(args)...) {}
  CWnd& Window() override { return page_; }
  bool Create(CWnd* parent) override { return page_.Create(templateId_, parent) != FALSE; }
  void SetOwnerWnd(CWnd* owner) override { page_.SetOwnerWnd(owner); }

 protected:
  Page& PageDialog() { return page_; }

 private:
  UINT templateId_;
  Page page_;
};

// The funds page: its tab rebuilds the columns for the counter and refills the row, or only
// refills it; a login rebuilds both.
class FundsPage final : public PageOf<CTradingAccountPage> {
 public:
  FundsPage() : PageOf(funds_page::kPageTemplate, nullptr) {}
  void Refresh(bool rebuildColumns) override {
    if (PageDialog().GetSafeHwnd() == nullptr) return;
    if (rebuildColumns) {
      PageDialog().Refresh();
    } else {
      PageDialog().FillListCtrl();
    }
  }
  void LoginCleanup() override { Refresh(true); }
};

// The for-quote page clears and refills its list after a login.
class ForQuotePage final : public PageOf<CForQuoteDlg> {
 public:
  explicit ForQuotePage(CWnd* parent) : PageOf(query_pages::kForQuoteTemplate, parent) {}
  void LoginCleanup() override {
    if (PageDialog().GetSafeHwnd() != nullptr) PageDialog().OnCleanOrderUIData();
  }
};

}  // namespace

std::unique_ptr<HostedPage> MakeHostedPage(HostedPageKind kind, CWnd* constructorParent) {
  switch (kind) {
    case HostedPageKind::Funds: return std::make_unique<FundsPage>();
    case HostedPageKind::ForQuote: return std::make_unique<ForQuotePage>(constructorParent);
    case HostedPageKind::Statement:
      return std::make_unique<PageOf<CStatementDlg>>(query_pages::kStatementTemplate, constructorParent);
  }
  return nullptr;
}

}  // namespace tradedesk
