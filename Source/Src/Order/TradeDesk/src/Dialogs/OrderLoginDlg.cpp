/*
 * Builds the login dialog from an in-memory template and fills its server list, saved accounts and
 * account types from the settings file LoginIni::InSystemFolder opens. On OK it copies the chosen
 * server's details into members. OrderLogin then passes those members to Order_InitialOrder and
 * wipes the password. Only a successful login records the server position and calls SaveInfo,
 * which writes the entry number and account history in one write. LoadServerInfo must run before
 * the selection handler or OnOK, since both index m_vecServers and m_mapSavedAccts by the list's
 * current selection.
 */
#include "TradeDesk/OrderLoginDlg.h"

#include <algorithm>
#include <vector>

#include "Afx/AfxWin.h"
#include "LoginIni.h"
#include "SavedAccounts.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/src/Shared/SettingsSave.h"
#include "Win32/LastError.h"
#include "TradeDesk/CommonKeyDefs.h"

using order_login::LoginIni;
using order_login::NumberedKey;

namespace {

constexpr const char kNetPlatform[] = "NetPlatform";
constexpr const char kSaveInfo[] = "SaveInfo";
constexpr const char kAcctType[] = "AcctType";

// The banner's height in dialog units; the controls lie below it.
constexpr int kBannerHeight = 88;
constexpr COLORREF kBannerColour = RGB(28, 74, 148);

// Coordinates are dialog units, and every control's y is offset by kBannerHeight so OnPaint's band
// stays clear of them; the progress bar lacks WS_VISIBLE, so it starts hidden.
const afx::DialogTemplateRegistration g_loginTemplate({
    COrderLoginDlg::IDD, "登录", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 250, 236, "Tahoma", 8,
    {
        {COrderLoginDlg::IDC_SERVER_LIST, WC_LISTBOX, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
         8, kBannerHeight + 6, 96, 112},
        {COrderLoginDlg::IDC_ACCT_TYPE_LABEL, WC_STATIC, "", WS_VISIBLE | SS_RIGHT, 108, kBannerHeight + 9, 44, 10},
        {COrderLoginDlg::IDC_ACCT_TYPE, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 156,
         kBannerHeight + 6, 86, 80},
        {COrderLoginDlg::IDC_ACCOUNT_LABEL, WC_STATIC, "", WS_VISIBLE | SS_RIGHT, 108, kBannerHeight + 29, 44, 10},
        {COrderLoginDlg::IDC_ACCOUNT, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 156,
         kBannerHeight + 26, 86, 80},
        {COrderLoginDlg::IDC_PASSWORD_LABEL, WC_STATIC, "", WS_VISIBLE | SS_RIGHT, 108, kBannerHeight + 49, 44, 10},
        {COrderLoginDlg::IDC_PASSWORD, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL,
         156, kBannerHeight + 46, 86, 13},
        {COrderLoginDlg::IDC_SAVE, WC_BUTTON, "保存", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 156,
         kBannerHeight + 66, 60, 10},
        {COrderLoginDlg::IDC_PROGRESS, PROGRESS_CLASS, "", PBS_SMOOTH, 8, kBannerHeight + 124, 234, 8},
        {IDOK, WC_BUTTON, "", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 136, kBannerHeight + 94, 50, 14},
        {IDCANCEL, WC_BUTTON, "", WS_VISIBLE | WS_TABSTOP, 192, kBannerHeight + 94, 50, 14},
    }});

// Display text looked up by key in the backend's language table.
CString LangText(const char* key) { return BKOrderInterface::GetBKInterface().LangGetLangString(key); }

// True only when both values are one of the two types, so a filter set to one type of a pair also
// admits the other.
bool BothIn(int first, int second, int familyA, int familyB) {
  return (first == familyA || first == familyB) && (second == familyA || second == familyB);
}

}  // namespace

BEGIN_MESSAGE_MAP(COrderLoginDlg, CDialog)
  ON_LBN_SELCHANGE(COrderLoginDlg::IDC_SERVER_LIST, &COrderLoginDlg::OnSelchangeLSTServerID)
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

COrderLoginDlg::COrderLoginDlg() : COrderLoginDlg(nullptr) {}

