#pragma once
// A connect's host-name lookup, run on a thread of its own so that the connect can bound its
// wait and another thread can end it: the system's resolver may take far longer than the
// connect's limit, and nothing stops it once it has begun.
#include <netinet/in.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wirekit {

// Looks a host name up: its first IPv4 address, or none.
using HostResolver = std::function<std::optional<in_addr>(const std::string& host)>;

class HostLookup {
 public:
  // Starts looking `host` up with `resolver` (the system's when empty).
  HostLookup(const std::string& host, HostResolver resolver);
  // The lookup may still run: it ends by itself, when the resolver answers or gives up.
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  // Turns readable once the answer is in; a shutdown from another thread ends a wait on it as
  // well. -1 when the lookup could not start.
  int Descriptor() const { return descriptor_; }
  // The address, once the answer is in and has one; none before.
  std::optional<in_addr> Answer() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  int descriptor_ = -1;
};

}  // namespace wirekit
