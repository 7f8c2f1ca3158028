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
struct OpenModule {
  void* handle;  // from dlopen
  int loads;
};
// Keyed by load address, which is the module handle.
std::map<HMODULE, OpenModule>& OpenModules() {
  static std::map<HMODULE, OpenModule> modules;
  return modules;
}

std::string SharedObjectName(std::string name) {
  const std::size_t n = name.size();
  if (n >= 4 && name[n - 4] == '.' && (name[n - 3] | 0x20) == 'd' && (name[n - 2] | 0x20) == 'l' &&
      (name[n - 1] | 0x20) == 'l')
    name.replace(n - 3, 3, "so");
  return name;
}

void* OpenSharedObject(const std::string& name) {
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

HMODULE BaseOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE BaseOfHandle(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return nullptr;
  // The dynamic section lies inside the module, so it names the module's base.
  return BaseOf(map->l_ld);
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr || *fileName == '\0') return nullptr;
  std::lock_guard guard(LoaderLock());
  void* handle = OpenSharedObject(SharedObjectName(fileName));
  if (handle == nullptr) return nullptr;
  const HMODULE module = BaseOfHandle(handle);
  if (module == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  auto& modules = OpenModules();
  if (auto found = modules.find(module); found != modules.end()) {
    ++found->second.loads;
    dlclose(handle);  // the first open keeps it loaded; the count is ours
    return module;
  }
  modules.emplace(module, OpenModule{handle, 1});
  if (const EntryPoint entry = OwnEntryPoint(handle)) {
    if (entry(module, DLL_PROCESS_ATTACH, nullptr) == FALSE) {
      entry(module, DLL_PROCESS_DETACH, nullptr);
      modules.erase(module);
      dlclose(handle);
      return nullptr;
    }
  }
  return module;
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard guard(LoaderLock());
  auto& modules = OpenModules();
  const auto found = modules.find(module);
  if (found == modules.end()) return FALSE;
  if (--found->second.loads > 0) return TRUE;
  void* handle = found->second.handle;
  if (const EntryPoint entry = OwnEntryPoint(handle)) entry(module, DLL_PROCESS_DETACH, nullptr);
  modules.erase(found);
  dlclose(handle);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (procName == nullptr || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) return nullptr;
  std::lock_guard guard(LoaderLock());
  const auto found = OpenModules().find(module);
  if (found == OpenModules().end()) return nullptr;
  return reinterpret_cast<FARPROC>(OwnSymbol(found->second.handle, procName));
}

namespace win32 {

HMODULE MainModule() {
  static const HMODULE main = [] {
    void* self = dlopen(nullptr, RTLD_NOW);
    const HMODULE base = self == nullptr ? nullptr : BaseOfHandle(self);
    return base;
  }();
  return main;
}

HMODULE ModuleOfAddress(const void* address) {
  const HMODULE base = BaseOf(address);
  return base == nullptr ? MainModule() : base;
}

}  // namespace win32
