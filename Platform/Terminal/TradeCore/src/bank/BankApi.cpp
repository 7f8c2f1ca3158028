// The functions of BankNotices.h.
#include <functional>

#include "BankNoticeData.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/TradeCore.h"

using tradecore::BankNoticeData;
using tradecore::Core;

namespace {

// A transfer's request id is noted before the call goes out (its answer can come at once): a
// refusal of it is told to the transfer dialogs too.
void NoteTransfer(int requestId) { BankNoticeData::Get().SetTransferRequestId(requestId); }

}  // namespace

// The call is journalled before the stored bank list is emptied.
void Order_ClearContractBankList() {
  Core::Get().journal.Record(__func__);
  BankNoticeData::Get().ClearBanks();
}

// The lambda receives the new request id and starts the bank list for it, so the TakeBank answers
// carrying that id fill it.
int Order_ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank) {
  TRADECORE_JOURNAL_CALL(int)
  return tradecore::ForwardToList(__func__, pQryContractBank, &CThostFtdcTraderApiEx::ReqQryContractBank,
                                  [](int requestId) { BankNoticeData::Get().BeginBankQuery(requestId); });
}

// Replaces the caller's vector with a copy of the stored list; it does not append.
void Order_GetContractBankList(std::vector<CThostFtdcContractBankFieldEx>& banks) {
  banks = BankNoticeData::Get().Banks();
}

int Order_ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount) {
  TRADECORE_JOURNAL_CALL(int)
  // The ma counters' balance answer carries no request id: it is taken as this request's.
  return tradecore::ForwardToList(__func__, pReqQueryAccount, &CThostFtdcTraderApiEx::ReqQueryBankAccountMoneyByFuture,
                                  [](int requestId) {
                                    // The ma counters' balance return is matched to this id and
                                    // posted with it, then UnnumberedAnswerComplete ends the wait.
                                    Core::Get().query.NoteUnnumbered(tradecore::QuerySession::Unnumbered::BankBalance,
                                                                     requestId);
                                  });
}

// Set only by a successful balance return from a counter other than the ma ones; Reset puts it
// back to 0.
double Order_GetBankBalance() { return BankNoticeData::Get().Balance(); }

// NoteTransfer keeps only the last id, so a refusal of an earlier transfer reaches the order
// windows but not the transfer dialogs.
int Order_ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer) {
  TRADECORE_JOURNAL_CALL(int)
  return tradecore::ForwardToList(__func__, pReqTransfer, &CThostFtdcTraderApiEx::ReqFromBankToFutureByFuture,
                                  NoteTransfer);
}

int Order_ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer) {
  TRADECORE_JOURNAL_CALL(int)
  return tradecore::ForwardToList(__func__, pReqTransfer, &CThostFtdcTraderApiEx::ReqFromFutureToBankByFuture,
                                  NoteTransfer);
}

// Noted as the transfer too: its refusal reaches the transfer dialogs, and a granted answer goes
// to them as WM_TRANSFERBANKRSP with this id.
int Order_ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq) {
  TRADECORE_JOURNAL_CALL(int)
  return tradecore::ForwardToList(__func__, pReq, &CThostFtdcTraderApiEx::ReqBankDeriTrans, NoteTransfer);
}

void Order_ClearTransferSerialList() {
  Core::Get().journal.Record(__func__);
  BankNoticeData::Get().ClearSerials();
}

// Starts the serial list under the new request id, as the bank query does for banks.
int Order_ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial) {
  TRADECORE_JOURNAL_CALL(int)
  return tradecore::ForwardToList(__func__, pQryTransferSerial, &CThostFtdcTraderApiEx::ReqQryTransferSerial,
                                  [](int requestId) { BankNoticeData::Get().BeginSerialQuery(requestId); });
}

void Order_GetTransferSerialList(std::vector<CThostFtdcTransferSerialFieldEx>& serials) {
  serials = BankNoticeData::Get().Serials();
}

// Both values come from SetEncryption and are emptied again by Reset.
CString Order_GetENCRYPT_TYPE() { return BankNoticeData::Get().EncryptType(); }
CString Order_GetENCRYPT_KEY() { return BankNoticeData::Get().EncryptKey(); }

void Order_GetNoticeList(std::vector<st_LocalNoticeField>& notices) { notices = BankNoticeData::Get().Notices(); }
// Hands `take` only the notices this mark has not yet taken, calling `restart` first when the mark
// is stale.
void Order_TakeNewNotices(NoticeListMark& mark, const std::function<void()>& restart,
                          const std::function<void(const st_LocalNoticeField&)>& take) {
  BankNoticeData::Get().TakeNewNotices(mark, restart, take);
}

// nRequestID receives the id the query went out with; a dialog passes it to
// Order_SetNoticeRequestID so that its answer is not shown again by the order windows.
int Order_ReqQryNotice(int& nRequestID) {
  TRADECORE_JOURNAL_CALL(int)
  CThostFtdcQryNoticeFieldEx query{};
  tradecore::SetText(query.BrokerID, Core::Get().session.GetTexts().brokerID);
  return tradecore::ForwardToList(__func__, &query, &CThostFtdcTraderApiEx::ReqQryNotice,
                                  [&nRequestID](int requestId) { nRequestID = requestId; });
}

int Order_ReqQryTradingNotice(int& nRequestID) {
  TRADECORE_JOURNAL_CALL(int)
  const auto texts = Core::Get().session.GetTexts();
  CThostFtdcQryTradingNoticeFieldEx query{};
  tradecore::SetText(query.BrokerID, texts.brokerID);
  // The investor id is filled from the session's userID text.
  tradecore::SetText(query.InvestorID, texts.userID);
  return tradecore::ForwardToList(__func__, &query, &CThostFtdcTraderApiEx::ReqQryTradingNotice,
                                  [&nRequestID](int requestId) { nRequestID = requestId; });
}

// NoticeArrived compares each answer's id with this one on the UI thread.
void Order_SetNoticeRequestID(int nRequestID) {
  Core::Get().journal.Record(__func__);
  BankNoticeData::Get().SetNoticeRequestId(nRequestID);
}

namespace tradecore {

void SetEncryption(const CString& type, const CString& key) { BankNoticeData::Get().SetEncryption(type, key); }

}  // namespace tradecore
