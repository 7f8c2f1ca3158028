/*
 * Tests the module loader against the probe module named by TK_MODULE_PROBE, whose entry point
 * calls back into ModuleProbeCalled and ModuleProbeAttachResult, both exported by this program.
 * g_calls records each entry-point call and g_attachResult decides what an attach returns; the
 * fixture resets both before each test. The tests cover the load count of LoadLibraryA and
 * FreeLibrary, a failing attach, and lookups of exports and of Windows-style names.
 */
#include "Win32/Module.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<HINSTANCE, DWORD>> g_calls;
BOOL g_attachResult = TRUE;
}  // namespace

// Given default visibility so the loaded probe can resolve it from the program.
extern "C" __attribute__((visibility("default"))) void ModuleProbeCalled(HINSTANCE instance,
                                                                          DWORD reason) {
  g_calls.emplace_back(instance, reason);
}
extern "C" __attribute__((visibility("default"))) BOOL ModuleProbeAttachResult() {
  return g_attachResult;
}

namespace {

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_attachResult = TRUE;
  }
};

using Calls = std::vector<std::pair<HINSTANCE, DWORD>>;

// A second load returns the same handle and adds a count, so the first FreeLibrary only drops it.
// The second detaches, and a third fails once the handle no longer resolves exports.
TEST_F(ModuleTest, EntryPointSeesFirstLoadAndLastFreeOnly) {
  const HMODULE module = LoadLibraryA(TK_MODULE_PROBE);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(g_calls, (Calls{{module, DLL_PROCESS_ATTACH}}));

  const auto answer = GetProcAddress(module, "ModuleProbeAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(win32::ModuleOfAddress(reinterpret_cast<const void*>(answer)), module);
  // An address inside this program maps to the main module, not to the probe.
  EXPECT_EQ(win32::ModuleOfAddress(&g_calls), win32::MainModule());
  EXPECT_NE(win32::MainModule(), nullptr);

  EXPECT_EQ(LoadLibraryA(TK_MODULE_PROBE), module);
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(g_calls.size(), 1u) << "a module still loaded once more is not detached";
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(g_calls, (Calls{{module, DLL_PROCESS_ATTACH}, {module, DLL_PROCESS_DETACH}}));
  EXPECT_EQ(FreeLibrary(module), FALSE);
  EXPECT_EQ(GetProcAddress(module, "ModuleProbeAnswer"), nullptr);
}

TEST_F(ModuleTest, AttachReturningZeroFailsTheLoadAndDetaches) {
  g_attachResult = FALSE;
  EXPECT_EQ(LoadLibraryA(TK_MODULE_PROBE), nullptr);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].second, DLL_PROCESS_ATTACH);
  EXPECT_EQ(g_calls[1].second, DLL_PROCESS_DETACH);

  g_attachResult = TRUE;  // nothing of the failed load is left counted
  const HMODULE module = LoadLibraryA(TK_MODULE_PROBE);
  ASSERT_NE(module, nullptr);
  // The third call is the new attach, which shows that the failed load left no count behind.
  EXPECT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(g_calls.back().second, DLL_PROCESS_DETACH);
}

TEST_F(ModuleTest, WindowsNamesAndMissingThings) {
  EXPECT_EQ(LoadLibraryA("no-such-module.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);

  // A bare ".DLL" name is found beside the program as its ".so" file.
  const HMODULE module = LoadLibraryA("tk_module_probe.DLL");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr) << "a name of a module it uses is not its own";
  // A name given as a small integer, as Windows uses for ordinals, finds nothing.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(std::uintptr_t{1})), nullptr);
  EXPECT_EQ(FreeLibrary(module), TRUE);
  EXPECT_EQ(FreeLibrary(nullptr), FALSE);
}

}  // namespace
