#pragma once
// Template and control ids of the option statement page the account information dialog hosts.
#include "Win32/Types.h"

namespace account_ids {

// The option exercise and delivery statement page.
inline constexpr UINT kOptStatementTemplate = 2030;
inline constexpr UINT kOptStatementList = 2153;
inline constexpr UINT kOptStatementStart = 2154;
inline constexpr UINT kOptStatementEnd = 2155;
inline constexpr UINT kOptStatementFromLabel = 2156;
inline constexpr UINT kOptStatementToLabel = 2157;

}  // namespace account_ids
