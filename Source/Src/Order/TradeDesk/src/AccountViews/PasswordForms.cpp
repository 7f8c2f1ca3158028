/*
 * Builds the counter-specific request records for changing a fund or trading password, and zeroes
 * memory. Each Make function picks one form by counter type. The CTP family gets broker, user and
 * both passwords. The ma option form, filled by FillMaOptionForm, adds the customer code, the
 * kind, the auth type, the encryption type and the key. The ma stock fund form carries the capital
 * account code. WipeBytes uses explicit_bzero, which the optimiser may not drop, so a record can
 * be cleared after it is sent.
 */
#include "PasswordForms.h"

#include <string.h>

#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

// The plain, option and stock CTP counters all take the same CTP field layout below.
bool IsCtpFamily(int counterType) {
  return Order_IsCTPCounter(counterType) || Order_IsCTP_OPTCounter(counterType) || Order_IsCTP_STKCounter(counterType);
}

// The ma option counter's extension of both records.
template <class Record>
void FillMaOptionForm(Record& record, char kind, const char* oldPassword, const char* newPassword) {
  record.llUserCode = Order_GetCustCode();
  record.chUseScope = kind;
  record.chAuthType = Order_GetAUTH_TYPE();
  fixed_text::SetText(record.szOldAuthData, oldPassword);
  fixed_text::SetText(record.szNewAuthData, newPassword);
  const CString encryptType = Order_GetENCRYPT_TYPE();
  // An empty encryption type leaves the field NUL instead of indexing into an empty string.
  record.chEncryptType = encryptType.IsEmpty() ? '\0' : encryptType[0];
  CString key = Order_GetENCRYPT_KEY();
  fixed_text::SetText(record.szEncryptKey, key.GetString());
  // The local copy of the key is handed to WipeText right after it is copied, so the key is left
  // only in the record.
  WipeText(key);
}

}  // namespace

void WipeBytes(void* bytes, std::size_t size) {
  // A null pointer or a zero size does nothing, so an empty range never reaches explicit_bzero.
  if (bytes != nullptr && size != 0) explicit_bzero(bytes, size);
}

CThostFtdcTradingAccountPasswordUpdateFieldEx MakeFundPasswordUpdate(int counterType, const char* oldPassword,
                                                                     const char* newPassword) {
  // Value-initialised, so every field the chosen form does not set stays zero; a counter matching
  // no branch returns an all-zero record.
  CThostFtdcTradingAccountPasswordUpdateFieldEx record{};
  if (IsCtpFamily(counterType)) {
    fixed_text::SetText(record.BrokerID, Order_GetBrokerID().GetString());
    fixed_text::SetText(record.AccountID, Order_GetUserID().GetString());
    fixed_text::SetText(record.OldPassword, oldPassword);
    fixed_text::SetText(record.NewPassword, newPassword);
    fixed_text::SetText(record.CurrencyID, "CNY");
  } else if (Order_IsJZCounter(counterType)) {
    FillMaOptionForm(record, kFundPasswordKind, oldPassword, newPassword);
  } else if (Order_IsJZ_STKCounter(counterType)) {
    record.llCuacctCode = Order_GetCuacctCode();
    fixed_text::SetText(record.szOldFundPwd, oldPassword);
    fixed_text::SetText(record.szNewFundPwd, newPassword);
  }
  return record;
}

CThostFtdcUserPasswordUpdateFieldEx MakeTradingPasswordUpdate(int counterType, const char* oldPassword,
                                                              const char* newPassword) {
  CThostFtdcUserPasswordUpdateFieldEx record{};
  if (IsCtpFamily(counterType)) {
    fixed_text::SetText(record.BrokerID, Order_GetBrokerID().GetString());
    fixed_text::SetText(record.UserID, Order_GetUserID().GetString());
    fixed_text::SetText(record.OldPassword, oldPassword);
    fixed_text::SetText(record.NewPassword, newPassword);
  } else {
    // Unlike the fund form, every counter outside the CTP family takes the ma option form here,
    // with kind '4'.
    FillMaOptionForm(record, kTradingPasswordKind, oldPassword, newPassword);
  }
  return record;
}

}  // namespace tradedesk
