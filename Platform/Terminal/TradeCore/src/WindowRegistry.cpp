/*
 * Keeps two locked collections of registered windows. WindowRegistry files entries by message
 * family, each with its owner handle and the family numbers it leaves unhandled. OwnerWindows keys
 * handles by their window object. Readers get copies, so callers walk them after the lock is
 * released.
 */
#include "WindowRegistry.h"

#include <algorithm>

namespace tradecore {

using order_messages::Family;

bool WindowRegistry::Entry::Handles(UINT number) const {
  // An empty unhandled list therefore means the window handles every number.
  return std::find(unhandled.begin(), unhandled.end(), number) == unhandled.end();
}

bool WindowRegistry::Add(Family family, HWND window, HWND owner, std::vector<UINT> unhandled) {
  if (window == nullptr) return false;
  win32::MutexLock lock(mutex_);
  std::vector<Entry>& windows = entries_[family];
  // Duplicates are checked only within this family; the same window may sit in several families,
  // which MeansSomethingElse relies on.
  if (std::any_of(windows.begin(), windows.end(), [&](const Entry& e) { return e.window == window; })) return false;
  windows.push_back({window, owner, std::move(unhandled)});
  return true;
}

bool WindowRegistry::Remove(Family family, HWND window) {
  win32::MutexLock lock(mutex_);
  std::vector<Entry>& windows = entries_[family];
  const auto kept = std::remove_if(windows.begin(), windows.end(), [&](const Entry& e) { return e.window == window; });
  // remove_if leaves kept at end() when nothing matched, so false means the window was not in the
  // family.
  const bool removed = kept != windows.end();
  windows.erase(kept, windows.end());
  return removed;
}

std::vector<WindowRegistry::Entry> WindowRegistry::Entries(Family family) const {
  win32::MutexLock lock(mutex_);
  const auto found = entries_.find(family);
  return found == entries_.end() ? std::vector<Entry>{} : found->second;
}

bool WindowRegistry::MeansSomethingElse(HWND window, UINT number, Family family) const {
  win32::MutexLock lock(mutex_);
  for (const auto& [other, windows] : entries_) {
    // A family with no message of this number cannot read it differently, so only other families
    // that define it are searched for the window.
    if (other == family || order_messages::FindMessage(number, other) == nullptr) continue;
    if (std::any_of(windows.begin(), windows.end(), [&](const Entry& e) { return e.window == window; })) return true;
  }
  return false;
}

void WindowRegistry::Clear() {
  win32::MutexLock lock(mutex_);
  entries_.clear();
}

bool OwnerWindows::Add(CWnd* owner, HWND window) {
  if (owner == nullptr || window == nullptr) return false;
  win32::MutexLock lock(mutex_);
  // emplace leaves an existing owner's handle unchanged and reports false.
  return windows_.emplace(owner, window).second;
}

bool OwnerWindows::Remove(const CWnd* owner) {
  win32::MutexLock lock(mutex_);
  return windows_.erase(owner) != 0;
}

std::vector<HWND> OwnerWindows::Windows() const {
  win32::MutexLock lock(mutex_);
  std::vector<HWND> windows;
  for (const auto& [owner, window] : windows_) windows.push_back(window);
  return windows;
}

void OwnerWindows::Clear() {
  win32::MutexLock lock(mutex_);
  windows_.clear();
}

}  // namespace tradecore
