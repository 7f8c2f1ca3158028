// The module's entry: joins MFC's resource and class chain when the library loads, whether a
// program links it or loads it later, and leaves it when the library unloads.
#include "Afx/AfxModule.h"
#include "Win32/Module.h"

namespace {

AFX_EXTENSION_MODULE g_counterBridgeModule;

__attribute__((constructor)) void CounterBridgeAttach() {
  if (!AfxInitExtensionModule(g_counterBridgeModule, win32::ModuleOfAddress(&g_counterBridgeModule))) return;
  new CDynLinkLibrary(g_counterBridgeModule);  // the chain owns it; AfxTermExtensionModule deletes it
}

__attribute__((destructor)) void CounterBridgeDetach() { AfxTermExtensionModule(g_counterBridgeModule); }

}  // namespace
