#pragma once
// The windows registered with TradeCore, by family. A message goes only to the windows of its
// family, and not to a window that a family it also belongs to would read it differently.
#include <map>
#include <vector>

#include "TradeDesk/OrderMessages.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

class CWnd;

namespace tradecore {

class WindowRegistry {
 public:
  struct Entry {
    HWND window;
    HWND owner;  // the window of the frame or dialog object given with the registration, taken then
    // The record-carrying numbers of the family that the window's message map does not handle:
    // no copy is made for it, as nobody would free it. Empty for a window without a map to ask.
    std::vector<UINT> unhandled;
    bool Handles(UINT number) const;
  };

  // False when the window is null or already registered in the family.
  bool Add(order_messages::Family family, HWND window, HWND owner, std::vector<UINT> unhandled = {});
  bool Remove(order_messages::Family family, HWND window);
  std::vector<Entry> Entries(order_messages::Family family) const;
  // True when `number`, which means something to windows of `family`, means something else to a
  // family that `window` is also registered in.
  bool MeansSomethingElse(HWND window, UINT number, order_messages::Family family) const;
  void Clear();

 private:
  mutable win32::Mutex mutex_;
  std::map<order_messages::Family, std::vector<Entry>> entries_ GUARDED_BY(mutex_);
};

// Windows registered by their window object, for the registered messages that carry nothing:
// the handle is taken when the object registers.
class OwnerWindows {
 public:
  // False for a null object or one without a window, or one registered already.
  bool Add(CWnd* owner, HWND window);
  bool Remove(const CWnd* owner);
  std::vector<HWND> Windows() const;
  void Clear();

 private:
  mutable win32::Mutex mutex_;
  std::map<const CWnd*, HWND> windows_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
