#pragma once
// A sample dialog made from a template table, with one control of each kind, that records what
// reaches its message map. Window tests share it.
#include <string>
#include <vector>

#include "Afx/AfxWin.h"

constexpr UINT IDD_SAMPLE = 9001;
enum SampleControl : UINT {
  IDC_LABEL = 1001,
  IDC_NAME = 1002,
  IDC_VOLUME = 1003,
  IDC_PASSWORD = 1004,
  IDC_EXCHANGE = 1005,
  IDC_ACCOUNT = 1006,
  IDC_SERVERS = 1007,
  IDC_SAVE = 1008,
  IDC_BUY = 1009,
  IDC_SELL = 1010,
  IDC_SCROLL = 1011,
  IDC_SPIN = 1012,
  IDC_PROGRESS = 1013,
  IDC_TAB = 1014,
  IDC_DATE = 1015,
  IDC_LIST = 1016,
};
constexpr UINT WM_SAMPLE_POSTED = WM_APP + 1;
constexpr UINT_PTR kEndTimer = 42;

class CSampleDlg : public CDialog {
  DECLARE_DYNAMIC(CSampleDlg)

 public:
  explicit CSampleDlg(CWnd* parent = nullptr) : CDialog(IDD_SAMPLE, parent) {}

  std::vector<std::string> events;  // what reached the message map, in order
  int initCount = 0;
  bool colourStatics = false;   // answer WM_CTLCOLOR for statics with a green brush
  bool refuseTabChange = false;
  bool refuseSpin = false;
  int timerResult = 77;         // what the end timer ends a modal run with

  CEdit m_edtName;
  CEdit m_edtVolume;
  CComboBox m_cmbExchange;
  CListBox m_lstServers;
  CButton m_chkSave;
  CListCtrl m_list;
  CString m_strName;
  long m_nVolume = 1;
  int m_nSave = 0;
  int m_nSide = 0;
  int m_nExchange = -1;
  CBrush m_brPanel{RGB(128, 255, 128)};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void Log(const std::string& event) { events.push_back(event); }

  afx_msg void OnChangeName();
  afx_msg void OnSelchangeExchange();
  afx_msg void OnEditchangeAccount();
  afx_msg void OnSelchangeServers();
  afx_msg void OnClickedSave();
  afx_msg void OnClickedSell();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangingTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnSamplePosted(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
