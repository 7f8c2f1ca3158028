#pragma once
// TradeCore's daily log: one line per call, the text written as it is.

#include "Afx/CString.h"
#include "Win32/Mutex.h"

namespace tradecore {

class OrderLog {
 public:
  void SetFolder(const CString& folder);
  // Appends "[hh:mm:ss.mmm] text" and a line end when the text has none.
  void Write(const CString& text);

 private:
  win32::Mutex mutex_;
  CString folder_ GUARDED_BY(mutex_) = "..\\log";
};

}  // namespace tradecore
