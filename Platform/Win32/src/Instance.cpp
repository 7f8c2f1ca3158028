/*
 * Maps an instance name to a lock file and a socket path in a per-user runtime folder, and lets
 * processes meet there. InstanceMarker holds an flock on the lock file, and that lock decides
 * which process is the running instance. The holder starts a CommandChannelServer: a background
 * thread accepts connections on the Unix socket, checks that the peer has the same user id, parses
 * one request line, posts a registered window message to the holder's window and answers "ok\n".
 * Any other process calls SendToRunningInstance, which formats the request, sends it and waits for
 * that answer. Closing the server signals its thread, joins it and removes the socket.
 */
#include "Win32/Instance.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Win32/Window.h"

namespace win32 {
namespace {

// Bounds each request ReadLine accepts. A "post" line with the longest name ParseChannelRequest
// allows (128) takes 134 bytes before its number.
constexpr std::size_t kMaxRequest = 160;
constexpr int kPeerReadTimeoutMs = 2000;   // a peer that connects and says nothing is dropped
constexpr int kReplyTimeoutMs = 5000;      // a listener that never answers does not hang a sender
constexpr char kAccepted[] = "ok\n";

// ASCII letters only; other bytes, including UTF-8 bytes, are left as they are.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Sixteen lowercase hex digits, zero-padded by %016llx, which fit in out with the terminator; used
// to shorten instance paths that are too long.
std::string Digest(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// A descriptor closed when it leaves scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor on to the caller, so this object no longer closes it.
  int release() { const int fd = fd_; fd_ = -1; return fd; }

 private:
  int fd_;
};

// Zeroes the address first, so the copied path is always followed by a zero byte; an empty path,
// or one of sizeof sun_path bytes or more, is refused.
bool FillAddress(const std::string& path, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  path.copy(address->sun_path, path.size());
  return true;
}

// Reads until a line break, `limit` bytes or the time-out; the bytes read.
std::string ReadLine(int fd, std::size_t limit, int timeoutMs) {
  std::string line;
  char buffer[64];
  // Stops after any chunk that holds a line break, so bytes after the break in that chunk stay in
  // the result; callers compare the whole string.
  while (line.size() < limit && line.find('\n') == std::string::npos) {
    pollfd wait{fd, POLLIN, 0};
    // The time-out counts for each wait, not for the whole line; a time-out or a poll error ends
    // with what was read so far.
    if (::poll(&wait, 1, timeoutMs) <= 0) break;
    // Never asks for more than the room left, so the result is at most `limit` bytes.
    const ssize_t got = ::recv(fd, buffer, std::min(sizeof buffer, limit - line.size()), 0);
    // Zero means the peer closed its end.
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line;
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer return an error here instead of raising SIGPIPE in the
    // process.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

// Same folding as InstanceKey, so names equal here map to the same key and so to the same files.
bool InstanceNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// Turns a name into one file-name component: '/', '%', control bytes and DEL become %XX in
// uppercase hex, and other bytes are folded, so "A/b" gives "a%2Fb". Because '%' is always
// escaped, a literal "%2F" gives "%252f" and cannot clash with an escaped '/'.
std::string InstanceKey(std::string_view instanceName) {
  std::string key;
  for (const char c : instanceName) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '%' || byte < 0x20 || byte == 0x7F) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      key += escaped;
    } else {
      key += FoldCase(c);
    }
  }
  // An empty key, "." or ".." would name the folder or its parent. A bare leading '%' never comes
  // from a name, so "%", "%." and "%.." clash with no other key.
  if (key.empty() || key == "." || key == "..") key = "%" + key;
  return key;
}

// Uses XDG_RUNTIME_DIR when it is set and not empty; otherwise uses tk-runtime-<euid> in the temp
// folder, created with mode 0700. Problems are checked in a fixed order: missing, owned by another
// user (with that user's name when it can be looked up), not a folder, then open to group or
// others.
RuntimeFolderCheck CheckRuntimeFolder() {
  // Whoever else can write the folder could hold the marker first or put a socket of theirs in
  // the channel's place: the folder from the environment is taken only as the fallback is.
  RuntimeFolderCheck check;
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    check.folder = xdg;
    check.fromEnvironment = true;
  } else {
    std::error_code ec;
    check.folder =
        (std::filesystem::temp_directory_path(ec) / ("tk-runtime-" + std::to_string(::geteuid()))).string();
    if (ec) check.folder.clear();
    // The mkdir result is not checked; a folder that already exists is judged by the checks below.
    if (!check.folder.empty()) ::mkdir(check.folder.c_str(), 0700);
  }
  struct stat st {};
  // lstat does not follow a link, so a link in the folder's place fails the ownership or folder
  // check.
  if (check.folder.empty() || ::lstat(check.folder.c_str(), &st) != 0) {
    check.problem = RuntimeFolderCheck::Problem::Missing;
    return check;
  }
  check.owner = st.st_uid;
  if (st.st_uid != ::geteuid()) {
    check.problem = RuntimeFolderCheck::Problem::OtherOwner;
    char buffer[4096];
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(st.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found) check.ownerName = found->pw_name;
  } else if (!S_ISDIR(st.st_mode)) {
    check.problem = RuntimeFolderCheck::Problem::NotAFolder;
  } else if ((st.st_mode & 077) != 0) {
    check.problem = RuntimeFolderCheck::Problem::OpenToOthers;
  }
  return check;
}

