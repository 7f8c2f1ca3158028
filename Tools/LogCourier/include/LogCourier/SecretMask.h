#pragma once
// What may be a secret in the files the tool packs, masked as they are read: block by block, in
// memory bounded whatever a file's size.
#include <memory>
#include <string>
#include <string_view>

namespace logcourier {

// Masks, without regard to case, in any text:
// - as "******", the value that follows "=" or ":" after a name holding "password", "passwd" or
//   "pwd" (settings, JSON, YAML, queries, command lines, XML attributes): a quoted value up to its
//   closing quote or its line's end, an unquoted one up to its line's end where the name starts its
//   line, else up to a blank or separator; the content of an XML element of such a name, and the
//   "value" attribute of an element that names such a name in another attribute;
// - as "******", the credentials of an Authorization header, up to the line's end;
// - as "***", the user part of a URL before its '@', the URL plain, percent-encoded or
//   JSON-escaped, whatever its password holds.
// The rest is kept byte for byte.
class SecretMasker {
 public:
  SecretMasker();
  ~SecretMasker();
  SecretMasker(const SecretMasker&) = delete;
  SecretMasker& operator=(const SecretMasker&) = delete;

  // Appends to `out` the masked text of `block`, the next bytes of the text, as far as it can be
  // told yet; the rest follows with a later block or with Finish.
  void Feed(std::string_view block, std::string& out);
  // The text has ended: appends what was held back.
  void Finish(std::string& out);

 private:
  class UrlUsers;
  class NamedValues;
  std::unique_ptr<UrlUsers> urls_;
  std::unique_ptr<NamedValues> values_;
  std::string between_;  // the URL stage's output, the named-value stage's input
};

// A whole text through a SecretMasker.
std::string MaskSecrets(std::string_view text);

}  // namespace logcourier
