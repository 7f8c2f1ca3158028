#include "PatchWarden/PatchWardenApp.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "InstallationTest.h"
#include "LoopbackServer.h"
#include "PatchWarden/AutoRun.h"
#include "PatchWarden/PasswordProtector.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/FolderCaseLayouts.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/OtherUser.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"

namespace {

using namespace patchwarden;
using patchwarden_test::InstallationTest;
using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

// Records instead of running the dialog.
class RecordingApp final : public CPatchWardenApp {
 public:
  bool dialogRan = false;
  bool installOnStart = false;
  int installDelay = 0;

 protected:
  void RunMainDialog(CPatchWardenDlg& dialog) override {
    dialogRan = true;
    installOnStart = dialog.InstallAtStart().atStart;
    installDelay = dialog.InstallAtStart().delayMs;
  }
};

// Plays the running updater: holds the instance marker and serves its channel to a window that
// keeps what arrives.
class RunningUpdater final : public win32::WindowProcedure {
 public:
  RunningUpdater() : window_(win32::RegisterWindowHandle(*this)), marker_("testproduct-pwx") {
    channel_ = win32::CommandChannelServer::Start("TestProduct-PWX", window_);
  }
  ~RunningUpdater() {
    channel_.reset();
    win32::UnregisterWindowHandle(window_);
  }
  bool serving() const { return marker_.held() && channel_; }
  // "<message name> <wParam>" of every message that arrived, once `count` have.
  std::vector<std::string> Arrived(std::size_t count) {
    patchwarden_test::DispatchMessagesUntil([&] { return arrived_.size() >= count; });
    return std::exchange(arrived_, {});
  }
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
    for (const char* name : {kMsgClose, kMsgInstall, kMsgDelayClose, kMsgStartDownload}) {
      if (message == RegisterWindowMessageA(name)) arrived_.push_back(std::string(name) + " " + std::to_string(wParam));
    }
    return 0;
  }

 private:
  HWND window_;
  win32::InstanceMarker marker_;
  std::unique_ptr<win32::CommandChannelServer> channel_;
  std::vector<std::string> arrived_;
};

// The command line of `args`, read whole.
CCustomCommandLineInfo Parsed(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"PatchWarden"};
  argv.insert(argv.end(), args.begin(), args.end());
  CCustomCommandLineInfo info;
  ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
  EXPECT_FALSE(info.m_unknown.has_value());
  return info;
}

enum class RunValue { Kept, Removed, Written };

