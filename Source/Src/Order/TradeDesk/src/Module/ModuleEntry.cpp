// TradeDesk's module entry: joins the resource and class chain when the library is loaded and
// leaves it when it goes.
#include "TradeDesk/ModuleEntry.h"

#include "Afx/AfxModule.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Window.h"

namespace {

AFX_EXTENSION_MODULE g_tradeDeskModule;

}  // namespace

// Registered in this order while the library's static data is initialised.
const UINT g_uMsgColorBtnReturnBnClk = RegisterWindowMessageA(order_messages::kMsgColorBtnReturnBnClk);
const UINT g_uMsgColorBtnReturnBnFocus = RegisterWindowMessageA(order_messages::kMsgColorBtnReturnBnFocus);
const UINT g_uMsgShowRspErrInfo = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);
const UINT g_uMsgOrderLoginOkUiClean = RegisterWindowMessageA(order_messages::kMsgOrderLoginOkUiClean);
const UINT g_uMsgShowNoticeInfo = RegisterWindowMessageA(order_messages::kMsgShowNoticeInfo);
const UINT g_uMsgOptionStrategyOrder = RegisterWindowMessageA(order_messages::kMsgOptionStrategyOrder);

// Linked to a program at its start the library has no entry call: its handle is still its own.
HINSTANCE GetResourceModuleHandle() {
  return g_tradeDeskModule.hModule != nullptr ? g_tradeDeskModule.hModule : win32::ModuleOfAddress(&g_tradeDeskModule);
}

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_tradeDeskModule, instance)) return 0;
    new CDynLinkLibrary(g_tradeDeskModule);  // the chain owns it
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_tradeDeskModule);
  }
  return TRUE;
}
