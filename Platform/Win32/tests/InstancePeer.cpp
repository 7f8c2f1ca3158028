// A second process for the instance tests.
//   hold <instance> <message>...   takes the marker, serves the channel and prints "ready", then
//                                  one line per request: "<message> <wParam>" or "raise"; ends
//                                  when its input closes.
//   send <instance> <message> <wParam> [uid]
//                                  sends one request (after dropping to `uid`); exit 0 when it
//                                  was accepted, 1 when not.
//   sendto <socket> <message> <wParam> <uid>
//                                  the same request written straight to the channel's socket
//                                  after dropping to `uid`, as a user who found the socket would.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Win32/Instance.h"
#include "Win32/Window.h"

namespace {

struct Printer final : win32::WindowProcedure {
  std::vector<std::pair<UINT, std::string>> names;
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
    if (message == RegisterWindowMessageA(win32::kRaiseMessageName)) {
      std::printf("raise\n");
    } else {
      for (const auto& [number, name] : names) {
        if (number == message) std::printf("%s %llu\n", name.c_str(), static_cast<unsigned long long>(wParam));
      }
    }
    std::fflush(stdout);
    return 0;
  }
};

int Hold(const std::string& instance, int argc, char** argv) {
  win32::InstanceMarker marker(instance);
  if (!marker.held()) return 2;
  Printer printer;
  for (int i = 0; i < argc; ++i) printer.names.emplace_back(RegisterWindowMessageA(argv[i]), argv[i]);
  const HWND window = win32::RegisterWindowHandle(printer);
  const int wake = ::eventfd(0, EFD_CLOEXEC);
  win32::SetMessageQueueWakeup([wake] {
    const std::uint64_t one = 1;
    if (::write(wake, &one, sizeof one) < 0) std::perror("wake");
  });
  auto server = win32::CommandChannelServer::Start(instance, window);
  if (!server) return 3;
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    pollfd waits[2] = {{wake, POLLIN, 0}, {0, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) return 4;
    if (waits[1].revents) {
      char byte;
      if (::read(0, &byte, 1) <= 0) return 0;
    }
    if (waits[0].revents) {
      std::uint64_t count;
      if (::read(wake, &count, sizeof count) < 0) return 4;
    }
  }
}

int Send(int argc, char** argv) {
  if (argc >= 4) {
    const uid_t uid = static_cast<uid_t>(std::strtoul(argv[3], nullptr, 10));
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) return 5;
  }
  return win32::PostToRunningInstance(argv[0], argv[1], std::strtoull(argv[2], nullptr, 10)) ? 0 : 1;
}

int SendTo(char** argv) {
  const uid_t uid = static_cast<uid_t>(std::strtoul(argv[3], nullptr, 10));
  if (::setgid(uid) != 0 || ::setuid(uid) != 0) return 5;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = argv[0];
  if (path.size() >= sizeof address.sun_path) return 6;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 1;
  const std::string request =
      win32::FormatChannelRequest({false, argv[1], static_cast<WPARAM>(std::strtoull(argv[2], nullptr, 10))});
  char reply[8] = {};
  const bool accepted = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()) &&
                        ::recv(fd, reply, sizeof reply - 1, 0) > 0 && std::string(reply) == "ok\n";
  ::close(fd);
  return accepted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "hold") return Hold(argv[2], argc - 3, argv + 3);
  if (argc >= 5 && std::string(argv[1]) == "send") return Send(argc - 2, argv + 2);
  if (argc >= 6 && std::string(argv[1]) == "sendto") return SendTo(argv + 2);
  return 64;
}
