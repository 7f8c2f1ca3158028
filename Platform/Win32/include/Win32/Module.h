#pragma once
// Loading code modules at run time: shared objects opened with dlopen under the Windows calls.
//
// A module may export `extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)`. It is called
// with DLL_PROCESS_ATTACH when the module is first loaded and with DLL_PROCESS_DETACH when the
// last FreeLibrary lets it go. An attach that returns 0 fails the load: the module gets its
// detach call, is closed again, and LoadLibraryA returns null. Loading a module that is already
// loaded only counts it, as on Windows. A module handle is the module's load address, so code
// and data of a module can tell which module they belong to.
#include "Win32/Types.h"

using FARPROC = INT_PTR (*)();

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// A name without a folder is looked for in the program's own folder first, then where the
// system's loader looks. A ".dll" ending (any case) stands for the ".so" file of that name.
HMODULE LoadLibraryA(LPCSTR fileName);
inline HMODULE LoadLibrary(LPCSTR fileName) { return LoadLibraryA(fileName); }
// FALSE for a handle that is not (or no longer) loaded.
BOOL FreeLibrary(HMODULE module);
// Null for an unknown name or module; an ordinal (a "name" below 0x10000) finds nothing here.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

namespace win32 {
// The module whose code or data holds the address; the main program for null or an address
// outside every module.
HMODULE ModuleOfAddress(const void* address);
// The main program.
HMODULE MainModule();
}  // namespace win32
