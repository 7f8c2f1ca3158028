#include "LogCourier/SecretMask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "HighRun.h"
#include "Utf16Units.h"

namespace logcourier {
namespace {

constexpr char kMaskedValue[] = "******";
constexpr char kMaskedUserPart[] = "***";
// A URL is held back at most this long; no real user part is that long.
constexpr std::size_t kLongestUrl = 64 * 1024;
// The blanks that end a masked setting line, kept up to this many.
constexpr std::size_t kKeptBlanks = 4096;
// The bytes of a quoted value last dropped, at least this many kept, to tell a quote that opens
// another value.
constexpr std::size_t kDroppedTail = 48;
// The marks after which a URL's user part may follow: plain, JSON-escaped, percent-encoded once
// (whole or its colon alone) or twice; and the slash that ends its host as the URL is written.
struct SchemeMark {
  std::string_view text;
  std::string_view slash;
};
constexpr SchemeMark kSchemeMarks[] = {
    {"://", "/"}, {":\\/\\/", "\\/"}, {"%3a%2f%2f", "%2f"}, {"%3a//", "/"}, {"%253a%252f%252f", "%252f"}};
constexpr std::string_view kCDataStart = "![CDATA[";
// The signs of a percent-encoded query, '=' and '&'.
constexpr std::string_view kEncodedSign = "%3d";
constexpr std::string_view kEncodedAmpersand = "%26";

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }
// Bytes above 0x7F are read as part of a name: names written in Chinese, and English ones that a
// Chinese character joins.
constexpr std::array<bool, 256> kNameCharacters = [] {
  std::array<bool, 256> name{};
  for (int byte = 0; byte < 256; ++byte) {
    name[static_cast<std::size_t>(byte)] = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                           (byte >= '0' && byte <= '9') || byte == '_' || byte == '-' || byte == '.' ||
                                           byte >= 0x80;
  }
  return name;
}();
constexpr bool IsNameCharacter(char c) { return kNameCharacters[static_cast<unsigned char>(c)]; }
// Bytes that matter to nothing but their own line's not being blank: no name character, blank, line
// end, quote, angle bracket or brace. Much of a binary file and of a log passes in runs of them.
constexpr std::array<bool, 256> kInert = [] {
  std::array<bool, 256> inert{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    inert[static_cast<std::size_t>(byte)] =
        !IsNameCharacter(c) && !IsBlank(c) && !IsLineEnd(c) && !IsQuote(c) && c != '<' && c != '>' && c != '{' &&
        c != '}';
  }
  return inert;
}();
bool IsInert(char c) { return kInert[static_cast<unsigned char>(c)]; }

// A word of up to sixteen bytes in lower case, packed as the last bytes of a name are: "pwd" as
// 0x707764 in `last8`.
struct PackedWord {
  std::uint64_t last8 = 0;    // its last eight bytes
  std::uint64_t before8 = 0;  // the bytes before those
  std::size_t length = 0;
};
constexpr PackedWord Packed(std::string_view word) {
  PackedWord packed{0, 0, word.size()};
  for (const char c : word) {
    packed.before8 = (packed.before8 << 8) | (packed.last8 >> 56);
    packed.last8 = (packed.last8 << 8) | static_cast<unsigned char>(Lower(c));
  }
  return packed;
}
// UTF-16 units as the rules read them (Utf16Units.h); only units at or above 0x80.
constexpr PackedWord PackedUnits(std::u16string_view units) {
  char bytes[16] = {};
  std::size_t length = 0;
  for (const char16_t unit : units) {
    for (std::size_t digit = 0; digit < kUnitDigits; ++digit) {
      bytes[length++] = static_cast<char>(UnitDigit(unit, digit));
    }
  }
  return Packed(std::string_view(bytes, length));
}
constexpr std::uint64_t LowBytes(std::size_t count) { return count >= 8 ? ~0ULL : (1ULL << (8 * count)) - 1; }

// The words a name is read for wherever they stand in it, and the text they are read in: 8-bit
// text, UTF-16 or both.
enum class WordKind { Secret, Credentials, WideColon, WideEquals };
enum class WordText { Any, Bytes, Units };
struct NameWord {
  PackedWord word;
  WordKind kind;
  WordText text = WordText::Any;
};
constexpr NameWord kNameWords[] = {
    {Packed("password"), WordKind::Secret},
    {Packed("passwd"), WordKind::Secret},
    {Packed("pwd"), WordKind::Secret},
    // Other secrets by their names: tokens, client secrets, keys of APIs and private keys (and so
    // the X-Api-Key header).
    {Packed("token"), WordKind::Secret},
    {Packed("secret"), WordKind::Secret},
    {Packed("apikey"), WordKind::Secret},
    {Packed("api_key"), WordKind::Secret},
    {Packed("api-key"), WordKind::Secret},
    {Packed("access_key"), WordKind::Secret},
    {Packed("private_key"), WordKind::Secret},
    // 密码, 口令 and 密碼 in UTF-8, in code page 936, in code page 950 (which has no 密码), in UTF-16.
    {Packed("\xE5\xAF\x86\xE7\xA0\x81"), WordKind::Secret, WordText::Bytes},
    {Packed("\xE5\x8F\xA3\xE4\xBB\xA4"), WordKind::Secret, WordText::Bytes},
    {Packed("\xE5\xAF\x86\xE7\xA2\xBC"), WordKind::Secret, WordText::Bytes},
    {Packed("\xC3\xDC\xC2\xEB"), WordKind::Secret, WordText::Bytes},
    {Packed("\xBF\xDA\xC1\xEE"), WordKind::Secret, WordText::Bytes},
    {Packed("\xC3\xDC\xB4\x61"), WordKind::Secret, WordText::Bytes},
    {Packed("\xA4\x66\xA5\x4F"), WordKind::Secret, WordText::Bytes},
    {Packed("\xB1\x4B\xBD\x58"), WordKind::Secret, WordText::Bytes},
    {PackedUnits(u"\u5BC6\u7801"), WordKind::Secret, WordText::Units},
    {PackedUnits(u"\u53E3\u4EE4"), WordKind::Secret, WordText::Units},
    {PackedUnits(u"\u5BC6\u78BC"), WordKind::Secret, WordText::Units},
    {Packed("authorization"), WordKind::Credentials},
    // The full-width colon "：", which ends a name, in the same four forms.
    {Packed("\xEF\xBC\x9A"), WordKind::WideColon, WordText::Bytes},
    {Packed("\xA3\xBA"), WordKind::WideColon, WordText::Bytes},
    {Packed("\xA1\x47"), WordKind::WideColon, WordText::Bytes},
    {PackedUnits(u"\uFF1A"), WordKind::WideColon, WordText::Units},
    // The full-width equals sign "＝", the same.
    {Packed("\xEF\xBC\x9D"), WordKind::WideEquals, WordText::Bytes},
    {Packed("\xA3\xBD"), WordKind::WideEquals, WordText::Bytes},
    {Packed("\xA1\xD7"), WordKind::WideEquals, WordText::Bytes},
    {PackedUnits(u"\uFF1D"), WordKind::WideEquals, WordText::Units},
};
static_assert(std::size(kNameWords) <= 32);
// The words of kNameWords each byte ends, and those of each kind, as bits of their places there.
constexpr std::array<std::uint32_t, 256> kWordsEndingIn = [] {
  std::array<std::uint32_t, 256> ending{};
  for (std::size_t i = 0; i < std::size(kNameWords); ++i) ending[kNameWords[i].word.last8 & 0xFF] |= 1u << i;
  return ending;
}();
template <typename Predicate>
constexpr std::uint32_t WordsWhere(Predicate predicate) {
  std::uint32_t words = 0;
  for (std::size_t i = 0; i < std::size(kNameWords); ++i) words |= predicate(kNameWords[i]) ? 1u << i : 0u;
  return words;
}
constexpr std::uint32_t kSecretWords = WordsWhere([](const NameWord& w) { return w.kind == WordKind::Secret; });
constexpr std::uint32_t kCredentialsWords = WordsWhere([](const NameWord& w) { return w.kind == WordKind::Credentials; });
constexpr std::uint32_t kWideColons = WordsWhere([](const NameWord& w) { return w.kind == WordKind::WideColon; });
constexpr std::uint32_t kWideEquals = WordsWhere([](const NameWord& w) { return w.kind == WordKind::WideEquals; });
constexpr std::uint32_t kWordsInBytes = WordsWhere([](const NameWord& w) { return w.text != WordText::Units; });
constexpr std::uint32_t kWordsInUnits = WordsWhere([](const NameWord& w) { return w.text != WordText::Bytes; });

}  // namespace

