/*
 * Keeps a process-wide registry of resource bytes built into the program, keyed by module,
 * resource type and id. Each registration object adds its entries when it is constructed and
 * removes them when it is destroyed. Lookups either search one named module, or fall back through
 * the resource search order and then any module. The table is never freed, so registrations
 * destroyed late still find it.
 */
#include "Afx/ResourceData.h"

#include <map>
#include <tuple>

#include "Afx/AfxModule.h"
#include "Win32/Mutex.h"

namespace afx {
namespace {

struct ResourceTable {
  win32::Mutex mutex;
  std::map<std::tuple<HMODULE, ResourceType, UINT>, std::string_view> data GUARDED_BY(mutex);
};

ResourceTable& Table() {
  static auto* table = new ResourceTable;  // lives past the modules' static destructors
  return *table;
}

bool FindIn(HMODULE module, ResourceType type, UINT id, std::string_view* data) {
  ResourceTable& table = Table();
  win32::MutexLock lock(table.mutex);
  const auto found = table.data.find({module, type, id});
  if (found == table.data.end()) return false;
  *data = found->second;
  return true;
}

}  // namespace

// The owning module is found from this object's own address, so a static registration is keyed to
// the module that contains it.
ResourceDataRegistration::ResourceDataRegistration(ResourceType type,
                                                   std::initializer_list<std::pair<UINT, std::string_view>> resources)
    : module_(win32::ModuleOfAddress(this)), type_(type) {
  ResourceTable& table = Table();
  win32::MutexLock lock(table.mutex);
  // An id already present for this module and type keeps its first bytes. Only ids this object
  // actually added are remembered, and only those are erased.
  for (const auto& [id, bytes] : resources)
    if (table.data.emplace(std::tuple{module_, type, id}, bytes).second) ids_.push_back(id);
}

ResourceDataRegistration::~ResourceDataRegistration() {
  ResourceTable& table = Table();
  win32::MutexLock lock(table.mutex);
  for (const UINT id : ids_) table.data.erase({module_, type_, id});
}

bool FindResourceData(ResourceType type, UINT id, HMODULE module, std::string_view* data, HMODULE* found) {
  // A null found pointer is allowed. With an explicit module, only that module is searched, and
  // found names it even when nothing is found.
  HMODULE ignored = nullptr;
  if (found == nullptr) found = &ignored;
  *found = module;
  if (module != nullptr) return FindIn(module, type, id, data);
  for (const HMODULE candidate : ResourceSearchOrder()) {
    *found = candidate;
    if (FindIn(candidate, type, id, data)) return true;
  }
  // A module linked to the program at start is in no chain; its resources are still found.
  ResourceTable& table = Table();
  win32::MutexLock lock(table.mutex);
  // The first entry in key order with a matching type and id wins, whatever its module, and found
  // reports that module.
  for (const auto& [key, bytes] : table.data) {
    if (std::get<1>(key) == type && std::get<2>(key) == id) {
      *data = bytes;
      *found = std::get<0>(key);
      return true;
    }
  }
  return false;
}

}  // namespace afx
