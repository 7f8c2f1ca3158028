#pragma once
// Clears secrets: a record's password when it leaves scope (the stack copy of the trading password
// lives only as long as the calls that need it), and a secret text before it lets go of its bytes.
#include <cstddef>

#include "Afx/CString.h"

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

// Clears a secret text's bytes before the text lets go of them.
inline void WipeText(CString& text) {
  if (text.IsEmpty()) return;
  volatile char* bytes = text.GetBuffer();
  for (int i = 0; i < text.GetLength(); ++i) bytes[i] = 0;
  text.Empty();
}

}  // namespace tradedesk
