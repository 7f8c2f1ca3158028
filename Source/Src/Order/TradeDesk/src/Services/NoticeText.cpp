/*
 * Turns a notice's HTML fragment into plain text in two passes: entities first, then tags. For
 * example, "<p>A&nbsp;&mdash;B</p>" becomes "<p>A —B</p>" and then "A —B".
 */
#include "NoticeText.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

constexpr std::string_view kMdash = "&mdash;";
constexpr std::string_view kNbsp = "&nbsp;";
constexpr std::string_view kDash = "—";

// Text up to each '&' is copied as is. Only "&mdash;" and "&nbsp;" are replaced; any other '&' is
// kept, and the scan resumes one character on, so "&amp;" stays unchanged.
std::string ReplaceEntities(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t amp = html.find('&', at);
    if (amp == std::string_view::npos) break;
    text.append(html, at, amp - at);
    const std::string_view rest = html.substr(amp);
    if (rest.starts_with(kMdash)) {
      text += kDash;
      at = amp + kMdash.size();
    } else if (rest.starts_with(kNbsp)) {
      text += ' ';
      at = amp + kNbsp.size();
    } else {
      text += '&';
      at = amp + 1;
    }
  }
  text.append(html.substr(std::min(at, html.size())));
  return text;
}

}  // namespace

// Entities are replaced before the tags are removed, so an entity inside a tag goes with the tag.
std::string StripNoticeHtml(std::string_view html) {
  const std::string text = ReplaceEntities(html);
  const std::string_view view(text);
  std::string plain;
  plain.reserve(text.size());
  std::size_t at = 0;
  while (at < view.size()) {
    const std::size_t open = view.find('<', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = view.find('>', open + 1);
    // The text from the unclosed '<' onward is kept as it is by the append below.
    if (close == std::string_view::npos) break;  // an unclosed tag ends the stripping
    plain.append(view, at, open - at);
    at = close + 1;
  }
  plain.append(view.substr(std::min(at, view.size())));
  return plain;
}

}  // namespace tradedesk
