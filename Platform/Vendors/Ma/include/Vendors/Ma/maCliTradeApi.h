#pragma once
// The ma counters' client API as the adapters use it: the option and the stock API objects and
// their callback interfaces, in namespace macli.
//
// An API object behaves like a counter reached over a network. It is made with new, then given
// its callback object (RegisterSpi) and server (RegisterServer) and started with Init, which
// starts the library thread of the object; Exit stops and joins that thread, then the object is
// deleted. A request reads its record during the call only and returns 0 when it was taken;
// answers arrive later on the library thread, never inside a request, and their records are
// valid during the callback only. Every callback returns int; the library's own versions do
// nothing and return 0.
//
// Answer shapes: the option API answers a query with one callback carrying the list of rows,
// and other requests with one callback per record carrying the number of records and the
// record's index from 1; the stock API answers with one callback per row, also with number and
// index. A result header (CFirstSetField) comes with every answer.
#include <memory>
#include <vector>

#include "Vendors/Ma/MaOptFields.h"
#include "Vendors/Ma/MaStkFields.h"

// The option API's requests that take a record: X(operation, record).
#define MA_OPT_RECORD_REQUESTS(X)                              \
  X(ReqUserLogin, CReqOptUserLoginField)                       \
  X(ReqQryBaseInfo, CReqOptBaseInfoField)                      \
  X(ReqOrder, CReqOptOrderField)                               \
  X(ReqCancelOrder, CReqOptCancelOrderField)                   \
  X(ReqUndlStkLock, CReqOptUndlStkLockField)                   \
  X(ReqMaxTradeQty, CReqOptMaxTradeQtyField)                   \
  X(ReqQryExpendableFund, CReqOptExpendableFundField)          \
  X(ReqQryExpendableCu, CReqOptExpendableCuField)              \
  X(ReqQryExpendableCvdStk, CReqOptExpendableCvdStkField)      \
  X(ReqQryCurrDayOrder, CReqOptCurrDayOrderField)              \
  X(ReqQryCurrDayFill, CReqOptCurrDayFillField)                \
  X(ReqQryCanWithdrawOrder, CReqOptCanWithdrawOrderField)      \
  X(ReqIniMargin, CReqOptIniMarginField)                       \
  X(ReqQrySettList, CReqOptSettListField)                      \
  X(ReqSettListConfirm, CReqOptSettListConfirmField)           \
  X(ReqBankDeriTrans, CReqOptBankDeriTransField)               \
  X(ReqUserBank, CReqOptUserBankField)                         \
  X(ReqStateDeliHis, CReqOptStateDeliHisField)                 \
  X(ReqBankDeriTransHis, CReqOptBankDeriTransHisField)         \
  X(ReqBankBala, CReqOptBankBalaField)                         \
  X(ReqChangePwd, CReqOptChangePwdField)

// The stock API's requests: X(operation, record). The heartbeat takes a record too, and may
// be given none.
#define MA_STK_RECORD_REQUESTS(X)                                       \
  X(ReqHeartBeat, CReqStkHeartBeatField)                                \
  X(ReqUserLogin, CReqStkUserLoginField)                                \
  X(ReqOrder, CReqStkOrderField)                                        \
  X(ReqCancelOrder, CReqStkCancelOrderField)                            \
  X(ReqQryCurrDayOrder, CReqStkQryCurrDayOrderField)                    \
  X(ReqQryCurrDayFill, CReqStkQryCurrDayFillField)                      \
  X(ReqQryExpendableShares, CReqStkQryExpendableSharesField)            \
  X(ReqQryExpendableFund, CReqStkQryExpendableFundField)                \
  X(ReqQryStkInfo, CReqStkQryInfoExField)                               \
  X(ReqQryBankTransBasicInfo, CReqStkBankTransBasicInfoField)           \
  X(ReqQryFundBala, CReqStkFundBalaField)                               \
  X(ReqQryBankStkTrans, CReqStkBankStkTransInfoField)                   \
  X(ReqMaxTradeQty, CReqStkMaxTradeQtyField)                            \
  X(ReqQryCanWithdrawOrder, CReqStkQryCanWithdrawOrderField)            \
  X(ReqBankStkTrans, CReqStkBankStkTransField)                          \
  X(ReqChgTrdPwd, CReqStkChgTrdPwdField)                                \
  X(ReqChgFundPwd, CReqStkChgFundPwdField)                              \
  X(ReqQryStatement, CReqStkStatementField)

