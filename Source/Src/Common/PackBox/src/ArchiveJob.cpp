/*
 * Reads a job's fixed-size path fields into a JobRequest of native paths with normalized trailing
 * slashes. It also fills and sends progress records through an optional callback.
 */
#include "PackBox/ArchiveJob.h"

#include <cstring>

#include "Win32/Files.h"
#include "Win32/FixedText.h"

namespace packbox {

namespace {

constexpr std::size_t kPathField = 260;

// strnlen stops at the field width. A field with no NUL inside it gives length 260 and is refused
// rather than read past.
std::optional<std::string> ReadPath(const char (&field)[kPathField]) {
  const std::size_t length = ::strnlen(field, kPathField);
  if (length >= kPathField) return std::nullopt;
  return win32::NativePath(std::string(field, length).c_str());
}

}  // namespace

std::optional<JobRequest> ReadRequest(const PackParam& param) {
  auto source = ReadPath(param.source);
  auto second = ReadPath(param.second);
  auto prefix = ReadPath(param.prefix);
  if (!source || !second || !prefix) return std::nullopt;
  JobRequest request;
  request.source = std::move(*source);
  while (request.source.size() > 1 && request.source.back() == '/') request.source.pop_back();
  request.second = std::move(*second);
  request.prefix = std::move(*prefix);
  // One trailing '/' lets EntryName prepend the prefix directly.
  if (!request.prefix.empty() && request.prefix.back() != '/') request.prefix += '/';
  request.notify = param.notify != 0;
  request.recurse = param.recurse != 0;
  request.relative = param.relative != 0;
  request.solid = param.solid != 0;
  return request;
}

void JobProgress::SetCurrent(std::string_view path) { fixed_text::SetText(record_.current, path); }

void JobProgress::SetTarget(std::string_view path) { fixed_text::SetText(record_.target, path); }

// The kind is sent as 0 when notifications are off. The result is true only when a callback exists
// and returns -1, which the jobs treat as cancellation.
bool JobProgress::Send(int kind) {
  record_.kind = notify_ ? kind : 0;
  return function_ && function_(record_) == -1;
}

}  // namespace packbox