// The last sixteen bytes of a name in lower case, and the words of kNameWords they end in, of those
// read in its text (kWordsInBytes or kWordsInUnits).
class NameTail {
 public:
  void Clear() { last8_ = before8_ = 0; }
  // Adds the name's next byte, in lower case; the words it ends, as bits.
  std::uint32_t Add(char lower, std::uint32_t read) {
    const auto byte = static_cast<unsigned char>(lower);
    before8_ = (before8_ << 8) | (last8_ >> 56);
    last8_ = (last8_ << 8) | byte;
    std::uint32_t ended = 0;
    for (std::uint32_t words = kWordsEndingIn[byte] & read; words != 0; words &= words - 1) {
      const unsigned i = static_cast<unsigned>(std::countr_zero(words));
      if (EndsIn(kNameWords[i].word)) ended |= 1u << i;
    }
    return ended;
  }
  bool EndsIn(const PackedWord& word) const {
    return (last8_ & LowBytes(word.length)) == word.last8 &&
           (word.length <= 8 || (before8_ & LowBytes(word.length - 8)) == word.before8);
  }

 private:
  std::uint64_t last8_ = 0, before8_ = 0;
};

namespace {

// Whether a name, in lower case, holds a secret's word of those `read`.
bool HoldsSecretWord(std::string_view lowerName, std::uint32_t read) {
  NameTail tail;
  return std::any_of(lowerName.begin(), lowerName.end(),
                     [&](char c) { return (tail.Add(c, read) & kSecretWords) != 0; });
}

// Names that matter only as the whole name.
constexpr PackedWord kValueName = Packed("value");
// The attributes whose value names what an XML element holds, as in <entry key="password">.
constexpr PackedWord kKeyName = Packed("key");
constexpr PackedWord kNameName = Packed("name");
// HTTP's cookie headers, whose values are credentials.
constexpr PackedWord kCookieName = Packed("cookie");
constexpr PackedWord kSetCookieName = Packed("set-cookie");
// A .netrc: an entry's line starts with "machine" or "default", and the lines that go on with it
// with its other words; its password follows "password" after a blank.
constexpr PackedWord kNetrcEntryNames[] = {Packed("machine"), Packed("default")};
constexpr PackedWord kNetrcNames[] = {Packed("login"), Packed("password"), Packed("account"), Packed("macdef")};
constexpr PackedWord kNetrcPasswordName = Packed("password");

// What ends an unquoted value that does not run to its line's end (besides blanks and quotes).
bool EndsShortValue(char c) { return c == '&' || c == ';' || c == ',' || c == '<' || c == '>'; }

// The length of the scheme mark at `at`, or 0; `partial` when the text ends inside what may be one.
// `slash`: the slash that ends the host of its URL.
std::size_t SchemeMarkAt(std::string_view text, std::size_t at, bool& partial, std::string_view& slash) {
  for (const SchemeMark& mark : kSchemeMarks) {
    std::size_t i = 0;
    while (i < mark.text.size() && at + i < text.size() && Lower(text[at + i]) == mark.text[i]) ++i;
    if (i == mark.text.size()) {
      slash = mark.slash;
      return i;
    }
    if (at + i == text.size()) partial = true;
  }
  return 0;
}

// Whether a URL takes `c`, which the run before it makes `kind`, for part of that run's last
// character. Where the text reads either way, the reading that masks more: '\\' and '`', which
// would end a user part early, are the character's; '@', which ends it, is itself.
bool TakesAsSecondByte(SecondByte kind, char c) {
  return kind == SecondByte::Yes || (kind == SecondByte::Either && c != '@');
}

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Whether `c`, the next byte of a URL's text after `run`, ends the URL: blanks, line ends, control
// characters, quotes, angle brackets and '`', unless it is a character's second byte.
bool EndsUrl(char c, HighRun& run) {
  const auto byte = static_cast<unsigned char>(c);
  if (IsHigh(c)) {
    run.Add(byte);
    return false;
  }
  if (TakesAsSecondByte(run.End(byte), c)) return false;
  return byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

// What a character or escape in a URL stands for, as far as its user part is concerned.
// Stop: '/', '#', '&' or '\\', where a host ends; Query: '?', where a host ends and a query starts.
enum class UrlPart { Other, Stop, Query, Equals, At, Colon };
struct UrlUnit {
  UrlPart part;
  std::size_t width;
};

// Whether `text` holds `lowerWord` at `at`, without regard to case.
bool HasWordAt(std::string_view text, std::size_t at, std::string_view lowerWord) {
  if (text.size() - at < lowerWord.size()) return false;
  for (std::size_t i = 0; i < lowerWord.size(); ++i) {
    if (Lower(text[at + i]) != lowerWord[i]) return false;
  }
  return true;
}

// XML's and HTML's character references for '@'.
constexpr std::string_view kAtReferences[] = {"&#64;", "&#x40;", "&commat;"};
// JSON's escape for '@'.
constexpr std::string_view kAtEscape = "\\u0040";
// The percent escapes that matter to a user part, encoded once or twice.
struct PercentEscape {
  std::string_view text;
  UrlPart part;
};
constexpr PercentEscape kPercentEscapes[] = {
    {"%2f", UrlPart::Stop},   {"%3f", UrlPart::Query},  {"%23", UrlPart::Stop},   {"%26", UrlPart::Stop},
    {"%40", UrlPart::At},     {"%3a", UrlPart::Colon},  {"%3d", UrlPart::Equals}, {"%252f", UrlPart::Stop},
    {"%253f", UrlPart::Query}, {"%2523", UrlPart::Stop}, {"%2526", UrlPart::Stop}, {"%2540", UrlPart::At},
    {"%253a", UrlPart::Colon}, {"%253d", UrlPart::Equals},
};

// The unit of a URL's text at `at`, which is where a unit starts: a run of bytes above 0x7F with
// the second byte of its last character, a byte, a percent or JSON escape or a character reference.
UrlUnit UnitAt(std::string_view text, std::size_t at) {
  if (IsHigh(text[at])) {
    HighRun run;
    std::size_t end = at;
    for (; end < text.size() && IsHigh(text[end]); ++end) run.Add(static_cast<unsigned char>(text[end]));
    const bool second =
        end < text.size() && TakesAsSecondByte(run.End(static_cast<unsigned char>(text[end])), text[end]);
    return {UrlPart::Other, end - at + (second ? 1 : 0)};
  }
  switch (text[at]) {
    case '&':
      for (const std::string_view reference : kAtReferences) {
        if (HasWordAt(text, at, reference)) return {UrlPart::At, reference.size()};
      }
      return {UrlPart::Stop, 1};
    case '/': case '#': return {UrlPart::Stop, 1};
    case '?': return {UrlPart::Query, 1};
    case '=': return {UrlPart::Equals, 1};
    case '\\':
      if (HasWordAt(text, at, kAtEscape)) return {UrlPart::At, kAtEscape.size()};
      return {UrlPart::Stop, at + 1 < text.size() && text[at + 1] == '/' ? 2u : 1u};
    case '@': return {UrlPart::At, 1};
    case ':': return {UrlPart::Colon, 1};
    case '%':
      for (const PercentEscape& escape : kPercentEscapes) {
        if (HasWordAt(text, at, escape.text)) return {escape.part, escape.text.size()};
      }
      return {UrlPart::Other, 1};
    default: return {UrlPart::Other, 1};
  }
}

// The first unit of one part ('@', '?', '=' or their escapes) at or after a position of one URL
// text, where a unit starts; asked with positions that only grow past each answer, it reads each
// byte once.
class NextPart {
 public:
  explicit NextPart(UrlPart part) : part_(part) {}
  std::size_t From(std::string_view url, std::size_t from) {
    if (found_ != std::string_view::npos && found_ >= from) return found_;
    std::size_t at = std::max(from, searched_);
    UrlUnit unit{UrlPart::Other, 0};
    while (at < url.size() && (unit = UnitAt(url, at)).part != part_) at += unit.width;
    searched_ = std::min(at + unit.width, url.size());
    found_ = at < url.size() ? at : std::string_view::npos;
    return found_;
  }

 private:
  UrlPart part_;
  std::size_t searched_ = 0;
  std::size_t found_ = std::string_view::npos;
};

// The searches MaskUrl makes in one URL text, host after host.
struct UrlSearches {
  NextPart atSigns{UrlPart::At};
  NextPart queries{UrlPart::Query};
  NextPart equalSigns{UrlPart::Equals};
};

// Where the user part of a URL ends: at its '@' (`end`), or nowhere (npos); `known` is false while
// that depends on what a URL that may go on past the text holds further.
struct UserPart {
  std::size_t end;
  bool known;
};

// The user part of the URL whose host starts at `from`, up to the last '@' before the first '/',
// '?', '#' or '&'. A colon before that one followed by more than a port, outside an IPv6 host's
// brackets, is a password that holds one of those, up to the next '@'; but for an '@' in a query's
// value after the host's end at a slash ("host:abc/x?to=a@b"), which is an address's: `slash`, the
// URL's own slash as it is written, or a plain '/'. A '?' or '%3F' where the host's part ends is a
// password's. `complete`: the text holds the whole URL.
UserPart UserPartOf(std::string_view url, std::size_t from, std::string_view slash, UrlSearches& searches,
                    bool complete) {
  std::size_t lastAt = std::string_view::npos;
  std::size_t afterColon = std::string_view::npos;
  std::size_t at = from;
  bool stopped = false;
  bool bracketed = false;  // in an IPv6 host's brackets, whose colons are the address's
  while (at < url.size()) {
    const UrlUnit unit = UnitAt(url, at);
    stopped = unit.part == UrlPart::Stop || unit.part == UrlPart::Query;
    if (stopped) break;
    if (unit.part == UrlPart::At) lastAt = at;
    if (unit.part == UrlPart::Colon && !bracketed) afterColon = at + unit.width;
    bracketed = url[at] == '[' || (bracketed && url[at] != ']');
    at += unit.width;
  }
  if (!stopped && !complete) return {std::string_view::npos, false};
  if (lastAt != std::string_view::npos) return {lastAt, true};
  if (afterColon == std::string_view::npos) return {std::string_view::npos, true};
  const bool port = std::all_of(url.begin() + static_cast<std::ptrdiff_t>(afterColon),
                                url.begin() + static_cast<std::ptrdiff_t>(at), [](char c) { return c >= '0' && c <= '9'; });
  if (port) return {std::string_view::npos, true};
  const std::size_t nextAt = searches.atSigns.From(url, at);
  if (nextAt == std::string_view::npos) return {nextAt, complete};
  const bool hostEnded = stopped && (url[at] == '/' || HasWordAt(url, at, slash));
  const std::size_t query = searches.queries.From(url, at);
  if (hostEnded && query < nextAt && searches.equalSigns.From(url, query + UnitAt(url, query).width) < nextAt) {
    return {std::string_view::npos, true};
  }
  return {nextAt, true};
}

// Where MaskUrl stopped in a URL that may go on past its text: at `from`, a host whose user part
// is not known yet (`atHost`), or what may be the start of a scheme mark; at the text's end when
// nothing is left.
struct UrlRest {
  std::size_t from;
  bool atHost;
  std::string_view slash;  // the slash of the URL at that host
};

// Appends `url`, a URL's text after its scheme mark, with the user part of it and of every URL
// within it masked; `slash` is the URL's as its mark writes it. Where the URL may go on past the
// text (`complete` false), it stops before the first host whose user part is not known yet, or
// before a scheme mark the text ends in.
UrlRest MaskUrl(std::string_view url, std::string_view slash, std::string& out, bool complete) {
  UrlSearches searches;
  std::size_t copied = 0;
  std::size_t host = 0;
  for (;;) {
    const UserPart user = UserPartOf(url, host, slash, searches, complete);
    if (!user.known) {
      out.append(url.substr(copied, host - copied));
      return {host, true, slash};
    }
    if (user.end != std::string_view::npos) {
      out.append(url.substr(copied, host - copied));
      out += kMaskedUserPart;
      copied = host = user.end;
    }
    std::size_t width = 0;
    bool partial = false;
    std::size_t mark = host;
    while (mark < url.size() && (width = SchemeMarkAt(url, mark, partial, slash)) == 0 && !partial) ++mark;
    if (partial && !complete) {
      out.append(url.substr(copied, mark - copied));
      return {mark, false, slash};
    }
    if (width == 0) break;
    host = mark + width;
  }
  out.append(url.substr(copied));
  return {url.size(), false, slash};
}

}  // namespace

// The first stage: URLs are held back from their scheme mark to their end, then passed on with
// their user parts masked; the rest passes as it comes, but for the start of a mark a block ends in.
// A URL longer than the hold-back passes up to its last URL whose user part is not known yet, and
// that one is held on; when there is none such but the URL itself, it is judged on what is held.
class SecretMasker::UrlUsers {
 public:
  void Feed(std::string_view block, std::string& out) {
    pending_.append(block);
    Pass(out, false);
  }
  void Finish(std::string& out) { Pass(out, true); }

