// Another local user against the updater: the user runs it, and what is planted or swapped at its
// names is the other user's (uid 65534), done on cue by a child process that has become that user.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/OtherUser.h"

namespace {

using namespace patchwarden;
using patchwarden_test::EngineTest;
using testing_support::kOtherUser;
namespace fs = std::filesystem;

class OtherUserTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to become";
    ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);  // the other user may come in
    ASSERT_EQ(::mkfifo("ran.fifo", 0666), 0);
    fifo_ = (dir() / "ran.fifo").string();
    genuine_ = "#!/bin/sh\nprintf 'genuine %s\\n' \"$*\" > " + fifo_ + "\n";
    WriteFile("served/setup.exe", genuine_);
    ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
    AddEntry("script.xml", 60);
    fs::create_directory("theirs");
    ASSERT_EQ(::chown("theirs", kOtherUser, kOtherUser), 0);
  }
  void TearDown() override {
    SetInstallerCheckedHook({});
    EngineTest::TearDown();
  }

  // Runs `body` as the other user: its result, 255 when it could not run.
  static int AsOtherUser(const std::function<int()>& body) {
    return testing_support::RunAsOtherUser(body).value_or(255);
  }
  // Makes a file of the other user's at `path` with `mode`, or with mode 0 a folder of theirs; 0
  // when it was made.
  static int PlantTheirFile(const std::string& path, mode_t mode) {
    return AsOtherUser([&] {
      if (mode == 0) return ::mkdir(path.c_str(), 0755) == 0 ? 0 : 1;
      const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
      const bool written = file >= 0 && ::write(file, "planted", 7) == 7;
      ::close(file);
      return written ? 0 : 1;
    });
  }
  // Makes a folder of the other user's with a file in it at each of `names` in the download folder,
  // which nobody else can then remove; 0 when all were made.
  int PlantTheirFolders(const std::vector<std::string>& names) {
    return AsOtherUser([&] {
      for (const std::string& name : names) {
        const std::string folder = Download(name);
        const int kept = ::mkdir(folder.c_str(), 0755) == 0 ? ::open((folder + "/kept").c_str(), O_WRONLY | O_CREAT, 0644) : -1;
        if (kept < 0) return 1;
        ::close(kept);
      }
      return 0;
    });
  }
  // The other user's program in their folder, ready to be moved anywhere.
  std::string PlaceTheirProgram() {
    const std::string program = (dir() / "theirs/setup.exe").string();
    WriteFile(program, "#!/bin/sh\nprintf 'other\\n' > " + fifo_ + "\n");
    EXPECT_EQ(::chmod(program.c_str(), 0755), 0);
    EXPECT_EQ(::chown(program.c_str(), kOtherUser, kOtherUser), 0);
    return program;
  }
  // The line the started program wrote into the pipe, waited for at most the child time-out.
  std::string LineOfStartedProgram() {
    const int fd = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string line;
    for (;;) {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, testing_support::kChildTimeoutMs) <= 0) break;
      char chunk[256];
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      line.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  // The download folder made anew with `mode`.
  void MakeDownloadFolder(mode_t mode) {
    fs::remove_all(GetDownloadFolder());
    fs::create_directories(GetDownloadFolder());
    ASSERT_EQ(::chmod(GetDownloadFolder().c_str(), mode), 0);
  }

  std::string fifo_;
  std::string genuine_;
};

