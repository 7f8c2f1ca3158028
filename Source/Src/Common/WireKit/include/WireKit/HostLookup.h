#pragma once
// A connect's host-name lookup, run on a thread of its own so that the connect can bound its
// wait and another thread can end it: the system's resolver may take far longer than the
// connect's limit, and nothing stops it once it has begun. A resolver that does not answer
// holds a thread per lookup, so the lookups of the process that ask it at once are bounded in
// number; the others wait for a turn, and connects to one name share one lookup.
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Win32/Mutex.h"

namespace wirekit {

// Looks a host name up: its first IPv4 address, or none.
using ResolveName = std::function<std::optional<in_addr>(const std::string& host)>;
// The resolver a lookup asks (the system's when none). Lookups of one name by one resolver are
// shared: the resolver is told by the object, not by what it does.
using HostResolver = std::shared_ptr<const ResolveName>;

class HostLookup {
 public:
  // How many lookups of the process may wait for the resolver at once.
  static constexpr int kMostRunning = 32;

  // The lookup of `host` by `resolver`: the one under way, or waiting for its turn, for the same
  // name and resolver, else a new one. A new one asks the resolver at once while fewer than
  // kMostRunning lookups wait for it; otherwise it waits for its turn, which comes when one of
  // them has its answer (in the order the lookups came), unless nobody holds it by then. One
  // that no thread can be started for is answered at once with none, and a log line says so.
  static std::shared_ptr<HostLookup> Find(const std::string& host, HostResolver resolver);
  // The lookups of the process whose resolver has not answered yet.
  static int Running();

  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  const std::string& Host() const { return host_; }
  bool Answered() const EXCLUDES(lock_);
  // Whether its turn has come: it asks, or has asked, the resolver.
  bool Started() const { return started_.load(); }
  // Waits until the answer is in, the steady deadline of the system's clock passes, or
  // `abandon` holds (asked again whenever Wake is called): the address, once the answer is in
  // and has one; none otherwise.
  std::optional<in_addr> Await(std::int64_t deadline, const std::function<bool()>& abandon) EXCLUDES(lock_);
  // Has every Await ask its `abandon` again.
  void Wake() EXCLUDES(lock_);

 private:
  friend class LookupTurns;

  HostLookup(std::string host, HostResolver resolver);
  // Asks the resolver, then, while lookups wait for their turn, the next of them on the same
  // thread: a thread per turn.
  static void Run(std::shared_ptr<HostLookup> lookup);
  void Answer(std::optional<in_addr> answer) EXCLUDES(lock_);

  const std::string host_;
  const HostResolver resolver_;
  std::atomic<bool> started_{false};
  mutable win32::Mutex lock_;
  std::condition_variable changed_;
  bool answered_ GUARDED_BY(lock_) = false;
  std::optional<in_addr> answer_ GUARDED_BY(lock_);
};

}  // namespace wirekit
