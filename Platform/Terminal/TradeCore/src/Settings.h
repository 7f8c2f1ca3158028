#pragma once
// The trading preferences: read from the settings file on first use, written by Save.
#include <array>

#include "Afx/CString.h"
#include "Win32/Mutex.h"

namespace tradecore {

enum class Setting {
  ClosePercentMode,      // 0 close the whole position, 1 a percentage of it
  ClosePercent,          // fraction of the position to close
  QuickOrderDefVol,      // default quick-order volume
  QuickOrderPriceUnit,   // quick-order price step in ticks
  OrderBefore,           // confirm before placing an order
  PosiAfterOrder,        // field that takes the cursor after an order
  Direction,             // direction taken from a clicked quote price
  DblClickCancel,        // double click on a working order cancels it
  CancelBefore,          // confirm before cancelling
  ChangeBefore,          // confirm before changing an order
  ClearOrderType,        // what the panel clears after an order
  AdvanceDate,           // days before expiry at which the reminder starts
  EnableOrderLibLog,     // write the order views' log lines
  SyncWaitTime,          // milliseconds a synchronous query waits
  SyncWaitTimeLogin,     // milliseconds a login waits for the front and for its answer
  Count,
};

class Settings {
 public:
  Settings();
  double Get(Setting setting);
  void Set(Setting setting, double value);
  // Writes every value in one replace of the file: all of them or, when it could not be written
  // (false), none.
  bool Save();
  // Forgets what was read; the next Get reads the file again.
  void Unload();

 private:
  static CString FilePath();
  void LoadLocked() REQUIRES(mutex_);

  win32::Mutex mutex_;
  bool loaded_ GUARDED_BY(mutex_) = false;
  std::array<double, static_cast<int>(Setting::Count)> values_ GUARDED_BY(mutex_){};
};

}  // namespace tradecore
