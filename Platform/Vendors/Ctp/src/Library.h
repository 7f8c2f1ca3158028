#pragma once
// What the trader objects, the control face and the simulated counter share inside the library.
#include <memory>

#include "Vendors/Channel/LibraryChannel.h"
#include "Vendors/Ctp/CtpCall.h"
#include "Vendors/Ctp/CtpCallback.h"
#include "Vendors/Ctp/CtpSimCounter.h"

namespace ctp::detail {

// The connection of one trader object.
using Channel = vendor::SpiChannel<CThostFtdcTraderSpi>;

// The control face's side, for the trader objects.
int NextApiNumber();
void AddLiveApi(const std::shared_ptr<Channel>& channel);
void RemoveLiveApi(int api);
void Journal(const RecordedCall& call);
// The result set for the next request of `kind` (consumed), or 0.
int TakeResult(CallKind kind);
std::shared_ptr<SimCounter> InstalledSim();

// The simulated counter's side, for the trader objects.
struct SimCounterAccess {
  // The trader object has started: a new connection, answered with OnFrontConnected.
  static void Connect(SimCounter& counter, const std::shared_ptr<Channel>& channel);
  // The trader object is going: its connection is forgotten, nothing more is sent to it.
  static void Disconnect(SimCounter& counter, const Channel& channel);
  // Answers one request taken on the channel; runs on the channel's thread.
  static void Handle(SimCounter& counter, Channel& channel, const RecordedCall& call);
};

}  // namespace ctp::detail
