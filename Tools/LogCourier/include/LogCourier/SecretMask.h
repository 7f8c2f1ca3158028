#pragma once
// What may be a secret in the files the tool packs, masked as they are read: block by block, in
// memory bounded whatever a file's size.
#include <memory>
#include <string>
#include <string_view>

namespace logcourier {

class Utf16Units;

// Masks, without regard to case, in any text, 8-bit (code page 936 or 950 read by characters, or
// UTF-8; with UTF-8's byte-order mark or without) or UTF-16 (with a byte-order mark; without one
// where zero bytes stand at most even or most odd places of its first 256 bytes, or it starts with
// two ASCII characters, or its first 128 units are all text with ASCII among them, and then read as
// 8-bit text too, so that a stray zero byte never hides the rest):
// - as "******", the value that follows a name holding "password", "passwd" or "pwd", or 密码, 口令
//   or 密碼 (in UTF-8, code page 936, code page 950 or UTF-16), after "=", ":", "=>" or the
//   full-width colon "：" (settings, JSON, YAML, queries, command lines, PHP, XML attributes; the
//   name quoted or in brackets, as in user[password]): a quoted value up to its closing quote or
//   its line's end, an unquoted one up to its line's end where the name starts its line, else up to
//   a blank or separator; below a YAML name, the lines indented deeper than it;
// - as "******", the word that follows such a name after a blank where the name starts with '-',
//   as a command-line option does ("--password S"), and the word after "password" in a .netrc (once
//   a line has started with "machine" or "default" and a blank);
// - as "******", the content of an XML element of such a name, with a namespace prefix or without
//   (CDATA sections too), or of an element whose "key" or "name" attribute is such a name; the
//   "value" attribute of an element of such a name, or that names such a name in another attribute;
// - as "******", the rest of the line after the name of an Authorization, Cookie or Set-Cookie
//   header, and the "value" that follows such a header's name given, quoted, as a "name" or "key"
//   (in JSON up to the end of its object, as HAR files write headers over lines);
// - as "***", the user part of a URL before its '@', the URL plain, percent-encoded ("%3A%2F%2F",
//   or "%3A//" with the colon alone), percent-encoded twice ("%253A%252F%252F"), JSON-escaped (its
//   slashes, or its '@' as "\u0040") or with a character reference for the '@' ("&#64;", "&#x40;",
//   "&commat;"), whatever its password holds but a '?' and then a '=' (an IPv6 host's brackets, a
//   port and a host's colon up to an address in a query's value are no user part); in a URL longer
//   than the 64 KiB it holds back, that of a URL within it that the hold-back ends in too.
// The rest, a byte-order mark too, is kept byte for byte.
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
  class Reading;
  // Chooses the readings from the text's first bytes, which `block` starts with, and passes its
  // byte-order mark.
  void Start(std::string_view& block, std::string& out);
  // The next bytes of the text through its readings.
  void MaskInForm(std::string_view block, std::string& out);
  // The masked UTF-16 reading's units, narrowMasked_, as UTF-16 again through the 8-bit reading
  // where there is one.
  void PassWide(std::string& out);

  bool formKnown_ = false;
  std::string head_;                    // the text's first bytes, held until its form is known
  std::unique_ptr<Utf16Units> utf16_;   // a UTF-16 text's units in the rules' form, and back
  std::unique_ptr<Reading> units_;      // the rules over those units
  std::unique_ptr<Reading> bytes_;      // the rules over the bytes: 8-bit text, or UTF-16 without a mark
  std::string narrow_, narrowMasked_;   // a UTF-16 block in the rules' form, and masked
  std::string wide_;                    // that block in UTF-16 again
};

// A whole text through a SecretMasker.
std::string MaskSecrets(std::string_view text);

}  // namespace logcourier
