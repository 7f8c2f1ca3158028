#include "LogCourier/SecretMask.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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
// The marks after which a URL's user part may follow: plain, JSON-escaped, percent-encoded.
constexpr std::string_view kSchemeMarks[] = {"://", ":\\/\\/", "%3a%2f%2f"};
constexpr std::string_view kSecretWords[] = {"password", "passwd", "pwd"};
constexpr std::string_view kCredentialsWord = "authorization";
constexpr std::string_view kValueWord = "value";
// The attributes whose value names what an XML element holds, as in <entry key="password">.
constexpr std::string_view kKeyWord = "key";
constexpr std::string_view kNameWord = "name";
constexpr std::string_view kCDataStart = "![CDATA[";

// The last (up to) eight bytes of a word, packed as the last bytes of a name are: "pwd" as 0x707764.
constexpr std::uint64_t Packed(std::string_view word) {
  std::uint64_t packed = 0;
  for (const char c : word.substr(word.size() > 8 ? word.size() - 8 : 0)) {
    packed = (packed << 8) | static_cast<unsigned char>(c);
  }
  return packed;
}
constexpr std::uint64_t LowBytes(std::size_t count) { return count >= 8 ? ~0ULL : (1ULL << (8 * count)) - 1; }


constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }
constexpr bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}
// Bytes that matter to nothing but their own line's not being blank: no name character, blank, line
// end, quote or angle bracket. Most of a binary file, and much of a log, passes in runs of them.
constexpr std::array<bool, 256> kInert = [] {
  std::array<bool, 256> inert{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    inert[static_cast<std::size_t>(byte)] =
        !IsNameCharacter(c) && !IsBlank(c) && !IsLineEnd(c) && !IsQuote(c) && c != '<' && c != '>';
  }
  return inert;
}();
bool IsInert(char c) { return kInert[static_cast<unsigned char>(c)]; }
// What ends an unquoted value that does not run to its line's end (besides blanks and quotes).
bool EndsShortValue(char c) { return c == '&' || c == ';' || c == ',' || c == '<' || c == '>'; }

// The length of the scheme mark at `at`, or 0; `partial` when the text ends inside what may be one.
std::size_t SchemeMarkAt(std::string_view text, std::size_t at, bool& partial) {
  for (const std::string_view mark : kSchemeMarks) {
    std::size_t i = 0;
    while (i < mark.size() && at + i < text.size() && Lower(text[at + i]) == mark[i]) ++i;
    if (i == mark.size()) return i;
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
enum class UrlPart { Other, Stop, At, Colon };  // Stop: '/', '?', '#', '&' or '\\', where a host ends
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

// XML's character references for '@'.
constexpr std::string_view kAtReferences[] = {"&#64;", "&#x40;"};

// The unit of a URL's text at `at`, which is where a unit starts: a run of bytes above 0x7F with
// the second byte of its last character, a byte, a percent escape or a character reference.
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
    case '/': case '?': case '#': return {UrlPart::Stop, 1};
    case '\\': return {UrlPart::Stop, at + 1 < text.size() && text[at + 1] == '/' ? 2u : 1u};
    case '@': return {UrlPart::At, 1};
    case ':': return {UrlPart::Colon, 1};
    case '%':
      for (const std::string_view stop : {"%2f", "%3f", "%23", "%26"}) {
        if (HasWordAt(text, at, stop)) return {UrlPart::Stop, 3};
      }
      if (HasWordAt(text, at, "%40")) return {UrlPart::At, 3};
      if (HasWordAt(text, at, "%3a")) return {UrlPart::Colon, 3};
      return {UrlPart::Other, 1};
    default: return {UrlPart::Other, 1};
  }
}

// The first '@' (or its escape) at or after a position of one URL text, where a unit starts; asked
// with positions that only grow past each answer, it reads each byte once.
class NextAtSign {
 public:
  std::size_t From(std::string_view url, std::size_t from) {
    if (found_ != std::string_view::npos && found_ >= from) return found_;
    std::size_t at = std::max(from, searched_);
    UrlUnit unit{UrlPart::Other, 0};
    while (at < url.size() && (unit = UnitAt(url, at)).part != UrlPart::At) at += unit.width;
    searched_ = std::min(at + unit.width, url.size());
    found_ = at < url.size() ? at : std::string_view::npos;
    return found_;
  }

