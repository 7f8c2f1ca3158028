#pragma once
// A connect's host-name lookup, run on a thread of its own so that the connect can bound its
// wait and another thread can end it: the system's resolver may take far longer than the
// connect's limit, and nothing stops it once it has begun. The lookups of the process that ask
// the resolver for connects still waiting are bounded in number (their turns); the others wait
// for a turn, and connects waiting for one name share one lookup. A lookup that every connect
// gave up on before it was answered is abandoned: it never asks, or its thread is left to the
// resolver and its turn goes to the next lookup. Threads so left are bounded apart.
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
// Starts a thread that runs `run`: whether one started.
using StartThread = std::function<bool(std::function<void()> run)>;
// How a lookup's thread is started (a detached thread of the system's when none).
using ThreadStarter = std::shared_ptr<const StartThread>;

class HostLookup {
 public:
  // How many lookups of the process may ask the resolver at once for connects that wait.
  static constexpr int kMostRunning = 32;
  // How many lookups that no connect waits for any more may be left to the resolver at once,
  // each on its thread. Past that, one given up keeps its turn until the resolver answers.
  static constexpr int kMostAbandoned = 64;

  // The lookup of `host` by `resolver` that connects wait for, or waiting for its turn, else a
  // new one; the caller waits for it until it calls Leave. A new one asks the resolver at once
  // while fewer than kMostRunning lookups hold a turn; otherwise it waits for its turn, which
  // comes when one of them is answered or abandoned (in the order the lookups came). One that no
  // thread can be started for (by `starter`, given with the lookup that is shared) is answered
  // at once with none, and a log line says so.
  static std::shared_ptr<HostLookup> Find(const std::string& host, HostResolver resolver,
                                          ThreadStarter starter = nullptr);
  // The caller, given the lookup by Find, waits for it no more. When nobody waits for it and it
  // has no answer yet, it is abandoned: one waiting for its turn never asks; one that asks gives
  // its turn back and is left to the resolver (a log line says so), or keeps its turn while
  // kMostAbandoned are left already.
  static void Leave(const std::shared_ptr<HostLookup>& lookup);
  // The lookups of the process that hold a turn, and those left to the resolver, unanswered.
  static int Running();
  static int Abandoned();

  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  const std::string& Host() const { return host_; }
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

  HostLookup(std::string host, HostResolver resolver, ThreadStarter starter);
  // Starts the thread that asks for the lookup, which has its turn; should none start, it is
  // answered with none and the turn goes on to the next lookup, for which the same is done.
  static void Launch(std::shared_ptr<HostLookup> lookup);
  // Asks the resolver, then, while lookups wait for their turn, the next of them on the same
  // thread: a thread per turn. A lookup abandoned meanwhile ends the thread.
  static void Run(std::shared_ptr<HostLookup> lookup);
  void Answer(std::optional<in_addr> answer) EXCLUDES(lock_);

  const std::string host_;
  const HostResolver resolver_;
  const ThreadStarter starter_;
  std::atomic<bool> started_{false};
  mutable win32::Mutex lock_;
  std::condition_variable changed_;
  bool answered_ GUARDED_BY(lock_) = false;
  std::optional<in_addr> answer_ GUARDED_BY(lock_);
};

}  // namespace wirekit
