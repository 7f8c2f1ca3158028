/*
 * Tests how named program instances find and reach each other: a marker held by the first process
 * under a name that ignores case, a command channel served over a Unix socket under that name, the
 * line format of channel requests, and the rule that only the owner's uid is heard. Each
 * InstanceTest fixture runs with its own runtime folder from RuntimeDirTest. In-process tests
 * register a Recorder as a window handle, post requests through the channel, and then pump the
 * queue with TakePosted to see what arrived. Cross-process tests run the program named by
 * TK_INSTANCE_PEER as a child and exchange text lines with it over its standard streams.
 */
#include "Win32/Instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Window.h"

namespace {

using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;
using win32::ChannelRequest;
using win32::InstanceMarker;

// Window procedure that only logs each message number and wParam in arrival order, so tests can
// compare them with registered message numbers.
struct Recorder final : win32::WindowProcedure {
  std::vector<std::pair<UINT, WPARAM>> seen;
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
    seen.emplace_back(message, wParam);
    return 0;
  }
};

// Dispatches every message waiting in the queue so Recorder sees the posted requests, then returns
// what it saw and leaves seen empty for the next batch.
std::vector<std::pair<UINT, WPARAM>> TakePosted(Recorder& recorder) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return std::exchange(recorder.seen, {});
}

// Each test gets its own runtime folder.
class InstanceTest : public testing_support::RuntimeDirTest {};

TEST(InstanceNames, MatchWithoutCaseAndStayInsideTheFolder) {
  EXPECT_TRUE(win32::InstanceNamesEqual("Quote-PWX", "qUOTE-pwx"));
  EXPECT_FALSE(win32::InstanceNamesEqual("Quote-PWX", "Quote-PWX2"));
  struct Case { const char* name; const char* key; };
  // Keys are lowercased, and a slash becomes %2F, so no name can leave the folder; ".." and ""
  // become "%.." and "%" so neither names the folder or its parent; a literal % and a newline are
  // escaped as %25 and %0A.
  for (const Case& c : {Case{"ABC-PWX", "abc-pwx"}, Case{"a/../b", "a%2F..%2Fb"}, Case{"..", "%.."},
                        Case{"50%\n", "50%25%0A"}, Case{"", "%"}}) {
    EXPECT_EQ(win32::InstanceKey(c.name), c.key) << c.name;
  }
}

TEST_F(InstanceTest, MarkerIsExclusiveWithoutRegardToCaseAndFreedByItsHolder) {
  auto first = std::make_unique<InstanceMarker>("Product-PWX");
  ASSERT_EQ(first->state(), InstanceMarker::State::Created);
  InstanceMarker second("PRODUCT-pwx");
  EXPECT_EQ(second.state(), InstanceMarker::State::AlreadyExists);
  // TryTake fails while first still holds the marker under a name that differs only in case.
  EXPECT_FALSE(second.TryTake());
  EXPECT_TRUE(InstanceMarker::IsHeld("product-PWX"));
  EXPECT_FALSE(InstanceMarker::IsHeld("Other-PWX"));

  // Destroying the holder frees the marker; IsHeld only probes, and after TryTake succeeds the
  // marker stays with second.
  first.reset();
  EXPECT_FALSE(InstanceMarker::IsHeld("Product-PWX"));
  EXPECT_TRUE(second.TryTake());
  EXPECT_TRUE(InstanceMarker::IsHeld("Product-PWX"));  // the probe left it with its holder
}

// A shared hold (the log tools of a product's installations) coexists with other shared holds,
// never with a holder alone (the main application), and is seen as held by a probe.
TEST_F(InstanceTest, ASharedHoldStandsBesideSharedHoldsOnly) {
  auto sharedFirst = std::make_unique<InstanceMarker>("Product-PWX", InstanceMarker::Hold::Shared);
  ASSERT_EQ(sharedFirst->state(), InstanceMarker::State::Created);
  InstanceMarker sharedSecond("product-pwx", InstanceMarker::Hold::Shared);
  EXPECT_EQ(sharedSecond.state(), InstanceMarker::State::Created);
  EXPECT_TRUE(InstanceMarker::IsHeld("Product-PWX"));
  InstanceMarker alone("Product-PWX");
  EXPECT_EQ(alone.state(), InstanceMarker::State::AlreadyExists);

  // Only after both shared holds are gone can the lone holder take the marker, and a new shared
  // hold is then refused in turn.
  sharedFirst.reset();
  sharedSecond.Release();
  EXPECT_TRUE(alone.TryTake());
  EXPECT_EQ(InstanceMarker("Product-PWX", InstanceMarker::Hold::Shared).state(),
            InstanceMarker::State::AlreadyExists);
}