 private:
  void Pass(std::string& out, bool last) {
    std::size_t at = 0;
    bool waiting = false;
    while (at < pending_.size() && !waiting) {
      waiting = inUrl_ ? PassUrl(at, out, last) : PassText(at, out, last);
    }
    pending_.erase(0, at);
    urlScanned_ = urlScanned_ > at ? urlScanned_ - at : 0;
  }

  // Passes text up to the end of the next scheme mark; true when more bytes are needed first.
  bool PassText(std::size_t& at, std::string& out, bool last) {
    // Each of the two bytes a mark starts with is searched for on its own, which is quick.
    std::size_t colon = pending_.find(':', at);
    std::size_t percent = pending_.find('%', at);
    for (std::size_t i = std::min(colon, percent); i != std::string::npos; i = std::min(colon, percent)) {
      (i == colon ? colon : percent) = pending_.find(pending_[i], i + 1);
      bool partial = false;
      const std::size_t width = SchemeMarkAt(pending_, i, partial, urlSlash_);
      if (width == 0 && !(partial && !last)) continue;
      const std::size_t end = width == 0 ? i : i + width;
      out.append(pending_, at, end - at);
      at = end;
      inUrl_ = width != 0;
      urlScanned_ = at;
      urlRun_ = HighRun();
      return width == 0;
    }
    out.append(pending_, at, std::string::npos);
    at = pending_.size();
    return false;
  }

