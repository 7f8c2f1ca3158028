// The module's entry: joins MFC's resource and class chain when the library loads and leaves it
// when it unloads.
#include "Afx/AfxModule.h"
#include "Win32/Debug.h"
#include "Win32/Module.h"

namespace {

AFX_EXTENSION_MODULE g_ksBridgeModule;

__attribute__((constructor)) void KsBridgeAttach() {
  OutputDebugStringA("KsBridge.DLL 正在初始化!\n");
  if (!AfxInitExtensionModule(g_ksBridgeModule, win32::ModuleOfAddress(&g_ksBridgeModule))) return;
  new CDynLinkLibrary(g_ksBridgeModule);  // the chain owns it; AfxTermExtensionModule deletes it
}

__attribute__((destructor)) void KsBridgeDetach() {
  OutputDebugStringA("KsBridge.DLL 正在终止!\n");
  AfxTermExtensionModule(g_ksBridgeModule);
}

}  // namespace
