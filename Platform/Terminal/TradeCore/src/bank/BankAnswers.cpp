// The trader object's answers of the bank business and the notices (TraderSpi.h).
#include <cstring>
#include <new>
#include <string>

#include "BankNoticeData.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/bank/BankAnswers.h"
#include "TradeCore/TradeCore.h"
#include "Win32/TimeText.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

using order_messages::Family;

// Registered once, while static data is initialised.
const UINT g_uMsgTransferRefused = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);
const UINT g_uMsgLoginNotice = RegisterWindowMessageA(order_messages::kMsgShowNoticeInfo);

constexpr const char* kCustomerNotice = "客户通知";
constexpr const char* kTradingNotice = "交易通知";

// Tells the order windows that the counter refused a bank request, as refused orders are told:
// once per request, though the counter answers a refusal twice. The refusal of the transfer last
// sent also reaches the transfer dialogs, which wait for its answer, with its request id as WPARAM.
void ReportBankRefusal(Core& core, int requestId, int errorId, std::string_view errorMsg) {
  if (errorId == 0 || !BankNoticeData::Get().FirstRefusal(requestId)) return;
  std::string text = "银期转账 ";
  text += errorMsg;
  core.log.Write(CString(text.c_str()));
  const bool transfer = requestId != 0 && requestId == BankNoticeData::Get().TransferRequestId();
  core.relay.Run([&core, text, transfer, requestId] {
    for (const WindowRegistry::Entry& entry : core.windows.Entries(Family::ClientOrder)) {
      SendMessageA(entry.window, g_uMsgTransferRefused, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (!transfer) return;
    for (const WindowRegistry::Entry& entry : core.windows.Entries(Family::BankTransfer)) {
      SendMessageA(entry.window, g_uMsgTransferRefused, static_cast<WPARAM>(requestId),
                   reinterpret_cast<LPARAM>(text.c_str()));
    }
  });
}

// One heap copy of the transfer return per transfer dialog, passwords blanked, with the request id
// it answers as WPARAM (a dialog ends its wait only for its own transfer's); a copy whose post
// fails is freed here.
void PostTransferReturn(Core& core, UINT number, const CThostFtdcRspTransferFieldEx& answer) {
  CThostFtdcRspTransferFieldEx clean = answer;
  std::memset(clean.BankPassWord, 0, sizeof clean.BankPassWord);
  std::memset(clean.Password, 0, sizeof clean.Password);
  for (const WindowRegistry::Entry& entry : core.windows.Entries(Family::BankTransfer)) {
    // Made with the allocator every module shares; the dialog deletes it.
    auto* copy = new (std::nothrow) CThostFtdcRspTransferFieldEx(clean);
    if (copy == nullptr) continue;
    if (!PostMessageA(entry.window, number, static_cast<WPARAM>(clean.RequestID), reinterpret_cast<LPARAM>(copy))) {
      delete copy;
    }
  }
}

// The return of a transfer either way: a refusal is reported, a done transfer goes to the dialogs
// as message `number`.
void TransferReturned(Core& core, UINT number, const CThostFtdcRspTransferFieldEx* answer) {
  if (answer == nullptr) return;
  if (answer->ErrorID != 0) {
    ReportBankRefusal(core, answer->RequestID, answer->ErrorID, fixed_text::Text(answer->ErrorMsg));
    return;
  }
  PostTransferReturn(core, number, *answer);
}

void NoticeArrived(Core& core, const char* category, std::string_view time, std::string_view text, int requestId,
                   WPARAM kind) {
  st_LocalNoticeField notice;
  notice.strCategory = category;
  notice.strTime = time.empty() ? CString(win32::LocalTimeText().c_str()) : CString(std::string(time).c_str());
  notice.strText = CString(std::string(text).c_str());
  BankNoticeData::Get().AddNotice(notice);
  core.Post(Family::LocalNotice, WM_LOCALNOTICEINSERT, 0, 0);
  // A notice no dialog asked for (the login's) is shown to the user by the order windows. Decided on
  // the UI thread, where the dialog notes its request id right after sending it.
  const std::string shown(text);
  core.relay.Run([&core, shown, requestId, kind] {
    if (requestId != 0 && requestId == BankNoticeData::Get().NoticeRequestId()) return;
    for (const WindowRegistry::Entry& entry : core.windows.Entries(Family::ClientOrder)) {
      SendMessageA(entry.window, g_uMsgLoginNotice, kind, reinterpret_cast<LPARAM>(shown.c_str()));
    }
  });
}

}  // namespace

void BankAnswers::OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,
                                       const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  BankNoticeData::Get().TakeBank(nRequestID, pContractBank, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void BankAnswers::OnRspQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx*,
                                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                     bool bIsLast) {
  // The balance itself comes as a return; a refusal has none to wait for.
  if (pRspInfo == nullptr || pRspInfo->ErrorID == 0) return;
  ReportBankRefusal(core_, nRequestID, pRspInfo->ErrorID, fixed_text::Text(pRspInfo->ErrorMsg));
  QueryAnswered(nRequestID, bIsLast);
}

void BankAnswers::OnRtnQueryBankBalanceByFuture(const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount) {
  if (pNotifyQueryAccount == nullptr) return;
  const CThostFtdcNotifyQueryAccountFieldEx& answer = *pNotifyQueryAccount;
  const int counter = core_.session.counterType();
  if (counter == kCounterJz || counter == kCounterJzStk) {
    // The ma counters answer with the serial of a transfer record that holds the balance. Their
    // answer carries no request id: it is taken as the last balance query's, whose id goes with it
    // (a dialog shows only the answer of the query it still waits for), and it ends that wait alone.
    const int requestId = core_.query.LastUnnumbered(QuerySession::Unnumbered::BankBalance);
    core_.Post(Family::BankTransfer, WM_QUERYBANKBALARSP, static_cast<WPARAM>(requestId),
               static_cast<LPARAM>(answer.PlateSerial));
    core_.query.UnnumberedAnswerComplete(QuerySession::Unnumbered::BankBalance);
    return;
  }
  if (answer.ErrorID != 0) {
    ReportBankRefusal(core_, answer.RequestID, answer.ErrorID, fixed_text::Text(answer.ErrorMsg));
  } else {
    BankNoticeData::Get().SetBalance(answer.BankUseAmount);
  }
  QueryAnswered(answer.RequestID, true);
}

void BankAnswers::OnErrRtnQueryBankBalanceByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                                   const CThostFtdcRspInfoFieldEx* pRspInfo) {
  if (pRspInfo == nullptr) return;
  const int requestId = pReqQueryAccount != nullptr ? pReqQueryAccount->RequestID : 0;
  ReportBankRefusal(core_, requestId, pRspInfo->ErrorID, fixed_text::Text(pRspInfo->ErrorMsg));
  if (pReqQueryAccount != nullptr) QueryAnswered(requestId, true);
}

