/*
 * Sets up the updater dialog: its big and small icons, an About entry in the system menu, and a
 * two-column key and value list. The icon bytes and the About text are registered as resources at
 * namespace scope, and the constructor and AddAboutToSystemMenu load them by id. SetUp must run
 * before ShowVersions, which fills the value column of the last three rows. Tray clicks and
 * visibility go through m_gesture, whose state decides whether the window may be shown or brought
 * forward.
 */
#include "PatchWarden/UpdaterWindow.h"

#include <string_view>

#include "Afx/AfxModule.h"
#include "Afx/CMenu.h"
#include "Afx/CString.h"
#include "Afx/Images.h"
#include "Afx/ResourceData.h"
#include "Afx/WindowCalls.h"
#include "PatchWarden/ConfigFile.h"
#include "PatchWarden/ReportList.h"
#include "PatchWarden/Resource.h"

namespace patchwarden {
namespace {

// A 32 x 32 icon file holding one PNG image: a green disc with a white arrow pointing up.
constexpr char kMainIcon[] =
    "\x00\x00\x01\x00\x01\x00\x20\x20\x00\x00\x01\x00\x20\x00\xBA\x00\x00\x00\x16\x00\x00\x00\x89\x50"
    "\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x20\x00\x00\x00\x20\x08\x06"
    "\x00\x00\x00\x73\x7A\x7A\xF4\x00\x00\x00\x81\x49\x44\x41\x54\x78\xDA\xED\xD7\xC1\x0D\x80\x30\x0C"
    "\x43\xD1\x8E\xC2\x28\x8C\xC6\xE6\x70\xE2\x9E\xC4\x3F\xE0\x56\xB5\xC4\x15\x3F\x09\xA1\x24\x63\xCC"
    "\x94\xE3\x3A\xEF\xC8\xF3\x4B\x69\x0B\x46\x2D\x97\x10\x54\x79\x09\x41\x97\xA7\x10\x99\x17\xBE\xC1"
    "\x10\x95\x72\x0C\xA1\x94\x23\x08\xB5\x3C\x8B\x28\x01\xA2\x49\x03\xC8\xF2\x12\x82\x2E\x8F\x22\x42"
    "\x00\x35\x12\x80\x8A\xFC\x09\x3A\x7E\xC3\x0D\xD8\x00\x2F\xC0\x54\xC3\x68\x5D\x00\x31\x92\x3F\xDB"
    "\x8A\xB0\x31\x6C\xB9\x94\x5A\xAC\xE5\x16\x87\x89\xC5\x69\x66\x71\x9C\x76\xE7\x01\x01\x21\xB2\xA3"
    "\x41\x02\x38\x92\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";

// Supplies the menu text that AddAboutToSystemMenu loads by IDS_ABOUTBOX.
const afx::StringTableRegistration g_aboutString({{IDS_ABOUTBOX, "&About PatchWarden..."}});
// The length drops the null that the string literal adds at its end, so only the icon file's bytes
// are registered under IDR_MAINFRAME, the id the constructor loads.
const afx::ResourceDataRegistration g_mainIcon(afx::ResourceType::Icon,
                                               {{IDR_MAINFRAME, std::string_view(kMainIcon, sizeof kMainIcon - 1)}});

constexpr ListColumn kInfoColumns[] = {{"Key", 150}, {"Value", 150}};
// The row order is fixed: SetUp writes the value of row 0, and ShowVersions writes rows 1 to 3 by
// these positions.
constexpr const char* kInfoRows[] = {"PWX Version", "Product", "Current Version", "Target Version"};

}  // namespace

CUpdaterWindow::CUpdaterWindow(CDialog& window)
    : m_window(window), m_programIcon(LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))) {}

void CUpdaterWindow::SetUp() {
  m_window.SetIcon(m_programIcon, TRUE);
  m_window.SetIcon(m_programIcon, FALSE);
  AddAboutToSystemMenu();
  m_infoList.SubclassDlgItem(IDC_INFO_LIST, &m_window);
  SetUpReportList(m_infoList, kInfoColumns);
  // 4 is the number of entries in kInfoRows.
  for (int row = 0; row < 4; ++row) m_infoList.InsertItem(row, kInfoRows[row]);
  m_infoList.SetItemText(0, 1, kUpdaterVersion);
}

void CUpdaterWindow::AddAboutToSystemMenu() {
  CMenu* systemMenu = m_window.GetSystemMenu(FALSE);
  CString about;
  // With no system menu, or a missing or empty string, nothing is added, not even the separator.
  if (!systemMenu || !about.LoadString(IDS_ABOUTBOX) || about.IsEmpty()) return;
  systemMenu->AppendMenu(MF_SEPARATOR);
  systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
}

void CUpdaterWindow::ShowVersions(const std::string& product, const std::string& current, const std::string& target) {
  // Does nothing until SetUp has tied the list to its dialog control.
  if (!m_infoList.GetSafeHwnd()) return;
  m_infoList.SetItemText(1, 1, product.c_str());
  m_infoList.SetItemText(2, 1, current.c_str());
  m_infoList.SetItemText(3, 1, target.c_str());
}

TrayAction CUpdaterWindow::OnTrayClick(UINT mouseMessage, InstallState state) {
  return m_gesture.OnTrayNotify(mouseMessage, state);
}

void CUpdaterWindow::ShowIfUnlocked() {
  // Shows the window only when the gesture state allows it and the window exists but is hidden.
  if (m_gesture.Visible() && m_window.GetSafeHwnd() && !m_window.IsWindowVisible()) m_window.ShowWindow(SW_SHOW);
}

void CUpdaterWindow::HideAndLock() {
  m_gesture.Lock();
  m_window.ShowWindow(SW_HIDE);
}

void CUpdaterWindow::BringToForeground() {
  if (m_window.GetSafeHwnd() && m_gesture.Visible()) m_window.BringWindowToTop();
}

}  // namespace patchwarden