COrderLoginDlg::COrderLoginDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The password is wiped here as well as in OrderLogin, which covers a dialog closed without
// OrderLogin running.
COrderLoginDlg::~COrderLoginDlg() { tradedesk::WipeText(m_strPassword); }

INT_PTR COrderLoginDlg::DoModal() { return CDialog::DoModal(); }

void COrderLoginDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Only the password goes through data exchange; OnOK reads the account directly, since the
  // combo's text can be typed freely.
  DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
}

BOOL COrderLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText("登录");
  SetDlgItemText(IDC_ACCOUNT_LABEL, LangText("IDS_DIALOG-CONNECT_STATIC_USERID"));
  SetDlgItemText(IDC_PASSWORD_LABEL, LangText("IDS_DIALOG-CONNECT_STATIC_USERPWD"));
  SetDlgItemText(IDC_ACCT_TYPE_LABEL, "帐号类别：");
  SetDlgItemText(IDCANCEL, LangText("IDS_DIALOG-CONNECT_BUTTON_CANCEL"));
  SetDlgItemText(IDOK, LangText("IDS_DIALOG-CONNECT_BUTTON_OK"));
  SetDlgItemText(IDC_SAVE, "保存");
  // Runs after the labels are set; returning TRUE lets the dialog give focus to its first tab
  // stop.
  LoadServerInfo();
  return TRUE;
}

// A filter of 0 lists every server. Otherwise a type is listed when it equals the filter or shares
// a pair with it. Example: filter Order_GetJZCounter() with type Order_GetCTP_OPTCounter() is
// listed.
bool COrderLoginDlg::IsListed(int counterType) const {
  const int filter = m_nCounterTypeFilter;
  return filter == 0 || counterType == filter ||
         BothIn(filter, counterType, Order_GetJZCounter(), Order_GetCTP_OPTCounter()) ||
         BothIn(filter, counterType, Order_GetJZ_STKCounter(), Order_GetCTP_STKCounter());
}

// The item count comes from the stored count, not the text, so empty lines can follow the last
// account.
void COrderLoginDlg::FillAccounts(const SavedAcctEntry& saved) {
  auto* accounts = static_cast<CComboBox*>(GetDlgItem(IDC_ACCOUNT));
  accounts->ResetContent();
  for (const CString& line : order_login::SavedAccountLines(saved.AcctList, saved.Count)) accounts->AddString(line);
}

// All containers are cleared first, so a second call rebuilds rather than appends.
void COrderLoginDlg::LoadServerInfo() {
  const LoginIni ini = LoginIni::InSystemFolder();
  auto* servers = static_cast<CListBox*>(GetDlgItem(IDC_SERVER_LIST));
  auto* acctTypes = static_cast<CComboBox*>(GetDlgItem(IDC_ACCT_TYPE));
  servers->ResetContent();
  acctTypes->ResetContent();
  m_vecServers.clear();
  m_vecAcctTypes.clear();
  m_mapSavedAccts.clear();
  LoadServers(ini, *servers);
  const int listed = static_cast<int>(m_vecServers.size());
  // LoadSavedAccounts indexes m_vecServers with m_nServerPos, so it is called only when that
  // position lies inside the listed servers.
  if (m_nServerPos >= 0 && m_nServerPos < listed) LoadSavedAccounts(ini);
  // Set after the saved accounts, so the remembered account replaces a saved CurAcctID.
  if (m_bRestoreLastChoice) SetDlgItemText(IDC_ACCOUNT, m_strAccount);
  LoadAcctTypes(ini, *servers, *acctTypes);
  UpdateData(FALSE);
}

