// Arbitrary text as a stored password, and arbitrary passwords protected and opened again. A
// malformed stored value must come back as unreadable with no password, never crash; every
// protected password must open to itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PatchWarden/PasswordProtector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const patchwarden::PasswordProtector protector("fuzz key");
  FuzzedDataProvider input(data, size);
  const bool marked = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::string stored = marked ? std::string(patchwarden::PasswordProtector::kMark) + text : text;
  const patchwarden::PasswordProtector::Opened opened = protector.Open(stored);
  if (opened.kind == patchwarden::PasswordProtector::Kind::Unreadable && !opened.password.empty()) std::abort();
  const std::string protectedText = protector.Protect(text);
  const patchwarden::PasswordProtector::Opened back = protector.Open(protectedText);
  if (back.kind != patchwarden::PasswordProtector::Kind::Protected || back.password != text) std::abort();
  return 0;
}