  // Passes the URL that starts at `at`, masked, once its end is found, or as much of it as is
  // known when it outgrows the hold-back; true when more bytes are needed first.
  bool PassUrl(std::size_t& at, std::string& out, bool last) {
    std::size_t end = std::max(urlScanned_, at);
    bool ended = false;
    while (end < pending_.size() && end - at < kLongestUrl && !(ended = EndsUrl(pending_[end], urlRun_))) ++end;
    urlScanned_ = end;
    const bool complete = ended || (last && end == pending_.size());
    if (!complete && end - at < kLongestUrl) return true;
    const std::string_view url = std::string_view(pending_).substr(at, end - at);
    UrlRest rest = MaskUrl(url, urlSlash_, out, complete);
    if (rest.atHost && rest.from == 0) rest = MaskUrl(url, urlSlash_, out, true);  // no user part is that long
    at += rest.from;
    inUrl_ = rest.atHost;
    urlSlash_ = rest.slash;
    return false;
  }

  std::string pending_;
  bool inUrl_ = false;
  std::string_view urlSlash_ = kSchemeMarks[0].slash;  // the slash of the held URL, as its mark writes it
  std::size_t urlScanned_ = 0;  // how far the held URL is known to go on
  HighRun urlRun_;              // the run of bytes above 0x7F it ends in
};

// The second stage, byte by byte with nothing held back but the blanks after a masked setting and
// the brackets that may close a CDATA section: names are read as they pass, and the value that
// follows a secret's name is dropped for a mask.
class SecretMasker::NamedValues {
 public:
  // The text is UTF-16, its units in the rules' form: words are read as written in it.
  void ReadUnits() { words_ = kWordsInUnits; }

  void Feed(std::string_view block, std::string& out) {
    std::size_t at = 0;
    while (at < block.size()) {
      if (state_ == State::Text && IsNameCharacter(block[at])) {
        if (!inName_) StartName();
        char wideSeparator = 0;
        const std::size_t end = at + ReadName(block.substr(at), wideSeparator);
        out.append(block.substr(at, end - at));
        previous_ = block[end - 1];
        lineBlank_ = false;
        backslashes_ = 0;
        at = end;
        if (wideSeparator != 0) EndNameAtWideSeparator(wideSeparator);
        continue;
      }
      if (state_ == State::Text && !inName_ && IsInert(block[at])) {
        std::size_t end = at + 1;
        while (end < block.size() && IsInert(block[end])) ++end;
        out.append(block.substr(at, end - at));
        previous_ = block[end - 1];
        const std::size_t trailing = end - at - std::min(end - at, block.substr(at, end - at).find_last_not_of('\\') + 1);
        backslashes_ = trailing == end - at ? backslashes_ + trailing : trailing;
        netrc_ = netrc_ && !lineBlank_;
        lineBlank_ = false;
        at = end;
        continue;
      }
      Step(block[at++], out);
    }
  }
  void Finish(std::string& out) {
    if (state_ == State::LineValue) out += blanks_;
    if (state_ == State::AfterName) out += encodedSign_;  // no separator after all
    // Backslashes that are a value, or a quoted value's last.
    if (heldEscapes_ > 0 && state_ == State::AfterSeparator) out += kMaskedValue;
    if (state_ == State::Quoted) DropHeldEscapes(0, out);
    heldEscapes_ = 0;
    encodedSign_.clear();
    blanks_.clear();
    state_ = State::Text;
    inName_ = false;
  }

 private:
  // DeeperLines: the lines below a YAML name, whose value goes on over those indented deeper.
  // ElementMarkup: a '<' in a secret element's content, which may open a CDATA section.
  enum class State {
    Text, AfterName, AfterSeparator, Quoted, ShortValue, LineValue, DeeperLines, Element, ElementMarkup, CData
  };
  enum class Name { Secret, Credentials, ParamValue };

  // Where a name stood: what came right before it.
  enum class Place : std::uint8_t {
    InText,                // after a blank or a sign within its line
    StartsLine,            // first on its line: a setting's, a YAML key's, a .netrc word
    AfterAngle,            // an XML element's, <password> or <h:password>
    InBrackets,            // user[password]
    Quoted,                // "password", 'password'
    QuotedAfterKey,        // key="password", name='Cookie'
    QuotedAfterQuotedKey,  // "name":"Cookie", a JSON pair's
  };
  // How a name stood: its place, and whether it starts with '-', as a command-line option does.
  struct Stance {
    Place place = Place::InText;
    bool option = false;
    std::size_t escapes = 0;  // the backslashes before its quote, as in {\"password\":...} in a JSON string

    bool quoted() const { return place == Place::Quoted || afterKey(); }
    bool afterKey() const { return place == Place::QuotedAfterKey || place == Place::QuotedAfterQuotedKey; }
    // Whether `c` closes the name: its quote, or its bracket.
    bool ClosedBy(char c) const { return quoted() ? IsQuote(c) : place == Place::InBrackets && c == ']'; }
  };

  // What separated a value from its name: a sign ('=', ':', "=>", or a full-width colon or equals
  // sign), a blank after an option or a .netrc's "password", or the sign of a percent-encoded query
  // ("%3D", after a name that "%26" or "%3F" stands before).
  enum class Separator : std::uint8_t { Sign, Blank, EncodedSign };
  // Where an unquoted value ends: at a blank or at what ends a short value, or at its line's end.
  enum class ValueEnd : std::uint8_t { Word, LineEnd };
  // By a name's place, then by its separator: a setting's value runs to its line's end; any other,
  // an option's after a blank and an encoded query's, is a word.
  static constexpr ValueEnd kValueEnds[][3] = {
      /* InText */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
      /* StartsLine */ {ValueEnd::LineEnd, ValueEnd::Word, ValueEnd::Word},
      /* AfterAngle */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
      /* InBrackets */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
      /* Quoted */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
      /* QuotedAfterKey */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
      /* QuotedAfterQuotedKey */ {ValueEnd::Word, ValueEnd::Word, ValueEnd::Word},
  };
  static_assert(std::size(kValueEnds) == static_cast<std::size_t>(Place::QuotedAfterQuotedKey) + 1);

