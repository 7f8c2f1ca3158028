#include "Win32/Module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

using EntryPoint = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// Open modules and how often each was loaded. Recursive, because an entry point may load or
// free other modules while it runs, as it may under the Windows loader lock.
std::recursive_mutex& LoaderLock() {
  static std::recursive_mutex lock;
  return lock;
}
std::map<void*, int>& LoadCounts() {
  static std::map<void*, int> counts;
  return counts;
}

std::string SharedObjectName(std::string name) {
  const std::size_t n = name.size();
  if (n >= 4 && name[n - 4] == '.' && (name[n - 3] | 0x20) == 'd' && (name[n - 2] | 0x20) == 'l' &&
      (name[n - 1] | 0x20) == 'l')
    name.replace(n - 3, 3, "so");
  return name;
}

void* OpenModule(const std::string& name) {
  if (name.find('/') == std::string::npos) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const auto beside = self.parent_path() / name;
      if (std::filesystem::exists(beside, ec))
        if (void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
  }
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// A symbol the module itself defines: dlsym also searches the modules it depends on, and a
// Windows module exports only its own names (its own DllMain among them).
void* OwnSymbol(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) return nullptr;
  link_map* map = nullptr;
  Dl_info info{};
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || dladdr(symbol, &info) == 0)
    return nullptr;
  if (info.dli_fname == nullptr || std::strcmp(info.dli_fname, map->l_name) != 0) return nullptr;
  return symbol;
}

EntryPoint OwnEntryPoint(void* handle) {
  return reinterpret_cast<EntryPoint>(OwnSymbol(handle, "DllMain"));
}

HINSTANCE AsInstance(void* handle) { return static_cast<HINSTANCE>(handle); }

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr || *fileName == '\0') return nullptr;
  std::lock_guard guard(LoaderLock());
  void* handle = OpenModule(SharedObjectName(fileName));
  if (handle == nullptr) return nullptr;
  auto& counts = LoadCounts();
  if (auto found = counts.find(handle); found != counts.end()) {
    ++found->second;
    dlclose(handle);  // the first open keeps it loaded; the count is ours
    return AsInstance(handle);
  }
  counts.emplace(handle, 1);
  if (const EntryPoint entry = OwnEntryPoint(handle)) {
    if (entry(AsInstance(handle), DLL_PROCESS_ATTACH, nullptr) == FALSE) {
      entry(AsInstance(handle), DLL_PROCESS_DETACH, nullptr);
      counts.erase(handle);
      dlclose(handle);
      return nullptr;
    }
  }
  return AsInstance(handle);
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard guard(LoaderLock());
  auto& counts = LoadCounts();
  const auto found = counts.find(module);
  if (found == counts.end()) return FALSE;
  if (--found->second > 0) return TRUE;
  void* handle = found->first;
  if (const EntryPoint entry = OwnEntryPoint(handle)) entry(module, DLL_PROCESS_DETACH, nullptr);
  counts.erase(handle);
  dlclose(handle);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (procName == nullptr || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) return nullptr;
  std::lock_guard guard(LoaderLock());
  if (LoadCounts().count(module) == 0) return nullptr;
  return reinterpret_cast<FARPROC>(OwnSymbol(module, procName));
}