void BankAnswers::OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool) {
  if (pRspInfo == nullptr) return;
  const int requestId = pReqTransfer != nullptr ? pReqTransfer->RequestID : nRequestID;
  ReportBankRefusal(core_, requestId, pRspInfo->ErrorID, fixed_text::Text(pRspInfo->ErrorMsg));
}

void BankAnswers::OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                bool bIsLast) {
  OnRspFromBankToFutureByFuture(pReqTransfer, pRspInfo, nRequestID, bIsLast);
}

void BankAnswers::OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                               const CThostFtdcRspInfoFieldEx* pRspInfo) {
  if (pRspInfo == nullptr) return;
  const int requestId = pReqTransfer != nullptr ? pReqTransfer->RequestID : 0;
  ReportBankRefusal(core_, requestId, pRspInfo->ErrorID, fixed_text::Text(pRspInfo->ErrorMsg));
}

void BankAnswers::OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                               const CThostFtdcRspInfoFieldEx* pRspInfo) {
  OnErrRtnBankToFutureByFuture(pReqTransfer, pRspInfo);
}

void BankAnswers::OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {
  TransferReturned(core_, WM_TRANSFERBANK2FUTURERTN, pRspTransfer);
}

void BankAnswers::OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {
  TransferReturned(core_, WM_TRANSFERFUTURE2BANKRTN, pRspTransfer);
}

void BankAnswers::OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,
                                         const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  BankNoticeData::Get().TakeSerial(nRequestID, pTransferSerial, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void BankAnswers::OnRspBankDeriTrans(const CRspOptBankDeriTransFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                     int nRequestID, bool) {
  if (pRspInfo != nullptr && pRspInfo->ErrorID != 0) {
    ReportBankRefusal(core_, nRequestID, pRspInfo->ErrorID, fixed_text::Text(pRspInfo->ErrorMsg));
    return;
  }
  if (pRsp == nullptr) return;
  // The serial stays TradeCore's: the dialogs read it during the call. The request id it answers
  // goes as WPARAM: a dialog ends its wait only for its own transfer's.
  const long long serial = pRsp->llSerialNo != 0 ? pRsp->llSerialNo : pRsp->iSNo;
  core_.relay.Run([this, serial, nRequestID] {
    long long kept = serial;
    for (const WindowRegistry::Entry& entry : core_.windows.Entries(Family::BankTransfer)) {
      SendMessageA(entry.window, WM_TRANSFERBANKRSP, static_cast<WPARAM>(nRequestID), reinterpret_cast<LPARAM>(&kept));
    }
  });
}

void BankAnswers::OnRspQryNotice(const CThostFtdcNoticeFieldEx* pNotice, const CThostFtdcRspInfoFieldEx*,
                                 int nRequestID, bool) {
  if (pNotice == nullptr) return;
  NoticeArrived(core_, kCustomerNotice, {}, fixed_text::Text(pNotice->Content), nRequestID,
                order_messages::kNoticeKindClient);
}

void BankAnswers::OnRspQryTradingNotice(const CThostFtdcTradingNoticeFieldEx* pTradingNotice,
                                        const CThostFtdcRspInfoFieldEx*, int nRequestID, bool) {
  if (pTradingNotice == nullptr) return;
  NoticeArrived(core_, kTradingNotice, fixed_text::Text(pTradingNotice->SendTime),
                fixed_text::Text(pTradingNotice->FieldContent), nRequestID, order_messages::kNoticeKindTrading);
}

void BankAnswers::OnRtnTradingNotice(const CThostFtdcTradingNoticeInfoFieldEx* pTradingNoticeInfo) {
  if (pTradingNoticeInfo == nullptr) return;
  NoticeArrived(core_, kTradingNotice, fixed_text::Text(pTradingNoticeInfo->SendTime),
                fixed_text::Text(pTradingNoticeInfo->FieldContent), 0, order_messages::kNoticeKindTrading);
}

void AddNotice(const st_LocalNoticeField& notice) {
  BankNoticeData::Get().AddNotice(notice);
  Core::Get().Post(order_messages::Family::LocalNotice, WM_LOCALNOTICEINSERT, 0, 0);
}

}  // namespace tradecore