// The installer is checked against its digest and then started. Another user who can rename in the
// download folder moves a program of theirs over its name in between: what runs is what was checked.
TEST_F(OtherUserTest, AnInstallerSwappedBetweenItsCheckAndItsStartIsNotStarted) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string event;  // the download folder's, at the first work in it
  };
  const std::string folder = GetDownloadFolder();
  const Case cases[] = {
      {"the user's own download folder, open to all", [&] { MakeDownloadFolder(0777); },
       "Download folder " + folder + " could be written by others: closed to them"},
      {"a download folder the other user made first",
       [&] {
         fs::remove_all(folder);
         ASSERT_EQ(::chmod(GetTempFolder().c_str(), 01777), 0);
         ASSERT_EQ(PlantTheirFile(folder, 0), 0);
         ASSERT_EQ(AsOtherUser([&] { return ::chmod(folder.c_str(), 0777); }), 0);
       },
       "Download folder " + folder + " was no folder of the user's own: set aside as PatchWarden.set-aside-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    c.prepare();
    MakeEngine();
    engine_->CheckEntry(0);
    ASSERT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
    EXPECT_TRUE(host_.HasEventStarting(c.event)) << host_.Events();
    const std::string program = PlaceTheirProgram();
    const std::string installer = Entry(0).downloadedExe;
    int swapped = -1;
    SetInstallerCheckedHook([&](const std::string&) {
      swapped = AsOtherUser([&] { return ::rename(program.c_str(), installer.c_str()) == 0 ? 0 : 1; });
    });
    engine_->RunInstallers(false);
    SetInstallerCheckedHook({});
    EXPECT_EQ(LineOfStartedProgram(), "genuine /Upgrade") << "the other user's rename gave " << swapped;
    EXPECT_TRUE(host_.HasEventStarting("Install Shield " + installer + " started, its md5 verified")) << host_.Events();
  }
}

// A folder closed to others keeps their names from them, but not the bytes of a file they may write:
// another user who writes their program into the installer between its check and its start would
// have it run. A part others may write is not resumed into but fetched anew as the user's alone, and
// an installer others may write is not started but deleted, to be fetched anew.
TEST_F(OtherUserTest, AnInstallerOthersMayWriteIsNeitherResumedIntoNorStarted) {
  struct Case {
    const char* name;
    bool partFirst;         // a cut transfer leaves a part, which the user opens to others
    bool openedAfterwards;  // the user opens the downloaded installer to others
    const char* ran;        // what the started program wrote; empty: nothing was started
  };
  const Case cases[] = {
      {"a part others may write, then resumed", true, false, "genuine /Upgrade"},
      {"an installer others may write", false, true, ""},
  };
  const std::string installer = Download("setup.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    MakeDownloadFolder(0755);
    MakeEngine();
    if (c.partFirst) {
      ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("cut/setup.exe"), Md5Attribute("served/setup.exe"));
      engine_->CheckEntry(0);
      ASSERT_EQ(Entry(0).downloadStatus, kStatusFailed) << host_.Events();
      ASSERT_EQ(::chmod(installer.c_str(), 0666), 0);
      ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
    }
    engine_->CheckEntry(0);
    ASSERT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
    if (c.openedAfterwards) {
      ASSERT_EQ(::chmod(installer.c_str(), 0666), 0);
    }
    const std::string theirs = "#!/bin/sh\nprintf 'other\\n' > " + fifo_ + "\n";
    int written = -1;
    SetInstallerCheckedHook([&](const std::string&) {
      written = AsOtherUser([&] {
        const int file = ::open(installer.c_str(), O_WRONLY | O_TRUNC);
        const bool done = file >= 0 && ::write(file, theirs.data(), theirs.size()) == static_cast<ssize_t>(theirs.size());
        ::close(file);
        return done ? 0 : 1;
      });
    });
    engine_->RunInstallers(false);
    SetInstallerCheckedHook({});
    EXPECT_EQ(written == -1 ? "" : LineOfStartedProgram(), c.ran) << "the other user's write gave " << written;
    EXPECT_NE(written, 0);
    if (*c.ran == '\0') {
      EXPECT_TRUE(host_.HasEventStarting("Install Shield " + installer + " not started: others may write it, deleted"))
          << host_.Events();
      EXPECT_FALSE(fs::exists(installer));
    }
  }
}

