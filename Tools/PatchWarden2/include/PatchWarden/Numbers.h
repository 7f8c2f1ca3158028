#pragma once
// Numbers of the configuration narrowed to the widths its records keep; texts are read with
// Win32/NumberText.h.
#include <cstdint>

namespace patchwarden {

std::int32_t ClampToInt32(std::int64_t value);

}  // namespace patchwarden