// Pos is a 1-based entry number in the file; Count is passed through EntriesThere before the loop
// uses it.
void COrderLoginDlg::LoadServers(const LoginIni& ini, CListBox& servers) {
  const CString section = ini.Text(kNetPlatform, "Name", "Local");
  const int count = order_login::EntriesThere(ini, section, ini.Int(section, "Count", 0));
  const int pos = ini.Int(section, "Pos", 1);
  int preselected = -1;  // with a filter: the listed position of entry `pos`, else the first
  for (int n = 1; n <= count; ++n) {
    ServerEntry entry;
    entry.IP = ini.Text(section, NumberedKey("IP", n));
    entry.BrokerID = ini.Text(section, NumberedKey("BrokerID", n), "8000");
    entry.Port = ini.Int(section, NumberedKey("Port", n), 0);
    entry.Name = ini.Text(section, NumberedKey("Name", n));
    entry.PSGroupName = ini.Text(section, NumberedKey("PSGroupName", n));
    entry.Type = ini.Int(section, NumberedKey("Type", n), 0);
    entry.UserLogin = ini.Int(section, NumberedKey("UserLogin", n), 0);
    entry.EntryNumber = n;
    // A skipped entry still uses up its number n, so EntryNumber keeps the file's numbering while
    // list positions close up. Example: with entry 2 filtered out, entry 3 sits at position 1 with
    // EntryNumber 3.
    if (!IsListed(entry.Type)) continue;
    servers.AddString(entry.Name);
    if (n == pos) preselected = static_cast<int>(m_vecServers.size());
    // try_emplace adds one empty record per listed type and never overwrites one already added by
    // an earlier server of the same type; these keys decide which types LoadSavedAccounts reads.
    m_mapSavedAccts.try_emplace(entry.Type);
    m_vecServers.push_back(std::move(entry));
  }
  const int listed = static_cast<int>(m_vecServers.size());
  // With a filter, Pos is matched against entry numbers and falls back to the first listed server.
  // Without one, positions equal numbers minus 1. Example: Pos 3 with only 2 listed selects
  // nothing.
  if (m_nCounterTypeFilter != 0 && listed > 0) {
    servers.SetCurSel(preselected >= 0 ? preselected : 0);
  } else if (pos >= 1 && listed >= pos) {
    servers.SetCurSel(pos - 1);
  }
  // A restored choice overrides the file's Pos; otherwise the position comes from the list and is
  // -1 when nothing is selected.
  if (m_bRestoreLastChoice) {
    servers.SetCurSel(m_nServerPos);
  } else {
    m_nServerPos = servers.GetCurSel();
  }
}

// Each type reads its own keys, suffixed with the type number, and only a stored 1 counts as
// saving the account.
void COrderLoginDlg::LoadSavedAccounts(const LoginIni& ini) {
  for (auto& [type, saved] : m_mapSavedAccts) {
    saved.AcctList = ini.Text(kSaveInfo, NumberedKey("Type", type));
    saved.Count = ini.Int(kSaveInfo, NumberedKey("Count", type), 0);
    saved.CurAcctID = ini.Text(kSaveInfo, NumberedKey("CurAcctID", type));
    saved.IsSaveAcctID = ini.Int(kSaveInfo, NumberedKey("IsSaveAcctID", type), 0) == 1;
    saved.CurAcctTypeValue = ini.Text(kSaveInfo, NumberedKey("CurAcctTypeValue", type));
  }
  const SavedAcctEntry& saved = m_mapSavedAccts[m_vecServers[static_cast<std::size_t>(m_nServerPos)].Type];
  FillAccounts(saved);
  if (saved.IsSaveAcctID) {
    SetDlgItemText(IDC_ACCOUNT, saved.CurAcctID);
    CheckDlgButton(IDC_SAVE, BST_CHECKED);
  }
}

// The preselected account type is the one whose Value equals the selected server's saved
// CurAcctTypeValue, else index 0. CTP counters get the combo disabled.
void COrderLoginDlg::LoadAcctTypes(const LoginIni& ini, const CListBox& servers, CComboBox& acctTypes) {
  const int typeCount = order_login::EntriesThere(ini, kAcctType, ini.Int(kAcctType, "Count", 0));
  for (int n = 1; n <= typeCount; ++n) {
    AcctTypeEntry entry{ini.Text(kAcctType, NumberedKey("Name", n)), ini.Text(kAcctType, NumberedKey("Value", n))};
    acctTypes.AddString(entry.Name);
    m_vecAcctTypes.push_back(std::move(entry));
  }
  int acctType = 0;
  const int chosen = servers.GetCurSel();
  if (chosen >= 0 && chosen < static_cast<int>(m_vecServers.size())) {
    const ServerEntry& server = m_vecServers[static_cast<std::size_t>(chosen)];
    const CString& lastValue = m_mapSavedAccts[server.Type].CurAcctTypeValue;
    for (std::size_t i = 0; i < m_vecAcctTypes.size(); ++i) {
      if (m_vecAcctTypes[i].Value == lastValue) {
        acctType = static_cast<int>(i);
        break;
      }
    }
    acctTypes.EnableWindow(!Order_IsCTPCounter(server.Type));
  }
  acctTypes.SetCurSel(acctType);
}

