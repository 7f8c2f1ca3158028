#pragma once
// The trading login dialog: the user chooses a server, an account type and an account and types
// the password; after IDOK the creator calls OrderLogin, which starts trading through TradeCore.
// Servers, account types and the accounts used before come from "O_PLTNetPlatform.ini" in the
// system folder; a successful login keeps the chosen server and the account there. No password
// is ever written.
#include <map>
#include <vector>

#include "Afx/CDialog.h"
#include "TradeDesk/TradeDeskExport.h"

class CComboBox;
class CListBox;

namespace order_login {
class LoginIni;
}

class TRADEDESK_EXPORT COrderLoginDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 2003,
    IDB_BANNER = 2025,
    IDC_SERVER_LIST = 2296,
    IDC_ACCT_TYPE_LABEL = 2297,
    IDC_ACCOUNT_LABEL = 2298,
    IDC_PASSWORD_LABEL = 2299,
    IDC_ACCT_TYPE = 2300,
    IDC_PASSWORD = 2301,
    IDC_SAVE = 2303,
    IDC_ACCOUNT = 2304,
    IDC_PROGRESS = 2305,
  };
  // The creator's timer that steps the progress bar.
  static constexpr UINT_PTR kProgressTimer = 6;

  struct ServerEntry {
    CString Name;
    CString IP;
    CString BrokerID;
    int Port = 0;
    CString PSGroupName;
    int Type = 0;  // counter type
    int UserLogin = 0;
    int EntryNumber = 0;  // n of the file's "_n" keys
  };
  struct AcctTypeEntry {
    CString Name;
    CString Value;
  };
  struct SavedAcctEntry {
    CString CurAcctID;
    CString AcctList;  // accounts, each followed by ";"
    int Count = 0;
    bool IsSaveAcctID = false;
    CString CurAcctTypeValue;
  };

  COrderLoginDlg();
  explicit COrderLoginDlg(CWnd* pParent);
  ~COrderLoginDlg() override;

  INT_PTR DoModal() override;
  // Logs in with the values OnOK chose; true on success, which also keeps them in the file. The
  // password is cleared whatever the result.
  bool OrderLogin();

  CString m_strPassword;
  CString m_strAccount;
  CString m_strServerIP;
  int m_nServerPort = 0;
  int m_nServerType = 0;
  int m_nUserLogin = 0;
  CString m_strAcctTypeValue;
  int m_nServerPos = -1;          // position in the server list
  int m_nCounterTypeFilter = 0;   // 0: every server; else that counter's family only
  bool m_bRestoreLastChoice = false;
  bool m_bLoginOK = false;
  bool m_bOKPressed = false;
  bool m_bSaveAccount = false;
  std::vector<ServerEntry> m_vecServers;
  std::vector<AcctTypeEntry> m_vecAcctTypes;
  std::map<int, SavedAcctEntry> m_mapSavedAccts;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void LoadServerInfo();
  void SaveInfo();
  afx_msg void OnSelchangeLSTServerID();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  bool IsListed(int counterType) const;
  void FillAccounts(const SavedAcctEntry& saved);
  // LoadServerInfo's parts: the listed servers and the one chosen, the accounts kept per
  // counter type, and the account types with the one used last.
  void LoadServers(const order_login::LoginIni& ini, CListBox& servers);
  void LoadSavedAccounts(const order_login::LoginIni& ini);
  void LoadAcctTypes(const order_login::LoginIni& ini, const CListBox& servers, CComboBox& acctTypes);
};