  // Where the unquoted value of the name followed ends; a header's credentials run to the line's end.
  ValueEnd UnquotedValueEnd() const {
    if (name_ == Name::Credentials) return ValueEnd::LineEnd;
    const Separator separator = separator_ == ' '   ? Separator::Blank
                                : separator_ == '%' ? Separator::EncodedSign
                                                    : Separator::Sign;
    return kValueEnds[static_cast<std::size_t>(stance_.place)][static_cast<std::size_t>(separator)];
  }

  void Step(char c, std::string& out) {
    switch (state_) {
      case State::Text: return TextByte(c, out);
      case State::AfterName: return AfterNameByte(c, out);
      case State::AfterSeparator: return AfterSeparatorByte(c, out);
      case State::Quoted: return QuotedByte(c, out);
      case State::ShortValue: return ShortValueByte(c, out);
      case State::LineValue: return LineValueByte(c, out);
      case State::DeeperLines:
        if (IsBlank(c) || IsLineEnd(c)) return Pass(c, out);
        if (indent_ > nameIndent_) return StartLineValue(out);
        return Resume(c, out);
      case State::Element: return ElementByte(c, out);
      case State::ElementMarkup: return ElementMarkupByte(c, out);
      case State::CData: return CDataByte(c, out);
    }
  }

  void TextByte(char c, std::string& out) {
    if (IsNameCharacter(c)) {
      if (!inName_) StartName();
      char wideSeparator = 0;
      ReadName(std::string_view(&c, 1), wideSeparator);
      Pass(c, out);
      if (wideSeparator != 0) EndNameAtWideSeparator(wideSeparator);
      return;
    }
    if (inName_) {
      inName_ = false;
      if (stance_.place == Place::StartsLine) {
        netrc_ = IsBlank(c) && (NameIsOneOf(kNetrcEntryNames) || (netrc_ && NameIsOneOf(kNetrcNames)));
      }
      if (nameSecret_ || nameCredentials_ || NamesCookies() ||
          ((valueOfNamedSecret_ || tagNamesSecret_) && NameIs(kValueName))) {
        FollowName();
        return AfterNameByte(c, out);
      }
      lastNameIsKey_ = NameIs(kKeyName) || NameIs(kNameName);
      lastKeyQuoted_ = lastNameIsKey_ && stance_.quoted();
      // <h:Password>: the name after a prefix stands where the prefix does.
      prefixAfterAngle_ = c == ':' && stance_.place == Place::AfterAngle;
    }
    if (c == '>' && tagNamesSecret_ && previous_ != '/') {
      Pass(c, out);
      state_ = State::Element;  // <password type="plain">...</password>, <entry key="password">...</entry>
      masked_ = false;
      return;
    }
    Pass(c, out);
  }

  void StartName() {
    inName_ = true;
    nameLength_ = 0;
    nameSecret_ = nameCredentials_ = false;
    tail_.Clear();
    stance_ = {PlaceOfName(), false, IsQuote(previous_) ? quoteEscapes_ : 0};
    prefixAfterAngle_ = false;
    nameIndent_ = indent_;
  }

  // The place of a name that starts after `previous_`.
  Place PlaceOfName() const {
    if (lineBlank_) return Place::StartsLine;
    if (previous_ == '<' || (previous_ == ':' && prefixAfterAngle_)) return Place::AfterAngle;
    if (previous_ == '[') return Place::InBrackets;
    if (!IsQuote(previous_)) return Place::InText;
    if (!lastNameIsKey_) return Place::Quoted;
    return lastKeyQuoted_ ? Place::QuotedAfterQuotedKey : Place::QuotedAfterKey;
  }

  // Reads the name's next bytes, from the start of `bytes`, which is a name character, up to the
  // first that is none or up to a full-width colon or equals sign, which ends the name
  // (`wideSeparator`, as ':' or '='); returns how many it read.
  std::size_t ReadName(std::string_view bytes, char& wideSeparator) {
    if (nameLength_ == 0) stance_.option = bytes[0] == '-';
    std::uint32_t ended = 0;
    std::size_t read = 0;
    while (read < bytes.size() && IsNameCharacter(bytes[read])) {
      const std::uint32_t words = tail_.Add(Lower(bytes[read++]), words_);
      ended |= words;
      if ((words & (kWideColons | kWideEquals)) != 0) break;
    }
    nameLength_ += read;
    nameSecret_ = nameSecret_ || (ended & kSecretWords) != 0;
    nameCredentials_ = nameCredentials_ || (ended & kCredentialsWords) != 0;
    wideSeparator = (ended & kWideColons) != 0 ? ':' : (ended & kWideEquals) != 0 ? '=' : 0;
    return read;
  }

  bool NameIs(const PackedWord& word) const { return nameLength_ == word.length && tail_.EndsIn(word); }
  bool NamesCookies() const { return NameIs(kCookieName) || NameIs(kSetCookieName); }
  template <std::size_t N>
  bool NameIsOneOf(const PackedWord (&words)[N]) const {
    return std::any_of(std::begin(words), std::end(words), [&](const PackedWord& word) { return NameIs(word); });
  }

  // A secret's name and a full-width colon or equals sign (`separator` ':' or '='): its value follows.
  void EndNameAtWideSeparator(char separator) {
    inName_ = false;
    lastNameIsKey_ = prefixAfterAngle_ = false;
    netrc_ = netrc_ && stance_.place != Place::StartsLine;
    if (!nameSecret_ && !nameCredentials_) return;
    FollowName();
    state_ = State::AfterSeparator;
    separator_ = separator;
  }

  void FollowName() {
    name_ = nameSecret_ ? Name::Secret : nameCredentials_ || NamesCookies() ? Name::Credentials : Name::ParamValue;
    if (name_ == Name::ParamValue) valueOfNamedSecret_ = pairAcrossLines_ = false;
    blankSeparates_ = name_ == Name::Secret && (stance_.option || (netrc_ && NameIs(kNetrcPasswordName)));
    state_ = State::AfterName;
    crossedLine_ = nameClosed_ = false;
    closingEscapes_ = 0;
    encodedSign_.clear();
    separator_ = 0;
  }

  // A YAML name: one that starts its line, with a colon after it.
  bool YamlName() const { return separator_ == ':' && stance_.place == Place::StartsLine; }