// Returns early for no selection, a repeat of the current position or an out-of-range index. When
// the type's save flag is off, only the checkbox is cleared.
void COrderLoginDlg::OnSelchangeLSTServerID() {
  const int chosen = static_cast<CListBox*>(GetDlgItem(IDC_SERVER_LIST))->GetCurSel();
  if (chosen < 0 || chosen == m_nServerPos || chosen >= static_cast<int>(m_vecServers.size())) return;
  m_nServerPos = chosen;
  const int type = m_vecServers[static_cast<std::size_t>(chosen)].Type;
  GetDlgItem(IDC_ACCT_TYPE)->EnableWindow(!Order_IsCTPCounter(type));
  const auto saved = m_mapSavedAccts.find(type);
  if (saved == m_mapSavedAccts.end()) return;
  FillAccounts(saved->second);
  if (saved->second.IsSaveAcctID) {
    CheckDlgButton(IDC_SAVE, BST_CHECKED);
    SetDlgItemText(IDC_ACCOUNT, saved->second.CurAcctID);
  } else {
    CheckDlgButton(IDC_SAVE, BST_UNCHECKED);
  }
}

// Checks run in this order and each failure shows a message and keeps the dialog open: data
// exchange, then an account of at least 3 characters ("ab" is refused), a non-empty password and a
// listed server.
void COrderLoginDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  GetDlgItemText(IDC_ACCOUNT, m_strAccount);
  if (m_strAccount.GetLength() < 3) {
    AfxMessageBox(LangText("IDS_DIALOG-CONNECT_ACCOUNT"));
    return;
  }
  if (m_strPassword.IsEmpty()) {
    AfxMessageBox(LangText("IDS_DIALOG-CONNECT_EMPTYPWD"));
    return;
  }
  const int chosen = static_cast<CListBox*>(GetDlgItem(IDC_SERVER_LIST))->GetCurSel();
  if (chosen < 0 || chosen >= static_cast<int>(m_vecServers.size())) {
    AfxMessageBox(LangText("IDS_DIALOG-CONNECT_SERVERLIST"));
    return;
  }
  const ServerEntry& server = m_vecServers[static_cast<std::size_t>(chosen)];
  m_strServerIP = server.IP;
  m_nServerPort = server.Port;
  m_nServerType = server.Type;
  m_nUserLogin = server.UserLogin;
  // The broker ID reaches TradeCore here, before any login is attempted.
  Order_SetBrokerID(server.BrokerID);
  const int acctType = static_cast<CComboBox*>(GetDlgItem(IDC_ACCT_TYPE))->GetCurSel();
  // For CTP counters, or with no type selected, m_strAcctTypeValue keeps its earlier value.
  if (!Order_IsCTPCounter(m_nServerType) && acctType >= 0 && acctType < static_cast<int>(m_vecAcctTypes.size())) {
    m_strAcctTypeValue = m_vecAcctTypes[static_cast<std::size_t>(acctType)].Value;
  }
  m_nServerPos = chosen;
  // Also makes OnTimer stop the progress timer at its next tick.
  m_bOKPressed = true;
  m_bSaveAccount = IsDlgButtonChecked(IDC_SAVE) == BST_CHECKED;
  EndDialog(IDOK);
}

// The port goes over as decimal text. The password is wiped whether or not the login succeeds.
bool COrderLoginDlg::OrderLogin() {
  CString port;
  port.Format("%d", m_nServerPort);
  m_bLoginOK = Order_InitialOrder(m_strServerIP, port, m_strAccount, m_strPassword, m_nServerType, m_strAcctTypeValue,
                                  m_nUserLogin);
  // TradeCore keeps what it needs; the dialog holds the password no longer than the login.
  tradedesk::WipeText(m_strPassword);
  if (!m_bLoginOK) return false;
  Order_SetCurServerPos(m_nServerPos);
  SaveInfo();
  return true;
}

