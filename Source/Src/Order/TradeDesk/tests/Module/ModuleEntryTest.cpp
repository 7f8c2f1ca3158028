// libTradeDesk.so loaded at run time, as the host loads it.
#include <gtest/gtest.h>

#include <cstring>

#include "Afx/AfxModule.h"
#include "Afx/CObject.h"
#include "Win32/Module.h"
#include "Win32/Window.h"

namespace {

TEST(TradeDeskModule, LoadsJoinsTheChainAndOffersTheOrderViewByName) {
  // The view class must be unknown before the load, so a library already loaded in this process
  // fails this first assertion rather than the later ones.
  ASSERT_EQ(CRuntimeClass::FromName("COrderView"), nullptr);
  const HMODULE module = LoadLibraryA(TK_TRADEDESK_LIBRARY);
  ASSERT_NE(module, nullptr);
  const std::vector<HMODULE> chain = afx::ResourceSearchOrder();
  EXPECT_NE(std::find(chain.begin(), chain.end(), module), chain.end()) << "joined the resource chain";
  CRuntimeClass* view = CRuntimeClass::FromName("COrderView");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pfnGetBaseClass, nullptr);
  // The base class is reached through the registered m_pfnGetBaseClass pointer, which the previous
  // assertion requires to be set.
  EXPECT_STREQ(view->m_pfnGetBaseClass()->m_lpszClassName, "VQDBaseView");
  CObject* made = view->CreateObject();
  ASSERT_NE(made, nullptr) << "creatable by name";
  delete made;
  // The view's registered messages are the process's numbers for their texts.
  const UINT* notice = reinterpret_cast<const UINT*>(GetProcAddress(module, "g_uMsgShowNoticeInfo"));
  // The exported variable is optional: when GetProcAddress finds no such symbol the comparison is
  // skipped.
  if (notice != nullptr) {
    EXPECT_EQ(*notice, RegisterWindowMessageA("MsgShowNoticeInfo"));
  }

  // Unloading must undo both registrations the load made: the class lookup by name and the
  // library's place in the resource chain.
  ASSERT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(CRuntimeClass::FromName("COrderView"), nullptr) << "its classes leave with it";
  const std::vector<HMODULE> after = afx::ResourceSearchOrder();
  EXPECT_EQ(std::find(after.begin(), after.end(), module), after.end());
}

TEST(TradeDeskModule, AFailingAttachRefusesTheLoad) {
  // With extension module inits set to fail, LoadLibraryA must return null; setting the count back
  // to 0 at once keeps later loads working.
  afx::FailExtensionModuleInits(1);
  EXPECT_EQ(LoadLibraryA(TK_TRADEDESK_LIBRARY), nullptr);
  afx::FailExtensionModuleInits(0);
  EXPECT_EQ(CRuntimeClass::FromName("COrderView"), nullptr);
  // After the refused load nothing is left behind: no class is registered and the resource chain
  // holds only the host's instance handle.
  EXPECT_EQ(afx::ResourceSearchOrder(), (std::vector<HMODULE>{AfxGetInstanceHandle()}));
}

}  // namespace