// Callback names of each interface, in slot order (the control face names them by these).
#define MA_OPT_CALLBACKS(X)                                                                       \
  X(OnConnected) X(OnDisconnected) X(OnRspHeartBeat) X(OnRspUserLogin) X(OnRspQryBaseInfo)        \
  X(OnRspOrder) X(OnRspCancelOrder) X(OnRspUndlStkLock) X(OnRspMaxTradeQty)                       \
  X(OnRspQryExpendableFund) X(OnRspQryExpendableCu) X(OnRspQryExpendableCvdStk)                  \
  X(OnRspQryCurrDayOrder) X(OnRspQryCurrDayFill) X(OnRspQryAcct) X(OnRspQryCanWithdrawOrder)      \
  X(OnRtnOrder) X(OnRtnOrderFill) X(OnRtnContract) X(OnRtnSubTopic) X(OnRtnUnsubTopic)            \
  X(OnRspQryCombStra) X(OnRspCombStraOrder) X(OnRspQryCombStraPos) X(OnRspQryCombStraPosDetail)   \
  X(OnRspIniMargin) X(OnRspQryExeDebt) X(OnRspQryExeStkDebt) X(OnRspQryRiskLvl)                   \
  X(OnRspQrySettList) X(OnRspSettListConfirm) X(OnRspBankDeriTrans) X(OnRspBankDeriInfo)          \
  X(OnRspUserBank) X(OnRspStateDeliHis) X(OnRspBankDeriTransHis) X(OnRspBankBala) X(OnRspChangePwd)

#define MA_STK_CALLBACKS(X)                                                                      \
  X(OnConnected) X(OnDisconnected) X(OnRspQryStkInfoEx) X(OnRspOrder) X(OnRspCancelOrder)        \
  X(OnRspMaxTradeQty) X(OnRspQryExpendableFund) X(OnRspQryExpendableShares)                     \
  X(OnRspQryCurrDayOrder) X(OnRspQryCurrDayFill) X(OnRspUserLogin) X(OnRspHeartBeat)            \
  X(OnRtnOrderFill) X(OnRspQryBankTransBasicInfo) X(OnRspBankStkTrans) X(OnRspQryFundBala)       \
  X(OnRspQryBankStkTrans) X(OnRspChgTrdPwd) X(OnRspChgFundPwd) X(OnRspQryStatement)             \
  X(OnRspQryCanWithdrawOrder) X(OnRtnSubTopic) X(OnRtnUnsubTopic)

