#include "CounterCommon/ErrorMsgMap.h"

#include <cstdio>
#include <memory>

#include "Win32/NumberText.h"
#include "Win32/Files.h"

CErrorMsgMap::CErrorMsgMap(const char* fileName) : m_fileName(fileName ? fileName : "") {}

CErrorMsgMap::~CErrorMsgMap() = default;

bool CErrorMsgMap::Load() {
  if (m_fileName.empty()) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(win32::NativePath(m_fileName.c_str()).c_str(), "rbe"), &std::fclose);
  if (!file) return false;
  std::string text;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, got);
  if (std::ferror(file.get())) return false;  // a directory, or a read that failed
  // The file is read as one C text: anything after a NUL byte is not part of it.
  std::string_view view(text);
  view = view.substr(0, view.find('\0'));
  win32::MutexLock lock(m_lock);
  Parse(view);
  return true;
}

void CErrorMsgMap::Parse(std::string_view text) {
  std::size_t pos = text.find_first_not_of('\n');
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    AddLine(text.substr(pos, end - pos));
    pos = text.find_first_not_of('\n', end);
  }
}

void CErrorMsgMap::AddLine(std::string_view line) {
  // A CRLF line end (or a CR before the end of the file) belongs to the line break, not the text.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return;
  const int number = number_text::ParseLeadingDecimal<int>(line.substr(0, equals)).value;
  const std::string_view message = line.substr(equals + 1);
  const auto found = m_texts.find(message);
  if (found != m_texts.end()) {
    found->second = number;
  } else {
    m_texts.emplace(std::string(message), number);
  }
}

int CErrorMsgMap::GetErrorCode(const char* text) const {
  if (!text || !*text) return -1;
  win32::MutexLock lock(m_lock);
  const auto found = m_texts.find(std::string_view(text));
  return found != m_texts.end() ? found->second : -1;
}
