#pragma once
// Modules and their resources: the application's module, extension modules joined in a chain,
// the module resources are looked up in first, and the string tables resources hold.
//
// Resources are found as MFC finds them: in the current resource module, then along the chain
// of extension modules (the latest joined first), then in the application's module, and last in
// any other module (one linked to the program at start joins no chain).
#include <initializer_list>
#include <utility>
#include <vector>

#include "Win32/Module.h"
#include "Afx/CString.h"

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

// FALSE for a null module.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Leaves the chain: deletes the module's CDynLinkLibrary objects.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// A module's place in the resource chain. Made on the heap by the module's entry point; the
// chain owns it from then on and AfxTermExtensionModule deletes it.
class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

// Number of characters copied (without the end zero); 0 when the id is in no table.
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
inline int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  return LoadStringA(hInstance, uID, lpBuffer, cchBufferMax);
}

namespace afx {

// The modules to look a resource up in, in order, without repeats.
std::vector<HMODULE> ResourceSearchOrder();

// The string table of the module that defines the object; dropped with the module. Texts are in
// the process code page.
class StringTableRegistration {
 public:
  StringTableRegistration(std::initializer_list<std::pair<UINT, const char*>> strings);
  ~StringTableRegistration();
  StringTableRegistration(const StringTableRegistration&) = delete;
  StringTableRegistration& operator=(const StringTableRegistration&) = delete;

 private:
  HMODULE module_;
  std::vector<UINT> ids_;
};

// The text of a string resource along the search order; false when none has it.
bool FindStringResource(UINT id, CString& text);

// For tests: the next `count` calls of AfxInitExtensionModule fail, as they do when the module
// cannot join the chain.
void FailExtensionModuleInits(int count);

}  // namespace afx
