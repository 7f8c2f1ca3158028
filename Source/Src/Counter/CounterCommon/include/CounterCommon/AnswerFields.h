#pragma once
// How the CTP sinks describe an answer of the vendor's, and how a description turns a vendor
// record into a client record. One description per answer (AccountAnswerTable.h,
// ServiceAnswerTable.h) names the vendor and client records, the callback (its name and the
// client's slot), the options of the base `Answer` below, the fields it copies and its detail
// line: either lists of the fields each sink's line shows (kShownFutures, kShownStock) or, where
// the line has a form of its own, a function `Detail(DetailNames, const Vendor&)`.
// CtpTraderSpiBase::Pass applies them all.
//
// Texts are copied up to their terminator into the client field, which is never narrower than
// the vendor's; numbers and single-character flags as they are. Four kinds of copy:
//   Plain          the vendor's value
//   InstrumentId   through the sink's instrument-id translation (counter type 5)
//   HedgeFlag      a single flag through the sink's hedge-flag translation (counter type 5)
//   CombHedgeFlag  the parked orders' flag text, as the sink keeps it
// The last three ask the sink, handed in as `conv`, for the client's value.
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "CounterCommon/RequestFields.h"

namespace ctpans {

enum class Entry {
  RequestId,  // "Class::Callback, nRequestID=[n]"
  Into,       // "Class::Callback into!"
  Bare,       // "Class::Callback"
};

enum class Absent {
  Null,    // the client gets a null record when the vendor sends none
  Zeroed,  // the client gets an all-zero record
};

enum class LastFlag { Vendor, Always };  // the vendor's bIsLast, or always 1

// What the detail lines of a sink put before the callback's name.
struct DetailNames {
  std::string_view className;  // "CMyDFITCSpi"
  std::string_view prefix;     // "" (futures) or "CstkMyDFITCSpi::" (stock)
};

struct Answer {
  static constexpr Entry kEntry = Entry::RequestId;
  static constexpr Absent kAbsent = Absent::Null;
  static constexpr LastFlag kLast = LastFlag::Vendor;
  // False where the stock sink leaves the answer to the vendor's default, which does nothing.
  static constexpr bool kStockSinkAnswers = true;
  // What the futures sink's shown-field line puts after the fields.
  static constexpr std::string_view kFuturesEnd = "";
};

// Inside a description: the callback's name and the client's slot of the same name.
#define CTP_ANSWER(callback)                            \
  static constexpr std::string_view kName = #callback; \
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::callback

template <class Vendor, class Client, class VendorMember, class ClientMember>
struct Plain {
  VendorMember Vendor::*from;
  ClientMember Client::*to;

  template <class Conv>
  void Apply(const Vendor& vendor, Client& client, const Conv&) const {
    if constexpr (std::is_array_v<ClientMember>) {
      static_assert(sizeof(ClientMember) >= sizeof(VendorMember), "a client text holds the vendor's whole");
      reqfields::CopyText(client.*to, vendor.*from);
    } else {
      static_assert(std::is_same_v<ClientMember, VendorMember>, "numbers and flags keep their type");
      reqfields::CopyValue(client, to, vendor, from);
    }
  }
};

template <class Vendor, class Client, class VendorMember, class ClientMember>
struct InstrumentId {
  VendorMember Vendor::*from;
  ClientMember Client::*to;

  template <class Conv>
  void Apply(const Vendor& vendor, Client& client, const Conv& conv) const {
    conv.InstrumentId(client.*to, vendor.*from);
  }
};

template <class Vendor, class Client>
struct HedgeFlag {
  char Vendor::*from;
  char Client::*to;

  template <class Conv>
  void Apply(const Vendor& vendor, Client& client, const Conv& conv) const {
    client.*to = conv.HedgeFlag(vendor.*from);
  }
};

template <class Vendor, class Client, class VendorMember, class ClientMember>
struct CombHedgeFlag {
  VendorMember Vendor::*from;
  ClientMember Client::*to;

  template <class Conv>
  void Apply(const Vendor& vendor, Client& client, const Conv& conv) const {
    conv.CombHedgeFlag(client.*to, vendor.*from);
  }
};

// A vendor field shown in a detail line: ", label=value", or ", label=[value]" when bracketed.
// Doubles show three decimals (AppendNamed: as many as asked); an unset flag shows nothing.
template <class Vendor, class Member>
struct Shown {
  std::string_view label;
  Member Vendor::*member;
  bool bracketed = false;

