#pragma once
// TradeDesk's module entry: the library joins the resource and class chain when it is loaded,
// so the host finds its runtime classes and dialog templates.
#include "Win32/Module.h"

// The module handle TradeDesk's resources are found under; a dialog of TradeDesk that is shown
// from another module makes it the resource module while it runs (CAutoDllResource).
HINSTANCE GetResourceModuleHandle();

// The registered messages of the order view, registered while the library's static data is
// initialised, in this order.
extern const UINT g_uMsgColorBtnReturnBnClk;
extern const UINT g_uMsgColorBtnReturnBnFocus;
extern const UINT g_uMsgShowRspErrInfo;
extern const UINT g_uMsgOrderLoginOkUiClean;
extern const UINT g_uMsgShowNoticeInfo;
extern const UINT g_uMsgOptionStrategyOrder;
