#include "OrderLog.h"

#include <cstdio>
#include <memory>

#include "Win32/Clock.h"
#include "Win32/Files.h"

namespace tradecore {

void OrderLog::SetFolder(const CString& folder) {
  win32::MutexLock lock(mutex_);
  folder_ = folder;
}

void OrderLog::Write(const CString& text) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "[%02u:%02u:%02u.%03u] ", now.wHour, now.wMinute, now.wSecond,
                now.wMilliseconds);
  char name[40];
  std::snprintf(name, sizeof name, "TradeCore_%04u%02u%02u.log", now.wYear, now.wMonth, now.wDay);

  win32::MutexLock lock(mutex_);
  CreateDirectoryA(folder_, nullptr);
  const std::string path = win32::NativePath((folder_ + "\\" + name).GetString());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), &std::fclose);
  if (!file) return;
  std::fputs(prefix, file.get());
  // Written as bytes: the text is never a format.
  std::fwrite(text.GetString(), 1, static_cast<std::size_t>(text.GetLength()), file.get());
  if (text.IsEmpty() || text[text.GetLength() - 1] != '\n') std::fputc('\n', file.get());
}

}  // namespace tradecore
