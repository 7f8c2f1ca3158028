#include "CounterBridge/Ctp/InstrumentRule.h"

#include <cstdio>

#include "CounterCommon/InstrumentText.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

constexpr std::size_t kMaxProductCode = 4;
constexpr std::size_t kMaxStrikeText = 8;

using instrument::kCzce;
using instrument::YearDigits;

double StrikeOf(std::string_view text) { return instrument::StrikeOf(text.substr(0, kMaxStrikeText)); }

// On CZCE: the position of the option letter, the last 'P' when it stands at 3 or later, else the
// last 'C'; npos when there is neither.
std::size_t CzceOptionLetter(std::string_view id) {
  const std::size_t p = id.rfind('P');
  if (p != std::string_view::npos && p >= 3) return p;
  return id.rfind('C');
}

bool IsOption(std::string_view id, std::string_view exchangeId) {
  if (id.find('-') != std::string_view::npos) return true;
  if (exchangeId != kCzce) return false;
  const std::size_t p = id.rfind('P');
  if (p != std::string_view::npos && p > 3) return true;
  if (p == 3) return false;
  const std::size_t c = id.rfind('C');
  return c != std::string_view::npos && c > 3;
}

struct Split {
  std::string_view underlying;
  char optionType = ' ';
  std::string_view strike;
};

// Underlying, option letter and strike text. Outside CZCE an id with two or more '-' splits at
// the first and the last; one with a single '-' splits into the text before it, the character
// after it and the rest, so such a record is never lost.
Split SplitOption(std::string_view id, std::string_view exchangeId) {
  Split split{id, ' ', {}};
  if (exchangeId == kCzce) {
    const std::size_t p = CzceOptionLetter(id);
    if (p != std::string_view::npos && p > 3) {
      split = {id.substr(0, p), id[p], id.substr(p + 1)};
    }
    return split;
  }
  instrument::DashSplit dashes;
  if (!instrument::SplitAtDashes(id, dashes)) return split;
  split = {dashes.underlying, dashes.optionType.empty() ? ' ' : dashes.optionType[0], dashes.strike};
  return split;
}

}  // namespace

InstrumentFields DeriveInstrumentFields(std::string_view instrumentId, std::string_view exchangeId,
                                        std::string_view tradingDay, InstrumentRuleUse use) {
  InstrumentFields out;
  out.isOption = IsOption(instrumentId, exchangeId);
  const bool noDash = instrumentId.find('-') == std::string_view::npos;
  if (use == InstrumentRuleUse::kOrderQuery && exchangeId == kCzce && noDash) {
    const std::size_t blank = instrumentId.rfind(' ');
    if (blank != std::string_view::npos && blank >= 2) {
      out.isCombination = true;
      return out;
    }
  }

  // The position-detail answer tries the split on every id; its outcome equals the option test.
  const Split split = out.isOption || use == InstrumentRuleUse::kPositionDetail
                          ? SplitOption(instrumentId, exchangeId)
                          : Split{instrumentId, ' ', {}};
  const std::string_view u = split.underlying;

  const std::size_t digits = YearDigits(exchangeId);
  const std::size_t suffix = digits + 2;
  std::string_view product;
  if (digits > 0 && (use == InstrumentRuleUse::kPositionDetail ? u.size() > suffix : u.size() >= suffix)) {
    product = u.substr(0, u.size() - suffix);
  }
  if (use != InstrumentRuleUse::kPositionDetail) product = product.substr(0, kMaxProductCode);
  fixed_text::SetText(out.productId, product);

  const int month = u.size() >= 2 ? number_text::LeadingDigits<int>(u.substr(u.size() - 2)) : 0;
  const int year = digits > 0 && u.size() >= suffix ? number_text::LeadingDigits<int>(u.substr(u.size() - suffix, digits)) : 0;
  if (exchangeId == kCzce) {
    std::snprintf(out.expireMonth, sizeof out.expireMonth, "%04d%02d",
                  instrument::CzceYear(year % 10, tradingDay) % 10000, month % 100);
  } else {
    std::snprintf(out.expireMonth, sizeof out.expireMonth, "20%02d%02d", year % 100, month % 100);
  }

  out.strikePrice = split.strike.empty() ? 0 : StrikeOf(split.strike);
  out.optionsType = split.optionType == ' ' ? 'N' : split.optionType;
  return out;
}
