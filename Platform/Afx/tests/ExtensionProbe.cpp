// An extension module for the module tests: joins the resource chain on load and brings a string
// table, a dialog template (one id of each shared with the test program) and a runtime class.
#include "Afx/AfxModule.h"
#include "Afx/CDialog.h"
#include "ModuleIds.h"

// A class the host may create by name while the module is loaded.
class CProbeObject : public CObject {
  DECLARE_DYNCREATE(CProbeObject)
};
IMPLEMENT_DYNCREATE(CProbeObject, CObject)

namespace {

AFX_EXTENSION_MODULE g_extension;

const afx::StringTableRegistration g_strings({{IDS_PROBE_SHARED, "扩展模块"}, {IDS_PROBE_OWN, "only here"}});
const afx::DialogTemplateRegistration g_dialog(
    {IDD_PROBE_OWN, "扩展对话框", WS_POPUP, 0, 0, 100, 50, "宋体", 9, {}});

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_extension, instance)) return 0;
    new CDynLinkLibrary(g_extension);  // the chain owns it
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_extension);
  }
  return TRUE;
}
