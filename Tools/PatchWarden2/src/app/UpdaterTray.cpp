/*
 * Shows the updater's tray icon and balloons through Shell_NotifyIconW, each call matched to the
 * icon by the record that Notification builds. Add loads the icon once, from the installation
 * folder's icon file or else the program icon. If the shell refuses the icon, Add starts a timer
 * and Retry tries again on each tick. Update adds the icon first if needed, then changes the tip
 * and balloon. Remove deletes the icon and stops retrying. Notices are kept in a list guarded by a
 * mutex, apart from the icon calls.
 */
#include "PatchWarden/UpdaterTray.h"

#include <QString>

#include <algorithm>
#include <cwchar>

#include "Afx/Images.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/InstallationFiles.h"
#include "PatchWarden/Resource.h"

namespace patchwarden {
namespace {

constexpr UINT kBalloonTimeoutMs = 30000;

// Copies text into an array of the notification record as characters, cut to what it holds
// (so never inside a character).
template <std::size_t N>
void CopyTrayText(wchar_t (&to)[N], const std::string& utf8) {
  // Example: a 200-character tip copied into the 128-character szTip keeps 127 characters and the
  // terminator.
  const std::wstring wide = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdWString();
  const std::size_t length = std::min(wide.size(), N - 1);
  std::wmemcpy(to, wide.data(), length);
  to[length] = L'\0';
}

}  // namespace

CUpdaterTray::CUpdaterTray(CWnd& owner, const TrayTexts& texts, HICON programIcon)
    : m_owner(owner), m_texts(texts), m_programIcon(programIcon) {}

CUpdaterTray::LoadedIcon::~LoadedIcon() {
  // Only an icon made from the file's bytes is owned; the shared program icon is never destroyed
  // here.
  if (owned && icon) DestroyIcon(icon);
}

// Every call carries the same window and id, which is how the shell matches a modify or delete to
// the icon that was added.
NOTIFYICONDATAW CUpdaterTray::Notification(UINT flags) const {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = m_owner.m_hWnd;
  record.uID = kTrayIconId;
  record.uFlags = flags;
  record.uCallbackMessage = WM_TRAY_NOTIFY;
  record.hIcon = m_icon.icon;
  return record;
}

void CUpdaterTray::Add() {
  // Set even when the shell refuses, so Update does not call Add again while the retry timer runs.
  m_shown = true;
  if (!m_icon.icon) {
    // Read only from a file of its own: a pipe at the name gives no icon, and holds nothing up.
    std::string bytes;
    if (ReadFileBelow(GetInstallationFolder(), kIconFile, bytes) == FileReading::kRead) {
      m_icon.icon = afx::IconFromFileBytes(bytes, 32, 32);
      m_icon.owned = m_icon.icon != nullptr;
    }
    // A failed read or decode falls back to the program icon, which stays unowned.
    if (!m_icon.icon) m_icon.icon = m_programIcon;
  }
  NOTIFYICONDATAW record = Notification(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  CopyTrayText(record.szTip, m_texts[kTipNormal]);
  if (Shell_NotifyIconW(NIM_ADD, &record)) return;
  // Refused (no shell yet): tried again on a timer, so the dialog keeps answering meanwhile.
  m_retriesLeft = kRetries;
  m_owner.SetTimer(kRetryTimer, kRetryMs);
}

void CUpdaterTray::Retry() {
  NOTIFYICONDATAW record = Notification(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  CopyTrayText(record.szTip, m_texts[kTipNormal]);
  // Stops on success or when the count set by Add runs out: with 3 left, two refusals leave 1, and
  // the third refusal stops the timer.
  if (Shell_NotifyIconW(NIM_ADD, &record) || --m_retriesLeft <= 0) {
    m_retriesLeft = 0;
    m_owner.KillTimer(kRetryTimer);
  }
}

void CUpdaterTray::Update(const std::string* tip, const std::string& balloonTitle, const std::string& balloonText) {
  if (!m_shown) Add();
  // A null tip keeps the current tip, because NIF_TIP is then left out.
  NOTIFYICONDATAW record = Notification(NIF_INFO | (tip ? NIF_TIP : 0u));
  if (tip) CopyTrayText(record.szTip, *tip);
  CopyTrayText(record.szInfo, balloonText);
  CopyTrayText(record.szInfoTitle, balloonTitle);
  record.dwInfoFlags = NIIF_INFO;
  record.uTimeout = kBalloonTimeoutMs;
  Shell_NotifyIconW(NIM_MODIFY, &record);
}

void CUpdaterTray::Remove() {
  if (m_shown) {
    NOTIFYICONDATAW record = Notification(0);
    Shell_NotifyIconW(NIM_DELETE, &record);
  }
  m_shown = false;
  // Always cleared, so a retry left pending from Add cannot bring the icon back after removal.
  m_retriesLeft = 0;
  m_owner.KillTimer(kRetryTimer);
}

void CUpdaterTray::Record(const std::string& notice) {
  win32::MutexLock lock(m_noticeMutex);
  m_noticesAsked.push_back(notice);
}

std::vector<std::string> CUpdaterTray::NoticesAsked() {
  win32::MutexLock lock(m_noticeMutex);
  // Returns a copy taken while the lock is held.
  return m_noticesAsked;
}

}  // namespace patchwarden
