#pragma once
// The control side of a vendor library stand-in that does not depend on the vendor: the journal
// of calls, the results set for coming calls, the live API objects with their channels, posting
// callbacks onto them and waiting until they have delivered everything.
//
//   Call: the journalled call (copyable); Kind: what SetNextResult keys on; Spi: the callback
//   interface of the vendor's channels.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Vendors/Channel/LibraryChannel.h"
#include "Win32/Mutex.h"

namespace vendor {

template <typename Call, typename Kind, typename Spi>
class LibraryRegistry {
 public:
  using Channel = SpiChannel<Spi>;

  // Numbers API objects from 1 in creation order.
  int NextApiNumber() {
    win32::MutexLock lock(mutex_);
    return nextApi_++;
  }
  void AddLive(const std::shared_ptr<Channel>& channel) {
    win32::MutexLock lock(mutex_);
    live_.push_back(channel);
  }
  void RemoveLive(int api) {
    win32::MutexLock lock(mutex_);
    std::erase_if(live_, [api](const std::weak_ptr<Channel>& weak) {
      auto channel = weak.lock();
      return !channel || channel->api() == api;
    });
  }

  void Journal(const Call& call) {
    win32::MutexLock lock(mutex_);
    if (recording_) calls_.push_back(call);
  }
  std::vector<Call> Calls() const {
    win32::MutexLock lock(mutex_);
    return calls_;
  }
  void ClearCalls() {
    win32::MutexLock lock(mutex_);
    calls_.clear();
  }
  void SetRecording(bool on) {
    win32::MutexLock lock(mutex_);
    recording_ = on;
  }
  bool Recording() const {
    win32::MutexLock lock(mutex_);
    return recording_;
  }

  void SetNextResult(Kind kind, int result) {
    win32::MutexLock lock(mutex_);
    results_[kind].push_back(result);
  }
  // Every call of `kind` returns `result` once those set for its next calls are used up (a
  // counter refusing a kind of request for a while), until set again; 0 ends it.
  void SetStandingResult(Kind kind, int result) {
    win32::MutexLock lock(mutex_);
    if (result == 0) {
      standing_.erase(kind);
    } else {
      standing_.insert_or_assign(std::move(kind), result);
    }
  }
  // The result set for the next call of `kind` (consumed), or 0. `kind` may be anything that
  // compares with a Kind (a name's view for text kinds), so a call need not build one.
  template <typename Key>
  int TakeResult(const Key& kind) {
    win32::MutexLock lock(mutex_);
    if (results_.empty() && standing_.empty()) return 0;
    auto found = results_.find(kind);
    if (found != results_.end() && !found->second.empty()) {
      const int result = found->second.front();
      found->second.pop_front();
      return result;
    }
    const auto standing = standing_.find(kind);
    return standing == standing_.end() ? 0 : standing->second;
  }

  // Empty journal with recording on and no pending results.
  void ResetJournal() {
    win32::MutexLock lock(mutex_);
    recording_ = true;
    calls_.clear();
    results_.clear();
    standing_.clear();
  }

  std::vector<std::shared_ptr<Channel>> LiveChannels() const {
    win32::MutexLock lock(mutex_);
    std::vector<std::shared_ptr<Channel>> channels;
    for (const auto& weak : live_) {
      if (auto channel = weak.lock()) channels.push_back(std::move(channel));
    }
    return channels;
  }

  // Queues on the live object numbered `api`, 0 for the newest; false when there is none.
  bool Post(int api, typename Channel::Callback callback) const {
    std::vector<std::shared_ptr<Channel>> channels = LiveChannels();
    auto target = channels.rbegin();
    if (api != 0) {
      target = std::find_if(channels.rbegin(), channels.rend(),
                            [api](const auto& channel) { return channel->api() == api; });
    }
    if (target == channels.rend()) return false;
    (*target)->Deliver(std::move(callback));
    return true;
  }

  bool WaitUntilDrained(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Work on one object may queue more on another (a fill reported to every session of a
    // user), so drained means one full pass in which all were idle and nothing new was queued.
    for (;;) {
      const std::uint64_t queuedBefore = Channel::QueuedTotal();
      bool allIdle = true;
      for (const auto& channel : LiveChannels()) {
        if (channel->IsIdle()) continue;
        allIdle = false;
        if (!channel->WaitIdle(deadline)) return false;
      }
      if (allIdle && Channel::QueuedTotal() == queuedBefore) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
  }

  int NewestApi() const {
    std::vector<std::shared_ptr<Channel>> channels = LiveChannels();
    return channels.empty() ? 0 : channels.back()->api();
  }
  int LiveApiCount() const { return static_cast<int>(LiveChannels().size()); }

 private:
  mutable win32::Mutex mutex_;
  bool recording_ GUARDED_BY(mutex_) = true;
  std::vector<Call> calls_ GUARDED_BY(mutex_);
  std::map<Kind, std::deque<int>, std::less<>> results_ GUARDED_BY(mutex_);
  std::map<Kind, int, std::less<>> standing_ GUARDED_BY(mutex_);
  std::vector<std::weak_ptr<Channel>> live_ GUARDED_BY(mutex_);  // in creation order
  int nextApi_ GUARDED_BY(mutex_) = 1;
};

}  // namespace vendor