struct ActionCase {
  const char* name;
  std::vector<const char*> args;
  bool running;
  const char* arrives;  // null: nothing
  RunValue runValue;
  bool dialog;
  int installDelay;  // -1: not asked to install
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class StartupActions : public InstallationTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(StartupActions, WordsActOnTheRunningUpdaterOrHere) {
  const ActionCase& c = GetParam();
  testing_support::ManualClock clock;  // the wait of "reset" runs on it
  WriteFile(RunEntryPath(), "stale");
  std::optional<RunningUpdater> running;
  if (c.running) {
    running.emplace();
    ASSERT_TRUE(running->serving());
  }
  RecordingApp app;
  EXPECT_FALSE(app.InitInstance(Parsed(c.args)));
  EXPECT_EQ(app.ExitStatus(), 0);

  if (running) {
    const std::vector<std::string> arrived = running->Arrived(c.arrives ? 1 : 0);
    EXPECT_EQ(arrived, c.arrives ? std::vector<std::string>{c.arrives} : std::vector<std::string>{});
  }
  switch (c.runValue) {
    case RunValue::Kept: EXPECT_EQ(ReadFile(RunEntryPath()), "stale"); break;
    case RunValue::Removed: EXPECT_FALSE(RunEntryExists()); break;
    case RunValue::Written:
      EXPECT_NE(ReadFile(RunEntryPath()).find("Exec=" + QuoteExecArgument(GetModuleFilePath()) + "\n"), std::string::npos);
      break;
  }
  EXPECT_EQ(app.dialogRan, c.dialog);
  EXPECT_EQ(app.installOnStart, c.installDelay >= 0);
  if (c.installDelay >= 0) {
    EXPECT_EQ(app.installDelay, c.installDelay);
  }
  if (!running) {
    EXPECT_FALSE(win32::InstanceMarker::IsHeld(kInstanceName));  // the ended start holds nothing
  }
}

const ActionCase kActionCases[] = {
    {"none_running", {}, true, nullptr, RunValue::Kept, false, -1},
    {"none_alone", {}, false, nullptr, RunValue::Kept, true, -1},
    {"delayclose_running", {"delayclose"}, true, "wm_PWX_MESSAGE_DELAY_CLOSE 0", RunValue::Removed, false, -1},
    {"delayclose_alone", {"delayclose"}, false, nullptr, RunValue::Removed, false, -1},
    {"close_capitals_running", {"CLOSE", "/5"}, true, "wm_PWX_MESSAGE_CLOSE 0", RunValue::Removed, false, -1},
    {"close_alone", {"close"}, false, nullptr, RunValue::Removed, false, -1},
    {"reset_running_never_lets_go", {"reset"}, true, "wm_PWX_MESSAGE_CLOSE 0", RunValue::Kept, false, -1},
    {"reset_alone", {"/7", "reset"}, false, nullptr, RunValue::Kept, true, -1},
    {"install_running", {"install", "/3000"}, true, "wm_PWX_MESSAGE_INSTALL 3000", RunValue::Kept, false, -1},
    {"install_alone", {"install", "/3000"}, false, nullptr, RunValue::Kept, true, 3000},
    {"register_running", {"register"}, true, nullptr, RunValue::Written, false, -1},
    {"register_alone", {"register"}, false, nullptr, RunValue::Written, false, -1},
    {"unregister_running", {"unregister"}, true, nullptr, RunValue::Removed, false, -1},
    {"unregister_alone", {"unregister"}, false, nullptr, RunValue::Removed, false, -1},
    {"download_running", {"download"}, true, nullptr, RunValue::Kept, false, -1},
    {"close_then_download_alone", {"close", "download"}, false, nullptr, RunValue::Kept, false, -1},
};
INSTANTIATE_TEST_SUITE_P(Words, StartupActions, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallationTest, MissingProductIdOrUnwritableRunValueIsSaidInABox) {
  {
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    setenv("XDG_CONFIG_DIRS", (dir() / "sys/Version.ini").c_str(), 1);  // a file: no folder can be made there
    RecordingApp app;
    app.InitInstance(Parsed({"register"}));
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"Can't create register key"});
    EXPECT_EQ(app.ExitStatus(), 1);
  }
}

// No product identifier: the box names what is wrong with the installation's Version.ini.
TEST_F(InstallationTest, NoProductIdSaysWhatIsWrongWithVersionIni) {
  const std::string path = patchwarden::GetSysFolder() + "Version.ini";
  struct Case {
    const char* name;
    const char* content;  // null: no file
    bool otherUser;
    std::string said;
  };
  const Case cases[] = {
      {"no file", nullptr, false, "No Version.ini"},
      {"no ProductID", "[SYSTEM]\r\nOther=1\r\n", false, "No ProductID in section [SYSTEM] of " + path},
      {"an empty ProductID", "[SYSTEM]\r\nProductID=\r\n", false, "No ProductID in section [SYSTEM] of " + path},
      {"another user's file", "[SYSTEM]\r\nProductID=TestProduct\r\n", true,
       path + " is not a file of this user's own (another user's, a link, or no regular file): not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("sys/Version.ini");
    if (c.content) WriteFile("sys/Version.ini", c.content);
    if (c.otherUser && ::chown("sys/Version.ini", testing_support::kOtherUser, testing_support::kOtherUser) != 0) {
      GTEST_SKIP() << "a file of another user (uid 65534) cannot be made here";
    }
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    RecordingApp app;
    app.InitInstance(Parsed({"close"}));
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.said});
    EXPECT_EQ(app.ExitStatus(), 1);
  }
}

