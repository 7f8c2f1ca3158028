#pragma once
// The trader object of a vendor library stand-in, over the vendor's trader interface (Api) and
// its description (Library: Call, Kind, Spi, Sim, ResumeType, and Control(), the one control
// face of the process). It journals each call with the control face, hands taken requests to the
// simulated counter when one is connected, and delivers callbacks on its channel's thread. A
// stand-in derives from it and adds one operation per request, each calling Submit.
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "Vendors/Channel/LibraryChannel.h"
#include "Win32/Mutex.h"

namespace vendor {

// Texts handed in by pointer are read up to their terminator, at most this far.
inline std::string TextArgument(const char* text) {
  constexpr std::size_t kMaxTextArgument = 4096;
  return text ? std::string(text, strnlen(text, kMaxTextArgument)) : std::string();
}

template <typename Api, typename Library>
class TraderObject : public Api {
 public:
  using Call = typename Library::Call;
  using Kind = typename Library::Kind;
  using Spi = typename Library::Spi;
  using Sim = typename Library::Sim;
  using Channel = SpiChannel<Spi>;

  explicit TraderObject(int api) : channel_(std::make_shared<Channel>(api)) { Library::Control().AddLiveApi(channel_); }

  // The factory: a new object of type Object, or null when the control face says the next one
  // fails. The caller owns the object until it calls Release, which deletes it.
  template <typename Object>
  static Api* Create(const char* flowPath) {
    Call call;
    call.kind = Kind::Create;
    call.text = TextArgument(flowPath);
    if (Library::Control().TakeResult(Kind::Create) < 0) {
      Library::Control().Journal(call);
      return nullptr;
    }
    call.api = Library::Control().NextApiNumber();
    auto* api = new Object(call.api);
    Library::Control().Journal(call);
    return api;
  }

  void Release() override {
    Library::Control().Journal(NewCall(Kind::Release));
    std::shared_ptr<Sim> sim;
    {
      win32::MutexLock lock(mutex_);
      sim = std::move(sim_);
    }
    if (sim) {
      sim->Disconnect(*channel_);
    }
    channel_->Stop();
    Library::Control().RemoveLiveApi(channel_->api());
    delete this;
  }

  void Init() override {
    Library::Control().Journal(NewCall(Kind::Init));
    std::shared_ptr<Sim> sim;
    {
      win32::MutexLock lock(mutex_);
      if (started_) {
        return;
      }
      started_ = true;
      sim_ = Library::Control().InstalledSim();
      sim = sim_;
    }
    channel_->Start();
    if (sim) {
      sim->Connect(channel_);
    }
  }

  void RegisterFront(char* pszFrontAddress) override {
    Call call = NewCall(Kind::RegisterFront);
    call.text = TextArgument(pszFrontAddress);
    Library::Control().Journal(call);
  }

  void RegisterSpi(Spi* pSpi) override {
    Call call = NewCall(Kind::RegisterSpi);
    call.pointerSet = pSpi != nullptr;
    Library::Control().Journal(call);
    channel_->SetSpi(pSpi);
  }

  void SubscribePrivateTopic(typename Library::ResumeType nResumeType) override {
    Subscribe(Kind::SubscribePrivateTopic, nResumeType);
  }
  void SubscribePublicTopic(typename Library::ResumeType nResumeType) override {
    Subscribe(Kind::SubscribePublicTopic, nResumeType);
  }

 protected:
  ~TraderObject() override = default;

  // The record is copied here, during the call, when the journal records or a simulated counter
  // takes it; a missing record is not taken (-1).
  template <typename Record>
  int Submit(Kind kind, const Record* request, int requestId) {
    if (request == nullptr) {
      Call call = NewCall(kind);
      call.requestId = requestId;
      Library::Control().Journal(call);
      return -1;
    }
    int result = Library::Control().TakeResult(kind);
    std::shared_ptr<Sim> sim;
    if (result == 0) {
      win32::MutexLock lock(mutex_);
      sim = sim_;
    }
    // The front's flow limit refuses it at the call.
    if (sim && !sim->TakesNow(*channel_, kind)) {
      result = Sim::kFlowLimited;
      sim.reset();
    }
    // Nobody reads the call: no copy of the record.
    if (!sim && !Library::Control().Recording()) return result;
    Call call = NewCall(kind);
    call.requestId = requestId;
    call.SetRecord(request);
    Library::Control().Journal(call);
    if (sim) {
      Channel* channel = channel_.get();
      channel_->Run([sim = std::move(sim), channel, call = std::move(call)] { sim->Handle(*channel, call); });
      if (Library::Control().TakeReturnAfterAnswers(kind)) {
        constexpr auto kLateReturnGuard = std::chrono::seconds(10);  // a hang guard, never reached
        channel_->WaitIdle(std::chrono::steady_clock::now() + kLateReturnGuard);
      }
    }
    return result;
  }

 private:
  Call NewCall(Kind kind) const {
    Call call;
    call.api = channel_->api();
    call.kind = kind;
    return call;
  }

  void Subscribe(Kind kind, typename Library::ResumeType type) {
    Call call = NewCall(kind);
    call.number = type;
    Library::Control().Journal(call);
  }

  const std::shared_ptr<Channel> channel_;
  win32::Mutex mutex_;
  bool started_ GUARDED_BY(mutex_) = false;
  std::shared_ptr<Sim> sim_ GUARDED_BY(mutex_);  // the counter connected at Init, if any
};

}  // namespace vendor
