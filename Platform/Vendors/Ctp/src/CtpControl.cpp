#include "Vendors/Ctp/CtpControl.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "Library.h"

namespace ctp {

namespace {

struct ControlState {
  mutable std::mutex mutex;
  bool recording = true;
  std::vector<RecordedCall> calls;
  std::map<CallKind, std::deque<int>> results;
  std::vector<std::weak_ptr<detail::Channel>> live;  // in creation order
  int nextApi = 1;
  std::shared_ptr<SimCounter> sim;
};

// Never destroyed: trader objects that outlive main may still report to it.
ControlState& State() {
  static ControlState* state = new ControlState;
  return *state;
}

std::vector<std::shared_ptr<detail::Channel>> LiveChannels() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  std::vector<std::shared_ptr<detail::Channel>> channels;
  for (const auto& weak : state.live) {
    if (auto channel = weak.lock()) {
      channels.push_back(std::move(channel));
    }
  }
  return channels;
}

}  // namespace

const char* CallKindName(CallKind kind) {
  switch (kind) {
    case CallKind::Create:
      return "Create";
    case CallKind::RegisterSpi:
      return "RegisterSpi";
    case CallKind::SubscribePublicTopic:
      return "SubscribePublicTopic";
    case CallKind::SubscribePrivateTopic:
      return "SubscribePrivateTopic";
    case CallKind::RegisterFront:
      return "RegisterFront";
    case CallKind::Init:
      return "Init";
    case CallKind::Release:
      return "Release";
#define CTP_REQUEST_NAME(name, record, answer, query) \
  case CallKind::name:                                \
    return #name;
      CTP_TRADER_REQUESTS(CTP_REQUEST_NAME)
#undef CTP_REQUEST_NAME
  }
  return "";
}

namespace detail {

int NextApiNumber() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  return state.nextApi++;
}

void AddLiveApi(const std::shared_ptr<Channel>& channel) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.live.push_back(channel);
}

void RemoveLiveApi(int api) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.live, [api](const std::weak_ptr<Channel>& weak) {
    auto channel = weak.lock();
    return !channel || channel->api() == api;
  });
}

void Journal(const RecordedCall& call) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.recording) {
    state.calls.push_back(call);
  }
}

int TakeResult(CallKind kind) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  auto found = state.results.find(kind);
  if (found == state.results.end() || found->second.empty()) {
    return 0;
  }
  const int result = found->second.front();
  found->second.pop_front();
  return result;
}

std::shared_ptr<SimCounter> InstalledSim() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  return state.sim;
}

}  // namespace detail

std::vector<RecordedCall> CtpControl::Calls() const {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  return state.calls;
}

std::vector<RecordedCall> CtpControl::CallsOf(CallKind kind) const {
  std::vector<RecordedCall> calls = Calls();
  std::erase_if(calls, [kind](const RecordedCall& call) { return call.kind != kind; });
  return calls;
}

void CtpControl::ClearCalls() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.calls.clear();
}

void CtpControl::SetRecording(bool on) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.recording = on;
}

void CtpControl::SetNextResult(CallKind kind, int result) {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.results[kind].push_back(result);
}

bool CtpControl::PostCallback(int api, QueuedCallback callback) {
  std::vector<std::shared_ptr<detail::Channel>> channels = LiveChannels();
  auto target = channels.rbegin();
  if (api != 0) {
    target =
        std::find_if(channels.rbegin(), channels.rend(), [api](const auto& channel) { return channel->api() == api; });
  }
  if (target == channels.rend()) {
    return false;
  }
  (*target)->Deliver(std::move(callback));
  return true;
}

bool CtpControl::WaitUntilDrained(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Work on one object may queue more on another (a fill reported to every session of a user),
  // so drained means one full pass in which all were idle and nothing new was queued anywhere.
  for (;;) {
    const std::uint64_t queuedBefore = detail::Channel::QueuedTotal();
    bool allIdle = true;
    for (const auto& channel : LiveChannels()) {
      if (!channel->IsIdle()) {
        allIdle = false;
        if (!channel->WaitIdle(deadline)) {
          return false;
        }
      }
    }
    if (allIdle && detail::Channel::QueuedTotal() == queuedBefore) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
  }
}

int CtpControl::NewestApi() const {
  std::vector<std::shared_ptr<detail::Channel>> channels = LiveChannels();
  return channels.empty() ? 0 : channels.back()->api();
}

int CtpControl::LiveApiCount() const { return static_cast<int>(LiveChannels().size()); }

int CtpControl::RunningThreads() const { return detail::Channel::RunningThreads(); }

std::shared_ptr<SimCounter> CtpControl::StartSimCounter(SimCounterSettings settings) {
  auto sim = std::make_shared<SimCounter>(std::move(settings));
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.sim = sim;
  return sim;
}

void CtpControl::StopSimCounter() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.sim.reset();
}

std::shared_ptr<SimCounter> CtpControl::Sim() const { return detail::InstalledSim(); }

void CtpControl::Reset() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.recording = true;
  state.calls.clear();
  state.results.clear();
  state.sim.reset();
}

CtpControl& Control() {
  static CtpControl control;
  return control;
}

}  // namespace ctp