// Another user renames the download folder away and puts a folder of theirs holding their program
// at its name between the installer's check and its start. What runs is what was checked: by its
// path where the folder above keeps its names from others (sticky), so that its $0 names it there,
// and through its descriptor where the folder above is open to all.
TEST_F(OtherUserTest, ADownloadFolderReplacedBeforeTheStartIsNotWhereTheInstallerRunsFrom) {
  WriteFile("served/setup.exe", "#!/bin/sh\nprintf 'genuine from %s\\n' \"$(dirname \"$0\")\" > " + fifo_ + "\n");
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  std::string folder = GetDownloadFolder();
  folder.pop_back();
  const std::string moved = GetTempFolder() + "moved";
  const std::string theirs = (dir() / "theirs/PatchWarden").string();
  struct Case {
    const char* name;
    mode_t tempMode;
    int swapped;  // 0: the other user's renames took place
    std::string startedFrom;
  };
  const Case cases[] = {
      {"a temporary folder open to all", 0777, 0, "/proc/self/fd"},
      {"a sticky temporary folder", 01777, 1, fs::canonical(folder).string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    fs::remove_all(moved);
    MakeDownloadFolder(0700);
    ASSERT_EQ(::chmod(GetTempFolder().c_str(), c.tempMode), 0);
    MakeEngine();
    engine_->CheckEntry(0);
    ASSERT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
    fs::create_directory(theirs);
    const std::string program = PlaceTheirProgram();
    fs::rename(program, theirs + "/setup.exe");
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    int swapped = -1;
    SetInstallerCheckedHook([&](const std::string&) {
      swapped = AsOtherUser([&] {
        return ::rename(folder.c_str(), moved.c_str()) == 0 && ::rename(theirs.c_str(), folder.c_str()) == 0 ? 0 : 1;
      });
    });
    engine_->RunInstallers(false);
    SetInstallerCheckedHook({});
    EXPECT_EQ(swapped, c.swapped);
    EXPECT_EQ(LineOfStartedProgram(), "genuine from " + c.startedFrom);
    EXPECT_EQ(host_.HasEventStarting("Install Shield " + Entry(0).downloadedExe + " started through the file checked"),
              c.startedFrom == "/proc/self/fd")
        << host_.Events();
    fs::remove_all(theirs);
  }
}

// Another user's folder with a file in it at the installer's name, which can neither be removed nor
// set aside (three of its set-asides stay already): the installer takes another name, the same at
// every check, so transfers cut short leave one part, which each check goes on with.
TEST_F(OtherUserTest, TransfersCutShortBesideAnotherUsersFolderLeaveOnePart) {
  constexpr std::uintmax_t kSize = 1 << 20;
  const std::string installer = Download("setup.exe");
  WriteFile("served/setup.exe", std::string(kSize, 'i'));
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("cut/setup.exe"));
  MakeDownloadFolder(01777);
  ASSERT_EQ(PlantTheirFolders({"setup.exe", "setup.exe.set-aside-a", "setup.exe.set-aside-b", "setup.exe.set-aside-c"}), 0);
  MakeEngine();
  for (int check = 0; check < 3; ++check) {
    engine_->CheckEntry(0);
    EXPECT_EQ(Entry(0).downloadStatus, kStatusFailed) << host_.Events();
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(GetDownloadFolder())) {
    if (!entry.path().filename().string().starts_with("setup.exe")) left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"1-setup.exe", "1-setup.exe.sck"}));
  // Half of the whole, then half of the rest, twice.
  EXPECT_EQ(fs::file_size(Download("1-setup.exe")), kSize / 2 + kSize / 4 + kSize / 8);
}

// Another user plants folders with files in them at the installer's name and at every other name it
// could take while the download folder is still open to them. The updater closes the folder and, as
// its owner, renames what blocks the installer's name aside: the download goes on there, and what
// the other user left is kept under the new name.
TEST_F(OtherUserTest, FoldersOfAnotherUserAtEveryInstallerNameAreSetAsideAndTheDownloadGoesOn) {
  MakeDownloadFolder(0777);
  std::vector<std::string> names = {"setup.exe"};
  for (int number = 1; number <= 20; ++number) names.push_back(std::to_string(number) + "-setup.exe");
  ASSERT_EQ(PlantTheirFolders(names), 0);
  MakeEngine();
  engine_->CheckEntry(0);
  const std::string installer = Download("setup.exe");
  ASSERT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
  EXPECT_EQ(Entry(0).downloadedExe, installer);
  EXPECT_EQ(ReadFile(installer), genuine_);
  EXPECT_TRUE(host_.HasEventStarting(installer + " was no file of the user's own: set aside as setup.exe.set-aside-"))
      << host_.Events();
  std::vector<std::string> setAside;
  for (const auto& entry : fs::directory_iterator(GetDownloadFolder())) {
    if (entry.path().filename().string().starts_with("setup.exe.set-aside-")) setAside.push_back(entry.path());
  }
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_TRUE(fs::exists(setAside[0] + "/kept"));
}

