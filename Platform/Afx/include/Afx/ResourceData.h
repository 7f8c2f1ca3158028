#pragma once
// Bitmap and icon resources of a module: the bytes of the image file a resource script names
// (.bmp, .png, .ico), found along the same search order as dialog templates and strings.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "Win32/Module.h"

namespace afx {

enum class ResourceType { Bitmap, Icon };

// The resources of the module that defines the object; dropped with the module. The bytes are
// not copied: they are the module's own data.
class ResourceDataRegistration {
 public:
  ResourceDataRegistration(ResourceType type, std::initializer_list<std::pair<UINT, std::string_view>> resources);
  ~ResourceDataRegistration();
  ResourceDataRegistration(const ResourceDataRegistration&) = delete;
  ResourceDataRegistration& operator=(const ResourceDataRegistration&) = delete;

 private:
  HMODULE module_;
  ResourceType type_;
  std::vector<UINT> ids_;
};

// The bytes of a resource: in `module`, or along the resource search order when it is null.
// False when none has it; `found` (may be null) receives the module that has it.
bool FindResourceData(ResourceType type, UINT id, HMODULE module, std::string_view* data, HMODULE* found = nullptr);

}  // namespace afx
