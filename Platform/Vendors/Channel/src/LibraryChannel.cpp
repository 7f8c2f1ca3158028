#include "Vendors/Channel/LibraryChannel.h"

namespace vendor {

LibraryChannel::~LibraryChannel() {
  // Reached after Stop: the thread was joined, or detached and is the one dropping the last
  // reference here.
  win32::MutexLock lock(mutex_);
  if (thread_.joinable()) {
    thread_.detach();
  }
}

void LibraryChannel::Start() {
  win32::MutexLock lock(mutex_);
  if (started_ || stopping_) {
    return;
  }
  started_ = true;
  tally_.running.fetch_add(1);
  // The thread keeps the channel alive until it has left its loop, so that a Stop from inside a
  // callback, after which the trader object is gone, leaves it nothing freed to touch.
  thread_ = std::thread([self = shared_from_this()] {
    self->Loop();
    self->tally_.running.fetch_sub(1);
  });
}

void LibraryChannel::Stop() {
  std::thread thread;
  {
    win32::MutexLock lock(mutex_);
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

void LibraryChannel::Run(std::function<void()> work) {
  {
    win32::MutexLock lock(mutex_);
    if (stopping_) {
      return;
    }
    queue_.push_back(std::move(work));
    tally_.queued.fetch_add(1);
  }
  changed_.notify_all();
}

bool LibraryChannel::IsIdle() const {
  win32::MutexLock lock(mutex_);
  return IdleLocked();
}

bool LibraryChannel::WaitIdle(std::chrono::steady_clock::time_point deadline) const {
  win32::MutexLock lock(mutex_);
  while (!IdleLocked()) {
    if (changed_.wait_until(mutex_, deadline) == std::cv_status::timeout) return IdleLocked();
  }
  return true;
}

void LibraryChannel::Loop() {
  for (;;) {
    std::function<void()> work;
    {
      win32::MutexLock lock(mutex_);
      while (!stopping_ && queue_.empty()) changed_.wait(mutex_);
      if (stopping_) {
        busy_ = false;
        changed_.notify_all();
        return;
      }
      work = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    work();
    work = nullptr;  // the work's copies go before the channel reports itself idle
    win32::MutexLock lock(mutex_);
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace vendor
