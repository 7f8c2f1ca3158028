#pragma once
// How a request of an adapter (CTP or ma) turns a client record into a vendor record: a list of
// the fields it copies and a list of the fields its detail line names, both written once per
// request (see Ctp/RequestTable.h, Ma/RequestTable.h) and applied here.
//
// Texts are cut to the vendor field's width less one, so they stay terminated; numbers and
// single-character flags are copied as they are. Vendor fields that no list names stay zero.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Win32/FixedText.h"

// A list of field descriptions, kept flat: one base per field, so that a list of forty fields
// costs the compiler forty small classes, not a std::tuple's nested levels and constructor checks
// (which made the field tables most of the adapters' compile time). A namespace of its own, so
// that a call on a list finds the functions of its fields' namespace alone.
namespace fieldtable {

template <std::size_t Index, class Field>
struct FieldSlot {
  Field field;
};

template <class Indices, class... Fields>
struct FieldTable;

template <std::size_t... Index, class... Fields>
struct FieldTable<std::index_sequence<Index...>, Fields...> : FieldSlot<Index, Fields>... {
  // Calls `visit` on each field in the list's order.
  template <class Visit>
  constexpr void ForEach(Visit&& visit) const {
    (visit(static_cast<const FieldSlot<Index, Fields>&>(*this).field), ...);
  }
};

}  // namespace fieldtable

namespace reqfields {

// A text field copied into another, cut to the target's width less one.
template <std::size_t N, std::size_t M>
void CopyText(char (&to)[N], const char (&from)[M]) {
  fixed_text::SetText(to, fixed_text::Text(from));
}

// Copies a text into a text field, cut to its width less one.
template <std::size_t N>
void CopyText(char (&to)[N], std::string_view from) {
  fixed_text::SetText(to, from);
}

// A number or flag field of one record copied into one of its type in another, by bytes: in a
// record packed to 4 bytes a double may sit off its natural alignment, so neither field is bound
// to a reference or a pointer of its type.
template <class To, class From, class Field>
void CopyValue(To& to, Field To::*toField, const From& from, Field From::*fromField) {
  std::memcpy(reinterpret_cast<unsigned char*>(&(to.*toField)),
              reinterpret_cast<const unsigned char*>(&(from.*fromField)), sizeof(Field));
}

// The text of a fixed-width field, up to its terminator or its width.
template <std::size_t N>
std::string_view TextOf(const char (&field)[N]) {
  return fixed_text::Text(field);
}

// A field copied from the client record into a vendor field (of the same name, or another).
template <class Client, class Vendor, class ClientMember, class VendorMember>
struct Copied {
  ClientMember Client::*from;
  VendorMember Vendor::*to;

  void Apply(const Client& client, Vendor& vendor) const {
    if constexpr (std::is_array_v<VendorMember>) {
      CopyText(vendor.*to, client.*from);
    } else {
      static_assert(std::is_same_v<ClientMember, VendorMember>, "numbers and flags keep their type");
      CopyValue(vendor, to, client, from);
    }
  }
};

// Deduced from the two members (spelled out for compilers without aggregate deduction).
template <class Client, class Vendor, class ClientMember, class VendorMember>
Copied(ClientMember Client::*, VendorMember Vendor::*) -> Copied<Client, Vendor, ClientMember, VendorMember>;

// A field of the vendor record that a detail line names: ", label=value" (or another separator
// before it); an unset flag shows no value.
template <class Vendor, class Member>
struct Logged {
  std::string_view label;
  Member Vendor::*member;
  std::string_view separator = ", ";

  // `out`: a std::string, or any text that appends string views and characters alike.
  template <class Out>
  void Append(Out& out, const Vendor& vendor) const {
    out += separator;
    out += label;
    out += '=';
    const Member& value = vendor.*member;
    if constexpr (std::is_array_v<Member>) {
      static_assert(std::is_same_v<std::remove_extent_t<Member>, char>);
      out += TextOf(value);
    } else if constexpr (std::is_same_v<Member, char>) {
      if (value != '\0') out += value;  // an unset flag shows as nothing, never as a NUL byte
    } else {
      static_assert(std::is_same_v<Member, int> || std::is_same_v<Member, long long>,
                    "detail lines name texts, flags, ints and 64-bit ints");
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      out += std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
  }
};

template <class Vendor, class Member>
Logged(std::string_view, Member Vendor::*) -> Logged<Vendor, Member>;
template <class Vendor, class Member>
Logged(std::string_view, Member Vendor::*, std::string_view) -> Logged<Vendor, Member>;

// A secret field that a detail line names: its value always shows as six asterisks.
template <class Vendor, class Member>
struct Masked {
  std::string_view label;
  Member Vendor::*member;
  std::string_view separator = ", ";

  template <class Out>
  void Append(Out& out, const Vendor&) const {
    out += separator;
    out += label;
    out += std::string_view("=******");
  }
};

template <class Vendor, class Member>
Masked(std::string_view, Member Vendor::*) -> Masked<Vendor, Member>;
template <class Vendor, class Member>
Masked(std::string_view, Member Vendor::*, std::string_view) -> Masked<Vendor, Member>;

// A password, authentication data, a key or a token by its name; "...Pwd" is a password, while
// a "...PwdFlag" only says whether one is needed.
consteval bool IsSecretName(std::string_view name) {
  for (std::string_view secret : {"Pass", "AuthData", "EncryptKey", "CurrentKey", "Token"}) {
    if (name.find(secret) != std::string_view::npos) return true;
  }
  return name.ends_with("Pwd");
}

// Stops the build when a detail line would show a secret (a password, authentication data, a
// key or a token): those go to the counter and show only masked in a line.
consteval std::string_view NotSecret(std::string_view name) {
  if (IsSecretName(name)) throw "a detail line must not show a secret field";
  return name;
}

template <class... Fields>
constexpr fieldtable::FieldTable<std::index_sequence_for<Fields...>, Fields...> FieldList(Fields... fields) {
  return {{fields}...};
}

template <class Client, class Vendor, class List>
void CopyFields(const List& fields, const Client& client, Vendor& vendor) {
  fields.ForEach([&](const auto& field) { field.Apply(client, vendor); });
}

// The named fields as ", A=a, B=b".
template <class Vendor, class List>
std::string LoggedFields(const List& fields, const Vendor& vendor) {
  std::string out;
  fields.ForEach([&](const auto& field) { field.Append(out, vendor); });
  return out;
}

}  // namespace reqfields

// Inside a request description (which names its Client and Vendor records): a field copied to
// the vendor field of the same name (or to another), a field named in the detail line, one named
// under another label or after another separator, and a secret shown masked. A secret field
// cannot be shown otherwise.
#define REQ_COPY(field) ::reqfields::Copied{&Client::field, &Vendor::field}
#define REQ_COPY_TO(from, to) ::reqfields::Copied{&Client::from, &Vendor::to}
#define REQ_LOG_SEP(separator, field) \
  ::reqfields::Logged{::reqfields::NotSecret(#field), &Vendor::field, separator}
#define REQ_LOG_SECRET(field) ::reqfields::Masked{std::string_view(#field), &Vendor::field}
#define REQ_LOG(field) ::reqfields::Logged{::reqfields::NotSecret(#field), &Vendor::field}
#define REQ_LOG_AS(label, field) \
  ::reqfields::Logged{(::reqfields::NotSecret(#field), ::reqfields::NotSecret(label)), &Vendor::field}
