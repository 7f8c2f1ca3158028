#pragma once
// A notice's HTML fragment as plain text, in one pass over the text.
#include <string>
#include <string_view>

namespace tradedesk {

// "&mdash;" becomes "—" (code page 936), "&nbsp;" a blank; then every tag from a "<" to the first
// ">" after it is removed; a "<" with no ">" after it, and all that follows, stays as it is.
std::string StripNoticeHtml(std::string_view html);

}  // namespace tradedesk
