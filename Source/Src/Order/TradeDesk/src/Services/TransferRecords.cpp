/*
 * Builds the request records the transfer dialog sends, from what the user typed and a snapshot of
 * TradeCore's session, in a CTP form and a ma form. It also checks a typed amount, caps password
 * length by counter type, and turns a serial into list cells. The static_asserts keep every
 * password field the same width within each form, so one PasswordLimit fits every record a
 * password is copied into.
 */
#include "TransferRecords.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TradeCore/CounterKind.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace tradedesk::transfer {
namespace {

using fixed_text::SetText;
using fixed_text::Text;

// If a record's password field changes width, the asserts below fail to compile instead of letting
// the password be cut.
constexpr std::size_t kCtpPasswordWidth = sizeof(CThostFtdcReqTransferFieldEx::Password);
constexpr std::size_t kMaPasswordWidth = sizeof(CReqOptBankDeriTransFieldEx::szFundPwd);
static_assert(sizeof(CThostFtdcReqTransferFieldEx::BankPassWord) == kCtpPasswordWidth);
static_assert(sizeof(CThostFtdcReqQueryAccountFieldEx::Password) == kCtpPasswordWidth);
static_assert(sizeof(CReqOptBankDeriTransFieldEx::szBankPwd) == kMaPasswordWidth);
static_assert(sizeof(CThostFtdcReqQueryAccountFieldEx::szText572) == kMaPasswordWidth);
static_assert(sizeof(CThostFtdcReqQueryAccountFieldEx::szText605) == kMaPasswordWidth);

struct CodeText {
  const char* code;
  const char* text;
};
// Trade codes shown as text in the serials list; any code not listed is shown raw.
constexpr CodeText kTradeCodes[] = {
    {"102001", "银行发起银行资金转期货"},
    {"102002", "银行发起期货资金转银行"},
    {"202001", "期货发起银行资金转期货"},
    {"202002", "期货发起期货资金转银行"},
};

CString Money(double value) {
  CString text;
  text.Format("%.2f", value);
  return text;
}

// Any other flag is shown as its own character, and '\0' as an empty cell.
CString AvailabilityText(char flag) {
  switch (flag) {
    case '0': return "未确认";
    case '1': return "有效";
    case '2': return "冲正";
    default: return CString(flag == '\0' ? "" : std::string(1, flag).c_str());
  }
}

// The CTP fields both bank records share.
template <class Record>
void FillCtpCommon(const TransferInputs& in, const SessionValues& session, Record& record) {
  // One template serves both CTP records, which share these field names; RequestID is the id the
  // dialog waits under.
  SetText(record.BankID, in.bankID.GetString());
  SetText(record.BankBranchID, in.bankBranchID.GetString());
  SetText(record.BrokerID, session.brokerID.GetString());
  SetText(record.BankPassWord, in.bankPassword.GetString());
  SetText(record.AccountID, session.userID.GetString());
  SetText(record.Password, in.futuresPassword.GetString());
  record.VerifyCertNoFlag = '1';
  SetText(record.CurrencyID, "CNY");
  record.BankPwdFlag = '0';
  record.SecuPwdFlag = '1';
  record.RequestID = session.requestID;
}

}  // namespace

// The checks run in order: a positive number, then at most kMoneyDecimals digits after the point,
// then a length that fits szTransAmt with its terminator. `!(value > 0)` also turns away NaN.
AmountReading ReadAmount(const CString& typed, double& amount) {
  const std::string_view text = typed.str();
  double value = 0;
  if (!number_text::ParsePlainDecimal(text, value) || !(value > 0)) return AmountReading::NotPositiveMoney;
  // Money: no finer than a fen.
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos && text.size() - point - 1 > kMoneyDecimals) return AmountReading::TooManyDecimals;
  // The ma form copies the typed text into szTransAmt, so text too long for that field is refused.
  if (static_cast<std::size_t>(typed.GetLength()) >= sizeof(CReqOptBankDeriTransFieldEx::szTransAmt)) {
    return AmountReading::NotPositiveMoney;
  }
  amount = value;
  return AmountReading::Taken;
}

