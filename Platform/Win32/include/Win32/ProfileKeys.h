#pragma once
// Several keys of a profile (ini) file written at once, with the rules of
// WritePrivateProfileStringA (Win32/Profile.h).
#include <string>
#include <utility>
#include <vector>

#include "Win32/Types.h"

// Sets several keys of one section as WritePrivateProfileStringA sets one, in a single replace of
// the file: a reader, and the file after a failure, has all of them or none.
BOOL WritePrivateProfileKeys(LPCSTR section, const std::vector<std::pair<std::string, std::string>>& keys,
                             LPCSTR fileName);
