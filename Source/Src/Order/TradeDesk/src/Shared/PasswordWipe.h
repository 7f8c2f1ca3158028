#pragma once
// Clears a record's password when it leaves scope: the stack copy of the trading password lives
// only as long as the calls that need it.
#include <cstddef>

namespace tradedesk {

template <class Record>
class PasswordWipe {
 public:
  explicit PasswordWipe(Record& record) : record_(record) {}
  ~PasswordWipe() {
    volatile char* bytes = record_.Password;
    for (std::size_t i = 0; i < sizeof record_.Password; ++i) bytes[i] = 0;
  }
  PasswordWipe(const PasswordWipe&) = delete;
  PasswordWipe& operator=(const PasswordWipe&) = delete;

 private:
  Record& record_;
};

}  // namespace tradedesk
