#pragma once
// The bank-futures transfer dialog: picks a contract bank, asks the transferable amount of the
// direction chosen, sends the transfer in the counter's form and lists the transfer serials.
// Every value it shows comes from TradeCore; the passwords typed go only into the request record.
// A transfer goes out once per press: "转账" stays disabled until its own answer or refusal (told
// by its request id, which TradeCore hands with each as WPARAM) or the end of its wait; an earlier
// transfer's late answer is shown but leaves the button as it is. A bank balance answer shows only
// for the balance query still waited for, under the bank direction; a late one changes nothing.
#include <memory>

#include "Afx/AfxWin.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/TradeDeskExport.h"

struct CThostFtdcTransferSerialFieldEx;
namespace tradedesk {
class AwaitedRequest;
}

class TRADEDESK_EXPORT CAccountTransferDlg : public CDialog {
 public:
  explicit CAccountTransferDlg(CWnd* pParent = nullptr);
  ~CAccountTransferDlg() override;

  // Creates the modeless window (set m_bModeless first: the object then deletes itself).
  BOOL CreateByID();
  bool m_bModeless = false;

  // 0 none chosen yet, -1 trading account to bank, 1 bank to trading account.
  int m_nTransferDirection = 0;
  CString m_strBankID;
  CString m_strBankBrchID;
  CString m_strBankName;
  long long m_llSerialNo = 0;

  CListCtrlEx m_listBank;
  CListCtrlEx m_listTransfer;
  CDoubleEdit m_edtAmount;
  CEdit m_edtBankPassword;
  CEdit m_edtFuturesPassword;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  afx_msg void OnClickListBank(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRadioFuture2Bank();
  afx_msg void OnRadioBank2Future();
  afx_msg void OnBtnTransferMoney();
  afx_msg void OnBtnSearchTransfer();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnTransferFuture2BankRTN(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTransferBank2FutureRTN(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTransferBankRSP(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryBankBalaRSP(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTransferRefused(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void QueryContractBanks();
  void FillListCtrlTransfer();
  // The radios' queries: the trading account's available money, the bank balance; each sets the
  // direction only when it answers.
  void AskFuturesAvailable();
  void AskBankBalance();
  // Checks the radio of the direction a press sends, and only that one.
  void ShowDirection();
  // Asks the transferable amount of the direction the radios show again; none chosen, nothing.
  void RefreshTransferable();
  // A transfer's return: the record in `lParam` taken over, the wait ended when `wParam` is the
  // awaited request's id, the transferable amount asked again, then the amount and its state told
  // under `direction`.
  void TellTransferReturn(WPARAM wParam, LPARAM lParam, const char* direction);
  // Looks the serial up with a serial query; the serial list then holds what the counter gave.
  void SearchTransfer(long long llSerialNo);
  bool FindSerial(long long llSerialNo, CThostFtdcTransferSerialFieldEx& serial) const;
  int CounterType() const;
  std::unique_ptr<tradedesk::AwaitedRequest> m_transferWait;
  // The bank balance query whose answer may still show (the ma counters' comes as
  // WM_QUERYBANKBALARSP after the query's wait); 0 when none.
  int m_awaitedBalanceRequest = 0;

  CFont m_bankFont;
  CFont m_serialFont;
};
