#include "LogCourier/SecretMask.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace logcourier {
namespace {

constexpr char kMaskedValue[] = "******";
constexpr char kMaskedUserPart[] = "***";
// A URL held back longer than this is judged on what is held: no real user part is that long.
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
// What ends a URL in a text: blanks, line ends, control characters, quotes and angle brackets.
bool EndsUrl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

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

// What a byte or escape in a URL stands for, as far as its user part is concerned.
enum class UrlPart { Other, Stop, At, Colon };  // Stop: '/', '?', '#', '&' or '\', where a host ends
struct UrlUnit {
  UrlPart part;
  std::size_t width;
};

bool IsEscape(std::string_view text, std::size_t at, std::string_view hex) {
  return at + 2 < text.size() && text[at] == '%' && Lower(text[at + 1]) == hex[0] && Lower(text[at + 2]) == hex[1];
}

UrlUnit UnitAt(std::string_view text, std::size_t at) {
  switch (text[at]) {
    case '/': case '?': case '#': case '&': return {UrlPart::Stop, 1};
    case '\\': return {UrlPart::Stop, at + 1 < text.size() && text[at + 1] == '/' ? 2u : 1u};
    case '@': return {UrlPart::At, 1};
    case ':': return {UrlPart::Colon, 1};
    case '%':
      for (const std::string_view stop : {"2f", "3f", "23", "26"}) {
        if (IsEscape(text, at, stop)) return {UrlPart::Stop, 3};
      }
      if (IsEscape(text, at, "40")) return {UrlPart::At, 3};
      if (IsEscape(text, at, "3a")) return {UrlPart::Colon, 3};
      return {UrlPart::Other, 1};
    default: return {UrlPart::Other, 1};
  }
}

// The first '@' (or "%40") at or after a position of one URL text; asked with positions that only
// grow past each answer, it reads each byte once.
class NextAtSign {
 public:
  std::size_t From(std::string_view url, std::size_t from) {
    if (found_ != std::string_view::npos && found_ >= from) return found_;
    std::size_t at = std::max(from, searched_);
    while (at < url.size() && UnitAt(url, at).part != UrlPart::At) ++at;
    searched_ = std::min(at + 1, url.size());
    found_ = at < url.size() ? at : std::string_view::npos;
    return found_;
  }

 private:
  std::size_t searched_ = 0;
  std::size_t found_ = std::string_view::npos;
};

// Where the user part of the URL whose host starts at `from` ends (at its '@'); npos for none. A
// colon before the first '/', '?', '#' or '&' followed by more than a port is a password that holds
// one of those, up to the next '@'.
std::size_t UserPartEnd(std::string_view url, std::size_t from, NextAtSign& atSigns) {
  std::size_t lastAt = std::string_view::npos;
  std::size_t afterColon = std::string_view::npos;
  std::size_t at = from;
  while (at < url.size()) {
    const UrlUnit unit = UnitAt(url, at);
    if (unit.part == UrlPart::Stop) break;
    if (unit.part == UrlPart::At) lastAt = at;
    if (unit.part == UrlPart::Colon) afterColon = at + unit.width;
    at += unit.width;
  }
  if (lastAt != std::string_view::npos) return lastAt;
  if (afterColon == std::string_view::npos) return std::string_view::npos;
  const bool port = std::all_of(url.begin() + static_cast<std::ptrdiff_t>(afterColon),
                                url.begin() + static_cast<std::ptrdiff_t>(at), [](char c) { return c >= '0' && c <= '9'; });
  return port ? std::string_view::npos : atSigns.From(url, at);
}

// `url`, a URL's text after its scheme mark up to its end, with the user part of it and of every
// URL within it masked.
void MaskUrl(std::string_view url, std::string& out) {
  NextAtSign atSigns;
  std::size_t copied = 0;
  std::size_t host = 0;
  for (;;) {
    const std::size_t userEnd = UserPartEnd(url, host, atSigns);
    if (userEnd != std::string_view::npos) {
      out.append(url.substr(copied, host - copied));
      out += kMaskedUserPart;
      copied = host = userEnd;
    }
    std::size_t width = 0;
    bool partial = false;
    std::size_t mark = host;
    while (mark < url.size() && (width = SchemeMarkAt(url, mark, partial)) == 0) ++mark;
    if (width == 0) break;
    host = mark + width;
  }
  out.append(url.substr(copied));
}

}  // namespace

