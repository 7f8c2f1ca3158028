#pragma once
// What the API objects, the control faces and the simulated counter share inside the library.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Vendors/Channel/LibraryChannel.h"
#include "Vendors/Channel/LibraryRegistry.h"
#include "Vendors/Ma/MaControl.h"

namespace ma::detail {

// The counter's cue (SimCounter::HoldAnswers): whether it holds callbacks named `name`, and keeps
// one (`deliver` delivers it when released).
bool HoldsOnCue(SimCounter& counter, const std::string& name);
void KeepOnCue(SimCounter& counter, std::function<void()> deliver);

template <typename Api>
struct Library {
  using Spi = typename Family<Api>::Spi;
  using Channel = vendor::SpiChannel<Spi>;
  using Registry = vendor::LibraryRegistry<RecordedCall, std::string, Spi>;

  static Registry& Reg();
  static std::shared_ptr<SimCounter> InstalledSim();
  // Whether the request named `request` being made returns only after its answers (consumed).
  static bool TakeReturnAfterAnswers(std::string_view request);

  // Queues a callback on the channel; when it has run, the journal gets its name and result.
  static void Deliver(Channel& channel, std::string name, std::function<int(Spi&)> callback) {
    const int api = channel.api();
    channel.Deliver([api, name = std::move(name), callback = std::move(callback)](Spi& spi) {
      RecordedCall call;
      call.api = api;
      call.name = name;
      call.callback = true;
      call.result = callback(spi);
      Reg().Journal(call);
    });
  }

  // The counter's answer: delivered, or kept when the counter holds answers of its name.
  template <typename... Params, typename... Args>
  static void Answer(Channel& channel, int (Spi::*callback)(Params...), Args&&... args) {
    std::string name(MaControl<Api>::NameOf(callback));
    std::function<int(Spi&)> bound = vendor::MakeResultCallback(callback, std::forward<Args>(args)...);
    const std::shared_ptr<SimCounter> sim = InstalledSim();
    if (sim && HoldsOnCue(*sim, name)) {
      std::weak_ptr<Channel> target = std::static_pointer_cast<Channel>(channel.shared_from_this());
      KeepOnCue(*sim, [target, name = std::move(name), bound = std::move(bound)] {
        if (const std::shared_ptr<Channel> live = target.lock()) Deliver(*live, name, bound);
      });
      return;
    }
    Deliver(channel, std::move(name), std::move(bound));
  }
};

using OptLibrary = Library<macli::CCliOptTradeApi>;
using StkLibrary = Library<macli::CCliStkTradeApi>;

}  // namespace ma::detail

namespace ma {

// The simulated counter's side, for the API objects.
struct SimCounter::Access {
  // A started API object connects: OnConnected is queued, fills can be pushed to it.
  static void Connect(SimCounter& counter, const std::shared_ptr<detail::OptLibrary::Channel>& channel);
  static void Connect(SimCounter& counter, const std::shared_ptr<detail::StkLibrary::Channel>& channel);
  // The API object goes: nothing more is sent to it.
  static void Disconnect(SimCounter& counter, int api);
  // Whether the counter takes request `request` of session `session` now: false for a query
  // within the flow limit's pace of its last. Runs on the caller's thread.
  static bool TakesNow(SimCounter& counter, int session, std::string_view request);
  // Answers one request taken on the channel; runs on the channel's thread.
  static void Handle(SimCounter& counter, detail::OptLibrary::Channel& channel, const RecordedCall& call);
  static void Handle(SimCounter& counter, detail::StkLibrary::Channel& channel, const RecordedCall& call);
};

}  // namespace ma
