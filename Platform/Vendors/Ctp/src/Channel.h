#pragma once
// The connection of one trader object: the library's own thread, the queue of work it runs in
// order, and the callback object that queued callbacks are delivered to.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Vendors/Ctp/CtpCallback.h"

namespace ctp::detail {

class Channel : public std::enable_shared_from_this<Channel> {
 public:
  explicit Channel(int api) : api_(api) {}
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int api() const { return api_; }
  void SetSpi(CThostFtdcTraderSpi* spi) { spi_.store(spi); }

  // Starts the thread once; queued work waits for it.
  void Start();
  // Drops what is queued, waits for the item that runs, and ends the thread. Called on the
  // channel's own thread (from inside a callback) it cannot wait for itself: the thread ends as
  // soon as that callback returns. Work queued afterwards is dropped.
  void Stop();

  // Queues a callback for the registered callback object (dropped when none is registered at
  // delivery time).
  void Deliver(QueuedCallback callback);
  // Queues work to run on the thread.
  void Run(std::function<void()> work);

  // True when nothing is queued and nothing runs (or the channel has stopped).
  bool IsIdle() const;
  // Waits until idle or the deadline; true when idle.
  bool WaitIdle(std::chrono::steady_clock::time_point deadline) const;

  // Items queued on any channel since the process started.
  static std::uint64_t QueuedTotal();
  // Library threads alive right now.
  static int RunningThreads();

 private:
  void Loop();

  const int api_;
  std::atomic<CThostFtdcTraderSpi*> spi_{nullptr};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  bool started_ = false;
  bool stopping_ = false;
  bool busy_ = false;
  std::thread thread_;
};

}  // namespace ctp::detail
