#pragma once
// The updater's event log: each event, its URL passwords masked and its control characters
// escaped ("\n", "\x07") so that it stays one line, is stamped with the local time,
// written to the log file at once and put at the top of the event list on the UI thread. Rows of
// other threads wait until the owner's window takes them, so the list keeps the order of events.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Afx/CListCtrl.h"
#include "PatchWarden/EventList.h"
#include "PatchWarden/LogFile.h"
#include "Win32/Mutex.h"

namespace patchwarden {

// True when `text` holds a control character (C0, DEL or C1) or one that ends a line or turns how
// it reads (U+2028, U+2029, U+202A to U+202E, U+2066 to U+2069): what the log writes as an escape,
// and what no text from elsewhere may bring into a window.
bool HoldsUnsafeCharacter(std::string_view text);

class CEventLog {
 public:
  static constexpr UINT kRowsMessage = WM_APP + 1;  // posted to the owner: rows are waiting

  explicit CEventLog(CWnd& owner) : m_owner(owner) {}
  CEventLog(const CEventLog&) = delete;
  CEventLog& operator=(const CEventLog&) = delete;

  // At the first call only: the file `relative` below the folder `base`, and the rotation that
  // begins the run's log. False when the log cannot be written there.
  bool OpenFile(const std::string& base, const std::string& relative) { return m_file.StartOnce(base, relative); }
  // Records an event; callable from any thread.
  void Add(const std::string& text);
  void AddFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Shows the list in the owner's control `controlId`, with the rows recorded before.
  void ShowIn(UINT controlId);
  // On the UI thread: the rows other threads recorded go in.
  void TakePending();
  // The rows, newest first; UI thread.
  const std::deque<EventRow>& Rows() const { return m_rows.Rows(); }

 private:
  void Insert(EventRow row);

  CWnd& m_owner;
  CLogFile m_file;
  CEventList m_rows;  // touched on the UI thread only
  CListCtrl m_list;
  win32::Mutex m_pendingMutex;
  std::vector<EventRow> m_pending GUARDED_BY(m_pendingMutex);
};

}  // namespace patchwarden
