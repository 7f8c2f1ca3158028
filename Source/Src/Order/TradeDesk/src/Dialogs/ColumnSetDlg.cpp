/*
 * Runs the column chooser: the available titles on the left, the chosen titles on the right, and
 * buttons and double-clicks that move titles between them. OnInitDialog fills both lists from the
 * caller's two arrays, and m_mapChecked mirrors the chosen list so that a title is added only
 * once. OK reads the chosen list from top to bottom and passes that order to the save step if one
 * was given. Only when that succeeds, or when there is no save step, is the order copied into
 * m_arrCheckedColumn and the dialog ended.
 */
#include "ColumnSetDlg.h"

#include <utility>

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/src/Shared/SettingsSave.h"
#include "Win32/LastError.h"

namespace {

using namespace column_set_ids;

// Neither list box has LBS_SORT, so AddString appends and the chosen list keeps the order the user
// gives it.
constexpr DWORD kChooserListStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
constexpr DWORD kChooserButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const afx::DialogTemplateRegistration g_columnSetTemplate({
    kColumnSetTemplate, "表格列设定", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 260, 180,
    "宋体", 10,
    {
        {0, WC_STATIC, "可选栏位:", WS_VISIBLE, 7, 5, 90, 10},
        {kAvailableList, WC_LISTBOX, "", kChooserListStyle, 7, 17, 95, 135},
        {kAddButton, WC_BUTTON, "增加", kChooserButtonStyle, 108, 20, 44, 14},
        {kAddAllButton, WC_BUTTON, "全部增加", kChooserButtonStyle, 108, 38, 44, 14},
        {kMoveUpButton, WC_BUTTON, "上移", kChooserButtonStyle, 108, 62, 44, 14},
        {kMoveDownButton, WC_BUTTON, "下移", kChooserButtonStyle, 108, 80, 44, 14},
        {kDeleteButton, WC_BUTTON, "删除", kChooserButtonStyle, 108, 104, 44, 14},
        {kDeleteAllButton, WC_BUTTON, "全部删除", kChooserButtonStyle, 108, 122, 44, 14},
        {0, WC_STATIC, "已选栏位:", WS_VISIBLE, 158, 5, 90, 10},
        {kChosenList, WC_LISTBOX, "", kChooserListStyle, 158, 17, 95, 135},
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 148, 158, 50, 14},
        {IDCANCEL, WC_BUTTON, "取消", kChooserButtonStyle, 203, 158, 50, 14},
    }});

}  // namespace

using namespace column_set_ids;

// Double-clicking an available title adds it, and double-clicking a chosen title removes it,
// through the same handlers as the buttons.
BEGIN_MESSAGE_MAP(CColumnSetDlg, CDialog)
  ON_BN_CLICKED(kAddButton, &CColumnSetDlg::OnAdd)
  ON_BN_CLICKED(kAddAllButton, &CColumnSetDlg::OnAddAll)
  ON_BN_CLICKED(kDeleteButton, &CColumnSetDlg::OnDelete)
  ON_BN_CLICKED(kDeleteAllButton, &CColumnSetDlg::OnDeleteAll)
  ON_BN_CLICKED(kMoveDownButton, &CColumnSetDlg::OnMoveDown)
  ON_BN_CLICKED(kMoveUpButton, &CColumnSetDlg::OnMoveUp)
  ON_LBN_DBLCLK(kAvailableList, &CColumnSetDlg::OnAdd)
  ON_LBN_DBLCLK(kChosenList, &CColumnSetDlg::OnDelete)
END_MESSAGE_MAP()

CColumnSetDlg::CColumnSetDlg(CWnd* pParent) : CDialog(kColumnSetTemplate, pParent), m_mapChecked(10) {}

CColumnSetDlg::~CColumnSetDlg() = default;

void CColumnSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kChosenList, m_lstChecked);
  DDX_Control(pDX, kAvailableList, m_lstCheck);
}

BOOL CColumnSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillLists();
  return TRUE;
}