  void AfterNameByte(char c, std::string& out) {
    if (IsBlank(c) || IsLineEnd(c)) {
      crossedLine_ = crossedLine_ || IsLineEnd(c);
      return Pass(c, out);
    }
    // The quote around the name, as in JSON, or the bracket, as in user[password].
    if (!encodedSign_.empty() || c == '%') return EncodedSignByte(c, out);
    // A name in escaped quotes is closed by as many backslashes and a quote.
    const bool closing = !nameClosed_ && !crossedLine_;
    if (closing && c == '\\' && closingEscapes_ < stance_.escapes && stance_.quoted()) {
      ++closingEscapes_;
      return Pass(c, out);
    }
    if (closing && stance_.ClosedBy(c) && closingEscapes_ == stance_.escapes) {
      nameClosed_ = true;
      return Pass(c, out);
    }
    if (c == '=' || c == ':') {
      state_ = State::AfterSeparator;
      separator_ = c;
      return Pass(c, out);
    }
    // A command-line option's value, or a .netrc's password, follows its name after a blank.
    if (blankSeparates_ && IsBlank(previous_) && !crossedLine_) {
      state_ = State::AfterSeparator;
      separator_ = ' ';
      return AfterSeparatorByte(c, out);
    }
    // No value follows. A secret's name that opens an XML element names the element: the secret is
    // its "value" attribute or its content. A quoted secret's name is itself a value, as in
    // name="password", whose element gives the secret in its "value" attribute; and in its content
    // too where that attribute is "key" or "name". So is a header's name after "key" or "name", as
    // in {"name":"Cookie","value":"..."}; in such a JSON pair the "value" may follow on a later line
    // of the object, as a HAR file writes it.
    if (name_ == Name::Secret && stance_.place == Place::AfterAngle) tagNamesSecret_ = true;
    if (nameClosed_ && stance_.quoted() && (name_ == Name::Secret || (name_ == Name::Credentials && stance_.afterKey()))) {
      valueOfNamedSecret_ = true;
      pairAcrossLines_ = stance_.place == Place::QuotedAfterQuotedKey;
      tagNamesSecret_ = tagNamesSecret_ || (inTag_ && stance_.afterKey());
    }
    Resume(c, out);
  }

  void AfterSeparatorByte(char c, std::string& out) {
    if (heldEscapes_ > 0 && c != '\\') return EscapedValueByte(c, out);
    if (IsBlank(c) || IsLineEnd(c)) {
      crossedLine_ = crossedLine_ || IsLineEnd(c);
      return Pass(c, out);
    }
    if (c == '>' && separator_ == '=' && previous_ == '=') return Pass(c, out);  // "=>", as in PHP
    if (IsQuote(c)) return OpenQuoted(c, 0, out);
    // An unquoted value never starts on a later line, which is the next setting, but below a YAML
    // name on a line indented deeper than the name.
    const bool below = crossedLine_ && YamlName() && indent_ > nameIndent_;
    if (crossedLine_ && !below) return Resume(c, out);
    // Backslashes may escape the quote of a value in a JSON string, or start a value.
    if (c == '\\') {
      ++heldEscapes_;
      return;
    }
    if (UnquotedValueEnd() == ValueEnd::Word && EndsShortValue(c)) return Resume(c, out);
    StartUnquotedValue(out);
  }

  // The byte after backslashes that may open a value: the quote they escape, or the value's next.
  void EscapedValueByte(char c, std::string& out) {
    const std::size_t escapes = std::exchange(heldEscapes_, 0);
    if (IsQuote(c) && IsQuoteEscapes(escapes)) {
      for (std::size_t i = 0; i < escapes; ++i) Pass('\\', out);
      return OpenQuoted(c, escapes, out);
    }
    StartUnquotedValue(out);
    Step(c, out);
  }

  void OpenQuoted(char quote, std::size_t escapes, std::string& out) {
    state_ = State::Quoted;
    quote_ = quote;
    valueEscapes_ = escapes;
    masked_ = false;
    quotedRun_ = HighRun();
    droppedTail_.clear();
    Pass(quote, out);
  }

  void StartUnquotedValue(std::string& out) {
    if (UnquotedValueEnd() == ValueEnd::LineEnd) return StartLineValue(out);
    state_ = State::ShortValue;
    out += kMaskedValue;
  }

  // A quote's escapes in a JSON string, escaped once, twice and so on: 1, 3, 7...
  static bool IsQuoteEscapes(std::size_t escapes) { return ((escapes + 1) & escapes) == 0; }

  // "%3D", the sign of a percent-encoded query, read after a secret's name as '=' is; other bytes
  // after the name show that no value follows.
  void EncodedSignByte(char c, std::string& out) {
    encodedSign_ += c;
    if (!kEncodedSign.starts_with(LowerText(encodedSign_))) {
      const std::string held = std::exchange(encodedSign_, std::string());
      Resume(held.front(), out);
      for (std::size_t i = 1; i < held.size(); ++i) Step(held[i], out);
      return;
    }
    if (encodedSign_.size() < kEncodedSign.size()) return;
    for (const char sign : std::exchange(encodedSign_, std::string())) Pass(sign, out);
    state_ = State::AfterSeparator;
    separator_ = '%';
  }

  // An unquoted value's byte that ends no line: after a percent-encoded query's sign, "%26" ends it
  // as '&' does.
  void ShortValueByte(char c, std::string& out) {
    if (!encodedSign_.empty()) {
      encodedSign_ += c;
      if (kEncodedAmpersand.starts_with(LowerText(encodedSign_))) {
        if (encodedSign_.size() < kEncodedAmpersand.size()) return;
        const std::string held = std::exchange(encodedSign_, std::string());
        Resume(held.front(), out);
        for (std::size_t i = 1; i < held.size(); ++i) Step(held[i], out);
        return;
      }
      encodedSign_.clear();  // the value's own
    }
    if (c == '%' && separator_ == '%') {
      encodedSign_ = c;
      return;
    }
    if (IsBlank(c) || IsLineEnd(c) || IsQuote(c) || EndsShortValue(c)) Resume(c, out);
  }

  static std::string LowerText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    return text;
  }

