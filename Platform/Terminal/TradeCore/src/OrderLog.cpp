/*
 * Appends one timestamped line per call to a per-day log file under a settable folder. The time
 * and file name are taken before the mutex is held. The mutex guards the folder and the file open
 * and write. The file is opened and closed on every call.
 */
#include "OrderLog.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Win32/Clock.h"
#include "Win32/Files.h"
#include "Win32/TimeText.h"

namespace tradecore {

void OrderLog::SetFolder(const CString& folder) {
  win32::MutexLock lock(mutex_);
  folder_ = folder;
}

void OrderLog::Write(const CString& text) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char prefix[32];
  // The remainder by 1000 keeps the millisecond field to three digits.
  std::snprintf(prefix, sizeof prefix, "[%s.%03u] ", win32::TimeText(now).c_str(), now.wMilliseconds % 1000u);
  // The day comes from the time of this call, so a write just after midnight starts the next day's
  // file.
  const std::string name = "TradeCore_" + win32::DateText(now) + ".log";

  win32::MutexLock lock(mutex_);
  // The result is ignored; a folder that already exists does no harm.
  CreateDirectoryA(folder_, nullptr);
  const std::string path = win32::NativePath((folder_ + "\\" + name.c_str()).GetString());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), &std::fclose);
  // When the file cannot be opened, the line is dropped without a report.
  if (!file) return;
  std::fputs(prefix, file.get());
  // Written as bytes: the text is never a format.
  std::fwrite(text.GetString(), 1, static_cast<std::size_t>(text.GetLength()), file.get());
  // For example, "abc" becomes "abc\n" and an empty text becomes a bare "\n".
  if (text.IsEmpty() || text[text.GetLength() - 1] != '\n') std::fputc('\n', file.get());
}

}  // namespace tradecore
