#pragma once
// The connection of one API object of a vendor library stand-in: the library's own thread, the
// queue of work it runs in order, and the callback object that queued callbacks are delivered
// to. Shared by every stand-in; the callback interface is the template parameter.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "Win32/Mutex.h"

namespace vendor {

// Totals of one vendor's channels.
struct ChannelTally {
  std::atomic<std::uint64_t> queued{0};  // items queued since the process started
  std::atomic<int> running{0};           // library threads alive right now
};

class LibraryChannel : public std::enable_shared_from_this<LibraryChannel> {
 public:
  LibraryChannel(int api, ChannelTally& tally) : api_(api), tally_(tally) {}
  ~LibraryChannel();
  LibraryChannel(const LibraryChannel&) = delete;
  LibraryChannel& operator=(const LibraryChannel&) = delete;

  int api() const { return api_; }

  // Starts the thread once; queued work waits for it.
  void Start();
  // Drops what is queued, waits for the item that runs, and ends the thread. Called on the
  // channel's own thread (from inside a callback) it cannot wait for itself: the thread ends as
  // soon as that callback returns. Work queued afterwards is dropped.
  void Stop();

  // Queues work to run on the thread.
  void Run(std::function<void()> work);

  // True when nothing is queued and nothing runs (or the channel has stopped).
  bool IsIdle() const;
  // Waits until idle or the deadline; true when idle.
  bool WaitIdle(std::chrono::steady_clock::time_point deadline) const;

 private:
  void Loop();
  bool IdleLocked() const REQUIRES(mutex_) { return stopping_ || (queue_.empty() && !busy_); }

  const int api_;
  ChannelTally& tally_;
  mutable win32::Mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::deque<std::function<void()>> queue_ GUARDED_BY(mutex_);
  bool started_ GUARDED_BY(mutex_) = false;
  bool stopping_ GUARDED_BY(mutex_) = false;
  bool busy_ GUARDED_BY(mutex_) = false;
  std::thread thread_ GUARDED_BY(mutex_);
};

// A channel whose queued callbacks go to a callback object of interface Spi.
template <typename Spi>
class SpiChannel : public LibraryChannel {
 public:
  using Callback = std::function<void(Spi&)>;

  explicit SpiChannel(int api) : LibraryChannel(api, Tally()) {}

  void SetSpi(Spi* spi) { spi_.store(spi); }

  // Queues a callback for the registered callback object (dropped when none is registered at
  // delivery time).
  void Deliver(Callback callback) {
    Run([this, callback = std::move(callback)]() mutable {
      if (Spi* spi = spi_.load()) callback(*spi);
    });
  }

  // Items queued on this vendor's channels since the process started.
  static std::uint64_t QueuedTotal() { return Tally().queued.load(); }
  // This vendor's library threads alive right now.
  static int RunningThreads() { return Tally().running.load(); }

 private:
  static ChannelTally& Tally() {
    static ChannelTally tally;
    return tally;
  }

  std::atomic<Spi*> spi_{nullptr};
};

}  // namespace vendor
