#pragma once
// Single-instance markers and the command channel of a running program, the Linux form of a
// named file mapping plus a window found by class and title.
//
// An instance is named by a text (an installation's product id with a suffix, for example).
// Names match without regard to case, as on Windows. The marker is an exclusive lock on a file
// named by the instance in the user's runtime folder; the channel is a Unix-domain socket beside
// it that only the owner can reach, and a peer of another uid is refused even when it gets
// through. Every descriptor is close-on-exec, so a program started by the holder inherits none.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Win32/Types.h"

namespace win32 {

// True when two installation or instance names are the same name (ASCII letters without case).
bool InstanceNamesEqual(std::string_view a, std::string_view b);
// The file-name form of an instance name: case folded, and '/', '%' and control bytes written
// as "%XX", so equal names give one file and no name leaves the folder.
std::string InstanceKey(std::string_view instanceName);

// The user's runtime folder: $XDG_RUNTIME_DIR, else a folder under the temporary folder that is
// created 0700. Either is used only when it is a real folder owned by this user and closed to
// others; empty when there is none such (a $XDG_RUNTIME_DIR that fails is refused, not replaced).
std::string RuntimeFolder();

// The runtime folder looked for, and what keeps it from being used, so that a refusal can say
// whose it is and what the user can do about it.
struct RuntimeFolderCheck {
  enum class Problem {
    None,
    Missing,       // it is not there and could not be made
    OtherOwner,    // another user's (a folder, a link or anything else), which this user cannot remove
    NotAFolder,    // this user's, but a link or no folder
    OpenToOthers,  // this user's folder, which others may enter or write
  };
  Problem problem = Problem::None;
  std::string folder;            // the folder looked for
  bool fromEnvironment = false;  // named by $XDG_RUNTIME_DIR
  uid_t owner = 0;               // who owns what is there
  std::string ownerName;         // that user's name, empty when the user database has none
};
RuntimeFolderCheck CheckRuntimeFolder();

struct InstancePaths {
  std::string marker;  // the lock file
  std::string socket;  // the command channel
};
// Empty paths when there is no runtime folder. A name too long for a socket path is shortened
// to a digest of its key.
InstancePaths PathsOfInstance(std::string_view instanceName);

class InstanceMarker {
 public:
  enum class State { Created, AlreadyExists, Failed };
  // Alone: the one holder. Shared: held beside other shared holders of the name, never beside one
  // alone; a holder alone is refused while any shared holder runs, and either is seen as held.
  enum class Hold { Alone, Shared };

  // Takes the marker of `instanceName`. AlreadyExists when another holder has it (for a shared
  // hold: a holder alone).
  explicit InstanceMarker(std::string_view instanceName, Hold hold = Hold::Alone);
  ~InstanceMarker();
  InstanceMarker(const InstanceMarker&) = delete;
  InstanceMarker& operator=(const InstanceMarker&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Created; }
  // Tries again to take a marker that was held elsewhere; true once this object holds it.
  bool TryTake();
  // Drops the marker now.
  void Release();

  // Whether another process (or another marker object) holds the marker: takes and drops it.
  static bool IsHeld(std::string_view instanceName);

 private:
  std::string path_;
  Hold hold_;
  int fd_ = -1;
  State state_ = State::Failed;
};

// One request on the channel: a registered message by name with its wParam, or "raise".
struct ChannelRequest {
  bool raise = false;
  std::string messageName;
  WPARAM wParam = 0;
};
std::string FormatChannelRequest(const ChannelRequest& request);
// Strict: a message name of letters, digits and '_', a decimal wParam, one line.
std::optional<ChannelRequest> ParseChannelRequest(std::string_view line);
// Only a peer running under the channel owner's own uid is heard.
bool PeerIsAllowed(uid_t peer, uid_t owner);

// The registered message a served window receives for "raise".
constexpr char kRaiseMessageName[] = "TK_RAISE_INSTANCE";

// Listens on the channel of an instance whose marker this process holds, on a thread of its own,
// and posts each accepted request to `window`. Stops and removes the socket when destroyed.
class CommandChannelServer {
 public:
  // Null when the socket cannot be made.
  static std::unique_ptr<CommandChannelServer> Start(std::string_view instanceName, HWND window);
  ~CommandChannelServer();
  CommandChannelServer(const CommandChannelServer&) = delete;
  CommandChannelServer& operator=(const CommandChannelServer&) = delete;
  const std::string& path() const { return path_; }

 private:
  CommandChannelServer(std::string path, int listener, int stopEvent, HWND window);
  void Serve();
  void ServeOne(int connection);

  std::string path_;
  int listener_;
  int stopEvent_;
  HWND window_;
  std::thread thread_;
};

// Sends one request to the running instance; true when it was accepted and posted. Without a
// running instance nothing happens.
bool SendToRunningInstance(std::string_view instanceName, const ChannelRequest& request);
inline bool PostToRunningInstance(std::string_view instanceName, std::string_view messageName, WPARAM wParam) {
  return SendToRunningInstance(instanceName, ChannelRequest{false, std::string(messageName), wParam});
}
inline bool RaiseRunningInstance(std::string_view instanceName) {
  return SendToRunningInstance(instanceName, ChannelRequest{true, {}, 0});
}

}  // namespace win32
