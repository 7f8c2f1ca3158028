#pragma once
// The records' fixed-width texts, read and written under the library's own names.
#include "Win32/FixedText.h"

namespace ctp {

using fixed_text::SetText;
using fixed_text::Text;

}  // namespace ctp
