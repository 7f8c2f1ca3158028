#pragma once
// The option counter adapter's callback object: it takes the counter's answers and pushes on the
// counter's threads and hands the client CTP-shaped records (the trader interface's callbacks).
//
// It keeps no order bookkeeping: the counter's identifiers travel in the records (OrderLocalID
// is the counter's order number as "%09d", OrderSysID its order id). The login answer writes the
// adapter's login status, account and broker id and the account session; the connection
// callbacks write the connection status. Every callback returns 0, or -1 when the counter's
// result header is missing (logged, nobody called). Records passed to the client live in the
// callback's stack frame.
#include "CounterBridge/Common/AdapterStatus.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"

class CJZ_TradeApi;

class CJZ_TradeSpi : public macli::CCliOptTradeSpi {
 public:
  using CFirstSetField = macli::CFirstSetField;
  template <class Record>
  using List = macli::CRecordList<Record>;

  int OnConnected() override;
  int OnDisconnected(int p_nReason, const char* p_pszErrInfo) override;
  int OnRspHeartBeat(CFirstSetField* p_pFirstSetField, macli::CRspOptHeartBeatField* p_pRspField,
                     long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspUserLogin(CFirstSetField* p_pFirstSetField, List<macli::CRspOptUserLoginField>& p_vecRecords,
                     long long p_llRequestId) override;
  int OnRspQryBaseInfo(CFirstSetField* p_pFirstSetField, List<macli::CRspOptBaseInfoField>& p_vecRecords,
                       long long p_llRequestId) override;
  int OnRspOrder(CFirstSetField* p_pFirstSetField, macli::CRspOptOrderField* p_pRspField, long long p_llRequestId,
                 int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspCancelOrder(CFirstSetField* p_pFirstSetField, macli::CRspOptCancelOrderField* p_pRspField,
                       long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspUndlStkLock(CFirstSetField* p_pFirstSetField, macli::CRspOptUndlStkLockField* p_pRspField,
                       long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspMaxTradeQty(CFirstSetField* p_pFirstSetField, macli::CRspOptMaxTradeQtyField* p_pRspField,
                       long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspQryExpendableFund(CFirstSetField* p_pFirstSetField, List<macli::CRspOptExpendableFundField>& p_vecRecords,
                             long long p_llRequestId) override;
  int OnRspQryExpendableCu(CFirstSetField* p_pFirstSetField, List<macli::CRspOptExpendableCuField>& p_vecRecords,
                           long long p_llRequestId) override;
  int OnRspQryExpendableCvdStk(CFirstSetField* p_pFirstSetField,
                               List<macli::CRspOptExpendableCvdStkField>& p_vecRecords, long long p_llRequestId) override;
  int OnRspQryCurrDayOrder(CFirstSetField* p_pFirstSetField, List<macli::CRspOptCurrDayOrderField>& p_vecRecords,
                           long long p_llRequestId) override;
  int OnRspQryCurrDayFill(CFirstSetField* p_pFirstSetField, List<macli::CRspOptCurrDayFillField>& p_vecRecords,
                          long long p_llRequestId) override;
  int OnRspQryAcct(CFirstSetField* p_pFirstSetField, List<macli::CRspOptAcctField>& p_vecRecords,
                   long long p_llRequestId) override;
  int OnRspQryCanWithdrawOrder(CFirstSetField* p_pFirstSetField,
                               List<macli::CRspOptCanWithdrawOrderField>& p_vecRecords, long long p_llRequestId) override;
  int OnRtnOrder(macli::CRtnOptOrderField* p_pRtnField) override;
  int OnRtnOrderFill(macli::CRtnOptOrderFillField* p_pRtnField) override;
  int OnRtnContract(macli::CRtnOptContractField* p_pRtnField) override;
  int OnRspQrySettList(CFirstSetField* p_pFirstSetField, macli::CRspOptSettListField* p_pRspField,
                       long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspSettListConfirm(CFirstSetField* p_pFirstSetField, macli::CRspOptSettListConfirmField* p_pRspField,
                           long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspBankDeriTrans(CFirstSetField* p_pFirstSetField, macli::CRspOptBankDeriTransField* p_pRspField,
                         long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspBankDeriInfo(CFirstSetField* p_pFirstSetField, macli::CRspOptBankDeriInfoField* p_pRspField,
                        long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspUserBank(CFirstSetField* p_pFirstSetField, macli::CRspOptUserBankField* p_pRspField,
                    long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspStateDeliHis(CFirstSetField* p_pFirstSetField, macli::CRspOptStateDeliHisField* p_pRspField,
                        long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspBankDeriTransHis(CFirstSetField* p_pFirstSetField, macli::CRspOptBankDeriTransHisField* p_pRspField,
                            long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspBankBala(CFirstSetField* p_pFirstSetField, macli::CRspOptBankBalaField* p_pRspField,
                    long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;
  int OnRspChangePwd(CFirstSetField* p_pFirstSetField, macli::CRspOptChangePwdField* p_pRspField,
                     long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) override;

  // Set by the adapter's Init, before the counter can call.
  void Link(CJZ_TradeApi* owner, CThostFtdcTraderSpiEx* client) {
    m_pOwner = owner;
    m_pUserSpi = client;
  }
  CJZ_TradeApi* GetOwner() const { return m_pOwner; }
  CThostFtdcTraderSpiEx* GetUserSpi() const { return m_pUserSpi; }
  // Today's date as of the last successful login record ("yyyymmdd"), empty before.
  const char* GetTradingDay() const { return m_szTradingDay; }

  // The owner's connection and login state, which the session callbacks change.
  const CAdapterStatus& Status() const { return m_status; }
  CAdapterStatus& Status() { return m_status; }

 private:
  // The answers that translate a list or a single record as described (src/Ma/AnswerTable.h).
  template <class Answer>
  int PassList(CFirstSetField* first, List<typename Answer::Vendor>& rows, long long requestId);
  template <class Answer>
  int PassRecord(CFirstSetField* first, typename Answer::Vendor* record, long long requestId, int number, int index);
  // The order and cancel answers' common road: echo answer, then the built order return.
  template <class Answer>
  int PassOrderAnswer(CFirstSetField* first, typename Answer::Vendor* record, long long requestId);

  CJZ_TradeApi* m_pOwner = nullptr;             // the adapter whose members the answers write
  CAdapterStatus m_status;
  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;  // the client's callbacks as at Init; not owned
  char m_szTradingDay[9] = {};                  // InsertDate and GTDDate of the built returns
};