// Another user who puts a folder of theirs at the download folder's name before every check: each
// is set aside, earlier set-asides that can go go, and no more than three stay, the download folder
// refused while they do.
TEST_F(OtherUserTest, SetAsidesOfTheDownloadFolderStayFew) {
  struct Case {
    const char* name;
    bool withFile;
    std::size_t staying;
    std::size_t refused;
  };
  const Case cases[] = {
      {"an empty folder of theirs", false, 1, 0},
      {"a folder of theirs with a file in it", true, 3, 2},
  };
  std::string folder = GetDownloadFolder();
  folder.pop_back();
  ASSERT_EQ(::chmod(GetTempFolder().c_str(), 01777), 0);
  const std::string refusal = "Download folder " + GetDownloadFolder() + " is no folder of the user's own and cannot be set aside";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    for (const auto& entry : fs::directory_iterator(GetTempFolder())) fs::remove_all(entry.path());
    MakeEngine();
    for (int check = 0; check < 5; ++check) {
      fs::remove_all(folder);  // the folder made at the last check is gone again
      ASSERT_EQ(PlantTheirFile(folder, 0), 0);
      if (c.withFile) {
        ASSERT_EQ(PlantTheirFile(folder + "/kept", 0644), 0);
      }
      engine_->CheckEntry(0);
    }
    std::size_t setAside = 0;
    for (const auto& entry : fs::directory_iterator(GetTempFolder())) {
      setAside += entry.path().filename().string().starts_with("PatchWarden.set-aside-") ? 1 : 0;
    }
    EXPECT_EQ(setAside, c.staying);
    EXPECT_EQ(host_.TicksOf(refusal).size(), c.refused) << host_.Events();
  }
}

// What another user leaves at the installer's name, and a second name of a file of the user's own,
// is no file to write into: it is set aside, or where it cannot be, the installer takes a fresh name.
TEST_F(OtherUserTest, WhatStandsAtTheInstallersNameIsNeverWrittenIntoAndTheInstallerIsFetched) {
  struct Case {
    const char* name;
    mode_t folderMode;
    std::function<int()> plant;
    std::string event;  // an event beginning so; empty: none asked for
  };
  const std::string installer = Download("setup.exe");
  const Case cases[] = {
      {"the other user's private file and its record, in a sticky folder", 01777,
       [&] { return PlantTheirFile(installer, 0600) | PlantTheirFile(installer + ".sck", 0600); }, ""},
      {"the other user's readable file, in a folder open to all", 0777, [&] { return PlantTheirFile(installer, 0644); },
       ""},
      {"the other user's folder with a file in it, in a sticky folder", 01777,
       [&] { return PlantTheirFolders({"setup.exe"}); }, installer + " was no file of the user's own: set aside as setup.exe.set-aside-"},
      {"a second name of a file of the user's own", 0755,
       [&] {
         WriteFile("mine.ini", "[mine]\r\nkept=1\r\n");
         ::chmod("mine.ini", 0640);
         return ::link("mine.ini", installer.c_str());
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    MakeDownloadFolder(c.folderMode);
    ASSERT_EQ(c.plant(), 0);
    MakeEngine();
    engine_->CheckEntry(0);
    const VersionCheckEntry entry = Entry(0);
    ASSERT_EQ(entry.downloadStatus, kStatusDone) << host_.Events();
    EXPECT_EQ(ReadFile(entry.downloadedExe), genuine_);
    struct stat st {};
    ASSERT_EQ(::lstat(entry.downloadedExe.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_nlink, 1u);
    if (!c.event.empty()) {
      EXPECT_TRUE(host_.HasEventStarting(c.event)) << host_.Events();
    }
  }
  EXPECT_EQ(ReadFile("mine.ini"), "[mine]\r\nkept=1\r\n");
  EXPECT_EQ(fs::status("mine.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
