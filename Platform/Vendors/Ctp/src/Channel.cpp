#include "Channel.h"

namespace ctp::detail {

namespace {
std::atomic<std::uint64_t> g_queuedTotal{0};
std::atomic<int> g_runningThreads{0};
}  // namespace

std::uint64_t Channel::QueuedTotal() { return g_queuedTotal.load(); }
int Channel::RunningThreads() { return g_runningThreads.load(); }

Channel::~Channel() {
  // Reached after Stop: the thread was joined, or detached and is the one dropping the last
  // reference here.
  if (thread_.joinable()) {
    thread_.detach();
  }
}

void Channel::Start() {
  std::lock_guard lock(mutex_);
  if (started_ || stopping_) {
    return;
  }
  started_ = true;
  g_runningThreads.fetch_add(1);
  // The thread keeps the channel alive until it has left its loop, so that a Stop from inside a
  // callback, after which the trader object is gone, leaves it nothing freed to touch.
  thread_ = std::thread([self = shared_from_this()] {
    self->Loop();
    g_runningThreads.fetch_sub(1);
  });
}

void Channel::Stop() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    thread = std::move(thread_);
  }
  changed_.notify_all();
  if (!thread.joinable()) {
    return;
  }
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

void Channel::Deliver(QueuedCallback callback) {
  Run([this, callback = std::move(callback)]() mutable {
    if (CThostFtdcTraderSpi* spi = spi_.load()) {
      callback(*spi);
    }
  });
}

void Channel::Run(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    queue_.push_back(std::move(work));
    g_queuedTotal.fetch_add(1);
  }
  changed_.notify_all();
}

bool Channel::IsIdle() const {
  std::lock_guard lock(mutex_);
  return stopping_ || (queue_.empty() && !busy_);
}

bool Channel::WaitIdle(std::chrono::steady_clock::time_point deadline) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void Channel::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      break;
    }
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    work();
    work = nullptr;  // the work's copies go before the channel reports itself idle
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
  busy_ = false;
  changed_.notify_all();
}

}  // namespace ctp::detail
