#pragma once
// The MD5 a control script states for a file a test made, as the updater computes it.
#include <fcntl.h>

#include <string>

#include "PatchWarden/InstallerStart.h"
#include "Win32/Files.h"

namespace patchwarden_test {

inline std::string Md5Of(const std::string& path) {
  const win32::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return patchwarden::Md5HexOf(file).value_or("");
}

}  // namespace patchwarden_test