std::string RuntimeFolder() {
  const RuntimeFolderCheck check = CheckRuntimeFolder();
  // Empty on any problem, and every path built from it is then empty too.
  return check.problem == RuntimeFolderCheck::Problem::None ? check.folder : std::string();
}

InstancePaths PathsOfInstance(std::string_view instanceName) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return {};
  std::string base = folder + "/" + InstanceKey(instanceName);
  const std::string longest = base + ".sock";
  // Falls back when the socket path would not fit sun_path, or when the key part, with its '/', is
  // over 200 bytes. The digest is taken of the key, so names equal without case also share the
  // fallback.
  if (longest.size() >= sizeof(sockaddr_un::sun_path) || base.size() - folder.size() > 200) {
    base = folder + "/instance-" + Digest(InstanceKey(instanceName));
  }
  return {base + ".lock", base + ".sock"};
}

InstanceMarker::InstanceMarker(std::string_view instanceName, Hold hold)
    : path_(PathsOfInstance(instanceName).marker), hold_(hold) {
  if (path_.empty()) return;
  // O_NOFOLLOW makes a link at the marker path fail the open, and state_ is then left untouched.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  state_ = State::AlreadyExists;
  TryTake();
}

InstanceMarker::~InstanceMarker() { Release(); }

// Non-blocking, so it may be called again to retry. EWOULDBLOCK means another process holds the
// lock and the state is unchanged; any other error marks the marker Failed.
bool InstanceMarker::TryTake() {
  if (state_ == State::Created) return true;
  if (fd_ < 0) return false;
  if (::flock(fd_, (hold_ == Hold::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
    state_ = State::Created;
    return true;
  }
  if (errno != EWOULDBLOCK) state_ = State::Failed;
  return false;
}

// Moving state_ off Created matters because TryTake answers true for Created before it looks at
// fd_.
void InstanceMarker::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
  fd_ = -1;
  if (state_ == State::Created) state_ = State::Failed;
}

// Probes by taking an exclusive lock itself: success means no holder, and the Descriptor's close
// drops the lock again. EWOULDBLOCK means a shared or exclusive holder exists; a missing file
// means none.
bool InstanceMarker::IsHeld(std::string_view instanceName) {
  const std::string path = PathsOfInstance(instanceName).marker;
  if (path.empty()) return false;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) return false;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return false;  // closing drops it again
  return errno == EWOULDBLOCK;
}

// A raise request ignores name and wParam; {false, "Foo", 7} gives "post Foo 7\n".
std::string FormatChannelRequest(const ChannelRequest& request) {
  if (request.raise) return "raise\n";
  return "post " + request.messageName + " " + std::to_string(request.wParam) + "\n";
}