// A runtime folder another user made or can write: the updater says so and does not start, rather
// than keep its marker and channel where that user could take them first. Without XDG_RUNTIME_DIR
// the folder has a name known beforehand; the one XDG_RUNTIME_DIR names passes the same check.
TEST_F(InstallationTest, ARuntimeFolderNotPrivateToUsIsRefusedInABox) {
  struct KeptTmpDir {
    const char* previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    ~KeptTmpDir() { previous ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR"); }
  } keptTmpDir;
  setenv("TMPDIR", dir().c_str(), 1);
  struct Case {
    const char* name;
    const char* xdg;  // null: unset, the fallback folder below TMPDIR
    unsigned mode;
    bool otherOwner;
  };
  const std::string fallback = "tk-runtime-" + std::to_string(::geteuid());
  const Case cases[] = {
      {"the fallback, open to all", nullptr, 0777, false},
      {"XDG_RUNTIME_DIR, open to all", "open", 0777, false},
      {"XDG_RUNTIME_DIR, written by the group", "group", 0770, false},
      {"XDG_RUNTIME_DIR of another user", "theirs", 0700, true},  // last: it needs root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = dir() / (c.xdg ? c.xdg : fallback.c_str());
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), c.mode);
    if (c.otherOwner && ::chown(folder.c_str(), testing_support::kOtherUser, testing_support::kOtherUser) != 0) {
      GTEST_SKIP() << "a folder of another user (uid 65534) cannot be made here";
    }
    if (c.xdg) {
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    for (const std::vector<const char*>& args : {std::vector<const char*>{}, {"close"}, {"install"}}) {
      SCOPED_TRACE(args.empty() ? "" : args[0]);
      testing_support::ModalScript script;
      script.AnswerMessageBox(IDOK);
      RecordingApp app;
      EXPECT_FALSE(app.InitInstance(Parsed(args)));
      EXPECT_FALSE(app.dialogRan);
      EXPECT_EQ(app.ExitStatus(), 1);
      EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{kNoPrivateRuntimeFolderText});
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no marker or channel left there";
    std::filesystem::remove(folder);
  }
}

// The installation's settings folder is found whatever its case, as the log tool finds it: where
// entries differ only in case, the first in byte order; a link there is never followed. Its files
// are read from that one folder: the product identifier and the stored password's key.
TEST_F(InstallationTest, TheSettingsFolderIsFoundWhateverItsCase) {
  for (const testing_support::FolderCaseLayout& layout : testing_support::kFolderCaseLayouts) {
    SCOPED_TRACE(layout.name);
    testing_support::LayOutFolderCase(dir(), layout);
    for (const char* folder : layout.folders) {
      WriteFile(std::string(folder) + "/PatchWarden.ini", std::string("[Security]\r\nPasswordKey=") + folder + "\r\n");
    }
    const bool read = !layout.foundIsLink();
    EXPECT_EQ(GetProductId(), read ? layout.found : "");
    const std::string stored = PasswordProtector(read ? layout.found : PasswordProtector::kDefaultKey).Protect("pw");
    EXPECT_EQ(PasswordProtector::FromSettings().Open(stored).password.str(), "pw");
  }
}