 private:
  std::size_t searched_ = 0;
  std::size_t found_ = std::string_view::npos;
};

// Where the user part of a URL ends: at its '@' (`end`), or nowhere (npos); `known` is false while
// that depends on what a URL that may go on past the text holds further.
struct UserPart {
  std::size_t end;
  bool known;
};

// The user part of the URL whose host starts at `from`, up to the last '@' before the first '/',
// '?', '#' or '&'. A colon before that one followed by more than a port is a password that holds
// one of those, up to the next '@'. `complete`: the text holds the whole URL.
UserPart UserPartOf(std::string_view url, std::size_t from, NextAtSign& atSigns, bool complete) {
  std::size_t lastAt = std::string_view::npos;
  std::size_t afterColon = std::string_view::npos;
  std::size_t at = from;
  bool stopped = false;
  while (at < url.size()) {
    const UrlUnit unit = UnitAt(url, at);
    stopped = unit.part == UrlPart::Stop;
    if (stopped) break;
    if (unit.part == UrlPart::At) lastAt = at;
    if (unit.part == UrlPart::Colon) afterColon = at + unit.width;
    at += unit.width;
  }
  if (!stopped && !complete) return {std::string_view::npos, false};
  if (lastAt != std::string_view::npos) return {lastAt, true};
  if (afterColon == std::string_view::npos) return {std::string_view::npos, true};
  const bool port = std::all_of(url.begin() + static_cast<std::ptrdiff_t>(afterColon),
                                url.begin() + static_cast<std::ptrdiff_t>(at), [](char c) { return c >= '0' && c <= '9'; });
  if (port) return {std::string_view::npos, true};
  const std::size_t nextAt = atSigns.From(url, at);
  return {nextAt, nextAt != std::string_view::npos || complete};
}

// Where MaskUrl stopped in a URL that may go on past its text: at `from`, a host whose user part
// is not known yet (`atHost`), or what may be the start of a scheme mark; at the text's end when
// nothing is left.
struct UrlRest {
  std::size_t from;
  bool atHost;
};

// Appends `url`, a URL's text after its scheme mark, with the user part of it and of every URL
// within it masked. Where the URL may go on past the text (`complete` false), it stops before the
// first host whose user part is not known yet, or before a scheme mark the text ends in.
UrlRest MaskUrl(std::string_view url, std::string& out, bool complete) {
  NextAtSign atSigns;
  std::size_t copied = 0;
  std::size_t host = 0;
  for (;;) {
    const UserPart user = UserPartOf(url, host, atSigns, complete);
    if (!user.known) {
      out.append(url.substr(copied, host - copied));
      return {host, true};
    }
    if (user.end != std::string_view::npos) {
      out.append(url.substr(copied, host - copied));
      out += kMaskedUserPart;
      copied = host = user.end;
    }
    std::size_t width = 0;
    bool partial = false;
    std::size_t mark = host;
    while (mark < url.size() && (width = SchemeMarkAt(url, mark, partial)) == 0 && !partial) ++mark;
    if (partial && !complete) {
      out.append(url.substr(copied, mark - copied));
      return {mark, false};
    }
    if (width == 0) break;
    host = mark + width;
  }
  out.append(url.substr(copied));
  return {url.size(), false};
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
    for (std::size_t i = at; i < pending_.size(); ++i) {
      if (pending_[i] != ':' && pending_[i] != '%') continue;
      bool partial = false;
      const std::size_t width = SchemeMarkAt(pending_, i, partial);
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
    UrlRest rest = MaskUrl(url, out, complete);
    if (rest.atHost && rest.from == 0) rest = MaskUrl(url, out, true);  // no user part is that long
    at += rest.from;
    inUrl_ = rest.atHost;
    return false;
  }

  std::string pending_;
  bool inUrl_ = false;
  std::size_t urlScanned_ = 0;  // how far the held URL is known to go on
  HighRun urlRun_;              // the run of bytes above 0x7F it ends in
};

