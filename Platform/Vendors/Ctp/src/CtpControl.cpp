#include "Vendors/Ctp/CtpControl.h"

#include <mutex>

#include "Library.h"
#include "Vendors/Channel/LibraryRegistry.h"

namespace ctp {

namespace {

using Registry = vendor::LibraryRegistry<RecordedCall, CallKind, CThostFtdcTraderSpi>;

struct ControlState {
  Registry registry;
  mutable std::mutex mutex;  // guards sim
  std::shared_ptr<SimCounter> sim;
};

// Never destroyed: trader objects that outlive main may still report to it.
ControlState& State() {
  static ControlState* state = new ControlState;
  return *state;
}

Registry& Reg() { return State().registry; }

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

int NextApiNumber() { return Reg().NextApiNumber(); }
void AddLiveApi(const std::shared_ptr<Channel>& channel) { Reg().AddLive(channel); }
void RemoveLiveApi(int api) { Reg().RemoveLive(api); }
void Journal(const RecordedCall& call) { Reg().Journal(call); }
int TakeResult(CallKind kind) { return Reg().TakeResult(kind); }

std::shared_ptr<SimCounter> InstalledSim() {
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  return state.sim;
}

}  // namespace detail

std::vector<RecordedCall> CtpControl::Calls() const { return Reg().Calls(); }

std::vector<RecordedCall> CtpControl::CallsOf(CallKind kind) const {
  std::vector<RecordedCall> calls = Calls();
  std::erase_if(calls, [kind](const RecordedCall& call) { return call.kind != kind; });
  return calls;
}

void CtpControl::ClearCalls() { Reg().ClearCalls(); }
void CtpControl::SetRecording(bool on) { Reg().SetRecording(on); }
void CtpControl::SetNextResult(CallKind kind, int result) { Reg().SetNextResult(kind, result); }
bool CtpControl::PostCallback(int api, QueuedCallback callback) { return Reg().Post(api, std::move(callback)); }

bool CtpControl::WaitUntilDrained(std::chrono::milliseconds timeout) const {
  return Reg().WaitUntilDrained(timeout);
}

int CtpControl::NewestApi() const { return Reg().NewestApi(); }
int CtpControl::LiveApiCount() const { return Reg().LiveApiCount(); }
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
  Reg().ResetJournal();
  ControlState& state = State();
  std::lock_guard lock(state.mutex);
  state.sim.reset();
}

CtpControl& Control() {
  static CtpControl control;
  return control;
}

}  // namespace ctp
