#pragma once
// The host as the installation's running main application: it marks itself under its product
// id (the name the updater probes), serves its command channel, ends on the updater's
// "MSG_DIRECT_CLOSE_QVT" and answers "raise" by coming to the front (on the console: saying so).
// Ctrl-C and SIGTERM end it as the close message does, so that what the run made is cleaned up.
// A host with a main window hands the close and "raise" to it instead (Answer).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Win32/Instance.h"
#include "Win32/Window.h"

class HostPresence final : private win32::WindowProcedure {
 public:
  // What the application does, besides saying so, when the updater asks it to close and when it
  // is asked to come to the front; each runs on the UI thread, from its message loop.
  struct Answers {
    std::function<void()> close;
    std::function<void()> raise;
  };

  explicit HostPresence(const std::string& productId);
  ~HostPresence();
  HostPresence(const HostPresence&) = delete;
  HostPresence& operator=(const HostPresence&) = delete;

  // The marker is not held or the channel not served: the application must not start. Says why
  // on standard error: the runtime folder is not the user's own (no marker can be held there,
  // whether or not the product runs), or the product runs already.
  bool Refused() const;
  // From now on the close message and "raise" also run `answers`.
  void Answer(Answers answers) { answers_ = std::move(answers); }
  // Says it runs as the product.
  void TellRunning() const;
  // Says it runs as the product, then handles posted messages until the close message arrives,
  // or Ctrl-C or SIGTERM: 0 for the close message, 128 + the signal's number for a signal, as a
  // shell tells a signal's end.
  int RunUntilClosed();

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::string productId_;
  HWND window_;
  win32::InstanceMarker marker_;
  std::unique_ptr<win32::CommandChannelServer> channel_;
  Answers answers_;
  bool closed_ = false;
};
