// The panel's "设置" button: the order settings sheet, its dialogs taken from TradeDesk's own
// resources.
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderSettings.h"

void COrderDlg::OnBtnSetting() { RunOrderSettings(this, GetResourceModuleHandle()); }