// The first stage: URLs are held back from their scheme mark to their end, then passed on with
// their user parts masked; the rest passes as it comes, but for the start of a mark a block ends in.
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
      return width == 0;
    }
    out.append(pending_, at, std::string::npos);
    at = pending_.size();
    return false;
  }

  // Passes the URL that starts at `at`, masked, once its end is found; true when more bytes are
  // needed first.
  bool PassUrl(std::size_t& at, std::string& out, bool last) {
    std::size_t end = std::max(urlScanned_, at);
    while (end < pending_.size() && end - at < kLongestUrl && !EndsUrl(pending_[end])) ++end;
    if (end == pending_.size() && end - at < kLongestUrl && !last) {
      urlScanned_ = end;
      return true;
    }
    MaskUrl(std::string_view(pending_).substr(at, end - at), out);
    at = end;
    inUrl_ = false;
    return false;
  }

  std::string pending_;
  bool inUrl_ = false;
  std::size_t urlScanned_ = 0;  // how far the held URL is known to go on
};

// The second stage, byte by byte with nothing held back but the blanks after a masked setting:
// names are read as they pass, and the value that follows a secret's name is dropped for a mask.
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
  enum class State { Text, AfterName, AfterSeparator, Quoted, ShortValue, LineValue, Element };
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
      case State::Element:
        if (c == '<') return Resume(c, out);
        return Drop(c, out);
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
      if (nameSecret_ || nameCredentials_ || (valueOfNamedSecret_ && NameIs(kValueWord))) {
        FollowName();
        return AfterNameByte(c, out);
      }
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
    nameStartsLine_ = lineBlank_;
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
  }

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
      return Pass(c, out);
    }
    if (c == '>' && name_ == Name::Secret && nameAfterAngle_ && !crossedLine_) {
      state_ = State::Element;  // <password>...</password>
      masked_ = false;
      return Pass(c, out);
    }
    // No value follows: a quoted secret's name is itself a value, as in name="password", whose
    // element gives the secret in its "value".
    if (name_ == Name::Secret && nameClosed_) valueOfNamedSecret_ = true;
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
      droppedTail_.clear();
      return Pass(c, out);
    }
    // An unquoted value never starts on a later line: that is the next setting.
    const bool toLineEnd = name_ == Name::Credentials || nameStartsLine_;
    if (crossedLine_ || (!toLineEnd && EndsShortValue(c))) return Resume(c, out);
    state_ = toLineEnd ? State::LineValue : State::ShortValue;
    blanks_.clear();
    out += kMaskedValue;
  }

  void QuotedByte(char c, std::string& out) {
    if (escaped_) {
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

  void LineValueByte(char c, std::string& out) {
    if (IsLineEnd(c)) {
      out += blanks_;
      blanks_.clear();
      return Resume(c, out);
    }
    if (!IsBlank(c)) {
      blanks_.clear();
    } else if (blanks_.size() < kKeptBlanks) {
      blanks_ += c;
    }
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
      valueOfNamedSecret_ = false;
    } else if (!IsBlank(c)) {
      lineBlank_ = false;
    }
    if (c == '<' || c == '>') valueOfNamedSecret_ = false;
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
  bool lineBlank_ = true;  // nothing but blanks yet on the current line
  // The name being read, or last read.
  bool inName_ = false;
  std::size_t nameLength_ = 0;
  std::array<char, 8> nameHead_{};
  std::uint64_t last8_ = 0, before8_ = 0;  // the name's last sixteen bytes in lower case, packed
  bool nameSecret_ = false, nameCredentials_ = false;
  bool nameAfterAngle_ = false, nameAfterQuote_ = false, nameStartsLine_ = false;
  // The secret's name being followed to its value.
  Name name_ = Name::Secret;
  bool crossedLine_ = false, nameClosed_ = false;
  bool valueOfNamedSecret_ = false;  // a quoted secret's name stood in this tag: its "value" is masked
  // The value being masked.
  bool masked_ = false, escaped_ = false;
  char quote_ = '"';
  std::string droppedTail_;
  std::string blanks_;
};

SecretMasker::SecretMasker() : urls_(std::make_unique<UrlUsers>()), values_(std::make_unique<NamedValues>()) {}
SecretMasker::~SecretMasker() = default;

void SecretMasker::Feed(std::string_view block, std::string& out) {
  between_.clear();
  urls_->Feed(block, between_);
  values_->Feed(between_, out);
}

void SecretMasker::Finish(std::string& out) {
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
