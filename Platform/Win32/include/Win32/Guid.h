#pragma once
// GUIDs, with a seam so that a test can fix the values handed out.
#include <functional>
#include <optional>

#include "Win32/Types.h"

HRESULT CoCreateGuid(GUID* guid);

namespace win32 {
// A source that gives nothing makes CoCreateGuid fail (E_FAIL), as it can on Windows.
using GuidSource = std::function<std::optional<GUID>()>;
// Replaces the GUID source (an empty function restores the random one); returns the old one.
GuidSource SetGuidSource(GuidSource source);
}  // namespace win32
