#pragma once
// What may be a secret in the files the tool packs, masked as they are read: block by block, in
// memory bounded whatever a file's size.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace logcourier {

// Masks, without regard to case, in any text, 8-bit (code page 936 or 950 read by characters, or
// UTF-8; with UTF-8's byte-order mark or without) or UTF-16 of either byte order (with a byte-order
// mark or without), each part of a text as what it is written in, whatever came before it:
// - as "******", the value that follows a name holding "password", "passwd", "pwd", "token",
//   "secret", "apikey", "api_key", "api-key", "access_key" or "private_key", or 密码, 口令 or 密碼
//   (in UTF-8, code page 936, code page 950 or UTF-16), after "=", ":", "=>" or the full-width colon
//   "：" or equals sign "＝" (settings, JSON, YAML, queries, command lines, PHP, XML attributes,
//   headers such as X-Api-Key; the name quoted or in brackets, as in user[password]; JSON within a
//   JSON string, its quotes escaped; "%3D" in a percent-encoded query): a quoted value up to its
//   closing quote (escaped as the opening one) or its line's end, an encoded query's up to "%26",
//   an unquoted one up to its line's end where the name starts its line, else up to a blank or
//   separator; below a YAML name, the lines indented deeper than it;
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
//   "&commat;"), whatever its password holds but a '/' and then a '?' and a '=' (an IPv6 host's
//   brackets, a port and a host's colon up to an address in a query's value after the host's slash
//   are no user part); in a URL longer than the 64 KiB it holds back, that of a URL within it that
//   the hold-back ends in too.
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
  class Utf16Stage;

  // Passes `block` through the readings in turn; with `last`, each then ends with what it held back.
  void Pass(std::string_view block, bool last, std::string& out);

  // The text goes through the UTF-16 readings of either byte order at even and at odd places, each
  // over the chunks that look so, then through the 8-bit reading: each part of a text is masked as
  // what it is, whatever came before it.
  std::array<std::unique_ptr<Utf16Stage>, 4> utf16_;
  std::unique_ptr<Reading> bytes_;
  std::string passed_[2];  // what one reading passes to the next
};

// A whole text through a SecretMasker.
std::string MaskSecrets(std::string_view text);

}  // namespace logcourier