  // A quoted value's byte. Backslashes are held until the byte after them shows what they are: the
  // escapes of a closing quote (none for a plain value, as many as opened it in a JSON string), or
  // the value's.
  void QuotedByte(char c, std::string& out) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsHigh(c)) {
      DropHeldEscapes(0, out);
      quotedRun_.Add(byte);
      return Drop(c, out);
    }
    // A character's second byte is neither an escape nor the end of the value; where it may be
    // either, a '\' escapes, so that the value is masked the further.
    if (quotedRun_.End(byte) == SecondByte::Yes) return Drop(c, out);
    if (c == '\\') {
      ++heldEscapes_;
      return;
    }
    const std::size_t escapes = heldEscapes_;
    if (c == quote_ && escapes % (2 * valueEscapes_ + 2) == valueEscapes_) {
      DropHeldEscapes(valueEscapes_, out);
      // A quote right after another secret's name and separator opens that one's value: the
      // first value missed its closing quote, and the second is masked with it.
      if (valueEscapes_ == 0 && DroppedTailEndsInASecretsName()) {
        droppedTail_.clear();
        return;
      }
      for (std::size_t i = 0; i < valueEscapes_; ++i) Pass('\\', out);
      state_ = State::Text;
      return Pass(c, out);
    }
    DropHeldEscapes(0, out);
    if (IsLineEnd(c) && escapes % 2 == 0) return Resume(c, out);
    Drop(c, out);
  }

  // Drops the backslashes held in a quoted value but the last `kept`.
  void DropHeldEscapes(std::size_t kept, std::string& out) {
    for (; heldEscapes_ > kept; --heldEscapes_) Drop('\\', out);
    heldEscapes_ = 0;
  }

  void StartLineValue(std::string& out) {
    state_ = State::LineValue;
    blanks_.clear();
    out += kMaskedValue;
  }

  void LineValueByte(char c, std::string& out) {
    if (IsLineEnd(c)) {
      out += blanks_;
      blanks_.clear();
      if (!YamlName()) return Resume(c, out);
      state_ = State::DeeperLines;  // a YAML value goes on over the lines indented deeper
      return Pass(c, out);
    }
    if (!IsBlank(c)) {
      blanks_.clear();
    } else if (blanks_.size() < kKeptBlanks) {
      blanks_ += c;
    }
  }

  // An element's content up to the next tag: the layout before it is kept.
  void ElementByte(char c, std::string& out) {
    if (c == '<') {
      state_ = State::ElementMarkup;
      markupMatched_ = 0;
      return Pass(c, out);
    }
    if (!masked_ && (IsBlank(c) || IsLineEnd(c))) return Pass(c, out);
    Drop(c, out);
  }

  void ElementMarkupByte(char c, std::string& out) {
    if (c != kCDataStart[markupMatched_]) return Resume(c, out);
    Pass(c, out);
    if (++markupMatched_ < kCDataStart.size()) return;
    state_ = State::CData;
    masked_ = false;
    closingBrackets_ = 0;
  }

  // A CDATA section's content up to its "]]>", after which the element's content goes on.
  void CDataByte(char c, std::string& out) {
    if (c == ']') {
      ++closingBrackets_;
      return;
    }
    const bool closes = c == '>' && closingBrackets_ >= 2;
    if (closingBrackets_ > (closes ? 2u : 0u)) Drop(']', out);
    closingBrackets_ = 0;
    if (!closes) return Drop(c, out);
    out += "]]";
    Pass(c, out);
    state_ = State::Element;
    masked_ = false;
  }

  bool DroppedTailEndsInASecretsName() const {
    std::size_t end = droppedTail_.size();
    while (end > 0 && IsBlank(droppedTail_[end - 1])) --end;
    if (end == 0 || (droppedTail_[end - 1] != '=' && droppedTail_[end - 1] != ':')) return false;
    --end;
    while (end > 0 && IsBlank(droppedTail_[end - 1])) --end;
    if (end > 0 && IsQuote(droppedTail_[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && IsNameCharacter(droppedTail_[start - 1])) --start;
    std::string name = droppedTail_.substr(start, end - start);
    std::transform(name.begin(), name.end(), name.begin(), Lower);
    return HoldsSecretWord(name, words_);
  }

  // Back in the text with `c`, the byte that ended a value or showed that none follows.
  void Resume(char c, std::string& out) {
    state_ = State::Text;
    TextByte(c, out);
  }

  void Pass(char c, std::string& out) {
    out += c;
    if (IsQuote(c)) quoteEscapes_ = backslashes_;
    backslashes_ = c == '\\' ? backslashes_ + 1 : 0;
    if (IsLineEnd(c)) {
      lineBlank_ = true;
      indent_ = 0;
      valueOfNamedSecret_ = valueOfNamedSecret_ && pairAcrossLines_;
    } else if (!IsBlank(c)) {
      netrc_ = netrc_ && !(lineBlank_ && !IsNameCharacter(c));  // a line that starts with no name
      lineBlank_ = false;
    } else if (lineBlank_) {
      ++indent_;
    }
    if (c == '<' || c == '>') {
      inTag_ = c == '<';
      valueOfNamedSecret_ = tagNamesSecret_ = pairAcrossLines_ = false;
    }
    if ((c == '{' || c == '}') && pairAcrossLines_) valueOfNamedSecret_ = pairAcrossLines_ = false;
    previous_ = c;
  }

  void Drop(char c, std::string& out) {
    backslashes_ = 0;
    if (!masked_) out += kMaskedValue;
    masked_ = true;
    if (state_ != State::Quoted) return;
    if (droppedTail_.size() >= 2 * kDroppedTail) droppedTail_.erase(0, droppedTail_.size() - kDroppedTail);
    droppedTail_ += c;
  }

  std::uint32_t words_ = kWordsInBytes;  // the words of kNameWords read in the text
  State state_ = State::Text;
  char previous_ = '\n';
  std::size_t backslashes_ = 0;   // the backslashes the text passed ends in
  std::size_t quoteEscapes_ = 0;  // those before the last quote passed
  bool lineBlank_ = true;   // nothing but blanks yet on the current line
  std::size_t indent_ = 0;  // the blanks the current line starts with, as far as they go
  // The name being read, or last read.
  bool inName_ = false;
  std::size_t nameLength_ = 0;
  NameTail tail_;
  bool nameSecret_ = false, nameCredentials_ = false;
  Stance stance_;
  bool prefixAfterAngle_ = false;  // the last name passed was an XML prefix, as in <h:
  std::size_t nameIndent_ = 0;
  bool lastNameIsKey_ = false;  // the last name passed was "key" or "name"
  bool lastKeyQuoted_ = false;  // ... and quoted
  bool netrc_ = false;          // the line is one of a .netrc's entry
  // The secret's name being followed to its value.
  Name name_ = Name::Secret;
  bool crossedLine_ = false, nameClosed_ = false;
  std::size_t closingEscapes_ = 0;  // the backslashes passed of those that close a name in escaped quotes
  bool blankSeparates_ = false;  // its value may follow it after a blank
  char separator_ = 0;
  // The XML tag being passed, or the text since the last '>'.
  bool inTag_ = false;
  bool valueOfNamedSecret_ = false;  // a quoted secret's name stood in this tag: its "value" is masked
  bool pairAcrossLines_ = false;     // ... as a JSON pair's name: up to its object's end, over lines
  bool tagNamesSecret_ = false;      // the tag names a secret: its "value" and its element's content are masked
  // The value being masked.
  bool masked_ = false;
  char quote_ = '"';
  std::size_t valueEscapes_ = 0;  // the backslashes before its quote
  std::size_t heldEscapes_ = 0;   // backslashes held at a value's start or in a quoted value
  std::string encodedSign_;       // what may be "%3D" after a name, or "%26" in an encoded query's value
  HighRun quotedRun_;  // the quoted value's last run of bytes above 0x7F
  std::string droppedTail_;
  std::string blanks_;
  std::size_t markupMatched_ = 0;    // how much of a CDATA section's start follows a '<' in an element
  std::size_t closingBrackets_ = 0;  // the ']' held in a CDATA section
};

// The rules over one reading of a text: its URLs' user parts, then its named values. A byte-order
// mark the reading starts with passes as it is: the rules read the text from its first character.
class SecretMasker::Reading {
 public:
  explicit Reading(bool units) : mark_(units ? kUnitsMark : kUtf8Mark) {
    if (units) values_.ReadUnits();
  }
  void Feed(std::string_view bytes, std::string& out) {
    if (!started_) {
      const std::size_t take = std::min(bytes.size(), mark_.size() - head_.size());
      head_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (head_.size() < mark_.size() && mark_.starts_with(head_)) return;  // it may be the mark yet
      Start(out);
    }
    Mask(bytes, out);
  }
  void Finish(std::string& out) {
    if (!started_) Start(out);
    between_.clear();
    urls_.Finish(between_);
    values_.Feed(between_, out);
    values_.Finish(out);
  }

 private:
  // UTF-8's byte-order mark, and UTF-16's in the rules' form of its units.
  static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  static constexpr std::string_view kUnitsMark = "\xAF\x9E\x9F\x9F";

  void Start(std::string& out) {
    started_ = true;
    if (head_ == mark_) {
      out += head_;
    } else {
      Mask(head_, out);
    }
    head_.clear();
  }
  void Mask(std::string_view bytes, std::string& out) {
    between_.clear();
    urls_.Feed(bytes, between_);
    values_.Feed(between_, out);
  }

  std::string_view mark_;
  bool started_ = false;
  std::string head_;  // the first bytes, while they may be the mark
  UrlUsers urls_;
  NamedValues values_;
  std::string between_;  // the URL stage's output, the named-value stage's input
};

namespace {

// A UTF-16 reading looks at its text in chunks of this many bytes, a chunk at a time.
constexpr std::size_t kUtf16Chunk = 4096;

// The place of the first byte at or after `from` that is no zero, or npos; eight bytes at a time.
std::size_t EndOfZeros(std::string_view bytes, std::size_t from) {
  for (; from + 8 <= bytes.size(); from += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + from, 8);
    if (word != 0) break;
  }
  while (from < bytes.size() && bytes[from] == '\0') ++from;
  return from < bytes.size() ? from : std::string_view::npos;
}

}  // namespace

