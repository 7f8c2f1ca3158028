/*
 * Simulates the bank side of the counter. It checks bank requests against the configured bank
 * settings and the asker's password, moves money between its own balance and the account's funds,
 * and keeps a serial record for each successful transfer. Handle dispatches by call kind. It
 * returns false for kinds that are not bank requests, so the caller can answer those itself.
 * Answers are queued on the channel with Deliver, so they reach the callback object in the order
 * they were queued. The contract-bank, notice and transfer-serial queries are answered from the
 * settings and the stored serials.
 */
#include "Vendors/Ctp/CtpSimBank.h"

#include <cstring>

#include "Vendors/Channel/QueuedCallback.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/FixedText.h"
#include "Win32/TimeText.h"

namespace ctp {
namespace {

using fixed_text::SetText;
using fixed_text::Text;
using Spi = CThostFtdcTraderSpi;

// Error codes of the bank side, beside the counter's own.
constexpr int kUnknownBank = 120;
constexpr int kBadBankPassword = 121;
constexpr int kBadAccountPassword = 122;
constexpr int kBadAmount = 123;
constexpr int kNotEnoughMoney = 124;

// Any code it does not know, including 0 and the counter's own codes, yields an empty text.
const char* BankErrorText(int error) {
  switch (error) {
    case kUnknownBank: return "未签约的银行";
    case kBadBankPassword: return "银行密码错误";
    case kBadAccountPassword: return "资金密码错误";
    case kBadAmount: return "转账金额有误";
    case kNotEnoughMoney: return "可转资金不足";
    default: return "";
  }
}

// ErrorID is the code as given; ErrorMsg comes from the bank texts.
CThostFtdcRspInfoField InfoOf(int error) {
  CThostFtdcRspInfoField info{};
  info.ErrorID = error;
  SetText(info.ErrorMsg, BankErrorText(error));
  return info;
}

// Refuses a bank request with `error`: the answer and the error return echo the request without
// its passwords.
template <class Request, class Answer, class ErrorReturn>
void Refuse(vendor::SpiChannel<Spi>& channel, const RecordedCall& call, Request echoed, int error, Answer answer,
            ErrorReturn errorReturn) {
  // The request arrives by value, so only this copy loses its passwords; the call's stored record
  // is left as it was.
  std::memset(echoed.BankPassWord, 0, sizeof echoed.BankPassWord);
  std::memset(echoed.Password, 0, sizeof echoed.Password);
  // The OnRsp answer is queued before the error return, so the callback object receives them in
  // that order. The answer has bIsLast true because it is the only one.
  channel.Deliver(vendor::MakeCallback(answer, echoed, InfoOf(error), call.requestId, true));
  channel.Deliver(vendor::MakeCallback(errorReturn, echoed, InfoOf(error)));
}

// The request's fields that the answer records share with it, up to the request id.
template <class Answer, class Request>
Answer AnswerFrom(const Request& request) {
  // Only the shared fields are copied; every other field stays zero.
  Answer answer{};
  SetText(answer.TradeCode, Text(request.TradeCode));
  SetText(answer.BankID, Text(request.BankID));
  SetText(answer.BankBranchID, Text(request.BankBranchID));
  SetText(answer.BrokerID, Text(request.BrokerID));
  SetText(answer.AccountID, Text(request.AccountID));
  SetText(answer.CurrencyID, Text(request.CurrencyID));
  // The trade date and time come from the local clock when the answer is built, not from the
  // request.
  SetText(answer.TradeDate, win32::LocalDateText());
  SetText(answer.TradeTime, win32::LocalTimeText());
  // This copies the record's own RequestID field. It is separate from call.requestId, which is
  // passed to the callbacks.
  answer.RequestID = request.RequestID;
  return answer;
}

}  // namespace

template <class Request>
int SimBank::Check(const Request& request, const Asker& asker) const {
  // The checks run in order and the first failure decides the code. For example, a wrong bank id
  // together with a wrong password gives kUnknownBank. The result is 0 only when all three match.
  if (Text(request.BankID) != settings_.bankId) return kUnknownBank;
  if (Text(request.BankPassWord) != settings_.bankPassword) return kBadBankPassword;
  if (Text(request.Password) != asker.password) return kBadAccountPassword;
  return 0;
}

void SimBank::Transfer(vendor::SpiChannel<Spi>& channel, const RecordedCall& call, const Asker& asker,
                       const Funds& funds, bool intoAccount) {
  const auto request = call.GetRecord<CThostFtdcReqTransferField>();
  int error = Check(request, asker);
  const double amount = request.TradeAmount;
  // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts; NaN > 0
  // is false.
  if (error == 0 && !(amount > 0)) error = kBadAmount;
  // The limit depends on direction: a transfer into the account is checked against the bank
  // balance, one out of it against the available funds. The check is strict, so an amount equal to
  // the limit passes.
  if (error == 0 && amount > (intoAccount ? balance_ : funds.available())) error = kNotEnoughMoney;
  if (error != 0) {
    // The answer and error-return callbacks are chosen to match the transfer's direction.
    Refuse(channel, call, request, error,
           intoAccount ? &Spi::OnRspFromBankToFutureByFuture : &Spi::OnRspFromFutureToBankByFuture,
           intoAccount ? &Spi::OnErrRtnBankToFutureByFuture : &Spi::OnErrRtnFutureToBankByFuture);
    return;
  }
  // Example: with a balance of 1000, a transfer of 300 into the account leaves 700 in the bank and
  // adds 300 to the funds. A transfer out does the reverse.
  balance_ += intoAccount ? -amount : amount;
  funds.move(intoAccount ? amount : -amount);

  auto answer = AnswerFrom<CThostFtdcRspTransferField>(request);
  // Pre-incremented, so each successful transfer gets a serial one above the previous one, and a
  // refused transfer uses none.
  answer.PlateSerial = ++plateSerial_;
  SetText(answer.TradingDay, asker.tradingDay);
  SetText(answer.BankAccount, settings_.bankAccount);
  SetText(answer.UserID, asker.userId);
  answer.TradeAmount = amount;
  answer.TransferStatus = '0';
  // On success only this return is queued; no OnRsp answer is sent.
  channel.Deliver(vendor::MakeCallback(
      intoAccount ? &Spi::OnRtnFromBankToFutureByFuture : &Spi::OnRtnFromFutureToBankByFuture, answer));

  // The stored serial takes the bank fields from the settings and the account from the asker, with
  // AccountID and InvestorID both set to the user id. The currency is fixed, whereas the answer
  // copied the request's currency.
  CThostFtdcTransferSerialField serial{};
  serial.PlateSerial = answer.PlateSerial;
  SetText(serial.TradeDate, Text(answer.TradeDate));
  SetText(serial.TradingDay, asker.tradingDay);
  SetText(serial.TradeTime, Text(answer.TradeTime));
  SetText(serial.TradeCode, Text(request.TradeCode));
  SetText(serial.BankID, settings_.bankId);
  SetText(serial.BankBranchID, settings_.bankBranchId);
  SetText(serial.BankAccount, settings_.bankAccount);
  SetText(serial.BrokerID, asker.brokerId);
  SetText(serial.AccountID, asker.userId);
  SetText(serial.InvestorID, asker.userId);
  SetText(serial.CurrencyID, "CNY");
  serial.TradeAmount = amount;
  serial.AvailabilityFlag = '1';
  // Appended in transfer order; the transfer-serial query lists the serials in this order.
  serials_.push_back(serial);
}

void SimBank::QueryBalance(vendor::SpiChannel<Spi>& channel, const RecordedCall& call, const Asker& asker) {
  const auto request = call.GetRecord<CThostFtdcReqQueryAccountField>();
  if (const int error = Check(request, asker)) {
    Refuse(channel, call, request, error, &Spi::OnRspQueryBankAccountMoneyByFuture,
           &Spi::OnErrRtnQueryBankBalanceByFuture);
    return;
  }
  auto answer = AnswerFrom<CThostFtdcNotifyQueryAccountField>(request);
  SetText(answer.BankAccount, settings_.bankAccount);
  // Both the usable amount and the withdrawable amount report the whole bank balance.
  answer.BankUseAmount = balance_;
  answer.BankFetchAmount = balance_;
  channel.Deliver(vendor::MakeCallback(&Spi::OnRtnQueryBankBalanceByFuture, answer));
}

// Returns true for each kind it answers, even when it refuses the request, and false otherwise so
// the caller can handle the call.
bool SimBank::Handle(vendor::SpiChannel<Spi>& channel, const RecordedCall& call, const Asker& asker,
                     const Funds& funds) {
  switch (call.kind) {
    case CallKind::ReqQryContractBank: {
      CThostFtdcContractBankField bank{};
      SetText(bank.BrokerID, asker.brokerId);
      SetText(bank.BankID, settings_.bankId);
      SetText(bank.BankBrchID, settings_.bankBranchId);
      SetText(bank.BankName, settings_.bankName);
      // A single record with null response information and bIsLast true.
      channel.Deliver(vendor::MakeCallback(&Spi::OnRspQryContractBank, bank, nullptr, call.requestId, true));
      return true;
    }
    case CallKind::ReqFromBankToFutureByFuture:
      Transfer(channel, call, asker, funds, true);
      return true;
    case CallKind::ReqFromFutureToBankByFuture:
      Transfer(channel, call, asker, funds, false);
      return true;
    case CallKind::ReqQueryBankAccountMoneyByFuture:
      QueryBalance(channel, call, asker);
      return true;
    case CallKind::ReqQryTransferSerial: {
      std::vector<CThostFtdcTransferSerialField> mine;
      for (const auto& serial : serials_) {
        // Only serials whose broker and account match the asker are listed; other users' transfers
        // are left out.
        if (Text(serial.BrokerID) == asker.brokerId && Text(serial.AccountID) == asker.userId) mine.push_back(serial);
      }
      vendor::AnswerList(channel, &Spi::OnRspQryTransferSerial, mine, call.requestId);
      return true;
    }
    case CallKind::ReqQryNotice: {
      CThostFtdcNoticeField notice{};
      SetText(notice.BrokerID, asker.brokerId);
      SetText(notice.Content, settings_.customerNotice);
      channel.Deliver(vendor::MakeCallback(&Spi::OnRspQryNotice, notice, nullptr, call.requestId, true));
      return true;
    }
    case CallKind::ReqQryTradingNotice: {
      CThostFtdcTradingNoticeField notice{};
      SetText(notice.BrokerID, asker.brokerId);
      SetText(notice.InvestorID, asker.userId);
      SetText(notice.UserID, asker.userId);
      SetText(notice.SendTime, win32::LocalTimeText());
      // Always a single notice, so its sequence number is always 1.
      notice.SequenceNo = 1;
      SetText(notice.FieldContent, settings_.tradingNotice);
      channel.Deliver(vendor::MakeCallback(&Spi::OnRspQryTradingNotice, notice, nullptr, call.requestId, true));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ctp
