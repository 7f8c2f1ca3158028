/*
 * Holds process-wide resource state in one never-destroyed ModuleState guarded by a single mutex.
 * That state is the resource-handle override, a chain of extension libraries and the string tables
 * registered per module and id. A CDynLinkLibrary joins the chain on construction, and
 * AfxTermExtensionModule removes and destroys the libraries of one module, or all of them. String
 * lookups walk ResourceSearchOrder and then fall back to any module with a matching id.
 * FailExtensionModuleInits makes the next few AfxInitExtensionModule calls fail.
 */
#include "Afx/AfxModule.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>

#include "Win32/Mutex.h"

namespace {

struct ModuleState {
  win32::Mutex mutex;
  HINSTANCE resource GUARDED_BY(mutex) = nullptr;
  std::vector<std::unique_ptr<CDynLinkLibrary>> chain GUARDED_BY(mutex);  // latest joined last
  std::map<std::pair<HMODULE, UINT>, const char*> strings GUARDED_BY(mutex);
};

ModuleState& State() {
  static ModuleState* state = new ModuleState;  // lives past the modules' static destructors
  return *state;
}

}  // namespace

HINSTANCE AfxGetInstanceHandle() { return win32::MainModule(); }

HINSTANCE AfxGetResourceHandle() {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  // A null override means the main module.
  return state.resource == nullptr ? win32::MainModule() : state.resource;
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  state.resource = hInstResource;
}

namespace {
std::atomic<int> g_failingInits{0};
}  // namespace

void afx::FailExtensionModuleInits(int count) { g_failingInits = count; }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  // A null module fails without using up any of the forced failures.
  if (hModule == nullptr) return FALSE;
  for (int left = g_failingInits.load(); left > 0;) {
    // Each call consumes one of the forced failures, and the loop retries when another thread took
    // one first. With a count of 2, the next two inits fail.
    if (g_failingInits.compare_exchange_weak(left, left - 1)) return FALSE;
  }
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  ModuleState& s = State();
  std::vector<std::unique_ptr<CDynLinkLibrary>> leaving;
  {
    win32::MutexLock lock(s.mutex);
    // With bAll set, nothing is kept and the whole chain leaves. Libraries in leaving are
    // destroyed when the function ends, after the lock is released.
    auto keep = std::stable_partition(s.chain.begin(), s.chain.end(), [&](const auto& library) {
      return bAll == FALSE && library->m_hModule != state.hModule;
    });
    std::move(keep, s.chain.end(), std::back_inserter(leaving));
    s.chain.erase(keep, s.chain.end());
    if (s.resource == state.hModule) s.resource = nullptr;
  }
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  ModuleState& s = State();
  win32::MutexLock lock(s.mutex);
  // The chain takes ownership of this, so the library must come from new and the caller must not
  // delete it.
  s.chain.emplace_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() = default;

namespace afx {

std::vector<HMODULE> ResourceSearchOrder() {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  std::vector<HMODULE> order;
  const auto add = [&order](HMODULE module) {
    if (module != nullptr && std::find(order.begin(), order.end(), module) == order.end())
      order.push_back(module);
  };
  // The order is the override (or the main module), then the libraries from newest to oldest, then
  // the main module, with nulls and repeats skipped. For example, with no override and chain [A,
  // B], the order is main, B, A.
  add(state.resource == nullptr ? win32::MainModule() : state.resource);
  for (auto it = state.chain.rbegin(); it != state.chain.rend(); ++it) add((*it)->m_hResource);
  add(win32::MainModule());
  return order;
}

StringTableRegistration::StringTableRegistration(
    std::initializer_list<std::pair<UINT, const char*>> strings)
    : module_(win32::ModuleOfAddress(this)) {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  for (const auto& [id, text] : strings)
    if (state.strings.emplace(std::pair{module_, id}, text).second) ids_.push_back(id);
}

StringTableRegistration::~StringTableRegistration() {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  for (const UINT id : ids_) state.strings.erase({module_, id});
}

namespace {
const char* FindIn(HMODULE module, UINT id) {
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  const auto found = state.strings.find({module, id});
  return found == state.strings.end() ? nullptr : found->second;
}
}  // namespace

bool FindStringResource(UINT id, CString& text) {
  for (const HMODULE module : ResourceSearchOrder()) {
    if (const char* found = FindIn(module, id)) {
      text = found;
      return true;
    }
  }
  // A module linked to the program at start is in no chain; its strings are still found.
  ModuleState& state = State();
  win32::MutexLock lock(state.mutex);
  // The first match in map order wins, meaning the lowest module key that has this id.
  for (const auto& [key, found] : state.strings) {
    if (key.second == id) {
      text = found;
      return true;
    }
  }
  return false;
}

}  // namespace afx

BOOL CString::LoadString(UINT nID) { return afx::FindStringResource(nID, *this) ? TRUE : FALSE; }

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (lpBuffer == nullptr || cchBufferMax <= 0) return 0;
  // Only the given module is searched, with no fallback. A null instance means the main module.
  const char* text = afx::FindIn(hInstance == nullptr ? win32::MainModule() : hInstance, uID);
  if (text == nullptr) {
    lpBuffer[0] = '\0';
    return 0;
  }
  // Text that is too long is cut off: "Hello" with cchBufferMax 3 copies "He" and returns 2.
  const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(cchBufferMax - 1));
  std::memcpy(lpBuffer, text, length);
  lpBuffer[length] = '\0';
  return static_cast<int>(length);
}
