#pragma once
// The stored form of the FTP password. The updater of every user on the machine has to read it,
// so the key cannot be a secret of one user: it is a setting with a built-in default, and the
// protection only keeps the password from being read at a glance in the file. A value without
// the mark is the clear password of an older file; the next save protects it.
#include <string>

#include "PatchWarden/SecretText.h"

namespace patchwarden {

class PasswordProtector {
 public:
  static constexpr char kMark[] = "PWXENC1:";
  static constexpr char kDefaultKey[] = "PatchWarden stored password key";

  explicit PasswordProtector(const std::string& keySetting = kDefaultKey);
  // The key from PasswordKey of section Security in the sys folder's "PatchWarden.ini" (a regular
  // file of the user's own, reached below the installation with no link followed), or the built-in
  // default.
  static PasswordProtector FromSettings();

  // The marked, encrypted form; the same password gives the same text, so saves are stable.
  std::string Protect(const std::string& password) const;

  enum class Kind { Clear, Protected, Unreadable };
  struct Opened {
    Kind kind;
    SecretText password;  // empty when unreadable
  };
  Opened Open(const std::string& stored) const;

 private:
  unsigned char key_[32];
};

}  // namespace patchwarden
