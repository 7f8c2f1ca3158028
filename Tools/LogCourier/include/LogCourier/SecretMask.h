#pragma once
// What may be a secret in the files the tool packs, masked as they are read: block by block, in
// memory bounded whatever a file's size.
#include <memory>
#include <string>
#include <string_view>

namespace logcourier {

class Utf16Units;

// Masks, without regard to case, in any text, 8-bit (code page 936 or 950 read by characters, or
// UTF-8) or UTF-16 (with a byte-order mark, or without one where it starts with two ASCII
// characters):
// - as "******", the value that follows "=" or ":" after a name holding "password", "passwd" or
//   "pwd" (settings, JSON, YAML, queries, command lines, XML attributes): a quoted value up to its
//   closing quote or its line's end, an unquoted one up to its line's end where the name starts its
//   line, else up to a blank or separator; below a YAML name, the lines indented deeper than it;
//   the content of an XML element of such a name (CDATA sections too), or of an element whose "key"
//   or "name" attribute is such a name; the "value" attribute of an element of such a name, or
//   that names such a name in another attribute;
// - as "******", the credentials of an Authorization header, up to the line's end;
// - as "***", the user part of a URL before its '@', the URL plain, percent-encoded, JSON-escaped
//   or with XML's character reference for the '@', whatever its password holds; in a URL longer
//   than the 64 KiB it holds back, that of a URL within it that the hold-back ends in too.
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
  // The text's bytes, or its units in the rules' form, through the two stages.
  void Mask(std::string_view bytes, std::string& out);
  void FinishMask(std::string& out);
  // The next bytes of the text, in whatever form it is written.
  void MaskInForm(std::string_view block, std::string& out);

  std::unique_ptr<UrlUsers> urls_;
  std::unique_ptr<NamedValues> values_;
  std::string between_;  // the URL stage's output, the named-value stage's input
  bool formKnown_ = false;
  std::string head_;                     // the text's first bytes, held until its form is known
  std::unique_ptr<Utf16Units> utf16_;    // a UTF-16 text's units in the rules' form, and back
  std::string narrow_, narrowMasked_;    // a UTF-16 block in that form, and masked
};

// A whole text through a SecretMasker.
std::string MaskSecrets(std::string_view text);

}  // namespace logcourier
