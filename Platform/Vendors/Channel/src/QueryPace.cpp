/*
 * Decides per connection whether a query is taken: the first always is, a later one only after the
 * pace since its last taken.
 */
#include "Vendors/Channel/QueryPace.h"

#include "Win32/Clock.h"

namespace vendor {

bool QueryPace::Take(long long connection) {
  if (paceMs_ == 0) return true;
  const std::uint64_t now = GetTickCount64();
  const auto [last, first] = lastTaken_.try_emplace(connection, now);
  if (first) return true;
  if (now - last->second < paceMs_) {
    ++refused_;
    return false;
  }
  last->second = now;
  return true;
}

}  // namespace vendor
