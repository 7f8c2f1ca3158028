#pragma once
// A connect's host-name lookup, run on a thread of its own so that the connect can bound its
// wait and another thread can end it: the system's resolver may take far longer than the
// connect's limit, and nothing stops it once it has begun. A resolver that does not answer
// holds a thread per lookup, so the lookups of the process are bounded in number.
#include <netinet/in.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Win32/Mutex.h"

namespace wirekit {

// Looks a host name up: its first IPv4 address, or none.
using HostResolver = std::function<std::optional<in_addr>(const std::string& host)>;

class HostLookup {
 public:
  // How many lookups of the process may wait for the resolver at once.
  static constexpr int kMostRunning = 32;

  // Starts looking `host` up with `resolver` (the system's when empty). None, with a log line
  // that names the host, when kMostRunning lookups still wait for the resolver or no thread
  // can be started.
  static std::shared_ptr<HostLookup> Start(const std::string& host, HostResolver resolver);
  // The lookups of the process whose resolver has not answered yet.
  static int Running();

  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  const std::string& Host() const { return host_; }
  bool Answered() const EXCLUDES(lock_);
  // Waits until the answer is in, the steady deadline of the system's clock passes, or
  // `abandon` holds (asked again whenever Wake is called): the address, once the answer is in
  // and has one; none otherwise.
  std::optional<in_addr> Await(std::int64_t deadline, const std::function<bool()>& abandon) EXCLUDES(lock_);
  // Has every Await ask its `abandon` again.
  void Wake() EXCLUDES(lock_);

 private:
  HostLookup(std::string host, HostResolver resolver);
  void Answer(std::optional<in_addr> answer) EXCLUDES(lock_);

  const std::string host_;
  const HostResolver resolver_;
  mutable win32::Mutex lock_;
  std::condition_variable changed_;
  bool answered_ GUARDED_BY(lock_) = false;
  std::optional<in_addr> answer_ GUARDED_BY(lock_);
};

}  // namespace wirekit
