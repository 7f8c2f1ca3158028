#pragma once
// The pages of other areas that the account views host beside their own: the funds page, the
// for-quote page and the statement page. A view holds each through this face, so that it keeps
// the page's slot (tab, layout, messages) whichever of them this build has.
#include <memory>

#include "Afx/AfxWin.h"

namespace tradedesk {

class HostedPage {
 public:
  virtual ~HostedPage() = default;
  virtual CWnd& Window() = 0;
  // Creates the page from its template as a child of `parent`; false when it failed.
  virtual bool Create(CWnd* parent) = 0;
  // Stores the host's frame window in the page.
  virtual void SetOwnerWnd(CWnd* owner) = 0;
  // Its tab was chosen: the funds page rebuilds its columns for the counter (when asked) and
  // refills its row; the others show what they hold.
  virtual void Refresh(bool rebuildColumns) { (void)rebuildColumns; }
  // After a new trading login.
  virtual void LoginCleanup() {}
};

enum class HostedPageKind { Funds, ForQuote, Statement };

// The page of that kind, constructed with `constructorParent`; null when this build has none.
std::unique_ptr<HostedPage> MakeHostedPage(HostedPageKind kind, CWnd* constructorParent);

}  // namespace tradedesk