// Rebuilds both lists and the chosen-title map from the caller's arrays, so the map starts out
// matching the chosen list.
void CColumnSetDlg::FillLists() {
  m_lstCheck.ResetContent();
  for (int i = 0; i < m_arrCheckColumn.GetSize(); ++i) m_lstCheck.AddString(m_arrCheckColumn[i]);
  m_lstChecked.ResetContent();
  m_mapChecked.RemoveAll();
  for (int i = 0; i < m_arrCheckedColumn.GetSize(); ++i) {
    m_lstChecked.AddString(m_arrCheckedColumn[i]);
    m_mapChecked[m_arrCheckedColumn[i]] = "";
  }
}

bool CColumnSetDlg::SelectedTitle(const CListBox& list, int& index, CString& title) {
  index = list.GetCurSel();
  if (index < 0) return false;
  list.GetText(index, title);
  return !title.IsEmpty();
}

void CColumnSetDlg::OnAdd() {
  int index = -1;
  CString title;
  if (!SelectedTitle(m_lstCheck, index, title)) return;
  CString present;
  // A title already in the chosen list is not added a second time.
  if (m_mapChecked.Lookup(title, present)) return;
  m_lstChecked.AddString(title);
  m_mapChecked[title] = "";
}

// Replaces the chosen list with every available title, in the available order, so any earlier
// order or extra chosen title is dropped.
void CColumnSetDlg::OnAddAll() {
  m_lstChecked.ResetContent();
  m_mapChecked.RemoveAll();
  for (int i = 0; i < m_arrCheckColumn.GetSize(); ++i) {
    m_lstChecked.AddString(m_arrCheckColumn[i]);
    m_mapChecked[m_arrCheckColumn[i]] = "";
  }
}

void CColumnSetDlg::OnDelete() {
  int index = -1;
  CString title;
  if (!SelectedTitle(m_lstChecked, index, title)) return;
  m_lstChecked.DeleteString(static_cast<UINT>(index));
  m_mapChecked.RemoveKey(title);
}

void CColumnSetDlg::OnDeleteAll() {
  m_lstChecked.ResetContent();
  m_mapChecked.RemoveAll();
}

// At index 0 the title is deleted and put back at 0, so the top title stays where it is. The map
// is left alone because the set of titles does not change.
void CColumnSetDlg::OnMoveUp() {
  int index = -1;
  CString title;
  if (!SelectedTitle(m_lstChecked, index, title)) return;
  m_lstChecked.DeleteString(static_cast<UINT>(index));
  const int target = index > 0 ? index - 1 : 0;
  m_lstChecked.InsertString(target, title);
  m_lstChecked.SetCurSel(target);
}

void CColumnSetDlg::OnMoveDown() {
  int index = -1;
  CString title;
  if (!SelectedTitle(m_lstChecked, index, title)) return;
  m_lstChecked.DeleteString(static_cast<UINT>(index));
  // After the delete the list holds one title fewer. For example, with 3 titles and the last
  // (index 2) selected, the count drops to 2 and target 3 exceeds it, so the title is appended
  // back at the end.
  const int target = index + 1;
  if (target > m_lstChecked.GetCount()) {
    m_lstChecked.SetCurSel(m_lstChecked.AddString(title));
  } else {
    m_lstChecked.InsertString(target, title);
    m_lstChecked.SetCurSel(target);
  }
}

void CColumnSetDlg::SaveChoiceWith(std::function<bool(const CStringArray&)> save) { save_ = std::move(save); }

void CColumnSetDlg::OnOK() {
  CStringArray chosen;
  for (int i = 0; i < m_lstChecked.GetCount(); ++i) {
    CString title;
    m_lstChecked.GetText(i, title);
    chosen.Add(title);
  }
  // A choice the settings file did not take is told, and the chooser stays up with it.
  if (save_ && !save_(chosen)) {
    // The error is read at once, before the message calls below can change it.
    const DWORD error = GetLastError();
    tradedesk::TellSettingsNotSaved(this, error);
    return;
  }
  // EndDialog is called directly instead of CDialog::OnOK, so no data exchange runs on close.
  m_arrCheckedColumn.Copy(chosen);
  EndDialog(IDOK);
}
