// Tray icons: one table of what the shell shows, and a QSystemTrayIcon per icon where the
// desktop has a tray. The table is what tests read; the Qt icon only mirrors it.
#include "Afx/TrayIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <algorithm>
#include <memory>
#include <iterator>
#include <type_traits>

#include "WindowCore.h"
#include "Afx/src/drawing/GdiObjects.h"
#include "Afx/src/threads/UiThread.h"
#include "Win32/Mutex.h"

namespace {

struct ShownIcon {
  afx::TrayIconInfo info;
  std::unique_ptr<QSystemTrayIcon> system;  // null without a system tray
};

struct TrayTable {
  win32::Mutex mutex;  // tests read the table from any thread; changes come on the UI thread
  std::vector<ShownIcon> icons GUARDED_BY(mutex);
  // While set, every NIM_ADD fails.
  bool addRefused GUARDED_BY(mutex) = false;
  // While set, TrayShownToUser reports a tray even when no system tray is in use.
  bool standIn GUARDED_BY(mutex) = false;
  // Holds every Shell_NotifyIcon call in call order, with its data and result, including calls
  // refused before reaching the UI thread.
  std::vector<afx::TrayCall> journal GUARDED_BY(mutex);
};
TrayTable& Table() {
  static auto* table = new TrayTable;
  return *table;
}

template <typename Char>
std::string TextOf(const Char* text, std::size_t capacity) {
  // For example, a 4-character buffer holding a, b, c, d with no terminator gives "abc". Wide text
  // is converted through QString.
  const std::size_t length = std::find(text, text + capacity - 1, Char{}) - text;  // at most capacity - 1
  if constexpr (std::is_same_v<Char, char>) {
    return std::string(text, length);
  } else {
    return afx::detail::FromQt(QString::fromWCharArray(text, static_cast<qsizetype>(length)));
  }
}

void Post(const afx::TrayIconInfo& info, UINT mouseMessage) {
  // Posts nothing unless the owner set a callback message. wParam carries the icon id and lParam
  // the mouse message.
  if (info.callbackMessage) PostMessageA(info.owner, info.callbackMessage, info.id, static_cast<LPARAM>(mouseMessage));
}

QSystemTrayIcon::MessageIcon BalloonIcon(DWORD flags) {
  switch (flags & NIIF_ICON_MASK) {
    case NIIF_INFO: return QSystemTrayIcon::Information;
    case NIIF_WARNING: return QSystemTrayIcon::Warning;
    case NIIF_ERROR: return QSystemTrayIcon::Critical;
    default: return QSystemTrayIcon::NoIcon;
  }
}

// Returns null without a system tray. The click handlers look the icon up by owner and id under
// the lock when the click happens. So they use its callback message at that moment, and post
// nothing once the icon is deleted. A single click posts a down followed by an up.
std::unique_ptr<QSystemTrayIcon> MakeSystemIcon(HWND owner, UINT id) {
  if (!afx::UsesSystemTray()) return nullptr;
  auto icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
  auto post = [owner, id](UINT message) {
    TrayTable& table = Table();
    win32::MutexLock lock(table.mutex);
    for (const ShownIcon& shown : table.icons) {
      if (shown.info.owner == owner && shown.info.id == id) Post(shown.info, message);
    }
  };
  QObject::connect(icon.get(), &QSystemTrayIcon::activated, [post](QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        post(WM_LBUTTONDOWN);
        post(WM_LBUTTONUP);
        break;
      case QSystemTrayIcon::DoubleClick: post(WM_LBUTTONDBLCLK); break;
      case QSystemTrayIcon::Context:
        post(WM_RBUTTONDOWN);
        post(WM_RBUTTONUP);
        break;
      default: break;
    }
  });
  QObject::connect(icon.get(), &QSystemTrayIcon::messageClicked, [post] { post(NIN_BALLOONUSERCLICK); });
  return icon;
}

