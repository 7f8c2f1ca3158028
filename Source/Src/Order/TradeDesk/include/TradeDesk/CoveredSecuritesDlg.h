#pragma once
// The covered-stock lock and unlock dialog: a stock code and a quantity locked as cover for
// covered option positions, or unlocked again, on the ma option counter or the CTP option
// counter; the stock that can serve as cover above, the lock and unlock requests below. A lock or
// unlock goes out once per press: both buttons stay disabled until its wait has ended.
#include <memory>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/HisSettleInfoDlg.h"
#include "TradeDesk/TradeDeskExport.h"

namespace tradedesk {
class AwaitedRequest;
enum class SyncQueryEnd;
}

class TRADEDESK_EXPORT CCoveredSecuritesDlg : public CDialog {
 public:
  // The one-shot timers: the first fill after opening, the refresh after a lock or unlock.
  static constexpr UINT_PTR kOpenTimer = 15641;
  static constexpr UINT_PTR kRefreshTimer = 1564;
  // The return of the lock and unlock buttons after a request's wait.
  static constexpr UINT_PTR kButtonsTimer = 1565;

  explicit CCoveredSecuritesDlg(CWnd* pParent = nullptr);
  ~CCoveredSecuritesDlg() override;

  // The counter kind (Order_GetJZCounter, Order_GetCTP_OPTCounter, ...). Until the host tells
  // it, the dialog works on the trader object's counter type, 0 without a trader object.
  void SetCounter(int nCounter) { m_nCounter = nCounter; }
  int GetCounter() const { return m_nCounter; }

  CListCtrlEx m_listCvdStk;
  CMyListCtrl m_listLockOrder;  // a double-click on a request takes nothing into the boxes
  CComboBox m_comboCode;
  CString m_strCode;
  CString m_strVolume;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void InitList();
  void ReqQryExpendableCvdStk(int bShowError);
  void FillCExpendableCvdStkList();
  void FillUndlStkLockList();

  afx_msg void OnBtnLock();
  afx_msg void OnBtnUnlock();
  afx_msg void OnBtnQryExpendableCvdStk();
  afx_msg void OnBTNLockOrder();
  afx_msg LRESULT OnDblclkLSTCoveredPosition(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  bool OnJz() const;
  bool OnCtpOption() const;
  // Lock ('1') or unlock ('2') of the code and quantity in the controls.
  void LockOrUnlock(bool lock);
  // Each tells how its wait for the answer ended.
  tradedesk::SyncQueryEnd SendCtpLock(bool lock, long long quantity);
  tradedesk::SyncQueryEnd SendJzLock(bool lock, long long quantity);
  // The JZ order query after a lock or unlock: the request list, then the refresh timer.
  void RefreshJzRequestsAfterLock(bool lock);

  std::unique_ptr<tradedesk::AwaitedRequest> m_lockWait;
  std::vector<CString> m_vecStockID;
  int m_nCounter;
  CFont m_fontCvdStk;
  CFont m_fontLockOrder;
};
