#pragma once
// A real HTTP receiver on loopback for the upload tests: it takes one request on a thread of its
// own, keeps its bytes, and answers with a status or cuts the connection in the middle of the
// body. Every wait is bounded, and the thread is stopped and joined when the object goes.
#include <atomic>
#include <string>
#include <thread>

namespace logcourier_test {

class LoopbackReceiver {
 public:
  enum class Mode { Answer, CloseMidBody };

  LoopbackReceiver(Mode mode, int status);
  ~LoopbackReceiver();
  LoopbackReceiver(const LoopbackReceiver&) = delete;
  LoopbackReceiver& operator=(const LoopbackReceiver&) = delete;

  // "127.0.0.1:<port>".
  std::string server() const;
  // Waits (bounded) until the request was handled; the bytes received, head and body.
  std::string Request();
  // Stops waiting for a request and gives the bytes received so far: for a client that has
  // returned (a request it made was answered, so it was read whole) and may have made none.
  std::string StopWaiting();

  // A loopback address on which nothing listens.
  static std::string NothingListening();

 private:
  void Serve();

  Mode mode_;
  int status_;
  int listener_ = -1;
  int stop_ = -1;
  int port_ = 0;
  std::string received_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace logcourier_test
