#pragma once
// Template and control ids of the positions page and its column chooser.
#include "Win32/Types.h"

namespace positions_ids {

inline constexpr UINT kColumnSetTemplate = 2027;
inline constexpr UINT kChosenList = 2151;
inline constexpr UINT kAvailableList = 2148;
inline constexpr UINT kAddButton = 3;
inline constexpr UINT kAddAllButton = 4;
inline constexpr UINT kMoveUpButton = 5;
inline constexpr UINT kMoveDownButton = 6;
inline constexpr UINT kDeleteButton = 7;
inline constexpr UINT kDeleteAllButton = 8;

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
