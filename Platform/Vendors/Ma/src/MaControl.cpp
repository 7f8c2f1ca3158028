/*
 * Keeps one process-wide control state per API family and exposes it two ways: Library<Api>
 * statics serve the API objects and the simulated counter, and MaControl<Api> serves the control
 * faces. The state holds the registry that journals calls and hands out scripted results, the
 * installed simulated counter, and the names of requests that must return only after their
 * answers. StartSimCounter only installs a counter for later Init calls to pick up, because an API
 * object copies the counter once, at Init. Both templates are explicitly instantiated for the
 * option and stock families.
 */
#include "Vendors/Ma/MaControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "MaLibrary.h"
#include "Win32/Mutex.h"

namespace ma {

namespace detail {
namespace {

// One instance per Api type, so the option and stock families never share a journal, a counter or
// a list of late returns.
template <typename Api>
struct ControlState {
  typename Library<Api>::Registry registry;
  // Guards only sim and lateReturns; the registry is reached without taking it.
  mutable win32::Mutex mutex;
  std::shared_ptr<SimCounter> sim GUARDED_BY(mutex);
  std::vector<std::string> lateReturns GUARDED_BY(mutex);  // requests that return after their answers
};

// Never destroyed: API objects that outlive main may still report to it.
template <typename Api>
ControlState<Api>& State() {
  static auto* state = new ControlState<Api>;
  return *state;
}

}  // namespace

template <typename Api>
typename Library<Api>::Registry& Library<Api>::Reg() {
  return State<Api>().registry;
}

template <typename Api>
std::shared_ptr<SimCounter> Library<Api>::InstalledSim() {
  ControlState<Api>& state = State<Api>();
  win32::MutexLock lock(state.mutex);
  return state.sim;
}

template <typename Api>
bool Library<Api>::TakeReturnAfterAnswers(std::string_view request) {
  ControlState<Api>& state = State<Api>();
  win32::MutexLock lock(state.mutex);
  // Only one matching entry is consumed. If the same name is pushed twice, the next two requests
  // of that name return late and the third does not.
  const auto found = std::find(state.lateReturns.begin(), state.lateReturns.end(), request);
  if (found == state.lateReturns.end()) return false;
  state.lateReturns.erase(found);
  return true;
}

template struct Library<macli::CCliOptTradeApi>;
template struct Library<macli::CCliStkTradeApi>;

}  // namespace detail

template <typename Api>
std::vector<RecordedCall> MaControl<Api>::Calls() const {
  return detail::Library<Api>::Reg().Calls();
}

template <typename Api>
std::vector<RecordedCall> MaControl<Api>::CallsOf(std::string_view name) const {
  std::vector<RecordedCall> calls = Calls();
  // Filters a copy of the journal, so calls journaled after this point are not included.
  std::erase_if(calls, [name](const RecordedCall& call) { return call.name != name; });
  return calls;
}

template <typename Api>
void MaControl<Api>::ClearCalls() {
  detail::Library<Api>::Reg().ClearCalls();
}

template <typename Api>
void MaControl<Api>::SetRecording(bool on) {
  detail::Library<Api>::Reg().SetRecording(on);
}

template <typename Api>
void MaControl<Api>::SetNextResultOf(std::string name, int result) {
  detail::Library<Api>::Reg().SetNextResult(std::move(name), result);
}

template <typename Api>
void MaControl<Api>::SetStandingResultOf(std::string name, int result) {
  detail::Library<Api>::Reg().SetStandingResult(std::move(name), result);
}

template <typename Api>
void MaControl<Api>::ReturnAfterAnswersAtNextOf(std::string name) {
  auto& state = detail::State<Api>();
  win32::MutexLock lock(state.mutex);
  // Duplicates are kept on purpose: each entry serves exactly one request of that name.
  state.lateReturns.push_back(std::move(name));
}

template <typename Api>
bool MaControl<Api>::PostCallback(int api, std::string name, ResultCallback callback) {
  using Lib = detail::Library<Api>;
  std::vector<std::shared_ptr<typename Lib::Channel>> channels = Lib::Reg().LiveChannels();
  // With api 0 the target is the last channel LiveChannels lists. With no live channels, rbegin
  // equals rend and the function returns false.
  auto target = channels.rbegin();
  if (api != 0) {
    target = std::find_if(channels.rbegin(), channels.rend(),
                          [api](const auto& channel) { return channel->api() == api; });
  }
  if (target == channels.rend()) return false;
  // Deliver only queues the callback, so true means it was queued, not that it has run.
  Lib::Deliver(**target, std::move(name), std::move(callback));
  return true;
}

template <typename Api>
bool MaControl<Api>::WaitUntilDrained(std::chrono::milliseconds timeout) const {
  return detail::Library<Api>::Reg().WaitUntilDrained(timeout);
}

template <typename Api>
int MaControl<Api>::NewestApi() const {
  return detail::Library<Api>::Reg().NewestApi();
}

template <typename Api>
int MaControl<Api>::LiveApiCount() const {
  return detail::Library<Api>::Reg().LiveApiCount();
}

template <typename Api>
int MaControl<Api>::RunningThreads() const {
  return detail::Library<Api>::Channel::RunningThreads();
}

template <typename Api>
std::shared_ptr<SimCounter> MaControl<Api>::StartSimCounter(SimCounterSettings settings) {
  auto sim = std::make_shared<SimCounter>(std::move(settings));
  auto& state = detail::State<Api>();
  win32::MutexLock lock(state.mutex);
  // Replaces any earlier counter. Objects already started keep the counter they copied at Init
  // until they stop.
  state.sim = sim;
  return sim;
}

template <typename Api>
void MaControl<Api>::StopSimCounter() {
  auto& state = detail::State<Api>();
  win32::MutexLock lock(state.mutex);
  // Objects started earlier keep their own reference to the counter; clearing it here only affects
  // later Init calls.
  state.sim.reset();
}

template <typename Api>
std::shared_ptr<SimCounter> MaControl<Api>::Sim() const {
  return detail::Library<Api>::InstalledSim();
}

template <typename Api>
void MaControl<Api>::Reset() {
  // StopSimCounter takes state.mutex itself, so it runs before this function takes the lock to
  // clear the late returns.
  detail::Library<Api>::Reg().ResetJournal();
  StopSimCounter();
  auto& state = detail::State<Api>();
  win32::MutexLock lock(state.mutex);
  state.lateReturns.clear();
}

template class MaControl<macli::CCliOptTradeApi>;
template class MaControl<macli::CCliStkTradeApi>;

OptControlFace& OptControl() {
  // Function-local statics, built on first use: one face per family for the life of the process.
  static OptControlFace control;
  return control;
}

StkControlFace& StkControl() {
  static StkControlFace control;
  return control;
}

}  // namespace ma
