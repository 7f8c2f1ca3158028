#pragma once
// A connect's host-name lookup, run on a thread of its own so that the connect can bound its
// wait and another thread can end it: the system's resolver may take far longer than the
// connect's limit, and nothing stops it once it has begun. One lookup of a name is in flight at
// a time: connects to the name wait for it, also one that every connect gave up on, which is
// abandoned (it gives its turn back, its thread left to the resolver) until it is answered or a
// connect waits for it again. The lookups of the process that ask the resolver for connects
// still waiting are bounded in number (their turns); the others wait for a turn. The threads of
// all lookups are bounded apart: once they are all taken, a connect to a new name ends at once.
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Win32/Mutex.h"
#include "WireKit/SocketWrap.h"

namespace wirekit {

// Looks a host name up.
using ResolveName = std::function<LookupAnswer(const std::string& host)>;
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
  // How many lookup threads the process may have at once, those of abandoned lookups included.
  static constexpr int kMostThreads = 96;

  // The lookup of `host` by `resolver` in flight (asking, abandoned or waiting for its turn),
  // else a new one; the caller waits for it until it calls Leave. A new one asks the resolver at
  // once while fewer than kMostRunning lookups that connects wait for ask it and fewer than
  // kMostThreads threads are taken; otherwise it waits for its turn, which comes when one of
  // them is answered or abandoned (in the order the lookups came), as long as a thread is left.
  // Once every thread is taken, a new one is answered at once: the resolver does not answer.
  // One that no thread can be started for (by `starter`, given with the lookup that is shared)
  // is answered at once with none, and a log line says so.
  static std::shared_ptr<HostLookup> Find(const std::string& host, HostResolver resolver,
                                          ThreadStarter starter = nullptr);
  // The caller, given the lookup by Find, waits for it no more. When nobody waits for it and it
  // has no answer yet, it is abandoned: one waiting for its turn never asks; one that asks gives
  // its turn back and is left to the resolver (a log line says so), still found by the next
  // connect to its name. (A lookup waiting for its turn came while fewer than kMostThreads
  // threads were taken and the turns were: the next turn given back or freed is its.)
  static void Leave(const std::shared_ptr<HostLookup>& lookup);
  // The unanswered lookups of the process that ask the resolver for connects that wait, and
  // those left to the resolver.
  static int Running();
  static int Abandoned();

  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  const std::string& Host() const { return host_; }
  // Whether its turn has come: it asks, or has asked, the resolver.
  bool Started() const { return started_.load(); }
  // Waits until the answer is in, the steady deadline of the system's clock passes, or
  // `abandon` holds (asked again whenever Wake is called): the answer, once it is in; none
  // otherwise.
  std::optional<LookupAnswer> Await(std::int64_t deadline, const std::function<bool()>& abandon) EXCLUDES(lock_);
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
  void Answer(LookupAnswer answer) EXCLUDES(lock_);

  const std::string host_;
  const HostResolver resolver_;
  const ThreadStarter starter_;
  std::atomic<bool> started_{false};
  mutable win32::Mutex lock_;
  std::condition_variable changed_;
  bool answered_ GUARDED_BY(lock_) = false;
  LookupAnswer answer_ GUARDED_BY(lock_);
};

}  // namespace wirekit