TEST(AutoRun, ExecQuotesThePathByTheDesktopEntryRules) {
  struct Case { const char* path; const char* exec; };
  for (const Case& c : {Case{"/opt/a b/PatchWarden", R"("/opt/a b/PatchWarden")"},
                        Case{"/x/$y`z\"w", R"("/x/\\$y\\`z\\"w")"},
                        Case{"/x\\y/100%", R"("/x\\\\y/100%%")"}}) {
    EXPECT_EQ(QuoteExecArgument(c.path), c.exec) << c.path;
  }
}

TEST_F(InstallationTest, TheRunValueIsFoundWithoutRegardToCase) {
  ASSERT_TRUE(RegisterAutoRun("/opt/product/bin/PatchWarden", "TestProduct-PWX"));
  EXPECT_EQ(ReadFile(RunEntryPath()),
            "[Desktop Entry]\nType=Application\nName=TestProduct-PWX\nExec=\"/opt/product/bin/PatchWarden\"\n");
  UnregisterAutoRun("TESTPRODUCT-pwx");
  EXPECT_FALSE(RunEntryExists());
}

// The program itself, copied into the installation, against a second process.
class TwoProcesses : public InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    program_ = (dir() / "bin/PatchWarden").string();
    std::filesystem::copy_file(PATCHWARDEN_PROGRAM, program_);
    WriteFile("sys/PatchWarden.xml", "<patch_warden version='1.0'><tray/></patch_warden>");
  }
  int RunToEnd(std::vector<std::string> args) {
    args.insert(args.begin(), program_);
    ChildProcess child(args);
    return child.WaitExit(kChildTimeoutMs).value_or(-1);
  }
  // Polls, on the one clock, until an updater serves the channel or the deadline passes.
  static bool AwaitServing() {
    win32::Clock& clock = win32::SystemClock();
    const std::int64_t deadline = clock.SteadyNanoseconds() + std::int64_t{kChildTimeoutMs} * 1'000'000;
    while (clock.SteadyNanoseconds() < deadline) {
      if (win32::SendToRunningInstance(kInstanceName, {false, "wm_TEST_PROBE", 0})) return true;
      clock.Sleep(10);
    }
    return false;
  }
  std::string program_;
};

// Run by hand: "--help" prints how to use it and ends; without a display it says that it needs one
// and ends, rather than wait on a box no one can see.
TEST_F(TwoProcesses, RunByHandItTellsItsUseAndThatItNeedsADisplay) {
  ChildProcess help({program_, "--help"}, {}, testing_support::ChildErrors::InOutput);
  EXPECT_EQ(help.ReadLine(kChildTimeoutMs).value_or("").rfind("Usage: PatchWarden ", 0), 0u);
  EXPECT_EQ(help.WaitExit(kChildTimeoutMs), 0);

  ChildProcess headless({program_}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="},
                        testing_support::ChildErrors::InOutput);
  EXPECT_EQ(headless.ReadLine(kChildTimeoutMs), "PatchWarden: no display (DISPLAY or WAYLAND_DISPLAY) to show its questions on");
  const std::optional<int> status = headless.WaitExit(kChildTimeoutMs);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);

  // A display named but not there: a word on standard error, not Qt's abort.
  ChildProcess unreachable({program_}, {"QT_QPA_PLATFORM=", "DISPLAY=:97", "WAYLAND_DISPLAY="},
                           testing_support::ChildErrors::InOutput);
  std::string said;
  while (const std::optional<std::string> line = unreachable.ReadLine(kChildTimeoutMs)) said += *line + "\n";
  EXPECT_NE(said.find("PatchWarden: the display cannot be reached: "), std::string::npos) << said;
  EXPECT_EQ(unreachable.WaitExit(kChildTimeoutMs), 1);
}

// Run by hand where no box can be seen (drawn off screen), as a newcomer may: a parameter it does
// not know is refused with its usage (status 2) before it does anything, an updater running or
// not; what stops its start is said on standard error (status 1), before anything is fetched. Each
// ends within its time: never a box nobody can answer, nor an updater nobody asked for.
// What of the installation its user cannot write: nothing; its folder, with log/ and temp/ not made
// yet; its folder and the log and download folders there, as a read-only mount shows them.
enum class Unwritable { kNothing, kInstallation, kFolders };

struct ByHandCase {
  const char* name;
  std::vector<std::string> args;
  const char* removed;  // a file of the installation taken away first, or null
  bool running;         // an updater of the installation runs
  int status;
  std::vector<std::string> said;  // lines on standard error, in order, each as the start of a line ({dir}: the installation)
  Unwritable unwritable = Unwritable::kNothing;
};

void PrintTo(const ByHandCase& c, std::ostream* out) { *out << c.name; }

constexpr char kUnwritableFolders[] =
    "PatchWarden: Can't make or write the log folder {dir}/bin/../log/ nor the download folder "
    "{dir}/bin/../temp/PatchWarden/";

const ByHandCase kByHandCases[] = {
    {"unknown_flag", {"--bogus"}, nullptr, false, 2, {"PatchWarden: unknown argument: --bogus", "Usage: PatchWarden "}},
    {"short_flag", {"-h"}, nullptr, false, 2, {"PatchWarden: unknown argument: -h", "Usage: PatchWarden "}},
    {"misspelt_word_running", {"clsoe"}, nullptr, true, 2,
     {"PatchWarden: unknown argument: clsoe", "Usage: PatchWarden "}},
    {"no_version_ini", {}, "sys/Version.ini", false, 1, {"PatchWarden: No Version.ini"}},
    {"unusable_settings", {}, "sys/PatchWarden.xml", false, 1, {"PatchWarden: Load XML error("}},
    {"unwritable_installation", {}, nullptr, false, 1, {kUnwritableFolders}, Unwritable::kInstallation},
    {"unwritable_folders", {}, nullptr, false, 1, {kUnwritableFolders}, Unwritable::kFolders},
};

// The installation folder made one its user cannot write, for its lifetime, and with `folders` its
// log and download folders too, the user's own: by their modes, and for root, whom no mode stops,
// by running the updater as another user whose own its settings files (and those folders) are.
// That user may not enter the build folder (a checkout in a folder of root's own, mode 0700), so
// the system's libraries the updater loads are copied beside it into the installation's lib/, and
// found there first.
class UnwritableInstallation {
 public:
  UnwritableInstallation(const std::filesystem::path& installation, bool folders) : installation_(installation) {
    std::filesystem::remove_all(installation_ / "log");
    if (::geteuid() == 0) CopyLibraries();
    std::vector<std::string> own = {"sys/Version.ini", "sys/PatchWarden.xml", "run"};
    if (folders) {
      for (const char* folder : {"log", "temp/PatchWarden"}) {
        std::filesystem::create_directories(installation_ / folder);
        EXPECT_EQ(::chmod((installation_ / folder).c_str(), 0500), 0);
        own.push_back(folder);
      }
    }
    if (::geteuid() == 0) {
      for (const std::string& name : own) {
        EXPECT_EQ(::chown((installation_ / name).c_str(), testing_support::kOtherUser, testing_support::kOtherUser), 0);
      }
    }
    EXPECT_EQ(::chmod(installation_.c_str(), 0555), 0);
  }
  ~UnwritableInstallation() {
    for (const char* folder : {"", "log", "temp/PatchWarden"}) ::chmod((installation_ / folder).c_str(), 0700);
  }
  UnwritableInstallation(const UnwritableInstallation&) = delete;
  UnwritableInstallation& operator=(const UnwritableInstallation&) = delete;
  // What the program's command line begins with: as another user for root, with the copied
  // libraries, else nothing.
  std::vector<std::string> Runner() const {
    if (::geteuid() != 0) return {};
    const std::string user = std::to_string(testing_support::kOtherUser);
    return {"/usr/bin/setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", "--",
            "/usr/bin/env", "LD_LIBRARY_PATH=" + (installation_ / "lib").string()};
  }

 private:
  // The libraries of this build that the updater loads (those an installation ships in its lib/,
  // ':' between them), readable by everyone.
  void CopyLibraries() const {
    namespace fs = std::filesystem;
    fs::create_directory(installation_ / "lib");
    std::string_view libraries = PATCHWARDEN_LIBRARIES;
    while (!libraries.empty()) {
      const std::string_view library = libraries.substr(0, libraries.find(':'));
      libraries.remove_prefix(std::min(libraries.size(), library.size() + 1));
      const fs::path from(library);
      EXPECT_TRUE(fs::copy_file(from, installation_ / "lib" / from.filename())) << from;
    }
  }

  std::filesystem::path installation_;
};

class RunByHand : public TwoProcesses, public ::testing::WithParamInterface<ByHandCase> {};

TEST_P(RunByHand, RefusesOrSaysWhatStopsItAndEnds) {
  const ByHandCase& c = GetParam();
  if (c.removed) std::filesystem::remove(dir() / c.removed);
  std::optional<ChildProcess> running;
  if (c.running) {
    running.emplace(std::vector<std::string>{TK_INSTANCE_PEER, "hold", kInstanceName, kMsgClose, kMsgInstall});
    ASSERT_EQ(running->ReadLine(kChildTimeoutMs), "ready");
  }
  // Every case has an update source on a loopback server, checked a minute after the start.
  std::filesystem::create_directory(dir() / "served");
  patchwarden_test::LoopbackServer server(PATCHWARDEN_HTTP_SERVER, dir() / "served");
  ASSERT_NE(server.port(), 0);
  if (!c.removed || std::string(c.removed) != "sys/PatchWarden.xml") {
    WriteFile("sys/PatchWarden.xml", "<patch_warden version='1.0'><tray/><version_check url='http://127.0.0.1:" +
                                         std::to_string(server.port()) +
                                         "/s.xml' time_interval_min='1' control_script='s.xml'/></patch_warden>");
  }
  std::vector<std::string> argv;
  std::optional<UnwritableInstallation> unwritable;
  if (c.unwritable != Unwritable::kNothing) {
    unwritable.emplace(dir(), c.unwritable == Unwritable::kFolders);
    argv = unwritable->Runner();
  }
  argv.push_back(program_);
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  ChildProcess program(argv, {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "WAYLAND_DISPLAY="},
                       testing_support::ChildErrors::InsteadOfOutput);
  std::vector<std::string> errors;
  while (const std::optional<std::string> line = program.ReadLine(kChildTimeoutMs)) errors.push_back(*line);
  EXPECT_EQ(program.WaitExit(kChildTimeoutMs), c.status);
  auto next = errors.begin();
  for (std::string start : c.said) {
    for (std::size_t at = start.find("{dir}"); at != std::string::npos; at = start.find("{dir}")) {
      start.replace(at, 5, dir().string());
    }
    next = std::find_if(next, errors.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    ASSERT_NE(next, errors.end()) << "not said: " << start;
    ++next;
  }
  const std::vector<std::string> fetched = server.LinesSoFar();
  EXPECT_TRUE(fetched.empty()) << "fetched: " << fetched.front();
  if (c.unwritable == Unwritable::kInstallation) {
    EXPECT_FALSE(std::filesystem::exists(dir() / "log"));
  }
  if (running) {  // the refused word reached nothing: the next the running updater hears is this close
    EXPECT_EQ(RunToEnd({"close"}), 0);
    EXPECT_EQ(running->ReadLine(kChildTimeoutMs), "wm_PWX_MESSAGE_CLOSE 0");
    running->CloseInput();
    EXPECT_EQ(running->WaitExit(kChildTimeoutMs), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RunByHand, ::testing::ValuesIn(kByHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An installation laid out as the log tool's is described (Bin/, Sys/), with no log/ nor temp/ yet:
// the updater finds its settings whatever the case of their folder's name, makes log/ and
// temp/PatchWarden/, runs until told to close, and leaves its log.
TEST_F(TwoProcesses, AnInstallationOfBinAndSysRunsMakesItsFoldersAndLogs) {
  namespace fs = std::filesystem;
  const fs::path installation = dir() / "other";
  fs::create_directories(installation / "Bin");
  fs::create_directories(installation / "Sys");
  fs::copy_file(program_, installation / "Bin/PatchWarden");
  fs::copy_file(dir() / "sys/Version.ini", installation / "Sys/Version.ini");
  fs::copy_file(dir() / "sys/PatchWarden.xml", installation / "Sys/PatchWarden.xml");
  const std::string program = (installation / "Bin/PatchWarden").string();
  ChildProcess updater({program}, {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(AwaitServing());
  ChildProcess close({program, "close"});
  EXPECT_EQ(close.WaitExit(kChildTimeoutMs), 0);
  EXPECT_EQ(updater.WaitExit(kChildTimeoutMs), 0);
  const std::string log = ReadFile((installation / "log/PatchWarden.log").string());
  EXPECT_NE(log.find(" PatchWarden 1.0.0R17 2010/12/13 \r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Msg to Close \r\n"), std::string::npos) << log;
  EXPECT_TRUE(fs::is_directory(installation / "temp/PatchWarden"));
  EXPECT_FALSE(fs::exists(installation / "sys"));
}

TEST_F(TwoProcesses, InstallReachesTheRunningUpdater) {
  ChildProcess running({TK_INSTANCE_PEER, "hold", kInstanceName, kMsgInstall, kMsgClose});
  ASSERT_EQ(running.ReadLine(kChildTimeoutMs), "ready");
  WriteFile(RunEntryPath(), "stale");

  EXPECT_EQ(RunToEnd({"install", "/3000"}), 0);
  EXPECT_EQ(running.ReadLine(kChildTimeoutMs), "wm_PWX_MESSAGE_INSTALL 3000");
  EXPECT_TRUE(RunEntryExists());

  EXPECT_EQ(RunToEnd({"Close"}), 0);
  EXPECT_EQ(running.ReadLine(kChildTimeoutMs), "wm_PWX_MESSAGE_CLOSE 0");
  EXPECT_FALSE(RunEntryExists());
  running.CloseInput();
  EXPECT_EQ(running.WaitExit(kChildTimeoutMs), 0);
}

// A start without a word leaves the running updater alone and says so to whoever started it.
TEST_F(TwoProcesses, ASecondStartWithoutAWordSaysTheUpdaterRunsAlready) {
  ChildProcess running({TK_INSTANCE_PEER, "hold", kInstanceName, kMsgInstall, kMsgClose});
  ASSERT_EQ(running.ReadLine(kChildTimeoutMs), "ready");
  ChildProcess second({program_}, {}, testing_support::ChildErrors::InOutput);
  EXPECT_EQ(second.ReadLine(kChildTimeoutMs),
            std::string("PatchWarden: the updater of this installation (") + kInstanceName + ") runs already");
  EXPECT_EQ(second.WaitExit(kChildTimeoutMs), 0);
  running.CloseInput();
  EXPECT_EQ(running.ReadLine(kChildTimeoutMs), std::nullopt) << "nothing was posted to it";
  EXPECT_EQ(running.WaitExit(kChildTimeoutMs), 0);
}

TEST_F(TwoProcesses, ResetTakesOverFromTheRunningUpdater) {
  ChildProcess first({program_});
  ASSERT_TRUE(AwaitServing());
  ChildProcess second({program_, "reset"});
  EXPECT_EQ(first.WaitExit(kChildTimeoutMs), 0);  // closed by the reset
  ASSERT_TRUE(AwaitServing());                    // the second now serves
  EXPECT_FALSE(second.WaitExit(0).has_value());
  EXPECT_EQ(RunToEnd({"close"}), 0);
  EXPECT_EQ(second.WaitExit(kChildTimeoutMs), 0);
  EXPECT_FALSE(win32::InstanceMarker::IsHeld(kInstanceName));
}

// The terminal runs when the word install reaches the running updater: the updater asks it to close
// and starts the installer only once it has ended, without a further word; each step is in the log.
TEST_F(TwoProcesses, TheWordInstallStartsTheInstallerOnceTheTerminalItClosedHasEnded) {
  namespace fs = std::filesystem;
  const std::string installer = GetDownloadFolder() + "setup.sh";
  const std::string pipe = (dir() / "args.fifo").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(GetDownloadFolder());
  WriteFile(installer, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + pipe + "\"\n");
  fs::permissions(installer, fs::perms::owner_all);
  WriteFile("sys/PatchWarden.xml",
            "<patch_warden version='1.0'><tray/><version_check url='http://127.0.0.1:1/s.xml' time_interval_min='600' "
            "control_script='s.xml' downloaded_exe='" + installer + "' downloaded_version='1.3.0' "
            "download_status='DOWNLOAD_DONE' check_running_map_file='QVT' check_force_close_tqn='true'/></patch_warden>");
  ChildProcess terminal({TK_INSTANCE_PEER, "hold", "QVT", kMsgDirectCloseQvt});
  ASSERT_EQ(terminal.ReadLine(kChildTimeoutMs), "ready");
  ChildProcess updater({program_}, {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(AwaitServing());

  EXPECT_EQ(RunToEnd({"install"}), 0);
  EXPECT_EQ(terminal.ReadLine(kChildTimeoutMs), std::string(kMsgDirectCloseQvt) + " 0");
  terminal.CloseInput();  // it closes
  EXPECT_EQ(terminal.WaitExit(kChildTimeoutMs), 0);
  EXPECT_EQ(patchwarden_test::ReadPipe(pipe), "/Upgrade\n");

  EXPECT_EQ(RunToEnd({"close"}), 0);
  EXPECT_EQ(updater.WaitExit(kChildTimeoutMs), 0);
  const std::string log = ReadFile(GetLogPath());
  std::size_t at = 0;
  for (const std::string& step : {std::string("Msg to Install"), "Install Shield " + installer + " waits for QVT to end: asked it to close",
                                  "QVT has ended: Install Shield " + installer + " starts",
                                  "Install Shield " + installer + " started without verification: no md5 was stated"}) {
    at = log.find(" " + step + " \r\n", at);
    ASSERT_NE(at, std::string::npos) << "not logged in its turn: " << step << "\n" << log;
  }
}

}  // namespace
