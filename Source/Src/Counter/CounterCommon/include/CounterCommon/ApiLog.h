#pragma once
// The daily API log of the adapter modules: one dated text file per adapter family
// (log/counterbridge_api_yyyymmdd.log, log/szjz_api_yyyymmdd.log) with a line for every request
// and callback and, when the family's ENABLE_LOG setting is 1, detail lines with the fields sent
// and received.
//
// Every line reads "[hh:mm:ss.mmm-T]->[text]". A log made with a line limit (CounterBridge's:
// 2048 bytes with the terminator) cuts a longer text on a whole character, so the line keeps its
// closing "]" and line break; a log made with kUnbounded writes every line whole.
//
//   log.Line("CTradeApi::ReqQryOrder, nRequestID=[%d]", nRequestID);       // whenever open
//   log.Line("CMyDFITCSpi, ErrorID=[%d], ErrorMsg=[%s]", r->ErrorID, r->ErrorMsg);
//   log.Detail(enableLog == 1, "ReqUserLogin, BrokerID=%s, UserID=%s, Password=%s",
//              req.BrokerID, req.UserID, apilog::LogSecret(req.Password));
//   log.Stamped("CTradeApi::Init, RegisterFront(acAddr=[%s])", addr);     // stamped, whenever open
//
// Detail and Stamped lines start with the performance-counter time in milliseconds ("%.3lf, ").
// Formats are checked against their arguments at build time (see LogFormat.h). A Detail line
// whose switch is off, or any line while no file is open, is neither formatted nor timed.
#include <atomic>
#include <cstdio>
#include <memory>
#include "Win32/Mutex.h"
#include <string_view>

#include "CounterCommon/LogFormat.h"

class CLOG {
 public:
  static constexpr std::size_t kMaxLine = 2048;  // CounterBridge's bytes of a line with its terminator
  static constexpr std::size_t kUnbounded = 0;   // lines of any length

  // `maxLine`: bytes of a line with its terminator, or kUnbounded.
  explicit CLOG(std::size_t maxLine = kMaxLine);
  virtual ~CLOG();
  CLOG(const CLOG&) = delete;
  CLOG& operator=(const CLOG&) = delete;

  // Opens "<directory>/<baseName>[_yyyymmdd].log" for appending, creating the directory (one
  // level) when it is missing; an empty directory leaves the path relative. Closes a file that
  // was open before. True when the file is open.
  bool Open(const char* directory, const char* baseName, bool dated);
  // Appends `text` as one line; the marker letter is F when `marker` is given, T otherwise.
  void Write(const char* text, const char* marker = nullptr);
  // Closes the file, writing out what is buffered; later lines are dropped until the next Open.
  void Close();
  // True when `path` names a directory after the call (it is created when nothing is there).
  static bool CreateDir(const char* path);

  bool IsOpen() const { return m_bEnabled.load(std::memory_order_acquire); }

  // Entry and error lines: written whenever the log is open.
  template <class... Args>
  void Line(apilog::LogFormat<Args...> format, const Args&... args) {
    if (!IsOpen()) return;
    const apilog::Arg packed[] = {apilog::MakeArg(args)..., apilog::Arg{}};
    WriteFormatted(false, format.view(), packed, sizeof...(Args));
  }

  // Detail lines: written only when `wanted` (the family's ENABLE_LOG is 1) and the log is open.
  template <class... Args>
  void Detail(bool wanted, apilog::LogFormat<Args...> format, const Args&... args) {
    if (!wanted || !IsOpen()) return;
    const apilog::Arg packed[] = {apilog::MakeArg(args)..., apilog::Arg{}};
    WriteFormatted(true, format.view(), packed, sizeof...(Args));
  }

  // Stamped lines that do not depend on ENABLE_LOG (start-up lines, error details).
  template <class... Args>
  void Stamped(apilog::LogFormat<Args...> format, const Args&... args) {
    Detail(true, format, args...);
  }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void WriteFormatted(bool stamped, std::string_view format, const apilog::Arg* args, std::size_t count);
  // Fills a line's text with `fill` (which appends to the buffer it is given) and writes the
  // line: within the limit, or grown until the whole text fits.
  template <class Fill>
  void WriteLine(char marker, const Fill& fill);
  // Puts the time prefix and the closing bracket around `text` (which starts at line + prefix
  // length) and appends the line to the file.
  void Commit(char* line, apilog::LineBuffer& text, char marker);

  const std::size_t m_maxLine;

  std::atomic<bool> m_bEnabled{false};
  win32::Mutex m_lock;  // guards the file
  std::unique_ptr<std::FILE, FileCloser> m_file GUARDED_BY(m_lock);
};
