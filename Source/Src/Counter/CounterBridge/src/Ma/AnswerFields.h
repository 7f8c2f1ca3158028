#pragma once
// How the option sink describes an answer of the counter, and how a description turns a counter
// record into a client record (applied by CJZ_TradeSpi::PassList and PassRecord). One description
// per answer (AnswerTable.h) names the counter and client records, the callback (its name in the
// lines and the client's slot), the answer's shape options below, the fields it copies, the
// fields its detail line names and, where the answer computes values of its own, a function
// `Compute(Vendor&, Client&)` (false: the record is skipped; it still counts for the last flag).
//
// Texts are copied up to their terminator and cut to the client field's width less one; numbers
// and flags keep their type. Detail lines use the request side's field elements
// (CounterCommon/RequestFields.h): texts as texts, flags as characters, ints and 64-bit ints as
// numbers, secrets as six asterisks.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "CounterCommon/LogFormat.h"
#include "CounterCommon/RequestFields.h"

namespace jzans {

// The entry line written before anything else.
enum class Entry {
  RequestId,     // "CJZ_TradeSpi::Name, nRequestID=[%I64d]"
  LowRequestId,  // "CJZ_TradeSpi::Name  p_llRequestId=%d" (the id's low 32 bits)
  None,
};

// The line written when the result header is missing: the name, then which header.
enum class NullLine { ResultSet, Set };

// When the response record carries the counter's code and text.
enum class Response {
  Always,
  FirstOnly,  // for the first record of the answer only (number 0 or index 1)
  OnError,    // only when the code is not 0
  NotPassed,  // built and logged; the client's slot takes the record alone
};

// The client's last-record flag, from the counter's own answer: a list closes on it.
enum class Last {
  ListPosition,       // the record's position in the list (skipped ones included) is the list's size
  Always,             // answers of one record
  NumberEqualsIndex,  // the record's index is the answer's number of records (answers of a row per callback)
};

// Which switch writes the detail line.
enum class DetailSwitch { EnableLog, EnableInstrument };

struct Answer {
  static constexpr Entry kEntry = Entry::RequestId;
  static constexpr NullLine kNull = NullLine::ResultSet;
  static constexpr Response kResponse = Response::Always;
  static constexpr bool kBounded = false;   // the message through CopyTextBounded(256), not cut
  static constexpr bool kMessageLine = false;  // ": iMsgCode=%d, szMsgText=%s" before the response
  static constexpr Last kLast = Last::Always;
  static constexpr DetailSwitch kDetail = DetailSwitch::EnableLog;
  static constexpr bool kInstrumentRowLine = false;  // "Name, nRequestID=[%d]" per record with ENABLE_LOG -1
};

// Inside a description: the callback's name in the lines and the client's slot.
#define JZ_ANSWER(name, slot)                       \
  static constexpr std::string_view kName = #name; \
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::slot

// A counter field copied into a client field.
template <class Vendor, class Client, class VendorMember, class ClientMember>
struct Copied {
  VendorMember Vendor::*from;
  ClientMember Client::*to;

  void Apply(const Vendor& vendor, Client& client) const {
    if constexpr (std::is_array_v<ClientMember>) {
      reqfields::CopyText(client.*to, vendor.*from);
    } else {
      static_assert(std::is_same_v<ClientMember, VendorMember>, "numbers and flags keep their type");
      reqfields::CopyValue(client, to, vendor, from);
    }
  }
};

// A name a detail line shows with an equals sign and no value.
struct Unvalued {
  std::string_view name;
  std::string_view separator = ", ";

  template <class Out, class Vendor>
  void Append(Out& out, const Vendor&) const {
    out += separator;
    out += name;
    out += '=';
  }
};

// A detail line's fields built in a stack buffer: no allocation; what does not fit is cut on a
// whole character.
class DetailText {
 public:
  DetailText() : out_(buffer_, sizeof buffer_) {}
  DetailText(const DetailText&) = delete;
  DetailText& operator=(const DetailText&) = delete;

  DetailText& operator+=(std::string_view text) {
    out_.Append(text);
    return *this;
  }
  DetailText& operator+=(char ch) {
    out_.Append(ch);
    return *this;
  }
  std::string_view Finish() {
    out_.EndOnWholeCharacter();
    return out_.view();
  }

 private:
  char buffer_[5048];
  apilog::LineBuffer out_;
};

// The fields of a detail line as ", A=a, B=b".
template <class Vendor, class List>
std::string_view ShownFields(const List& fields, const Vendor& vendor, DetailText& text) {
  fields.ForEach([&](const auto& field) { field.Append(text, vendor); });
  return text.Finish();
}

template <class Vendor, class Client, class List>
void CopyFields(const List& fields, const Vendor& vendor, Client& client) {
  fields.ForEach([&](const auto& field) { field.Apply(vendor, client); });
}

// The answer's name in its detail line: its own detail name where it has one.
template <class A>
constexpr std::string_view DetailName() {
  if constexpr (requires { A::kDetailName; }) {
    return A::kDetailName;
  } else {
    return A::kName;
  }
}

// The client record of an answer's counter record: copies, then computes; false when the record
// is skipped.
template <class A>
bool Build(typename A::Vendor& vendor, typename A::Client& client) {
  CopyFields(A::kCopied, vendor, client);
  if constexpr (requires { A::Compute(vendor, client); }) {
    return A::Compute(vendor, client);
  } else {
    return true;
  }
}

using reqfields::FieldList;

}  // namespace jzans

// Inside an answer description (which names its Vendor and Client records).
#define JZ_ANS(field) ::jzans::Copied{&Vendor::field, &Client::field}
#define JZ_ANS_TO(from, to) ::jzans::Copied{&Vendor::from, &Client::to}
#define JZ_SHOW(field) REQ_LOG(field)
#define JZ_SHOW_SECRET(field) REQ_LOG_SECRET(field)
#define JZ_UNVALUED(name) ::jzans::Unvalued{#name}
#define JZ_UNVALUED_SEP(separator, name) ::jzans::Unvalued{#name, separator}