namespace macli {

// A list answer's rows, in the counter's order; the callback may change them.
template <typename Record>
using CRecordList = std::vector<Record>;

#define MA_LIST_ANSWER(name, Record)                                                               \
  virtual int name(CFirstSetField* p_pFirstSetField, CRecordList<Record>& p_vecRecords,            \
                   LONGLONG p_llRequestId) {                                                       \
    return 0;                                                                                      \
  }
#define MA_RECORD_ANSWER(name, Record)                                                             \
  virtual int name(CFirstSetField* p_pFirstSetField, Record* p_pRspField, LONGLONG p_llRequestId,  \
                   int p_iFieldNum, int p_iFieldIndex) {                                           \
    return 0;                                                                                      \
  }
#define MA_PUSH(name, Record) \
  virtual int name(Record* p_pRtnField) { return 0; }

class CCliOptTradeSpi {
 public:
  virtual int OnConnected() { return 0; }
  virtual int OnDisconnected(int p_nReason, const char* p_pszErrInfo) { return 0; }
  MA_RECORD_ANSWER(OnRspHeartBeat, CRspOptHeartBeatField)
  MA_LIST_ANSWER(OnRspUserLogin, CRspOptUserLoginField)
  MA_LIST_ANSWER(OnRspQryBaseInfo, CRspOptBaseInfoField)
  MA_RECORD_ANSWER(OnRspOrder, CRspOptOrderField)
  MA_RECORD_ANSWER(OnRspCancelOrder, CRspOptCancelOrderField)
  MA_RECORD_ANSWER(OnRspUndlStkLock, CRspOptUndlStkLockField)
  MA_RECORD_ANSWER(OnRspMaxTradeQty, CRspOptMaxTradeQtyField)
  MA_LIST_ANSWER(OnRspQryExpendableFund, CRspOptExpendableFundField)
  MA_LIST_ANSWER(OnRspQryExpendableCu, CRspOptExpendableCuField)
  MA_LIST_ANSWER(OnRspQryExpendableCvdStk, CRspOptExpendableCvdStkField)
  MA_LIST_ANSWER(OnRspQryCurrDayOrder, CRspOptCurrDayOrderField)
  MA_LIST_ANSWER(OnRspQryCurrDayFill, CRspOptCurrDayFillField)
  MA_LIST_ANSWER(OnRspQryAcct, CRspOptAcctField)
  MA_LIST_ANSWER(OnRspQryCanWithdrawOrder, CRspOptCanWithdrawOrderField)
  MA_PUSH(OnRtnOrder, CRtnOptOrderField)
  MA_PUSH(OnRtnOrderFill, CRtnOptOrderFillField)
  MA_PUSH(OnRtnContract, CRtnOptContractField)
  MA_PUSH(OnRtnSubTopic, CRtnOptTopicField)
  MA_PUSH(OnRtnUnsubTopic, CRtnOptTopicField)
  MA_LIST_ANSWER(OnRspQryCombStra, CRspOptCombStraField)
  MA_RECORD_ANSWER(OnRspCombStraOrder, CRspOptCombStraField)
  MA_LIST_ANSWER(OnRspQryCombStraPos, CRspOptCombStraPosField)
  MA_LIST_ANSWER(OnRspQryCombStraPosDetail, CRspOptCombStraPosField)
  MA_RECORD_ANSWER(OnRspIniMargin, CRspOptIniMarginField)
  MA_LIST_ANSWER(OnRspQryExeDebt, CRspOptExeDebtField)
  MA_LIST_ANSWER(OnRspQryExeStkDebt, CRspOptExeDebtField)
  MA_LIST_ANSWER(OnRspQryRiskLvl, CRspOptRiskLvlField)
  MA_RECORD_ANSWER(OnRspQrySettList, CRspOptSettListField)
  MA_RECORD_ANSWER(OnRspSettListConfirm, CRspOptSettListConfirmField)
  MA_RECORD_ANSWER(OnRspBankDeriTrans, CRspOptBankDeriTransField)
  MA_RECORD_ANSWER(OnRspBankDeriInfo, CRspOptBankDeriInfoField)
  MA_RECORD_ANSWER(OnRspUserBank, CRspOptUserBankField)
  MA_RECORD_ANSWER(OnRspStateDeliHis, CRspOptStateDeliHisField)
  MA_RECORD_ANSWER(OnRspBankDeriTransHis, CRspOptBankDeriTransHisField)
  MA_RECORD_ANSWER(OnRspBankBala, CRspOptBankBalaField)
  MA_RECORD_ANSWER(OnRspChangePwd, CRspOptChangePwdField)
  virtual ~CCliOptTradeSpi() = default;
};

class CCliStkTradeSpi {
 public:
  virtual int OnConnected() { return 0; }
  virtual int OnDisconnected(int p_nReason, const char* p_pszErrInfo) { return 0; }
  MA_RECORD_ANSWER(OnRspQryStkInfoEx, CRspStkQryInfoExField)
  MA_RECORD_ANSWER(OnRspOrder, CRspStkOrderField)
  MA_RECORD_ANSWER(OnRspCancelOrder, CRspStkCancelOrderField)
  MA_RECORD_ANSWER(OnRspMaxTradeQty, CRspStkMaxTradeQtyField)
  MA_RECORD_ANSWER(OnRspQryExpendableFund, CRspStkExpendableFundField)
  MA_RECORD_ANSWER(OnRspQryExpendableShares, CRspStkExpendableSharesField)
  MA_RECORD_ANSWER(OnRspQryCurrDayOrder, CRspStkCurrDayOrderField)
  MA_RECORD_ANSWER(OnRspQryCurrDayFill, CRspStkCurrDayFillField)
  MA_RECORD_ANSWER(OnRspUserLogin, CRspStkUserLoginField)
  MA_RECORD_ANSWER(OnRspHeartBeat, CRspStkHeartBeatField)
  MA_PUSH(OnRtnOrderFill, CRtnStkOrderFillField)
  MA_RECORD_ANSWER(OnRspQryBankTransBasicInfo, CRspStkBankTransBasicInfoField)
  MA_RECORD_ANSWER(OnRspBankStkTrans, CRspStkBankStkTransField)
  MA_RECORD_ANSWER(OnRspQryFundBala, CRspStkFundBalaField)
  MA_RECORD_ANSWER(OnRspQryBankStkTrans, CRspStkBankStkTransInfoField)
  MA_RECORD_ANSWER(OnRspChgTrdPwd, CRspStkChgTrdPwdField)
  MA_RECORD_ANSWER(OnRspChgFundPwd, CRspStkChgFundPwdField)
  MA_RECORD_ANSWER(OnRspQryStatement, CRspStkStatementField)
  MA_RECORD_ANSWER(OnRspQryCanWithdrawOrder, CRspStkQryCanWithdrawOrderField)
  MA_PUSH(OnRtnSubTopic, CRtnOptTopicField)
  MA_PUSH(OnRtnUnsubTopic, CRtnOptTopicField)
  virtual ~CCliStkTradeSpi() = default;
};

#undef MA_LIST_ANSWER
#undef MA_RECORD_ANSWER
#undef MA_PUSH

// The option counter's API object, made with new and ended with Exit and delete.
class CCliOptTradeApi {
 public:
  CCliOptTradeApi();
  virtual ~CCliOptTradeApi();
  CCliOptTradeApi(const CCliOptTradeApi&) = delete;
  CCliOptTradeApi& operator=(const CCliOptTradeApi&) = delete;

