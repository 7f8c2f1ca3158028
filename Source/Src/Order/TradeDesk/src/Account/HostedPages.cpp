#include "Account/HostedPages.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

// The funds, for-quote and statement pages are not part of this build yet: their slots stay
// empty until they come.
std::unique_ptr<HostedPage> MakeHostedPage(HostedPageKind, CWnd*) { return nullptr; }

}  // namespace tradedesk
