#pragma once
// What a second source file that includes the constants header sees of its own copies.
#include <string>
#include <vector>

class CString;

namespace common_keys_second_unit {
// The texts in order of definition, as that file's copies hold them.
std::vector<std::string> Texts();
// The addresses of that file's copies, in the same order.
std::vector<const CString*> Addresses();
// Its three numeric statics: the word, the pair and the date.
std::vector<unsigned long> Numbers();
// The address of its copy of the date.
const void* FirstDateAddress();
}  // namespace common_keys_second_unit
