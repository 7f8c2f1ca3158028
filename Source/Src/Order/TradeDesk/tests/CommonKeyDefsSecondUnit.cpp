/*
 * Collects this translation unit's own copies of the constants header's values (texts, addresses
 * and numbers) so that a test can compare them with another unit's copies.
 */
#include "CommonKeyDefsSecondUnit.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace common_keys_second_unit {

std::vector<std::string> Texts() {
// COMMON_KEY_TEXTS expands the given macro once per entry, so the list keeps the header's order of
// definition.
#define COLLECT_TEXT(identifier, value) identifier.str(),
  return {COMMON_KEY_TEXTS(COLLECT_TEXT)};
#undef COLLECT_TEXT
}

std::vector<const CString*> Addresses() {
#define COLLECT_ADDRESS(identifier, value) &identifier,
  return {COMMON_KEY_TEXTS(COLLECT_ADDRESS)};
#undef COLLECT_ADDRESS
}

std::vector<unsigned long> Numbers() {
  return {g_dwCommonKeyZero, g_dwCommonKeyPair[0], g_dwCommonKeyPair[1], g_dwCommonKeyFirstDate};
}

const void* FirstDateAddress() { return &g_dwCommonKeyFirstDate; }

}  // namespace common_keys_second_unit
