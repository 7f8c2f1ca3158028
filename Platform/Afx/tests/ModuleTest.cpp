/*
 * Checks that loading the probe extension library appends its module to the resource search order
 * and registers its runtime classes by name. FreeLibrary must remove both again. The main
 * program's own string table answers first unless the resource handle is pointed at the module. A
 * failed module init refuses the load and leaves nothing registered.
 */
#include <gtest/gtest.h>

#include "Afx/AfxModule.h"
#include "Afx/CDialog.h"
#include "ModuleIds.h"

namespace {

// The main program's entry for the shared id, so the shared lookup can show which module answered.
const afx::StringTableRegistration g_strings({{IDS_PROBE_SHARED, "主程序"}});

CString Loaded(UINT id) {
  CString text;
  return text.LoadString(id) ? text : CString("<none>");
}

const char* DialogCaption(UINT id) {
  const afx::DialogTemplate* found = afx::FindDialogTemplate(id);
  return found == nullptr ? "<none>" : found->caption;
}

TEST(ExtensionModule, ResourcesFollowTheChainAndTheResourceHandle) {
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_EQ(Loaded(IDS_PROBE_OWN), "<none>");

  const HMODULE module = LoadLibraryA(TK_EXTENSION_PROBE);
  ASSERT_NE(module, nullptr);
  // The instance comes first, then the loaded module.
  EXPECT_EQ(afx::ResourceSearchOrder(), (std::vector<HMODULE>{AfxGetInstanceHandle(), module}));
  EXPECT_EQ(Loaded(IDS_PROBE_SHARED), "主程序") << "the resource module comes first";
  EXPECT_EQ(Loaded(IDS_PROBE_OWN), "only here") << "then the chain";
  EXPECT_STREQ(DialogCaption(IDD_PROBE_OWN), "扩展对话框");
  // After switching the resource handle, the module's own entry for the shared id wins over the
  // main program's.
  AfxSetResourceHandle(module);
  EXPECT_EQ(AfxGetResourceHandle(), module);
  EXPECT_EQ(Loaded(IDS_PROBE_SHARED), "扩展模块");
  AfxSetResourceHandle(AfxGetInstanceHandle());
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_EQ(Loaded(IDS_PROBE_SHARED), "主程序");

  char buffer[5];
  // A 5-byte buffer holds 4 characters plus the terminator, so the call returns 4 and the text is
  // cut to "only".
  EXPECT_EQ(LoadStringA(module, IDS_PROBE_OWN, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "only");
  EXPECT_EQ(LoadStringA(AfxGetInstanceHandle(), IDS_PROBE_OWN, buffer, sizeof buffer), 0);

  ASSERT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(afx::ResourceSearchOrder(), (std::vector<HMODULE>{AfxGetInstanceHandle()}));
  EXPECT_EQ(Loaded(IDS_PROBE_OWN), "<none>") << "a module's resources leave with it";
  EXPECT_STREQ(DialogCaption(IDD_PROBE_OWN), "<none>");
}

TEST(ExtensionModule, RuntimeClassesLiveAsLongAsTheirModule) {
  EXPECT_EQ(CRuntimeClass::FromName("CProbeObject"), nullptr);
  const HMODULE module = LoadLibraryA(TK_EXTENSION_PROBE);
  ASSERT_NE(module, nullptr);
  CObject* made = CRuntimeClass::CreateObject("CProbeObject");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CProbeObject");
  delete made;
  ASSERT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(CRuntimeClass::FromName("CProbeObject"), nullptr) << "no class of an unloaded module";
}

TEST(ExtensionModule, AFailedInitRefusesTheLoad) {
  // Only the next init fails: the first load returns null and leaves no class and no resource
  // entry behind, and the second load succeeds.
  afx::FailExtensionModuleInits(1);
  EXPECT_EQ(LoadLibraryA(TK_EXTENSION_PROBE), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CProbeObject"), nullptr);
  EXPECT_EQ(afx::ResourceSearchOrder(), (std::vector<HMODULE>{AfxGetInstanceHandle()}));
  const HMODULE module = LoadLibraryA(TK_EXTENSION_PROBE);
  EXPECT_NE(module, nullptr) << "only the next init fails";
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST(ExtensionModule, InitNeedsAModule) {
  AFX_EXTENSION_MODULE state;
  // A null module is refused, and the state is left uninitialised.
  EXPECT_EQ(AfxInitExtensionModule(state, nullptr), FALSE);
  EXPECT_EQ(state.bInitialized, FALSE);
}

}  // namespace
