#pragma once
// Error numbers of the texts some back ends put into an order's status instead of a number.
// The file (err_msg.ini in the current directory) holds lines "number=text" in the back end's
// code page; a file written on Windows has CRLF lines and its texts do not keep the CR.
#include <map>
#include "Win32/Mutex.h"
#include <string>
#include <string_view>

class CErrorMsgMap {
 public:
  explicit CErrorMsgMap(const char* fileName = "err_msg.ini");
  virtual ~CErrorMsgMap();
  CErrorMsgMap(const CErrorMsgMap&) = delete;
  CErrorMsgMap& operator=(const CErrorMsgMap&) = delete;

  // Reads the file and adds its lines to the map (entries are never removed; a text read again
  // takes its new number). False when there is no file name or the file cannot be opened.
  bool Load();
  // The number stored for exactly `text`; -1 for a null or empty text or an unknown one.
  int GetErrorCode(const char* text) const;

 private:
  void Parse(std::string_view text) REQUIRES(m_lock);
  void AddLine(std::string_view line) REQUIRES(m_lock);

  std::string m_fileName;
  mutable win32::Mutex m_lock;  // guards m_texts
  std::map<std::string, int, std::less<>> m_texts GUARDED_BY(m_lock);
};
