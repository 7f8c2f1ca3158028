#pragma once
// Template and control ids of the positions page.
#include "Win32/Types.h"

namespace positions_ids {

inline constexpr UINT kPageTemplate = 2032;
inline constexpr UINT kQueryButton = 2042;
inline constexpr UINT kPositionList = 2037;
inline constexpr UINT kSummaryRadio = 2128;
inline constexpr UINT kDetailRadio = 2129;
inline constexpr UINT kStrategyRadio = 2130;
inline constexpr UINT kCombinationRadio = 2131;
inline constexpr UINT kExerciseButton = 2098;

// The pop-up item "表格列设置" and the command it arrives as (its low 16 bits).
inline constexpr UINT kColumnMenuItem = 100001;
inline constexpr UINT kColumnSettingsCommand = 34465;
static_assert((kColumnMenuItem & 0xFFFF) == kColumnSettingsCommand);

}  // namespace positions_ids
