#pragma once
// The stock counter adapter's callback object: it takes the stock counter's answers (one
// callback per row, with the number of rows and the row's index) and its fill push on the
// counter's threads and hands the client CTP-shaped records.
//
// Like the option sink it keeps no order bookkeeping; the login answer writes the adapter's
// login status, account and broker id and the account session, the connection callbacks the
// connection status. Every callback returns 0, or -1 when the counter's result header is missing.
#include "CounterBridge/Common/AdapterStatus.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"

class CJZ_STK_TradeApi;

class CJZ_STK_TradeSpi : public macli::CCliStkTradeSpi {
 public:
  using CFirstSetField = macli::CFirstSetField;

#define JZ_STK_ROW_ANSWER(name, Record)                                                                   \
  int name(CFirstSetField* p_pFirstSetField, macli::Record* p_pRspField, long long p_llRequestId,          \
           int p_iFieldNum, int p_iFieldIndex) override;
  JZ_STK_ROW_ANSWER(OnRspQryStkInfoEx, CRspStkQryInfoExField)
  JZ_STK_ROW_ANSWER(OnRspOrder, CRspStkOrderField)
  JZ_STK_ROW_ANSWER(OnRspCancelOrder, CRspStkCancelOrderField)
  JZ_STK_ROW_ANSWER(OnRspMaxTradeQty, CRspStkMaxTradeQtyField)
  JZ_STK_ROW_ANSWER(OnRspQryExpendableFund, CRspStkExpendableFundField)
  JZ_STK_ROW_ANSWER(OnRspQryExpendableShares, CRspStkExpendableSharesField)
  JZ_STK_ROW_ANSWER(OnRspQryCurrDayOrder, CRspStkCurrDayOrderField)
  JZ_STK_ROW_ANSWER(OnRspQryCurrDayFill, CRspStkCurrDayFillField)
  JZ_STK_ROW_ANSWER(OnRspUserLogin, CRspStkUserLoginField)
  JZ_STK_ROW_ANSWER(OnRspHeartBeat, CRspStkHeartBeatField)
  JZ_STK_ROW_ANSWER(OnRspQryBankTransBasicInfo, CRspStkBankTransBasicInfoField)
  JZ_STK_ROW_ANSWER(OnRspBankStkTrans, CRspStkBankStkTransField)
  JZ_STK_ROW_ANSWER(OnRspQryFundBala, CRspStkFundBalaField)
  JZ_STK_ROW_ANSWER(OnRspQryBankStkTrans, CRspStkBankStkTransInfoField)
  JZ_STK_ROW_ANSWER(OnRspChgTrdPwd, CRspStkChgTrdPwdField)
  JZ_STK_ROW_ANSWER(OnRspChgFundPwd, CRspStkChgFundPwdField)
  JZ_STK_ROW_ANSWER(OnRspQryStatement, CRspStkStatementField)
#undef JZ_STK_ROW_ANSWER
  int OnConnected() override;
  int OnDisconnected(int p_nReason, const char* p_pszErrInfo) override;
  int OnRtnOrderFill(macli::CRtnStkOrderFillField* p_pRtnField) override;

  // Owner and client, from the adapter's Init.
  void Link(CJZ_STK_TradeApi* owner, CThostFtdcTraderSpiEx* client) {
    m_pOwner = owner;
    m_pUserSpi = client;
  }
  // The local date of the last login answer with a record, yyyymmdd.
  const char* TradingDay() const { return m_szTradingDay; }

  // The owner's connection and login state, which the session callbacks change.
  const CAdapterStatus& Status() const { return m_status; }
  CAdapterStatus& Status() { return m_status; }

 private:
  template <class Answer>
  int PassRow(CFirstSetField* first, typename Answer::Vendor* row, long long requestId, int number, int index);
  template <class Answer>
  int PassOrderAnswer(CFirstSetField* first, typename Answer::Vendor* row, long long requestId, int number,
                      int index);

  CJZ_STK_TradeApi* m_pOwner = nullptr;
  CAdapterStatus m_status;
  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;
  char m_szTradingDay[9] = {};
};
