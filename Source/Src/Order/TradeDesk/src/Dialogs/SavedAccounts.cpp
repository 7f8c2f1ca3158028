/*
 * Splits, counts and searches the ";"-terminated account text the settings file keeps for each
 * counter type, and refuses accounts that would break that format. The login dialog fills its
 * account combo from SavedAccountLines and uses the other three when appending the latest account
 * on save.
 */
#include "SavedAccounts.h"

#include <algorithm>
#include <string_view>

#include "TradeDesk/CommonKeyDefs.h"

namespace order_login {

namespace {
// Empty lines past the list's last account: a count far beyond the list is damage, and taken
// whole it would ask for billions of lines.
constexpr int kMostLinesPastTheList = 100;
}  // namespace

std::vector<CString> SavedAccountLines(const CString& list, int count) {
  std::vector<CString> lines;
  std::string_view rest(list.GetString(), static_cast<std::size_t>(list.GetLength()));
  int pastTheList = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t end = rest.find(';');
    if (end == std::string_view::npos) {
      if (++pastTheList > kMostLinesPastTheList) break;
      lines.emplace_back();
      continue;
    }
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return lines;
}

int AccountsInList(const CString& list) {
  const std::string_view text(list.GetString(), static_cast<std::size_t>(list.GetLength()));
  // Counts separators only, so a trailing entry without ";" is not counted: "a;b" gives 1.
  return static_cast<int>(std::count(text.begin(), text.end(), ';'));
}

bool ListHoldsAccount(const CString& list, const CString& account) {
  std::string_view rest(list.GetString(), static_cast<std::size_t>(list.GetLength()));
  const std::string_view wanted(account.GetString(), static_cast<std::size_t>(account.GetLength()));
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    // With no ";" left, substr takes the whole rest, so an unterminated last entry still matches:
    // "a;b" holds "b".
    if (rest.substr(0, end) == wanted) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// FindOneOf returns -1 when none of the characters occurs.
bool IsSavableAccount(const CString& account) { return account.FindOneOf(";\r\n") < 0; }

}  // namespace order_login
