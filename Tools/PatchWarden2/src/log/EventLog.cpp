#include "PatchWarden/EventLog.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <utility>

#include "Afx/CString.h"
#include "PatchWarden/ReportList.h"
#include "Win32/Clock.h"
#include "Win32/EscapedText.h"
#include "Win32/Window.h"
#include "Win32/UrlText.h"

namespace patchwarden {
namespace {

constexpr ListColumn kEventColumns[] = {{"Time", 110}, {"Event", 400}};

// The character that `text` holds at `at`, written as UTF-8, when it is one that a reader may take
// for a line's end or that turns the order in which a line reads: a C1 control (among them U+0085,
// NEXT LINE), the line and paragraph separators U+2028 and U+2029, the direction embeddings and
// overrides U+202A to U+202E and the isolates U+2066 to U+2069. Its code point and byte count;
// 0 when none begins there.
std::pair<char32_t, std::size_t> UnsafeCharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return {byte(1), 2};
  if (byte(0) == 0xE2 && byte(1) == 0x80 && byte(2) >= 0xA8 && byte(2) <= 0xAE) return {0x2000 + byte(2) - 0x80, 3};
  if (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9) return {0x2040 + byte(2) - 0x80, 3};
  return {0, 0};
}

// One event, one line: the control characters of a value from elsewhere (a server's script, a
// file name) are written as escapes, so that no value can end the line, begin one that reads
// like the updater's own, or turn round how a line reads.
std::string OneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (const auto [character, length] = UnsafeCharacterAt(text, at); length != 0) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
      line += escaped;
      at += length - 1;
    } else {
      win32::AppendEscaped(line, text[at]);
    }
  }
  return line;
}

// An event whose own text ends its line ("... error: %d\n") ends where the log's line ends.
std::string_view WithoutLineEnd(std::string_view event) {
  while (!event.empty() && (event.back() == '\n' || event.back() == '\r')) event.remove_suffix(1);
  return event;
}

}  // namespace

bool HoldsUnsafeCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F || UnsafeCharacterAt(text, at).second != 0) return true;
  }
  return false;
}

void CEventLog::Add(const std::string& event) {
  const std::string text = OneLine(win32::MaskUrlUserInfo(std::string(WithoutLineEnd(event))));
  SYSTEMTIME now;
  GetLocalTime(&now);
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  m_file.Write(std::string(time) + " " + text + " \n");
  if (win32::IsUiThread()) {
    TakePending();  // keeps the rows in the order they were recorded
    Insert({time, text});
    return;
  }
  {
    win32::MutexLock lock(m_pendingMutex);
    m_pending.push_back({time, text});
  }
  m_owner.PostMessage(kRowsMessage);
}

void CEventLog::AddFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  Add(text.str());
}

void CEventLog::ShowIn(UINT controlId) {
  m_list.SubclassDlgItem(controlId, &m_owner);
  SetUpReportList(m_list, kEventColumns);
  for (const EventRow& row : m_rows.Rows()) {  // recorded before the window was there
    const int at = m_list.InsertItem(m_list.GetItemCount(), row.time.c_str());
    m_list.SetItemText(at, 1, row.event.c_str());
  }
}

void CEventLog::TakePending() {
  std::vector<EventRow> rows;
  {
    win32::MutexLock lock(m_pendingMutex);
    rows.swap(m_pending);
  }
  for (EventRow& row : rows) Insert(std::move(row));
}

void CEventLog::Insert(EventRow row) {
  if (m_list.GetSafeHwnd()) {
    m_list.InsertItem(0, row.time.c_str());
    m_list.SetItemText(0, 1, row.event.c_str());
  }
  m_rows.InsertTop(std::move(row));
  if (m_list.GetSafeHwnd()) {
    while (m_list.GetItemCount() > static_cast<int>(m_rows.Rows().size())) {
      m_list.DeleteItem(m_list.GetItemCount() - 1);
    }
  }
}

}  // namespace patchwarden