// One UTF-16 reading of a text: of one byte order, its units starting at even or odd places. It
// reads the chunks that look like UTF-16 so read, and those next to them; the rest passes as it is.
// A chunk looks so where two ASCII characters follow each other in it (a zero beside each, which
// 8-bit text and binary junk all but never hold), or where all its units are characters of Chinese
// text with an ASCII character among them. The chunks are told apart by their place in the text, so
// the blocks it comes in change nothing.
class SecretMasker::Utf16Stage {
 public:
  Utf16Stage(bool bigEndian, bool odd) : bigEndian_(bigEndian), odd_(odd) {}

  void Feed(std::string_view bytes, std::string& out) {
    pending_.append(bytes);
    std::size_t at = 0;
    // A chunk is read once the next is known too.
    while (pending_.size() - at >= 2 * kUtf16Chunk) {
      PassChunk(std::string_view(pending_).substr(at, kUtf16Chunk),
                std::string_view(pending_).substr(at + kUtf16Chunk, kUtf16Chunk), out);
      at += kUtf16Chunk;
    }
    pending_.erase(0, at);
  }

  void Finish(std::string& out) {
    const std::string_view rest(pending_);
    for (std::size_t at = 0; at < rest.size(); at += kUtf16Chunk) {
      PassChunk(rest.substr(at, kUtf16Chunk), rest.substr(std::min(rest.size(), at + kUtf16Chunk), kUtf16Chunk), out);
    }
    pending_.clear();
    EndReading(out);
    lastLooked_ = false;
    nextLooks_.reset();
  }

 private:
  void PassChunk(std::string_view chunk, std::string_view next, std::string& out) {
    // The chunk was the next one the last time.
    const bool looks = nextLooks_ ? *nextLooks_ : LooksLikeUtf16(chunk);
    nextLooks_ = LooksLikeUtf16(next);
    const bool read = lastLooked_ || looks || *nextLooks_;
    lastLooked_ = looks;
    if (!read) {
      EndReading(out);
      out.append(chunk);
      return;
    }
    if (!reading_) {
      units_ = std::make_unique<Utf16Units>(bigEndian_);
      reading_ = std::make_unique<Reading>(true);
      // A chunk starts at an even place: the units of a reading at odd places start after its first byte.
      if (odd_) {
        out += chunk.front();
        chunk.remove_prefix(1);
      }
    }
    narrow_.clear();
    units_->Narrow(chunk, narrow_);
    masked_.clear();
    reading_->Feed(narrow_, masked_);
    units_->Widen(masked_, out);
  }

  void EndReading(std::string& out) {
    if (!reading_) return;
    masked_.clear();
    reading_->Finish(masked_);
    units_->Widen(masked_, out);
    units_->Finish(out);  // a last byte that made no unit
    reading_.reset();
    units_.reset();
  }

  bool LooksLikeUtf16(std::string_view chunk) const {
    const std::size_t first = odd_ ? 1 : 0;
    const std::size_t highByte = bigEndian_ ? 0 : 1;
    const auto isAsciiAt = [&](std::size_t unit) {
      return unit + 1 < chunk.size() && chunk[unit + highByte] == '\0' &&
             IsTextByte(static_cast<unsigned char>(chunk[unit + 1 - highByte]));
    };
    // An ASCII character in UTF-16 has a zero byte: the zeros at the units' high bytes are looked at,
    // the first and the last of a run of zeros only, as the others stand beside no text byte.
    std::size_t zero = chunk.find('\0');
    if (zero == std::string_view::npos) return false;
    while (zero != std::string_view::npos) {
      if (zero >= first + highByte && (zero - first - highByte) % 2 == 0 && isAsciiAt(zero - highByte) &&
          isAsciiAt(zero - highByte + 2)) {
        return true;
      }
      const std::size_t runEnd = EndOfZeros(chunk, zero + 1);
      if (runEnd == std::string_view::npos) break;
      zero = runEnd - 1 > zero ? runEnd - 1 : chunk.find('\0', runEnd);
    }
    bool ascii = false;
    for (std::size_t at = first; at + 1 < chunk.size(); at += 2) {
      const auto high = static_cast<unsigned char>(chunk[at + highByte]);
      const auto low = static_cast<unsigned char>(chunk[at + 1 - highByte]);
      if (!IsChineseTextUnit(high, low)) return false;
      ascii = ascii || (high == 0 && low < 0x80);
    }
    return ascii;
  }

  bool bigEndian_;
  bool odd_;
  std::string pending_;     // the chunks not read yet, up to two and what a block brought past them
  bool lastLooked_ = false;  // the chunk before looked like UTF-16
  std::optional<bool> nextLooks_;  // whether the chunk after it does
  std::unique_ptr<Utf16Units> units_;  // the units, in the rules' form, and back
  std::unique_ptr<Reading> reading_;   // the rules over them, while chunks are read
  std::string narrow_, masked_;        // a chunk in the rules' form, and masked
};

SecretMasker::SecretMasker() {
  for (std::size_t i = 0; i < std::size(utf16_); ++i) utf16_[i] = std::make_unique<Utf16Stage>(i / 2 == 1, i % 2 == 1);
  bytes_ = std::make_unique<Reading>(false);
}
SecretMasker::~SecretMasker() = default;

void SecretMasker::Pass(std::string_view block, bool last, std::string& out) {
  std::string_view in = block;
  for (std::size_t i = 0; i < std::size(utf16_); ++i) {
    std::string& passed = passed_[i % 2];
    passed.clear();
    utf16_[i]->Feed(in, passed);
    if (last) utf16_[i]->Finish(passed);
    in = passed;
  }
  bytes_->Feed(in, out);
  if (last) bytes_->Finish(out);
}

void SecretMasker::Feed(std::string_view block, std::string& out) { Pass(block, false, out); }

void SecretMasker::Finish(std::string& out) { Pass({}, true, out); }

std::string MaskSecrets(std::string_view text) {
  SecretMasker masker;
  std::string out;
  masker.Feed(text, out);
  masker.Finish(out);
  return out;
}

}  // namespace logcourier