// Applies one call on the UI thread.
BOOL Apply(TrayTable& table, DWORD message, const afx::TrayIconInfo& given, UINT flags, bool balloon)
    REQUIRES(table.mutex) {
  // Icons are keyed by owner window and id. Add fails on an existing key, and delete and modify
  // fail on a missing one.
  auto it = std::find_if(table.icons.begin(), table.icons.end(), [&](const ShownIcon& shown) {
    return shown.info.owner == given.owner && shown.info.id == given.id;
  });
  if (message == NIM_DELETE) {
    if (it == table.icons.end()) return FALSE;
    table.icons.erase(it);
    return TRUE;
  }
  if (message == NIM_ADD) {
    if (it != table.icons.end() || table.addRefused) return FALSE;
    // A new icon starts blank, and then only the fields named in flags are copied in, exactly as
    // for a modify.
    ShownIcon shown{afx::TrayIconInfo{given.owner, given.id, 0, nullptr, {}, {}, {}, 0, 0, 0}, nullptr};
    shown.system = MakeSystemIcon(given.owner, given.id);
    it = table.icons.insert(table.icons.end(), std::move(shown));
  } else if (message != NIM_MODIFY || it == table.icons.end()) {
    return FALSE;
  }
  afx::TrayIconInfo& info = it->info;
  if (flags & NIF_MESSAGE) info.callbackMessage = given.callbackMessage;
  if (flags & NIF_ICON) info.icon = given.icon;
  if (flags & NIF_TIP) info.tip = given.tip;
  if (flags & NIF_INFO) {
    info.balloonTitle = given.balloonTitle;
    info.balloonText = given.balloonText;
    info.balloonFlags = given.balloonFlags;
    info.balloonTimeout = given.balloonTimeout;
    // Counts only calls that carry NIF_INFO and non-empty balloon text.
    if (balloon) ++info.balloonsShown;
  }
  if (QSystemTrayIcon* system = it->system.get()) {
    // The tooltip is reset and the icon shown again on every add or modify, not only when NIF_TIP
    // is given.
    system->setToolTip(afx::detail::ToQt(info.tip));
    if (flags & NIF_ICON) {
      const QImage picture = afx::detail::IconImage(info.icon);
      if (!picture.isNull()) system->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    system->show();
    if ((flags & NIF_INFO) && balloon) {
      system->showMessage(afx::detail::ToQt(info.balloonTitle), afx::detail::ToQt(info.balloonText),
                          BalloonIcon(info.balloonFlags), static_cast<int>(info.balloonTimeout));
    }
  }
  return TRUE;
}

// Appends the call to the journal and returns its stored result unchanged.
BOOL Record(TrayTable& table, const afx::TrayCall& call) REQUIRES(table.mutex) {
  table.journal.push_back(call);
  return call.result;
}

template <typename Char>
BOOL NotifyIcon(DWORD message, NotifyIconData<Char>* data) {
  if (!data) return FALSE;
  afx::TrayIconInfo given{data->hWnd, data->uID, 0, nullptr, {}, {}, {}, 0, 0, 0};
  const UINT flags = data->uFlags;
  // A wrong record size or a dead owner window fails at once. The call is journaled and the table
  // is left untouched.
  if (data->cbSize != sizeof(NotifyIconData<Char>) || !IsWindow(data->hWnd)) {
    // The record's texts are not read: a record of another size does not hold them there.
    TrayTable& table = Table();
    win32::MutexLock lock(table.mutex);
    return Record(table, afx::TrayCall{message, flags, given, FALSE});
  }
  given.callbackMessage = data->uCallbackMessage;
  given.icon = data->hIcon;
  given.tip = TextOf(data->szTip, std::size(data->szTip));
  given.balloonTitle = TextOf(data->szInfoTitle, std::size(data->szInfoTitle));
  given.balloonText = TextOf(data->szInfo, std::size(data->szInfo));
  given.balloonFlags = data->dwInfoFlags;
  given.balloonTimeout = data->uTimeout;
  // A balloon is shown only for non-empty text; a title alone shows none.
  const bool balloon = !given.balloonText.empty();
  // The table change and the journal entry happen together, under the lock, inside the UI-thread
  // call, because Apply creates and changes Qt objects.
  return afx::detail::CallOnUiThread(data->hWnd, FALSE, [&] {
    TrayTable& table = Table();
    win32::MutexLock lock(table.mutex);
    return Record(table, afx::TrayCall{message, flags, given, Apply(table, message, given, flags, balloon)});
  });
}

// Drops the icons of windows that are gone (the shell forgets them too).
void DropOrphans(TrayTable& table) REQUIRES(table.mutex) {
  table.icons.erase(std::remove_if(table.icons.begin(), table.icons.end(),
                                   [](const ShownIcon& shown) { return !IsWindow(shown.info.owner); }),
                    table.icons.end());
}

}  // namespace

BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData) { return NotifyIcon(dwMessage, lpData); }
BOOL Shell_NotifyIconW(DWORD dwMessage, PNOTIFYICONDATAW lpData) { return NotifyIcon(dwMessage, lpData); }

namespace afx {

std::vector<TrayIconInfo> TrayIcons() {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  // Pruning runs only on the UI thread. On other threads, icons of dead windows stay in the table
  // but are filtered out of the result below.
  if (win32::IsUiThread()) DropOrphans(table);  // Qt objects go on the UI thread only
  std::vector<TrayIconInfo> icons;
  for (const ShownIcon& shown : table.icons) {
    if (IsWindow(shown.info.owner)) icons.push_back(shown.info);
  }
  return icons;
}

// Posts the given mouse message as if the user clicked the icon. Returns false when no icon with a
// live owner matches, or when it has no callback message.
bool ClickTrayIcon(HWND owner, UINT id, UINT mouseMessage) {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  for (const ShownIcon& shown : table.icons) {
    if (shown.info.owner != owner || shown.info.id != id || !IsWindow(owner)) continue;
    if (!shown.info.callbackMessage) return false;
    Post(shown.info, mouseMessage);
    return true;
  }
  return false;
}

void SetTrayAddRefused(bool refused) {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  table.addRefused = refused;
}

std::vector<TrayCall> TrayCallJournal() {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  return table.journal;
}

void ClearTrayCallJournal() {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  table.journal.clear();
}

bool UsesSystemTray() {
  // Needs a full QApplication, not only a core application, and a tray provided by the desktop.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayShownToUser() {
  {
    TrayTable& table = Table();
    win32::MutexLock lock(table.mutex);
    if (table.standIn) return true;
  }
  return UsesSystemTray();
}

void SetTrayStandIn(bool present) {
  TrayTable& table = Table();
  win32::MutexLock lock(table.mutex);
  table.standIn = present;
}

}  // namespace afx