// The keys are collected into one vector so ini.Write receives them together.
void COrderLoginDlg::SaveInfo() {
  const LoginIni ini = LoginIni::InSystemFolder();
  const int type = m_nServerType;
  // The server and the account are one save: all its keys reach the file in one write, or none
  // do. The login stands whatever the file takes; a refused save is told with its reason.
  std::vector<ProfileKey> keys;
  const auto set = [&keys](const char* section, const CString& key, const CString& value) {
    keys.push_back({section, key.GetString(), value.GetString()});
  };
  // A position of -1 means no server was chosen, so no Pos key is written.
  if (m_nServerPos != -1) {
    // The chosen entry's own number: with a filter, list positions and entry numbers differ.
    const bool listed = m_nServerPos >= 0 && m_nServerPos < static_cast<int>(m_vecServers.size());
    // Outside the listed range the number falls back to position + 1. Example: with a filter, list
    // position 0 holding entry 3 writes Pos=3.
    const int entry = listed ? m_vecServers[static_cast<std::size_t>(m_nServerPos)].EntryNumber : m_nServerPos + 1;
    CString number;
    number.Format("%d", entry);
    set(ini.Text(kNetPlatform, "Name", "Local"), "Pos", number);
  }
  // An account the file cannot keep as one entry is not saved; the login stands.
  if (order_login::IsSavableAccount(m_strAccount)) {
    if (m_bSaveAccount) {
      set(kSaveInfo, NumberedKey("IsSaveAcctID", type), "1");
      set(kSaveInfo, NumberedKey("CurAcctID", type), m_strAccount);
      set(kSaveInfo, NumberedKey("CurAcctTypeValue", type), m_strAcctTypeValue);
    } else {
      set(kSaveInfo, NumberedKey("IsSaveAcctID", type), "0");
    }
    // Appended to the list as the file holds it now, whether or not it was read when the dialog
    // came up.
    const CString list = m_mapSavedAccts.count(type) != 0 ? ini.Text(kSaveInfo, NumberedKey("Type", type)) : CString();
    // Only types read at load time are appended to, and only with an account not already in the
    // list. Example: stored count 7 with list "a;b;" clamps to 2, so "c" writes "a;b;c;" and count
    // 3.
    if (m_mapSavedAccts.count(type) != 0 && !order_login::ListHoldsAccount(list, m_strAccount)) {
      // A stored count beyond the accounts the list holds reads as that many, so the next one
      // never overflows.
      const int stored = ini.Int(kSaveInfo, NumberedKey("Count", type), 0);
      const int count = std::clamp(stored, 0, order_login::AccountsInList(list));
      CString count1;
      count1.Format("%d", count + 1);
      set(kSaveInfo, NumberedKey("Type", type), list + m_strAccount + ";");
      set(kSaveInfo, NumberedKey("Count", type), count1);
    }
  }
  // GetLastError is read right after the failed Write, before anything else can overwrite it.
  if (!keys.empty() && !ini.Write(keys)) tradedesk::TellSettingsNotSaved(m_pParentWnd, GetLastError());
}

// The tick that finds OK pressed kills the timer but still steps the bar once more.
void COrderLoginDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kProgressTimer) {
    if (m_bOKPressed) KillTimer(kProgressTimer);
    SendDlgItemMessage(IDC_PROGRESS, PBM_STEPIT);
  }
  CDialog::OnTimer(nIDEvent);
}

// The banner: a plain band across the top.
void COrderLoginDlg::OnPaint() {
  // MapDialogRect turns the banner's height from dialog units into pixels, so the band matches the
  // template's control offset under any font; it spans the full client width.
  CPaintDC dc(this);
  CRect band(0, 0, 0, kBannerHeight);
  MapDialogRect(&band);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(0, 0, client.Width(), band.Height(), kBannerColour);
}

// Runs a dialog's OrderLogin in the form of a thread's start routine. Nothing starts a thread
// with it, and the library does not export it.
__attribute__((visibility("hidden"))) unsigned OrderLoginThreadProc(void* pDialog);
// The dialog is the argument; the login result is dropped and 0 is always returned.
unsigned OrderLoginThreadProc(void* pDialog) {
  static_cast<COrderLoginDlg*>(pDialog)->OrderLogin();
  return 0;
}
