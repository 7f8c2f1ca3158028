#pragma once
// The requests of the transfer dialog, per counter form, and the texts of its serial list. The
// passwords go only into the record's own fields, each within its width.
#include <cstddef>
#include <cstring>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk::transfer {

// What the user gave: the bank clicked, the two passwords and the amount typed.
struct TransferInputs {
  CString bankID;
  CString bankBranchID;
  CString futuresPassword;
  CString bankPassword;
  CString amountText;
};

// What TradeCore holds for the logged-in user.
struct SessionValues {
  CString brokerID;
  CString userID;
  long long cuacctCode = 0;
  CString encryptType;
  CString encryptKey;
  int requestID = 0;  // the request id the record carries
};

// How many characters the password edits take on a counter type: the narrowest field their
// text fills there, less its terminator, so that nothing typed is cut.
int PasswordLimit(int counterType);

// The amount typed, read strictly (a plain decimal: digits with at most one point) and kept only
// when it is above 0, is money (at most kMoneyDecimals decimals) and its text fits the ma record's
// amount field, which carries it as typed. Anything else is not sent; the reading tells the user
// which of the two it was: not a positive amount, or finer than a fen.
inline constexpr std::size_t kMoneyDecimals = 2;
enum class AmountReading { Taken, NotPositiveMoney, TooManyDecimals };
AmountReading ReadAmount(const CString& typed, double& amount);

// The bank balance query: the CTP form (CTP counters and the ma stock counter) and the ma option
// form, which fills only the counter block.
void BuildCtpBalanceQuery(const TransferInputs& in, const SessionValues& session, CThostFtdcReqQueryAccountFieldEx& record);
void BuildMaBalanceQuery(const TransferInputs& in, const SessionValues& session, CThostFtdcReqQueryAccountFieldEx& record);
// The transfer: CTP form (trade code "202001" into the account, "202002" out of it) and the ma form.
void BuildCtpTransfer(const TransferInputs& in, const SessionValues& session, bool intoAccount,
                      CThostFtdcReqTransferFieldEx& record);
void BuildMaTransfer(const TransferInputs& in, const SessionValues& session, bool intoAccount,
                     CReqOptBankDeriTransFieldEx& record);

// Clears a record that held passwords, in a way the compiler keeps.
template <class Record>
void Wipe(Record& record) {
  explicit_bzero(&record, sizeof record);
}

// The cells of a serial row, in the list's column order.
std::vector<CString> SerialCells(const CThostFtdcTransferSerialFieldEx& serial,
                                 const std::vector<CThostFtdcContractBankFieldEx>& banks);

}  // namespace tradedesk::transfer
