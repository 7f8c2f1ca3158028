#pragma once
// Several keys of a profile (ini) file written at once, with the rules of
// WritePrivateProfileStringA (Win32/Profile.h).
#include <string>
#include <utility>
#include <vector>

#include "Win32/Files.h"
#include "Win32/Types.h"

// One key of a profile file, in its section, and the value it is set to.
struct ProfileKey {
  std::string section;
  std::string key;
  std::string value;
};

// Sets several keys, in one section or several, as WritePrivateProfileStringA sets one, in a single
// replace of the file: a reader, and the file after a failure, has all of them or none. A line
// break in any section, key or value refuses them all. With win32::Readers::OwnerOnly the file is
// left the user's alone (for a file that holds account details; win32::ReplaceFile).
BOOL WritePrivateProfileKeys(const std::vector<ProfileKey>& keys, LPCSTR fileName,
                             win32::Readers readers = win32::Readers::AsBefore);
// The same for keys of one section.
BOOL WritePrivateProfileKeys(LPCSTR section, const std::vector<std::pair<std::string, std::string>>& keys,
                             LPCSTR fileName);
