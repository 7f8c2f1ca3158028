#pragma once
// What the transfer and notice dialogs ask TradeCore: the contract banks, the bank balance, the
// transfers both ways (CTP and ma forms), the transfer serials, and the local list of notices.
//
// Transfer news goes to the windows registered with Order_iAddBankTranferDlgHwnd: a CTP transfer
// return posts WM_TRANSFERBANK2FUTURERTN or WM_TRANSFERFUTURE2BANKRTN with a heap copy of the
// CThostFtdcRspTransferFieldEx per window (passwords blanked; the window deletes it); an ma transfer
// answer sends WM_TRANSFERBANKRSP with a pointer to the 64-bit serial (TradeCore's); an ma bank
// balance answer posts WM_QUERYBANKBALARSP with the serial as a signed 32-bit lParam. A transfer
// the counter refuses reaches the order windows as TradeCore's error notice ("MSG_SHOWRSPERRINFO"),
// and the transfer windows too when it is the transfer last sent. The transfer answers and that
// refusal carry, as WPARAM, the request id of the transfer they answer; the ma balance answer,
// which carries none, that of the last balance query, the one it is taken for.
// A notice answer grows the notice list and sends WM_LOCALNOTICEINSERT to the windows registered
// with Order_iAddLocalNoticeDlgHwnd; a notice that no dialog asked for (the login's) is also sent
// to the order windows as "MsgShowNoticeInfo".
#include <cstddef>
#include <functional>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// One notice of TradeCore's local list.
struct st_LocalNoticeField {
  CString strCategory;  // "客户通知" or "交易通知"
  CString strTime;      // as the counter gave it, else the local time it arrived (hh:mm:ss)
  CString strText;      // the counter's HTML fragment, unchanged
};

// Contract banks (synchronous query: Order_StartQuery, wait, read, Order_StopQuery).
void Order_ClearContractBankList();
int Order_ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank);
void Order_GetContractBankList(std::vector<CThostFtdcContractBankFieldEx>& banks);

// The bank balance (synchronous); the last balance the counter gave, 0 before any.
int Order_ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount);
double Order_GetBankBalance();

// Transfers; 0 when sent. The outcome comes as the messages above.
int Order_ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer);
int Order_ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer);
int Order_ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq);

// Transfer serials (synchronous).
void Order_ClearTransferSerialList();
int Order_ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial);
void Order_GetTransferSerialList(std::vector<CThostFtdcTransferSerialFieldEx>& serials);

// The ma counters' password-encryption type and key of the logged-in user (empty when none).
CString Order_GetENCRYPT_TYPE();
CString Order_GetENCRYPT_KEY();

// Notices: the list, and the two queries, which give back the request id they went out with.
void Order_GetNoticeList(std::vector<st_LocalNoticeField>& notices);
// Where a reader of the notice list stands: the list's generation, which changes when the list is
// emptied (never when a notice comes), and how many notices it has taken.
struct NoticeListMark {
  unsigned long long generation = ~0ULL;
  std::size_t taken = 0;
};
// Shows `take` the notices added since `mark`, in list order, and moves the mark past them. When
// the list was emptied since, `restart` is called first and every notice is shown. `take` runs
// under TradeCore's lock and must not call TradeCore.
void Order_TakeNewNotices(NoticeListMark& mark, const std::function<void()>& restart,
                          const std::function<void(const st_LocalNoticeField&)>& take);
int Order_ReqQryNotice(int& nRequestID);
int Order_ReqQryTradingNotice(int& nRequestID);
// The request id of the notice dialog's query: its answer is not shown again as a notice box.
void Order_SetNoticeRequestID(int nRequestID);

namespace tradecore {
// The tests' and the host's face: the encryption values a login would give, and a notice put in
// the list as an answer would (the notice dialogs hear of it).
void SetEncryption(const CString& type, const CString& key);
void AddNotice(const st_LocalNoticeField& notice);
}  // namespace tradecore
