#pragma once
// TradeCore's daily log: one line per call, the text written as it is.
#include <mutex>

#include "Afx/CString.h"

namespace tradecore {

class OrderLog {
 public:
  void SetFolder(const CString& folder);
  // Appends "[hh:mm:ss.mmm] text" and a line end when the text has none.
  void Write(const CString& text);

 private:
  std::mutex mutex_;
  CString folder_ = "..\\log";
};

}  // namespace tradecore
