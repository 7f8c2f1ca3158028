#include "CounterBridge/Ctp/InstrumentRule.h"

#include <charconv>
#include <cstdio>

#include "Win32/Clock.h"
#include "Win32/FixedText.h"

namespace {

constexpr std::string_view kCzce = "CZCE";
constexpr std::size_t kMaxProductCode = 4;
constexpr std::size_t kMaxStrikeText = 8;

// The number formed by the leading digits of `text`; 0 without any.
int LeadingNumber(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

double StrikeOf(std::string_view text) {
  text = text.substr(0, kMaxStrikeText);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// Digits of the year in the contract code: 2 on CFFEX, SHFE and DCE, 1 on CZCE, none elsewhere.
std::size_t YearDigits(std::string_view exchangeId) {
  if (exchangeId == "CFFEX" || exchangeId == "SHFE" || exchangeId == "DCE") return 2;
  if (exchangeId == kCzce) return 1;
  return 0;
}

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
  const std::size_t first = id.find('-');
  if (first == std::string_view::npos) return split;
  const std::size_t last = id.rfind('-');
  const char letter = first + 1 < id.size() ? id[first + 1] : ' ';
  const std::size_t strikeFrom = first == last ? first + 2 : last + 1;
  split = {id.substr(0, first), letter, strikeFrom < id.size() ? id.substr(strikeFrom) : std::string_view()};
  return split;
}

// The year of a CZCE contract from its one digit: the trading day's decade, carried to the next
// one when the digit is below the trading day's own year digit (on 20191216, SR005 is 2020).
int CzceYear(int digit, std::string_view tradingDay) {
  char today[9] = {};
  if (tradingDay.size() < 4) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::snprintf(today, sizeof today, "%04u", static_cast<unsigned>(now.wYear) % 10000u);
    tradingDay = today;
  }
  const int decade = LeadingNumber(tradingDay.substr(0, 3));
  const int dayDigit = LeadingNumber(tradingDay.substr(3, 1));
  return (decade + (digit < dayDigit ? 1 : 0)) * 10 + digit;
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

  const int month = u.size() >= 2 ? LeadingNumber(u.substr(u.size() - 2)) : 0;
  const int year = digits > 0 && u.size() >= suffix ? LeadingNumber(u.substr(u.size() - suffix, digits)) : 0;
  if (exchangeId == kCzce) {
    std::snprintf(out.expireMonth, sizeof out.expireMonth, "%04d%02d", CzceYear(year % 10, tradingDay) % 10000,
                  month % 100);
  } else {
    std::snprintf(out.expireMonth, sizeof out.expireMonth, "20%02d%02d", year % 100, month % 100);
  }

  out.strikePrice = split.strike.empty() ? 0 : StrikeOf(split.strike);
  out.optionsType = split.optionType == ' ' ? 'N' : split.optionType;
  return out;
}