int PasswordLimit(int counterType) {
  const bool ma = tradecore::IsMaCounter(counterType);
  // One is left for the terminator, so a password of exactly this length still fits.
  return static_cast<int>((ma ? kMaPasswordWidth : kCtpPasswordWidth) - 1);
}

void BuildCtpBalanceQuery(const TransferInputs& in, const SessionValues& session,
                          CThostFtdcReqQueryAccountFieldEx& record) {
  // Each builder zeroes the whole record first, so fields from an earlier use never stay.
  record = {};
  SetText(record.TradeCode, "204002");
  FillCtpCommon(in, session, record);
}

void BuildMaBalanceQuery(const TransferInputs& in, const SessionValues& session,
                         CThostFtdcReqQueryAccountFieldEx& record) {
  record = {};
  record.llCuacctCode = session.cuacctCode;
  record.chFlag557 = '0';
  // The bank code's leading digits as a number.
  record.iNumber568 = number_text::LeadingInteger<int>(in.bankID);
  SetText(record.szText572, in.futuresPassword.GetString());
  SetText(record.szText605, in.bankPassword.GetString());
  // The first character of the encryption type, or '\0' when it is empty.
  record.chFlag638 = session.encryptType.IsEmpty() ? '\0' : session.encryptType[0];
  SetText(record.szText639, session.encryptKey.GetString());
}

void BuildCtpTransfer(const TransferInputs& in, const SessionValues& session, bool intoAccount,
                      CThostFtdcReqTransferFieldEx& record) {
  record = {};
  SetText(record.TradeCode, intoAccount ? "202001" : "202002");
  FillCtpCommon(in, session, record);
  // The dialog sends only an amount ReadAmount took; anything else would go out as 0.
  double amount = 0;
  // The amount is read again here, so an unchecked text gives 0.
  if (ReadAmount(in.amountText, amount) == AmountReading::Taken) record.TradeAmount = amount;
}

void BuildMaTransfer(const TransferInputs& in, const SessionValues& session, bool intoAccount,
                     CReqOptBankDeriTransFieldEx& record) {
  record = {};
  record.llCuacctCode = session.cuacctCode;
  record.chCurrency = '0';
  SetText(record.szFundPwd, in.futuresPassword.GetString());
  SetText(record.szBankCode, in.bankID.GetString());
  SetText(record.szBankPwd, in.bankPassword.GetString());
  record.chTransType = intoAccount ? '1' : '2';
  // The text goes as typed, not the parsed value.
  SetText(record.szTransAmt, in.amountText.GetString());
  record.chTransDirection = record.chTransType;
}

std::vector<CString> SerialCells(const CThostFtdcTransferSerialFieldEx& serial,
                                 const std::vector<CThostFtdcContractBankFieldEx>& banks) {
  std::vector<CString> cells;
  CString plate;
  // The cells are pushed in the order of kSerialColumns in the dialog.
  plate.Format("%d", serial.PlateSerial);
  cells.push_back(plate);
  cells.emplace_back(std::string(Text(serial.TradingDay)).c_str());
  cells.emplace_back(std::string(Text(serial.TradeTime)).c_str());
  const std::string code(Text(serial.TradeCode));
  CString codeText(code.c_str());
  for (const CodeText& known : kTradeCodes) {
    // There is no break, so a later entry would win; the codes in the table differ, so at most one
    // matches.
    if (code == known.code) codeText = known.text;
  }
  cells.push_back(codeText);
  CString bankName;
  // The first bank with the same code gives the name; when none matches, the cell stays empty.
  for (const auto& bank : banks) {
    if (Text(bank.BankID) == Text(serial.BankID)) {
      bankName = std::string(Text(bank.BankName)).c_str();
      break;
    }
  }
  cells.push_back(bankName);
  cells.emplace_back(std::string(Text(serial.BankAccount)).c_str());
  cells.push_back(Money(serial.TradeAmount));
  cells.emplace_back(std::string(Text(serial.CurrencyID)).c_str());
  cells.push_back(AvailabilityText(serial.AvailabilityFlag));
  cells.push_back(Money(serial.CustFee));
  cells.push_back(Money(serial.BrokerFee));
  cells.emplace_back(std::string(Text(serial.ErrorMsg)).c_str());
  return cells;
}

}  // namespace tradedesk::transfer
