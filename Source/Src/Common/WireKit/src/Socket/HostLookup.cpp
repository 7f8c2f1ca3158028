#include "WireKit/HostLookup.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "WireKit/SocketWrap.h"

namespace wirekit {

// What the lookup's thread and its waiter share: the thread may outlive the waiter.
struct HostLookup::Shared {
  std::string host;
  HostResolver resolver;
  std::optional<in_addr> answer;  // written before `answered`
  std::atomic<bool> answered{false};
  int signal = -1;  // the thread's end of the pair, closed once the answer is in
};

HostLookup::HostLookup(const std::string& host, HostResolver resolver) : shared_(std::make_shared<Shared>()) {
  shared_->host = host;
  shared_->resolver = resolver ? std::move(resolver) : HostResolver(&SocketWrap::LookUp);
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
  shared_->signal = pair[1];
  try {
    // Not joined: nothing can stop a resolver that does not answer, and the waiter does not
    // wait for it beyond its limit. The library stays loaded while such a thread may run.
    std::thread([shared = shared_] {
      shared->answer = shared->resolver(shared->host);
      shared->answered.store(true, std::memory_order_release);
      close(shared->signal);  // the waiter's end reads the end of the stream
    }).detach();
  } catch (const std::system_error&) {
    close(pair[0]);
    close(pair[1]);
    return;
  }
  descriptor_ = pair[0];
}

HostLookup::~HostLookup() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::optional<in_addr> HostLookup::Answer() const {
  if (!shared_->answered.load(std::memory_order_acquire)) return std::nullopt;
  return shared_->answer;
}

}  // namespace wirekit