  virtual int RegisterSpi(CCliOptTradeSpi* p_pSpi);
  virtual int RegisterServer(const char* p_pszIp, int p_iPort);
  virtual int Init();
  virtual int Exit();
  virtual const char* GetLastErrorText();

  virtual int ReqHeartBeat();
  virtual int RegisterAcct(LONGLONG p_llCustCode, LONGLONG p_llCuacctCode, short p_siIntOrg, char p_chAcctType,
                           const char* p_pszTrdacct);
#define MA_DECLARE_REQUEST(name, Record) virtual int name(Record* p_pReqField, LONGLONG p_llRequestId);
  MA_OPT_RECORD_REQUESTS(MA_DECLARE_REQUEST)

 private:
  class Impl;
  std::unique_ptr<Impl> m_pImpl;
};

// The stock counter's API object.
class CCliStkTradeApi {
 public:
  CCliStkTradeApi();
  virtual ~CCliStkTradeApi();
  CCliStkTradeApi(const CCliStkTradeApi&) = delete;
  CCliStkTradeApi& operator=(const CCliStkTradeApi&) = delete;

  virtual int RegisterSpi(CCliStkTradeSpi* p_pSpi);
  virtual int RegisterServer(const char* p_pszIp, int p_iPort);
  virtual int Init();
  virtual int Exit();
  virtual const char* GetLastErrorText();

  virtual int RegisterAcct(char p_chAcctType, const char* p_pszAcctId);
  MA_STK_RECORD_REQUESTS(MA_DECLARE_REQUEST)
#undef MA_DECLARE_REQUEST

 private:
  class Impl;
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace macli