// The second stage, byte by byte with nothing held back but the blanks after a masked setting and
// the brackets that may close a CDATA section: names are read as they pass, and the value that
// follows a secret's name is dropped for a mask.
class SecretMasker::NamedValues {
 public:
  void Feed(std::string_view block, std::string& out) {
    std::size_t at = 0;
    while (at < block.size()) {
      if (state_ == State::Text && IsNameCharacter(block[at])) {
        if (!inName_) StartName();
        std::size_t end = at;
        for (; end < block.size() && IsNameCharacter(block[end]); ++end) ReadName(Lower(block[end]));
        out.append(block.substr(at, end - at));
        previous_ = block[end - 1];
        lineBlank_ = false;
        at = end;
        continue;
      }
      if (state_ == State::Text && !inName_ && IsInert(block[at])) {
        std::size_t end = at + 1;
        while (end < block.size() && IsInert(block[end])) ++end;
        out.append(block.substr(at, end - at));
        previous_ = block[end - 1];
        lineBlank_ = false;
        at = end;
        continue;
      }
      Step(block[at++], out);
    }
  }
  void Finish(std::string& out) {
    if (state_ == State::LineValue) out += blanks_;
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

  void Step(char c, std::string& out) {
    switch (state_) {
      case State::Text: return TextByte(c, out);
      case State::AfterName: return AfterNameByte(c, out);
      case State::AfterSeparator: return AfterSeparatorByte(c, out);
      case State::Quoted: return QuotedByte(c, out);
      case State::ShortValue:
        if (IsBlank(c) || IsLineEnd(c) || IsQuote(c) || EndsShortValue(c)) return Resume(c, out);
        return;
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
      ReadName(Lower(c));
      Pass(c, out);
      return;
    }
    if (inName_) {
      inName_ = false;
      if (nameSecret_ || nameCredentials_ || ((valueOfNamedSecret_ || tagNamesSecret_) && NameIs(kValueWord))) {
        FollowName();
        return AfterNameByte(c, out);
      }
      lastNameIsKey_ = NameIs(kKeyWord) || NameIs(kNameWord);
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
    last8_ = before8_ = 0;
    nameAfterAngle_ = previous_ == '<';
    nameAfterQuote_ = IsQuote(previous_);
    nameAfterKey_ = nameAfterQuote_ && lastNameIsKey_;
    nameStartsLine_ = lineBlank_;
    nameIndent_ = indent_;
  }

  void ReadName(char lower) {
    if (nameLength_ < nameHead_.size()) nameHead_[nameLength_] = lower;
    ++nameLength_;
    before8_ = (before8_ << 8) | (last8_ >> 56);
    last8_ = (last8_ << 8) | static_cast<unsigned char>(lower);
    if (lower == 'd') {  // where each secret word ends
      for (const std::string_view word : kSecretWords) {
        nameSecret_ = nameSecret_ || (last8_ & LowBytes(word.size())) == Packed(word);
      }
    } else if (lower == 'n') {
      nameCredentials_ = nameCredentials_ || (last8_ == Packed(kCredentialsWord) &&
                                              (before8_ & LowBytes(kCredentialsWord.size() - 8)) ==
                                                  Packed(kCredentialsWord.substr(0, kCredentialsWord.size() - 8)));
    }
  }

  bool NameIs(std::string_view word) const {
    return nameLength_ == word.size() && std::equal(word.begin(), word.end(), nameHead_.begin());
  }

  void FollowName() {
    name_ = nameSecret_ ? Name::Secret : nameCredentials_ ? Name::Credentials : Name::ParamValue;
    if (name_ == Name::ParamValue) valueOfNamedSecret_ = false;
    state_ = State::AfterName;
    crossedLine_ = nameClosed_ = false;
    separator_ = 0;
  }

  // A YAML name: one that starts its line, with a colon after it.
  bool YamlName() const { return separator_ == ':' && nameStartsLine_; }

  void AfterNameByte(char c, std::string& out) {
    if (IsBlank(c) || IsLineEnd(c)) {
      crossedLine_ = crossedLine_ || IsLineEnd(c);
      return Pass(c, out);
    }
    if (IsQuote(c) && nameAfterQuote_ && !nameClosed_ && !crossedLine_) {
      nameClosed_ = true;  // the quote around the name, as in JSON
      return Pass(c, out);
    }
    if (c == '=' || c == ':') {
      state_ = State::AfterSeparator;
      separator_ = c;
      return Pass(c, out);
    }
    // No value follows. A secret's name that opens an XML element names the element: the secret is
    // its "value" attribute or its content. A quoted secret's name is itself a value, as in
    // name="password", whose element gives the secret in its "value" attribute; and in its content
    // too where that attribute is "key" or "name".
    if (name_ == Name::Secret && nameAfterAngle_) tagNamesSecret_ = true;
    if (name_ == Name::Secret && nameClosed_) {
      valueOfNamedSecret_ = true;
      tagNamesSecret_ = tagNamesSecret_ || (inTag_ && nameAfterKey_);
    }
    Resume(c, out);
  }

  void AfterSeparatorByte(char c, std::string& out) {
    if (IsBlank(c) || IsLineEnd(c)) {
      crossedLine_ = crossedLine_ || IsLineEnd(c);
      return Pass(c, out);
    }
    if (IsQuote(c)) {
      state_ = State::Quoted;
      quote_ = c;
      masked_ = escaped_ = false;
      quotedRun_ = HighRun();
      droppedTail_.clear();
      return Pass(c, out);
    }
    // An unquoted value never starts on a later line, which is the next setting, but below a YAML
    // name on a line indented deeper than the name.
    const bool below = crossedLine_ && YamlName() && indent_ > nameIndent_;
    const bool toLineEnd = name_ == Name::Credentials || nameStartsLine_;
    if ((crossedLine_ && !below) || (!toLineEnd && EndsShortValue(c))) return Resume(c, out);
    if (toLineEnd) return StartLineValue(out);
    state_ = State::ShortValue;
    out += kMaskedValue;
  }

  void QuotedByte(char c, std::string& out) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsHigh(c)) {
      quotedRun_.Add(byte);
      escaped_ = false;
      return Drop(c, out);
    }
    // A character's second byte is neither an escape nor the end of the value; where it may be
    // either, a '\' escapes, so that the value is masked the further.
    if (quotedRun_.End(byte) == SecondByte::Yes || escaped_) {
      escaped_ = false;
      return Drop(c, out);
    }
    if (c == quote_) {
      // A quote right after another secret's name and separator opens that one's value: the
      // first value missed its closing quote, and the second is masked with it.
      if (DroppedTailEndsInASecretsName()) {
        droppedTail_.clear();
        return;
      }
      state_ = State::Text;
      return Pass(c, out);
    }
    if (IsLineEnd(c)) return Resume(c, out);
    escaped_ = c == '\\';
    Drop(c, out);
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
    return std::any_of(std::begin(kSecretWords), std::end(kSecretWords),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
  }

  // Back in the text with `c`, the byte that ended a value or showed that none follows.
  void Resume(char c, std::string& out) {
    state_ = State::Text;
    TextByte(c, out);
  }

  void Pass(char c, std::string& out) {
    out += c;
    if (IsLineEnd(c)) {
      lineBlank_ = true;
      indent_ = 0;
      valueOfNamedSecret_ = false;
    } else if (!IsBlank(c)) {
      lineBlank_ = false;
    } else if (lineBlank_) {
      ++indent_;
    }
    if (c == '<' || c == '>') {
      inTag_ = c == '<';
      valueOfNamedSecret_ = tagNamesSecret_ = false;
    }
    previous_ = c;
  }

  void Drop(char c, std::string& out) {
    if (!masked_) out += kMaskedValue;
    masked_ = true;
    if (state_ != State::Quoted) return;
    if (droppedTail_.size() >= 2 * kDroppedTail) droppedTail_.erase(0, droppedTail_.size() - kDroppedTail);
    droppedTail_ += c;
  }

  State state_ = State::Text;
  char previous_ = '\n';
  bool lineBlank_ = true;   // nothing but blanks yet on the current line
  std::size_t indent_ = 0;  // the blanks the current line starts with, as far as they go
  // The name being read, or last read.
  bool inName_ = false;
  std::size_t nameLength_ = 0;
  std::array<char, 8> nameHead_{};
  std::uint64_t last8_ = 0, before8_ = 0;  // the name's last sixteen bytes in lower case, packed
  bool nameSecret_ = false, nameCredentials_ = false;
  bool nameAfterAngle_ = false, nameAfterQuote_ = false, nameStartsLine_ = false;
  bool nameAfterKey_ = false;  // quoted, and the name passed before it was "key" or "name"
  std::size_t nameIndent_ = 0;
  bool lastNameIsKey_ = false;  // the last name passed was "key" or "name"
  // The secret's name being followed to its value.
  Name name_ = Name::Secret;
  bool crossedLine_ = false, nameClosed_ = false;
  char separator_ = 0;
  // The XML tag being passed, or the text since the last '>'.
  bool inTag_ = false;
  bool valueOfNamedSecret_ = false;  // a quoted secret's name stood in this tag: its "value" is masked
  bool tagNamesSecret_ = false;      // the tag names a secret: its "value" and its element's content are masked
  // The value being masked.
  bool masked_ = false, escaped_ = false;
  char quote_ = '"';
  HighRun quotedRun_;  // the quoted value's last run of bytes above 0x7F
  std::string droppedTail_;
  std::string blanks_;
  std::size_t markupMatched_ = 0;    // how much of a CDATA section's start follows a '<' in an element
  std::size_t closingBrackets_ = 0;  // the ']' held in a CDATA section
};

SecretMasker::SecretMasker() : urls_(std::make_unique<UrlUsers>()), values_(std::make_unique<NamedValues>()) {}
SecretMasker::~SecretMasker() = default;

void SecretMasker::Feed(std::string_view block, std::string& out) {
  if (formKnown_) return MaskInForm(block, out);
  head_.append(block);
  if (head_.size() < kTextFormHead) return;
  const std::string head = std::move(head_);
  head_.clear();
  MaskInForm(head, out);
}

void SecretMasker::Finish(std::string& out) {
  if (!formKnown_) MaskInForm(head_, out);
  head_.clear();
  if (!utf16_) return FinishMask(out);
  narrowMasked_.clear();
  FinishMask(narrowMasked_);
  utf16_->Widen(narrowMasked_, out);
  utf16_->Finish(out);
}

void SecretMasker::MaskInForm(std::string_view block, std::string& out) {
  if (!formKnown_) {
    formKnown_ = true;
    const TextForm form = TextFormOf(block.substr(0, kTextFormHead));
    if (form != TextForm::EightBit) utf16_ = std::make_unique<Utf16Units>(form == TextForm::Utf16BigEndian);
  }
  if (!utf16_) return Mask(block, out);
  narrow_.clear();
  utf16_->Narrow(block, narrow_);
  narrowMasked_.clear();
  Mask(narrow_, narrowMasked_);
  utf16_->Widen(narrowMasked_, out);
}

void SecretMasker::Mask(std::string_view bytes, std::string& out) {
  between_.clear();
  urls_->Feed(bytes, between_);
  values_->Feed(between_, out);
}

void SecretMasker::FinishMask(std::string& out) {
  between_.clear();
  urls_->Finish(between_);
  values_->Feed(between_, out);
  values_->Finish(out);
}

std::string MaskSecrets(std::string_view text) {
  SecretMasker masker;
  std::string out;
  masker.Feed(text, out);
  masker.Finish(out);
  return out;
}

}  // namespace logcourier
