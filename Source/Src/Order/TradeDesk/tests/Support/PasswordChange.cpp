/*
 * Types into the change-password dialog's three edits in order (old, new, confirmation), emptying
 * each one first so the typed text replaces its content. A missing field is recorded as a gtest
 * failure, and the loop goes on to the next field.
 */
#include "PasswordChange.h"

#include <utility>

#include <gtest/gtest.h>

#include "TestSupport/UiTest.h"
#include "TradeDesk/AccountDialogIds.h"

namespace tradedesk_testing {

void TypePasswordChange(CWnd& dialog, const char* oldPassword, const char* newPassword, const char* confirmation) {
  for (auto [id, text] : {std::pair{account_ids::kPwdOld, oldPassword}, std::pair{account_ids::kPwdNew, newPassword},
                          std::pair{account_ids::kPwdConfirm, confirmation}}) {
    CWnd* edit = dialog.GetDlgItem(static_cast<int>(id));
    if (edit == nullptr) {
      ADD_FAILURE() << "the dialog has no field " << id;
      continue;
    }
    edit->SetWindowText("");
    testing_support::TypeInto(*edit, text);
  }
}

}  // namespace tradedesk_testing