  void Append(std::string& out, const Vendor& vendor) const {
    out += ", ";
    AppendNamed(out, vendor, 3);
  }

  // "label=value" alone.
  void AppendNamed(std::string& out, const Vendor& vendor, int decimals) const {
    out += label;
    out += bracketed ? "=[" : "=";
    const Member& value = vendor.*member;
    if constexpr (std::is_array_v<Member>) {
      static_assert(std::is_same_v<std::remove_extent_t<Member>, char>);
      out += reqfields::TextOf(value);
    } else if constexpr (std::is_same_v<Member, char>) {
      if (value != '\0') out += value;  // an unset flag shows as nothing, never as a NUL byte
    } else {
      static_assert(std::is_same_v<Member, int> || std::is_same_v<Member, double>,
                    "detail lines show texts, flags, ints and doubles");
      char digits[64];
      std::to_chars_result done;
      if constexpr (std::is_same_v<Member, double>) {
        done = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
      } else {
        done = std::to_chars(digits, digits + sizeof digits, value);
      }
      out.append(digits, done.ptr);
    }
    if (bracketed) out += ']';
  }
};

// A word a detail line names without its value; a secret's word shows the mask.
struct Word {
  std::string_view word;
  bool secret = false;

  template <class Vendor>
  void Append(std::string& out, const Vendor&) const {
    out += ", ";
    out += word;
    if (secret) {
      out += '=';
      out += "******";
    }
  }
};

using reqfields::FieldList;

template <class Vendor, class Client, class Conv, class List>
void CopyFields(const List& fields, const Vendor& vendor, Client& client, const Conv& conv) {
  fields.ForEach([&](const auto& field) { field.Apply(vendor, client, conv); });
}

// What an answer that computes nothing of its own does to the client record after the copy.
struct NothingComputed {
  template <class Vendor, class Client>
  void operator()(const Vendor&, Client&) const {}
};

template <class Vendor, class List>
std::string ShownFields(const List& fields, const Vendor& vendor) {
  std::string out;
  fields.ForEach([&](const auto& field) { field.Append(out, vendor); });
  return out;
}

// How a detail line that names every field of a record lays them out: groups of three fields,
// joined within a group by `inGroup` and between groups by ", " and a run of tabs; doubles
// (the records' prices) with `decimals` decimals.
struct GroupedLayout {
  std::string_view inGroup;
  std::size_t tabs;
  int decimals;
};

template <class Vendor, class List>
std::string GroupedFields(const List& fields, const Vendor& vendor, GroupedLayout layout) {
  constexpr std::size_t kGroup = 3;
  std::string out;
  std::size_t index = 0;
  const auto append = [&](const auto& field) {
    if (index > 0) {
      if (index % kGroup == 0) {
        out += ", ";
        out.append(layout.tabs, '\t');
      } else {
        out += layout.inGroup;
      }
    }
    field.AppendNamed(out, vendor, layout.decimals);
    ++index;
  };
  fields.ForEach(append);
  return out;
}

}  // namespace ctpans

// Inside an answer description (which names its Vendor and Client records).
#define CTP_ANS(field) ::ctpans::Plain{&Vendor::field, &Client::field}
#define CTP_ANS_INSTRUMENT(field) ::ctpans::InstrumentId{&Vendor::field, &Client::field}
#define CTP_ANS_HEDGE(field) ::ctpans::HedgeFlag<Vendor, Client>{&Vendor::field, &Client::field}
#define CTP_ANS_COMB_HEDGE(field) ::ctpans::CombHedgeFlag{&Vendor::field, &Client::field}
// A shown field, bracketed, or under another label; a secret field cannot be shown.
#define CTP_SHOW(field) ::ctpans::Shown{::reqfields::NotSecret(#field), &Vendor::field}
#define CTP_SHOW_BR(field) ::ctpans::Shown{::reqfields::NotSecret(#field), &Vendor::field, true}
#define CTP_SHOW_AS(label, field) \
  ::ctpans::Shown{(::reqfields::NotSecret(#field), std::string_view(label)), &Vendor::field}
#define CTP_SHOW_BR_AS(label, field) \
  ::ctpans::Shown{(::reqfields::NotSecret(#field), std::string_view(label)), &Vendor::field, true}
#define CTP_WORD(word) ::ctpans::Word{#word}
#define CTP_SECRET_WORD(word) ::ctpans::Word{#word, true}
