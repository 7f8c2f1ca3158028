// The library's entry: joins MFC's resource and class chain when the library loads, whether a
// program links it or loads it later, and leaves it when the library unloads. Sockets on Linux
// need no start-up or clean-up, so there is nothing else to do here.
#include "Afx/AfxModule.h"
#include "Win32/Module.h"

namespace {

AFX_EXTENSION_MODULE g_wireKitModule;

__attribute__((constructor)) void WireKitAttach() {
  if (!AfxInitExtensionModule(g_wireKitModule, win32::ModuleOfAddress(&g_wireKitModule))) return;
  new CDynLinkLibrary(g_wireKitModule);  // the chain owns it; AfxTermExtensionModule deletes it
}

__attribute__((destructor)) void WireKitDetach() { AfxTermExtensionModule(g_wireKitModule); }

}  // namespace
