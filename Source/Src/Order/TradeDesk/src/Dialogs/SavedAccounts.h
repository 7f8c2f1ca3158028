#pragma once
// The accounts used before with a counter type, as the settings file keeps them: one text of
// accounts each followed by ";", and their number.
#include <vector>

#include "Afx/CString.h"

namespace order_login {

// The lines the account list shows: `count` times the text up to the next ";" (an empty line
// once the text has no ";" left, at most 100 of them).
std::vector<CString> SavedAccountLines(const CString& list, int count);
// The number of accounts the list holds (each followed by ";").
int AccountsInList(const CString& list);
// True when one of the list's ";"-separated entries is the account itself.
bool ListHoldsAccount(const CString& list, const CString& account);
// False for an account the file cannot keep as one entry of one line (";", CR or LF in it).
bool IsSavableAccount(const CString& account);

}  // namespace order_login