// A Unix socket path must fit sun_path (108 bytes on Linux), so long names are shortened; since
// names ignore case, the same 300-char name in either case maps to one socket.
TEST_F(InstanceTest, LongNamesShareAShortenedSocketPath) {
  const std::string longName(300, 'x');
  const win32::InstancePaths paths = win32::PathsOfInstance(longName);
  EXPECT_LT(paths.socket.size(), 108u);
  EXPECT_EQ(paths.socket, win32::PathsOfInstance(std::string(300, 'X')).socket);
  InstanceMarker marker(longName);
  EXPECT_TRUE(marker.held());
}

// A post fails before a server starts; the socket is owner-only (0600); names match without case;
// requests arrive as posted messages in send order, with the raise under kRaiseMessageName;
// resetting the server removes the socket file, and posts fail again.
TEST_F(InstanceTest, RequestsReachTheServedWindowAndNothingElseIsAnswered) {
  Recorder recorder;
  const HWND window = win32::RegisterWindowHandle(recorder);
  EXPECT_FALSE(win32::PostToRunningInstance("App-PWX", "wm_TEST_CLOSE", 1));  // nobody listens

  InstanceMarker marker("App-PWX");
  auto server = win32::CommandChannelServer::Start("App-PWX", window);
  ASSERT_TRUE(server);
  struct stat st {};
  ASSERT_EQ(::stat(server->path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_TRUE(win32::PostToRunningInstance("app-pwx", "wm_TEST_CLOSE", 3000));
  EXPECT_TRUE(win32::RaiseRunningInstance("App-PWX"));
  const auto seen = TakePosted(recorder);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(RegisterWindowMessageA("wm_TEST_CLOSE"), WPARAM{3000}));
  EXPECT_EQ(seen[1].first, RegisterWindowMessageA(win32::kRaiseMessageName));

  server.reset();
  EXPECT_FALSE(std::filesystem::exists(win32::PathsOfInstance("App-PWX").socket));
  EXPECT_FALSE(win32::PostToRunningInstance("App-PWX", "wm_TEST_CLOSE", 1));
  win32::UnregisterWindowHandle(window);
}

// Each valid line must also round-trip through FormatChannelRequest; wParam takes the full 64-bit
// range but not 2^64, and a missing newline, a sign, an extra field, an empty name, a slash in the
// name or an uppercase RAISE is rejected.
TEST(ChannelRequests, ParseOnlyWellFormedLines) {
  struct Case { const char* line; bool valid; bool raise; const char* name; WPARAM wParam; };
  const Case cases[] = {
      {"raise\n", true, true, "", 0},
      {"post wm_PWX_MESSAGE_INSTALL 3000\n", true, false, "wm_PWX_MESSAGE_INSTALL", 3000},
      {"post A 18446744073709551615\n", true, false, "A", ~WPARAM{0}},
      {"post A 18446744073709551616\n", false, false, "", 0},
      {"post A 12", false, false, "", 0},                 // no line break
      {"post A -1\n", false, false, "", 0},
      {"post A 1 2\n", false, false, "", 0},
      {"post  1\n", false, false, "", 0},
      {"post a/b 1\n", false, false, "", 0},
      {"RAISE\n", false, false, "", 0},
      {"close\n", false, false, "", 0},
  };
  for (const Case& c : cases) {
    const auto parsed = win32::ParseChannelRequest(c.line);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.line;
    if (!c.valid) continue;
    EXPECT_EQ(parsed->raise, c.raise);
    EXPECT_EQ(parsed->messageName, c.name);
    EXPECT_EQ(parsed->wParam, c.wParam);
    EXPECT_EQ(win32::FormatChannelRequest(*parsed), c.line);
  }
}

// Only an exact uid match passes: root is refused for another owner, and a root-owned instance
// hears only root.
TEST(ChannelPeers, OnlyTheOwnersUidIsHeard) {
  struct Case { uid_t peer, owner; bool allowed; };
  for (const Case& c : {Case{1000, 1000, true}, Case{1001, 1000, false}, Case{0, 1000, false},
                        Case{65534, 0, false}, Case{0, 0, true}}) {
    EXPECT_EQ(win32::PeerIsAllowed(c.peer, c.owner), c.allowed) << c.peer << " to " << c.owner;
  }
}

// Another process of the same user is heard; one of another user is refused even when it can
// reach the socket (its folder and the socket opened up to everyone).
TEST_F(InstanceTest, AnotherUidIsRefusedAcrossProcesses) {
  // The holder prints "ready" once its channel is served; each later line it prints is one
  // delivered request.
  ChildProcess holder({TK_INSTANCE_PEER, "hold", "Peer-PWX", "wm_TEST_INSTALL"});
  ASSERT_EQ(holder.ReadLine(kChildTimeoutMs), "ready");

  ChildProcess sameUser({TK_INSTANCE_PEER, "send", "Peer-PWX", "wm_TEST_INSTALL", "7"});
  EXPECT_EQ(sameUser.WaitExit(kChildTimeoutMs), 0);
  EXPECT_EQ(holder.ReadLine(kChildTimeoutMs), "wm_TEST_INSTALL 7");

  if (::geteuid() != 0) GTEST_SKIP() << "dropping to another user needs root; the uid table covers the rule";
  // Opening the folders and the socket to everyone lets uid 65534 connect, so the refusal that
  // follows comes from the peer uid check, not from file modes.
  const std::string socket = win32::PathsOfInstance("Peer-PWX").socket;
  ::chmod((dir() / "run").c_str(), 0777);
  ::chmod(dir().c_str(), 0755);
  ::chmod(socket.c_str(), 0666);
  ChildProcess stranger({TK_INSTANCE_PEER, "sendto", socket, "wm_TEST_INSTALL", "8", "65534"});
  EXPECT_EQ(stranger.WaitExit(kChildTimeoutMs), 1);

  ::chmod((dir() / "run").c_str(), 0700);  // a runtime folder open to others is no one's to use
  ChildProcess again({TK_INSTANCE_PEER, "send", "Peer-PWX", "wm_TEST_INSTALL", "9"});
  EXPECT_EQ(again.WaitExit(kChildTimeoutMs), 0);
  EXPECT_EQ(holder.ReadLine(kChildTimeoutMs), "wm_TEST_INSTALL 9");  // 8 never arrived
  // Closing its input ends the holder's loop with exit status 0.
  holder.CloseInput();
  EXPECT_EQ(holder.WaitExit(kChildTimeoutMs), 0);
}

// A child started while the marker and the server are held lists its own open descriptors; neither
// a .lock file nor a socket may show up there, so neither descriptor reaches the child.
TEST_F(InstanceTest, AStartedProgramInheritsNeitherMarkerNorChannel) {
  Recorder recorder;
  const HWND window = win32::RegisterWindowHandle(recorder);
  InstanceMarker marker("Inherit-PWX");
  auto server = win32::CommandChannelServer::Start("Inherit-PWX", window);
  ASSERT_TRUE(marker.held() && server);

  ChildProcess lister({"/bin/ls", "-l", "/proc/self/fd/"});
  std::string listing;
  while (auto line = lister.ReadLine(kChildTimeoutMs)) listing += *line + "\n";
  EXPECT_EQ(lister.WaitExit(kChildTimeoutMs), 0);
  EXPECT_NE(listing.find("/proc/"), std::string::npos) << listing;  // ls saw its own descriptors
  EXPECT_EQ(listing.find(".lock"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("socket:"), std::string::npos) << listing;
  server.reset();
  win32::UnregisterWindowHandle(window);
}

}  // namespace
