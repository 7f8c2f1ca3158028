// A module for the loader tests: its entry point reports each call to the test program, which
// also decides what an attach returns.
#include "Win32/Module.h"

extern "C" void ModuleProbeCalled(HINSTANCE instance, DWORD reason);
extern "C" BOOL ModuleProbeAttachResult();

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               LPVOID) {
  ModuleProbeCalled(instance, reason);
  return reason == DLL_PROCESS_ATTACH ? ModuleProbeAttachResult() : TRUE;
}

extern "C" __attribute__((visibility("default"))) INT_PTR ModuleProbeAnswer() { return 42; }