// Accepts exactly "raise\n", or "post <name> <number>\n" with 1 to 128 letters, digits or
// underscores in the name. The number must fill the rest of the line, so a second blank, a sign
// that from_chars refuses or trailing text rejects the line. "post Foo 7\n" gives name Foo and
// wParam 7.
std::optional<ChannelRequest> ParseChannelRequest(std::string_view line) {
  if (line.empty() || line.back() != '\n') return std::nullopt;
  line.remove_suffix(1);
  if (line == "raise") return ChannelRequest{true, {}, 0};
  constexpr std::string_view kPost = "post ";
  if (line.substr(0, kPost.size()) != kPost) return std::nullopt;
  line.remove_prefix(kPost.size());
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank > 128) return std::nullopt;
  const std::string_view name = line.substr(0, blank);
  for (const char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return std::nullopt;
  }
  const std::string_view number = line.substr(blank + 1);
  ChannelRequest request{false, std::string(name), 0};
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), request.wParam);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return request;
}

// Only the very same user id is let in.
bool PeerIsAllowed(uid_t peer, uid_t owner) { return peer == owner; }

// Returns null on any failure and removes the socket file once it is bound. The old socket is
// unlinked first because bind fails on an existing path; chmod 0600 limits connections to the
// owner, besides the check in ServeOne.
std::unique_ptr<CommandChannelServer> CommandChannelServer::Start(std::string_view instanceName, HWND window) {
  const std::string path = PathsOfInstance(instanceName).socket;
  sockaddr_un address;
  if (!FillAddress(path, &address)) return nullptr;
  Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.get() < 0) return nullptr;
  // The caller holds the instance marker, so a socket left here is a dead holder's.
  ::unlink(path.c_str());
  if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return nullptr;
  if (::chmod(path.c_str(), 0600) != 0 || ::listen(listener.get(), 8) != 0) {
    ::unlink(path.c_str());
    return nullptr;
  }
  Descriptor stop(::eventfd(0, EFD_CLOEXEC));
  if (stop.get() < 0) {
    ::unlink(path.c_str());
    return nullptr;
  }
  // Built before its thread starts; the raw pointer stays valid because the destructor joins the
  // thread before any member goes.
  std::unique_ptr<CommandChannelServer> server(
      new CommandChannelServer(path, listener.release(), stop.release(), window));
  server->thread_ = std::thread([raw = server.get()] { raw->Serve(); });
  return server;
}

CommandChannelServer::CommandChannelServer(std::string path, int listener, int stopEvent, HWND window)
    : path_(std::move(path)), listener_(listener), stopEvent_(stopEvent), window_(window) {}

// The eventfd write wakes Serve's poll. Joining comes before closing, so the thread never polls
// closed descriptors.
CommandChannelServer::~CommandChannelServer() {
  const std::uint64_t one = 1;
  if (::write(stopEvent_, &one, sizeof one) < 0) std::perror("channel stop");
  if (thread_.joinable()) thread_.join();
  ::unlink(path_.c_str());
  ::close(listener_);
  ::close(stopEvent_);
}

// Serves one connection at a time on its thread. A signal on the stop event ends the loop even
// when a connection waits; EINTR is retried, and any other poll error ends the thread.
void CommandChannelServer::Serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stopEvent_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents) return;
    if (waits[0].revents & POLLIN) {
      Descriptor connection(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
      // The connection is closed when `connection` leaves scope, which ends the exchange for the
      // sender.
      if (connection.get() >= 0) ServeOne(connection.get());
    }
  }
}

// Checks the peer's user id before reading anything; any rejection just closes the connection.
// "ok" is sent only when the message was posted.
void CommandChannelServer::ServeOne(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return;
  if (!PeerIsAllowed(peer.uid, ::geteuid())) return;
  const std::optional<ChannelRequest> request = ParseChannelRequest(ReadLine(connection, kMaxRequest, kPeerReadTimeoutMs));
  if (!request) return;
  const UINT message = RegisterWindowMessageA(request->raise ? kRaiseMessageName : request->messageName.c_str());
  if (PostMessageA(window_, message, request->raise ? 0 : request->wParam, 0)) SendAll(connection, kAccepted);
}

// True only when the listener answers exactly "ok\n"; connect fails when nobody listens. The read
// limit is sizeof kAccepted (4), and ReadLine stops at the line break.
bool SendToRunningInstance(std::string_view instanceName, const ChannelRequest& request) {
  sockaddr_un address;
  if (!FillAddress(PathsOfInstance(instanceName).socket, &address)) return false;
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return false;
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  if (!SendAll(fd.get(), FormatChannelRequest(request))) return false;
  return ReadLine(fd.get(), sizeof kAccepted, kReplyTimeoutMs) == kAccepted;
}

}  // namespace win32
