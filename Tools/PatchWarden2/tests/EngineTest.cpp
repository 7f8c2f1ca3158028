#include "PatchWarden/UpdateEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "EngineFixture.h"
#include "TrickledTransfer.h"
#include "PatchWarden/ConfigFile.h"
#include "PatchWarden/Downloader.h"
#include "PatchWarden/EventLog.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Installation.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"
#include "Win32/Mutex.h"
#include "Win32/Window.h"

namespace {

using namespace patchwarden;
using patchwarden_test::EngineTest;
using patchwarden_test::kInstaller;
using patchwarden_test::kServerTimeoutMs;
using patchwarden_test::LoopbackServer;
using patchwarden_test::RecordingHost;
namespace fs = std::filesystem;

// Each check comes at the first tick past its due time: the worker sleeps until then and no
// longer. Counted from the check before, each adds its one tick.
void ExpectCheckedAt(const std::vector<std::int64_t>& ticks, const std::vector<std::int64_t>& dueMs) {
  ASSERT_GE(ticks.size(), dueMs.size());
  for (std::size_t i = 0; i < dueMs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(ticks[i], dueMs[i]);
    EXPECT_LE(ticks[i], dueMs[i] + static_cast<std::int64_t>(i + 1));
  }
}

TEST_F(EngineTest, FailingEntriesAreCheckedInTurnEachAfterItsOwnInterval) {
  AddEntry("missing0.xml", 60).showErrorCount = 2;
  AddEntry("missing1.xml", 120);
  StartEngine();
  const std::string failed = "Download Control File http[";
  RunUntil(60000, failed, 1);
  RunUntil(180000, failed, 2);
  RunUntil(240000, failed, 3);
  RunUntil(360000, failed, 4);
  RunUntil(420000, failed, 5);
  ExpectCheckedAt(TicksFromStart(failed), {60000, 180000, 240000, 360000, 420000});
  EXPECT_EQ(TicksFromStart(failed + Url("missing0.xml")).size(), 3u);
  // Entry 0's second failure in a row reached its threshold: one balloon, and the count restarts.
  EXPECT_EQ(host_.Notices("Balloon title|script failed"), 1);
  EXPECT_EQ(Entry(0).controlScriptFailures, 1);
  engine_->Stop();
  EXPECT_FALSE(engine_->IsRunning());
}

TEST_F(EngineTest, OneEntryWaitsItsIntervalThenItsRetryIntervalWhileNothingIsToBeDone) {
  ServeScript("script.xml", "1.2.0", "", Url("setup.exe"));
  AddEntry("script.xml", 300);
  StartEngine();
  const std::string checked = "LocalVersion=1.2.0 RemoteVersion=1.2.0 ";
  RunUntil(300000, checked, 1);
  RunUntil(300000 + 1800000, checked, 2);
  ExpectCheckedAt(TicksFromStart("Download Control File http["), {300000, 2100000});
  EXPECT_EQ(host_.Notices("Versions QVT 1.2.0 1.2.0"), 2);
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
}

TEST_F(EngineTest, AfterAnInstallerDownloadTheNextCheckComesAfterRetryTimesPower) {
  WriteFile("served/setup.exe", kInstaller);
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  // The script's timers: one minute between checks, three times that after a download.
  std::string script = ReadFile("served/script.xml");
  script.insert(script.find("<http"), "<timer_update time_interval_min='5' time_retry_min='1' time_retry_power='3'/>");
  WriteFile("served/script.xml", script);
  AddEntry("script.xml", 60);
  StartEngine();
  const std::string checked = "Download Control File http[";
  RunUntil(60000, checked, 1);
  const VersionCheckEntry entry = Entry(0);
  EXPECT_EQ(entry.downloadStatus, kStatusDone);
  EXPECT_EQ(entry.downloadedExe, Download("setup.exe"));
  EXPECT_EQ(entry.downloadedVersion, "1.3.0");
  EXPECT_EQ(entry.downloadedMd5, patchwarden_test::Md5Of("served/setup.exe"));
  EXPECT_EQ(entry.checkInterval, 180);
  EXPECT_EQ(entry.configuredInterval, 300u);
  EXPECT_EQ(ReadFile(Download("setup.exe")), kInstaller);
  EXPECT_EQ(host_.Notices("NoticeDownloadDone"), 1);
  EXPECT_EQ(engine_->GetInstallState(), kInstallDownloaded);

  const std::int64_t firstCheck = TicksFromStart(checked).at(0);
  RunUntil(firstCheck + 180000, checked, 2);
  ExpectCheckedAt({TicksFromStart(checked).at(1) - firstCheck}, {180000});
  EXPECT_EQ(host_.Notices("NoticeDownloadDone"), 1);  // not fetched again; at state 4 the notice says nothing new
}

// A script whose timer_update leaves the retry attributes out, or gives them as 0, keeps them as
// the configuration reads such values: no check comes before that retry is over. A retry past a
// day is a day: one odd answer never stops the checks.
TEST_F(EngineTest, AScriptRetryNamingNoneOrPastADayKeepsTheChecksGoing) {
  struct Case {
    const char* name;
    const char* timers;
    const char* remote;   // 1.2.0 is installed; another version is fetched
    std::int64_t nextMs;  // from the first check to the second
  };
  const Case cases[] = {
      {"nothing to do, no retry named", "<timer_update time_interval_min='5'/>", "1.2.0", 1800000},
      {"nothing to do, retry 0", "<timer_update time_retry_min='0' time_retry_power='0'/>", "1.2.0", 1800000},
      {"installer fetched, no power named", "<timer_update time_retry_min='2'/>", "1.3.0", 120000 * 8},
      {"installer fetched, no retry named", "<timer_update/>", "1.3.0", 1800000 * 8},
      {"nothing to do, retry past the range", "<timer_update time_retry_min='1e309'/>", "1.2.0", 86400000},
      {"nothing to do, retry infinite", "<timer_update time_retry_min='inf'/>", "1.2.0", 86400000},
      {"nothing to do, retry past 32 bits", "<timer_update time_retry_min='99999999999'/>", "1.2.0", 86400000},
      // After a download too, the wait is a day at most.
      {"installer fetched, power past its bound", "<timer_update time_retry_min='2' time_retry_power='24856'/>", "1.3.0",
       86400000},
      {"installer fetched, a day's retry times the default power", "<timer_update time_retry_min='1440'/>", "1.3.0",
       86400000},
  };
  WriteFile("served/setup.exe", kInstaller);
  AddEntry("script.xml", 60);
  const std::string checked = "Download Control File http[";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    host_.Clear();
    fs::remove(Download("setup.exe"));
    ServeScript("script.xml", c.remote, "AutoRun='Y'", Url("setup.exe"));
    std::string script = ReadFile("served/script.xml");
    script.insert(script.find("<http"), c.timers);
    WriteFile("served/script.xml", script);
    StartEngine();
    RunUntil(60000, checked, 1);
    // A minute after the first check, a second at a time: not one fetch more.
    for (int second = 0; second < 60; ++second) Step(1000);
    ASSERT_EQ(TicksFromStart(checked).size(), 1u);
    const std::int64_t firstCheck = TicksFromStart(checked)[0];
    RunUntil(firstCheck + c.nextMs, checked, 2);
    ASSERT_EQ(TicksFromStart(checked).size(), 2u);
    ExpectCheckedAt({TicksFromStart(checked)[1] - firstCheck}, {c.nextMs});
  }
}

// A script's timers are read by the configuration's own rule: past one day they are clamped, and a
// text that is no plain number is taken by its value, each said once in minutes however often the
// script says it; the configuration saved from them reads back at the next start with the source
// kept and checked at that interval, and nothing more said.
TEST_F(EngineTest, AScriptTimerPastItsBoundsOrOddlyWrittenIsToldOnceAndTheSavedSourceStays) {
  struct Case {
    const char* attribute;
    const char* written;
    std::int32_t seconds;
    const char* told;  // how the event says it was taken; null: no event
  };
  constexpr char kPast[] = " is past 0 to 1440 minutes";
  constexpr char kOdd[] = " is no plain number of minutes";
  const Case cases[] = {
      {"time_interval_min", "60", 3600, nullptr},     {"time_interval_min", "1441", 86400, kPast},
      {"time_interval_min", "1e309", 86400, kPast},   {"time_interval_min", "inf", 86400, kPast},
      {"time_interval_min", "99999999999", 86400, kPast}, {"time_interval_min", "0x10", 0, kOdd},
      {"time_interval_min", "-0", 0, kOdd},
      {"time_retry_min", "60", 3600, nullptr},        {"time_retry_min", "1441", 86400, kPast},
      {"time_retry_min", "1e309", 86400, kPast},      {"time_retry_min", "inf", 86400, kPast},
      {"time_retry_min", "0x10", 1800, kOdd},         {"time_retry_min", "-0", 1800, kOdd},
      {"time_retry_power", "24856", 1440, " is past 1 to 1440"},
  };
  AddEntry("script.xml", 60);
  for (const Case& c : cases) {
    const std::string attribute = c.attribute;
    const bool power = attribute == "time_retry_power";
    SCOPED_TRACE(attribute + "=" + c.written);
    const std::string said = "ParseControlScript target_script=script.xml timer_update " + attribute + "=";
    host_.Clear();
    ServeScript("script.xml", "1.2.0", "", Url("setup.exe"));  // installed: nothing to fetch
    std::string script = ReadFile("served/script.xml");
    script.insert(script.find("<http"), "<timer_update " + attribute + "='" + c.written + "'/>");
    WriteFile("served/script.xml", script);
    MakeEngine();
    for (int check = 0; check < 3; ++check) engine_->CheckEntry(0);
    if (power) {
      EXPECT_EQ(Entry(0).retryPower, c.seconds);
    } else if (attribute == "time_retry_min") {
      EXPECT_EQ(Entry(0).retryInterval, c.seconds);
    } else {
      EXPECT_EQ(Entry(0).configuredInterval, static_cast<std::uint32_t>(c.seconds));
    }
    EXPECT_EQ(host_.TicksOf(said).size(), c.told ? 1u : 0u) << host_.Events();
    if (c.told) {
      EXPECT_TRUE(host_.HasEventStarting(said + c.written + c.told + ", taken as " +
                                         std::to_string(power ? c.seconds : c.seconds / 60)))
          << host_.Events();
    }

    CConfigFile saving;
    ASSERT_TRUE(CConfigFile::Write(saving.Text({Entry(0)})));
    CConfigFile next;
    std::string events;
    ASSERT_EQ(next.Load([&events](const std::string& e) { events += e + "\n"; }), ConfigLoad::kLoaded);
    ASSERT_EQ(next.Entries().size(), 1u) << events;
    if (power) {
      EXPECT_EQ(next.Entries()[0].retryPower, c.seconds);
    } else if (attribute == "time_retry_min") {
      EXPECT_EQ(next.Entries()[0].retryInterval, c.seconds);
    } else if (c.seconds != 0) {
      EXPECT_EQ(next.Entries()[0].checkInterval, c.seconds);
    }
    EXPECT_EQ(events.find(", taken as "), std::string::npos) << events;
  }
}

// A server that trickles a control script (20 bytes a second) holds the checks no longer than the
// script's whole-time limit: the fetch then fails as a broken one does, and the checks go on. The
// clock moves on only once the transfer has looked at a byte that came since its last move, so a
// server slowed by the machine's load never makes the transfer look stalled instead.
TEST_F(EngineTest, AControlScriptTrickledByTheServerFailsAtItsWholeTimeLimit) {
  ServeScript("script.xml", "1.2.0", "", Url("setup.exe"));
  WriteFile("served/script.xml", ReadFile("served/script.xml") + "<!--" + std::string(4000, ' ') + "-->");  // 200 s
  AddEntry("script.xml", 60).url = Url("trickle/script.xml");
  MakeEngine();
  std::atomic<bool> finished{false};
  std::thread check([&] {
    engine_->CheckEntry(0);
    finished = true;
  });
  // Up to 2 s before the whole-time limit, bytes coming all the while.
  EXPECT_TRUE(patchwarden_test::AdvanceWhileTrickling(*server_, clock_, 2, kControlScriptWholeTimeMs - 2000,
                                                      [&] { return finished.load(); }))
      << "the check ended, or no byte came or was looked at: " << host_.Events();
  clock_.Advance(2000);
  EXPECT_TRUE(patchwarden_test::AwaitFinished(finished)) << "the trickle still holds the check";
  if (!finished.load()) engine_->Stop();  // ends the transfer
  check.join();
  const std::string url = Url("trickle/script.xml");
  EXPECT_TRUE(host_.HasEventStarting("Internet Exception " + url + "(not done within 120 s)")) << host_.Events();
  EXPECT_TRUE(host_.HasEventStarting("Download Control File http[" + url + "] failed")) << host_.Events();
}

TEST_F(EngineTest, NoThenYesGoesOnWithTheSameDownload) {
  WriteFile("served/setup.exe", kInstaller);
  ServeScript("script.xml", "1.3.0", "", Url("setup.exe"));
  AddEntry("script.xml", 60);
  StartEngine();
  RunUntil(60000, "LocalVersion=", 1);
  for (int i = 0; i < 3 && host_.Notices("NoticeAskDownload") == 0; ++i) Step(100);
  ASSERT_EQ(host_.Notices("NoticeAskDownload"), 1);
  EXPECT_EQ(engine_->GetInstallState(), kInstallAsking);

  engine_->AnswerDownloadQuestion(false);
  for (int i = 0; i < 20; ++i) Step(100);
  EXPECT_EQ(Entry(0).downloadStatus, kStatusNone);
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
  EXPECT_EQ(host_.TicksOf("Download Control File").size(), 1u);  // no new check while declined

  engine_->AnswerDownloadQuestion(true);
  Step(100);
  EXPECT_EQ(Entry(0).downloadStatus, kStatusDone);
  EXPECT_EQ(ReadFile(Download("setup.exe")), kInstaller);
  EXPECT_EQ(host_.TicksOf("Download Control File").size(), 1u);
  EXPECT_EQ(host_.Notices("NoticeAskDownload"), 1);
  EXPECT_TRUE(host_.HasEventStarting("Install Shield " + Url("setup.exe") + " not verified"));
}

TEST_F(EngineTest, AStopEndsTheWaitForTheAnswer) {
  WriteFile("served/setup.exe", kInstaller);
  ServeScript("script.xml", "1.3.0", "", Url("setup.exe"));
  AddEntry("script.xml", 60);
  StartEngine();
  RunUntil(60000, "LocalVersion=", 1);
  engine_->AnswerDownloadQuestion(false);
  Step(100);
  engine_->Stop();  // returns only once the worker has ended
  EXPECT_FALSE(engine_->IsRunning());
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
}

// The decision for an entry whose control script was just read, applied by the engine.
TEST_F(EngineTest, AppliesTheUpdateDecision) {
  struct Case {
    const char* name;
    std::int32_t status;
    const char* downloadedVersion;
    bool installerThere;
    const char* remote;
    bool autoRun;
    // afterwards
    std::int32_t status2;
    bool fetched;
    bool installerKept;
    const char* notice;
    bool deletionLogged = false;
  };
  const Case cases[] = {
      {"downloaded, now installed", kStatusDone, "1.2.0", true, "1.2.0", true, kStatusNone, false, false, "RemoveTrayIcon",
       true},
      {"downloaded, target changed", kStatusDone, "1.2.5", true, "1.3.0", true, kStatusDone, true, true, "RemoveTrayIcon"},
      {"downloaded, file there", kStatusDone, "1.3.0", true, "1.3.0", true, kStatusDone, false, true, "NoticeDownloadDone"},
      {"downloaded, file gone", kStatusDone, "1.3.0", false, "1.3.0", true, kStatusDone, true, true, "NoticeDownloadDone"},
      {"equal versions", kStatusNone, "", false, "1.2.0", true, kStatusNone, false, false, "Versions QVT 1.2.0 1.2.0"},
      {"older target installs", kStatusNone, "", false, "1.1.9", true, kStatusDone, true, true, "NoticeDownloadDone"},
      // Without AutoRun, an installer file already there skips the question.
      {"HTTP file present", kStatusFailed, "", true, "1.3.0", false, kStatusDone, true, true, "NoticeDownloading"},
  };
  WriteFile("served/setup.exe", kInstaller);
  AddEntry("script.xml", 60);
  MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    ServeScript("script.xml", c.remote, c.autoRun ? "AutoRun='Y'" : "", Url("setup.exe"));
    engine_->SetInstallState(kInstallIdle);
    fs::remove(Download("setup.exe"));
    fs::remove(Download("setup.exe.sck"));
    if (c.installerThere) WriteFile(Download("setup.exe"), "old");
    engine_->EditEntry(0, [&](VersionCheckEntry& entry) {
      entry.downloadStatus = c.status;
      entry.downloadedVersion = c.downloadedVersion;
      entry.downloadedExe = c.status == kStatusDone ? Download("setup.exe") : "";
    });
    engine_->CheckEntry(0);
    EXPECT_EQ(Entry(0).downloadStatus, c.status2);
    EXPECT_EQ(host_.HasEventStarting("Download Install Shield http[" + Url("setup.exe") + "] successful"), c.fetched);
    EXPECT_EQ(fs::exists(Download("setup.exe")), c.installerKept);
    EXPECT_GE(host_.Notices(c.notice), 1);
    EXPECT_EQ(host_.HasEventStarting("Version 1.2.0 is installed: installer " + Download("setup.exe") + " deleted"),
              c.deletionLogged);
    EXPECT_EQ(host_.Notices("NoticeAskDownload"), 0);
    // Read, so gone: it may carry an installer's password in clear.
    EXPECT_FALSE(fs::exists(Entry(0).localControlScript));
    EXPECT_FALSE(fs::exists(Entry(0).localControlScript + ".sck"));
  }
}

// A control script names the file the installed version is read from and, with
// QVT_check_version, where the target version is written after the download.
TEST_F(EngineTest, AScriptWritesOnlyAVersionTextIntoAnIniFileOfItsOwn) {
  struct Case {
    const char* name;
    const char* file;
    std::string version;
    const char* refusal;  // none: accepted
  };
  const char* const notIni = "ParseControlScript local_target not an ini file of the installation, script refused(";
  const char* const notVersion = "ParseControlScript remote_target version not a version text, script refused(";
  const Case cases[] = {
      {"a program file, a command for a version", "start.sh", "1;touch PWNED;#", notIni},
      {"a program file", "start.sh", "1.3.0", notIni},
      {"a link to the version file", "version.ini", "1.3.0", notIni},
      {"a folder", "conf.ini", "1.3.0", notIni},
      {"the version file, a command for a version", "../sys/Version.ini", "1;touch PWNED;#", notVersion},
      {"a line break in the version", "../sys/Version.ini", "1.3&#10;[S]", notVersion},
      {"a version too long", "../sys/Version.ini", std::string(65, '1'), notVersion},
      {"the version file", "../sys/Version.ini", "1.3.0-RC2", nullptr},
  };
  WriteFile("served/setup.exe", kInstaller);
  WriteFile("bin/start.sh", "#!/bin/sh\necho started\n");
  fs::create_symlink("../sys/Version.ini", "bin/version.ini");
  fs::create_directory("bin/conf.ini");
  const std::string program = ReadFile("bin/start.sh");
  AddEntry("script.xml", 60);
  MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    fs::remove(Download("setup.exe"));
    fs::remove(Download("setup.exe.sck"));
    const std::string versionFile = ReadFile("sys/Version.ini");
    WriteFile("served/script.xml", std::string("<update version='1.0'><local_target file='") + c.file +
                                       "' section='S' key='K'/><remote_target version='" + c.version +
                                       "' QVT_check_version='1' AutoRun='Y'/><http_download_execute url='" +
                                       Url("setup.exe") + "'/></update>");
    engine_->EditEntry(0, [](VersionCheckEntry& entry) { entry.downloadStatus = kStatusNone; });
    engine_->CheckEntry(0);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(host_.HasEventStarting(c.refusal));
      EXPECT_FALSE(host_.HasEventStarting("LocalVersion="));
      EXPECT_FALSE(fs::exists(Download("setup.exe")));
      EXPECT_EQ(ReadFile("sys/Version.ini"), versionFile);
    } else {
      EXPECT_EQ(Entry(0).downloadStatus, kStatusDone);
      EXPECT_NE(ReadFile("sys/Version.ini").find("[S]\r\nTargetVersion=1.3.0-RC2\r\n"), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFile("bin/start.sh"), program);
  EXPECT_TRUE(fs::is_symlink("bin/version.ini"));
  EXPECT_FALSE(fs::exists("PWNED"));
}

// A local_target is read and written where its text leads, below the installation: a target whose
// backslashes or ".." lead out of it by one reading and not by another is refused, so nothing
// outside is read into the log nor written.
TEST_F(EngineTest, ALocalTargetLeavingTheInstallationIsNeitherReadNorWritten) {
  // The installation a folder deeper, so that outside it lies inside the test's folder.
  SetModuleFolder((dir() / "inst/bin").string());
  fs::create_directories("inst/bin/a/b/c");
  fs::create_directory_symlink("a/b/c", "inst/bin/deep");
  fs::create_directories(GetDownloadFolder());
  fs::create_directories("home/.config/app");
  const std::string settings = "[net]\r\nserver=private.example\r\n";
  WriteFile("home/.config/app/settings.ini", settings);
  WriteFile("served/setup.exe", kInstaller);
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"backslashes climbing to a settings file", "..\\..\\home\\.config\\app\\settings.ini"},
      {"names climbing back through a linked folder", "deep/../../../other.ini"},
  };
  AddEntry("script.xml", 60);
  MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    WriteFile("served/script.xml", std::string("<update version='1.0'><local_target file='") + c.file +
                                       "' section='net' key='server'/><remote_target version='9.9' "
                                       "QVT_check_version='1' AutoRun='Y'/><http_download_execute url='" +
                                       Url("setup.exe") + "'/></update>");
    engine_->EditEntry(0, [](VersionCheckEntry& entry) { entry.downloadStatus = kStatusNone; });
    engine_->CheckEntry(0);
    EXPECT_TRUE(host_.HasEventStarting("ParseControlScript local_target outside the installation")) << host_.Events();
    EXPECT_FALSE(host_.HasEventStarting("LocalVersion="));
    EXPECT_EQ(ReadFile("home/.config/app/settings.ini"), settings);
    EXPECT_FALSE(fs::exists("other.ini"));
  }
}

// The version file's folder becomes a link to another folder while the installer downloads: the
// target version is not written where the link leads.
TEST_F(EngineTest, TheTargetVersionIsNotWrittenThroughAFolderLinkedAfterTheScriptWasRead) {
  WriteFile("served/setup.exe", kInstaller);
  ServeScript("script.xml", "1.3.0", "QVT_check_version='1' AutoRun='Y'", Url("setup.exe"));
  fs::create_directory("elsewhere");
  const std::string elsewhere = "[SYSTEM]\r\nVersion=1.2.0\r\n";
  WriteFile("elsewhere/Version.ini", elsewhere);
  host_.onDownloading = [this] {
    fs::rename(dir() / "sys", dir() / "sys.kept");
    fs::create_directory_symlink(dir() / "elsewhere", dir() / "sys");
  };
  AddEntry("script.xml", 60);
  MakeEngine();
  engine_->CheckEntry(0);
  host_.onDownloading = nullptr;
  EXPECT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
  EXPECT_EQ(ReadFile("elsewhere/Version.ini"), elsewhere);
}

// PatchWarden.xml naming an installer outside the download folder: dropped as the settings are
// read, so the "install" word starts nothing and the next check deletes nothing.
TEST_F(EngineTest, AnInstallerNamedOutsideTheDownloadFolderIsNeverStartedOrDeleted) {
  fs::create_directory("outside");
  const std::string tool = fs::absolute("outside/tool").string();
  WriteFile(tool, "#!/bin/sh\ntouch \"$0.ran\"\n");
  fs::permissions(tool, fs::perms::owner_read | fs::perms::owner_write);
  WriteFile("sys/PatchWarden.xml", "<?xml version='1.0' encoding='UTF-8'?>\r\n<patch_warden version='1.0'>"
                                   "<version_check url='" + Url("script.xml") +
                                       "' time_interval_min='1' control_script='script.xml' downloaded_exe='" + tool +
                                       "' downloaded_version='1.2.0' download_status='download_done'/>"
                                       "</patch_warden>");
  {
    CConfigFile config;
    ASSERT_EQ(config.Load([](const std::string&) {}), ConfigLoad::kLoaded);
    entries_ = config.TakeEntries();
  }
  ASSERT_EQ(entries_.size(), 1u);
  EXPECT_EQ(entries_[0].downloadedExe, "");
  MakeEngine();
  engine_->RunInstallers(false);  // the "install" word
  ServeScript("script.xml", "1.2.0", "", Url("setup.exe"));  // installed: a downloaded installer would go
  engine_->CheckEntry(0);
  ASSERT_TRUE(fs::exists(tool));
  EXPECT_EQ(fs::status(tool).permissions() & fs::perms::owner_exec, fs::perms::none);
}

// A control script's attribute holding line breaks: its event stays one line of the updater's log,
// so the server cannot add a line there that reads like the updater's own.
TEST_F(EngineTest, AScriptCannotAddLinesToTheLog) {
  CWnd owner;
  CEventLog log(owner);
  ASSERT_TRUE(log.OpenFile(GetInstallationFolder(), kLogFile));
  host_.onEvent = [&log](const std::string& text) { log.Add(text); };
  const std::string forged = "2019-12-16 09:30:00 Download Install Shield http[" + Url("setup.exe") + "] successful";
  ServeScript("script.xml", "1.2.0", "QVT_check_version='1&#13;&#10;" + forged + "&#7;'", Url("setup.exe"));
  AddEntry("script.xml", 60);
  MakeEngine();
  engine_->CheckEntry(0);
  host_.onEvent = nullptr;
  const std::string written = ReadFile(GetLogPath());
  EXPECT_NE(written.find("QVTCheckVersion=1\\r\\n" + forged + "\\x07 LocalFile="), std::string::npos) << written;
  EXPECT_EQ(written.find("\n" + forged), std::string::npos) << written;
}

// The running application's name from a control script is shown in the window as the product: one
// that holds a control or direction character is refused as a version not in a version's shape is,
// so none reaches the window; any other name, Chinese too, is shown as written.
TEST_F(EngineTest, AProductNameWithControlOrDirectionCharactersNeverReachesTheWindow) {
  struct Case {
    const char* written;  // as the XML writes it
    const char* shown;    // null: refused
  };
  const Case cases[] = {
      {"QVT", "QVT"},
      {"\xE4\xBA\xA4\xE6\x98\x93 QVT", "\xE4\xBA\xA4\xE6\x98\x93 QVT"},
      {"Q&#x202E;TVQ", nullptr},
      {"QVT&#x2067;", nullptr},
      {"Q&#x2028;VT", nullptr},
      {"Q&#10;VT", nullptr},
      {"Q&#7;VT", nullptr},
      {"Q&#x85;VT", nullptr},
  };
  AddEntry("script.xml", 60);
  MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    host_.Clear();
    WriteFile("served/script.xml",  // with the byte-order mark: read as UTF-8
              "\xEF\xBB\xBF<update version='1.0'><local_target file='../sys/Version.ini' section='SYSTEM' key='Version'/>"
              "<remote_target version='1.2.0'/><http_download_execute check_running_map_file='" +
                  std::string(c.written) + "' url='" + Url("setup.exe") + "'/></update>");
    engine_->CheckEntry(0);
    if (c.shown) {
      EXPECT_EQ(host_.Notices(std::string("Versions ") + c.shown + " 1.2.0 1.2.0"), 1) << host_.Events();
    } else {
      EXPECT_FALSE(host_.HasEventStarting("LocalVersion=")) << host_.Events();
      EXPECT_TRUE(host_.HasEventStarting("ParseControlScript check_running_map_file holds a control or direction "
                                         "character, script refused("))
          << host_.Events();
    }
  }
}

// A control script of 2 MiB is refused from its announced length, before it is written or read.
TEST_F(EngineTest, AnOversizedControlScriptIsRefusedUnread) {
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"));
  WriteFile("served/script.xml", ReadFile("served/script.xml") + "<!--" + std::string(2 << 20, ' ') + "-->");
  AddEntry("script.xml", 60);
  MakeEngine();
  engine_->CheckEntry(0);
  EXPECT_TRUE(host_.HasEventStarting("Download " + Url("script.xml") + " refused: "));
  EXPECT_TRUE(host_.HasEventStarting("Download Control File http[" + Url("script.xml") + "] failed"));
  EXPECT_FALSE(host_.HasEventStarting("LocalVersion="));
  EXPECT_FALSE(fs::exists(Entry(0).localControlScript));
}

// Another user swaps the downloaded installer for a file of theirs: it is not started, the user is
// told, and the next check fetches the installer afresh.
TEST_F(EngineTest, AnInstallerOfAnotherUserIsNotStartedAndFetchedAfresh) {
  constexpr uid_t kNobody = 65534;
  WriteFile("served/setup.exe", kInstaller);
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"));
  AddEntry("script.xml", 60);
  MakeEngine();
  engine_->CheckEntry(0);
  ASSERT_EQ(Entry(0).downloadStatus, kStatusDone);
  fs::remove(Download("setup.exe"));
  WriteFile(Download("setup.exe"), "#!/bin/sh\ntouch \"$0.planted\"\n");
  if (::chown(Download("setup.exe").c_str(), kNobody, kNobody) != 0) {
    GTEST_SKIP() << "a file of another user (uid 65534) cannot be made here";
  }
  engine_->RunInstallers(false);
  EXPECT_TRUE(host_.HasEventStarting("Install Shield " + Download("setup.exe") + " not started: "));
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
  EXPECT_FALSE(fs::exists(Download("setup.exe.args")));
  engine_->CheckEntry(0);
  EXPECT_EQ(ReadFile(Download("setup.exe")), kInstaller);
}

TEST_F(EngineTest, AnFtpSourceTriesItsPortsInOrderWithASecondBetween) {
  WriteFile("served/setup.exe", kInstaller);
  LoopbackServer ftp(PATCHWARDEN_FTP_SERVER, fs::absolute("served"));
  ASSERT_NE(ftp.port(), 0);
  const std::string ports = "1, " + std::to_string(ftp.port());  // nothing listens on port 1
  WriteFile("served/script.xml",
            "<update version='1.0'><local_target file='../sys/Version.ini' section='SYSTEM' key='Version'/>"
            "<remote_target version='1.3.0' AutoRun='Y'/><http_download_execute url=''/>"
            "<ftp_download_execute check_running_map_file='QVT' remote_install_shield='setup.exe' host='127.0.0.1' "
            "port='" + ports + "' username='updater' password='secret'/></update>");
  VersionCheckEntry& entry = AddEntry("script.xml", 60);
  entry.url.clear();
  entry.host = "127.0.0.1";
  entry.ports = {1, ftp.port()};
  entry.username = "updater";
  entry.password = "secret";
  StartEngine();
  const std::string refused = "Internet Exception ";
  RunUntil(60000, refused, 1);  // the script from port 1
  Step(1000);
  ASSERT_EQ(host_.TicksOf("Download Control File ftp[script.xml] successful").size(), 1u);
  EXPECT_GE(host_.TicksOf("Download Control File ftp[script.xml] successful")[0] - host_.TicksOf(refused)[0], 1000);
  ASSERT_EQ(host_.TicksOf(refused).size(), 2u);  // the installer from port 1
  EXPECT_TRUE(engine_->DownloadProgress().waitingForConnection);
  Step(1000);
  const VersionCheckEntry done = Entry(0);
  EXPECT_EQ(done.downloadStatus, kStatusDone);
  EXPECT_EQ(done.downloadedExe, Download("setup.exe"));
  EXPECT_EQ(ReadFile(Download("setup.exe")), kInstaller);
  EXPECT_TRUE(host_.HasEventStarting("Download Install Shield ftp[setup.exe] successful"));
}

// A peer that plays the main trading application: holds its marker and keeps what its channel
// receives.
class MainApplication final : public win32::WindowProcedure {
 public:
  explicit MainApplication(const char* name) : window_(win32::RegisterWindowHandle(*this)), marker_(name) {
    channel_ = win32::CommandChannelServer::Start(name, window_);
  }
  ~MainApplication() {
    channel_.reset();
    win32::UnregisterWindowHandle(window_);
  }
  // The close requests received, once `awaited` have (those posted already, for none).
  int closeRequests(int awaited) {
    patchwarden_test::DispatchMessagesUntil([this, awaited] { return closeRequests_ >= awaited; });
    return closeRequests_;
  }
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == RegisterWindowMessageA(kMsgDirectCloseQvt) && wParam == 0 && lParam == 0) ++closeRequests_;
    return 0;
  }

 private:
  HWND window_;
  win32::InstanceMarker marker_;
  std::unique_ptr<win32::CommandChannelServer> channel_;
  int closeRequests_ = 0;
};

class EndToEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(::mkfifo("args.fifo", 0600), 0);
    // The installer writes its arguments, one a line, to a pipe the test reads.
    WriteFile("served/setup.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir() / "args.fifo").string() + "\"\n");
    AddEntry("script.xml", 60);
    MakeEngine();
  }
  // Fetches the script and, as it says, the installer.
  void Check() { engine_->CheckEntry(0); }
  static std::string ArgumentsWritten() { return patchwarden_test::ReadPipe("args.fifo"); }
  testing_support::ModalScript modal_;
};

TEST_F(EndToEndTest, TheCheckedInstallerStartsWithExactlyUpgrade) {
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  Check();
  ASSERT_EQ(Entry(0).downloadStatus, kStatusDone);
  modal_.AnswerMessageBox(IDYES);
  engine_->RunInstallers(true);
  EXPECT_EQ(ArgumentsWritten(), "/Upgrade\n");
  ASSERT_EQ(modal_.MessageBoxTexts(), std::vector<std::string>{"Install version 1.3.0?"});
  EXPECT_FALSE(engine_->IsGateSignalled());
}

// An installer that names itself by $0 finds itself: one that starts itself again once every
// descriptor but the standard ones is closed (as a tool that asks for the administrator does), and
// one that reads what lies beside it.
TEST_F(EndToEndTest, AnInstallerFindsItselfByTheNameItWasStartedBy) {
  const std::string fifo = (dir() / "args.fifo").string();
  const std::string folder = fs::canonical(GetDownloadFolder()).string();
  struct Case {
    const char* name;
    std::string script;
    std::string written;
  };
  const Case cases[] = {
      {"starts itself again",
       "#!/bin/sh\n"
       "if [ \"$1\" != again ]; then\n"
       "  /usr/bin/python3 -c 'import os, sys; os.closerange(3, 1 << 16); os.execv(sys.argv[1], sys.argv[1:])' "
       "\"$0\" again \"$@\" 2>/dev/null ||\n"
       "    printf 'not started again: %s is gone\\n' \"$0\" > " + fifo + "\n"
       "  exit 0\n"
       "fi\n"
       "shift\n"
       "printf 'started again as %s with %s\\n' \"$0\" \"$*\" > " + fifo + "\n",
       "started again as " + folder + "/setup.exe with /Upgrade\n"},
      {"looks beside itself", "#!/bin/sh\ncat \"$(dirname \"$0\")/setup.dat\" > " + fifo + "\n",
       "what the installer brought\n"},
  };
  WriteFile(Download("setup.dat"), "what the installer brought\n");
  int version = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("served/setup.exe", c.script);
    fs::remove(Download("setup.exe"));
    fs::remove(Download("setup.exe.sck"));
    ServeScript("script.xml", "1." + std::to_string(version++) + ".0", "AutoRun='Y'", Url("setup.exe"),
                Md5Attribute("served/setup.exe"));
    Check();
    ASSERT_EQ(Entry(0).downloadStatus, kStatusDone) << host_.Events();
    engine_->RunInstallers(false);
    EXPECT_EQ(ArgumentsWritten(), c.written);
    EXPECT_TRUE(host_.HasEventStarting("Install Shield " + Download("setup.exe") + " started, its md5 verified"));
  }
}

TEST_F(EndToEndTest, ATamperedInstallerIsNotStartedWhenTheScriptStatesItsDigest) {
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  const std::string genuine = ReadFile("served/setup.exe");
  // Tampered on the server: the download fails, and file and record go.
  WriteFile("served/setup.exe", "#!/bin/sh\ntouch tampered\n");
  Check();
  EXPECT_EQ(Entry(0).downloadStatus, kStatusFailed);
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
  EXPECT_FALSE(fs::exists(Download("setup.exe.sck")));
  EXPECT_TRUE(host_.HasEventStarting("Install Shield " + Download("setup.exe") + " does not match its md5"));

  // Tampered after the download: the install message starts nothing and deletes it, so the next
  // check fetches it anew.
  WriteFile("served/setup.exe", genuine);
  Check();
  ASSERT_EQ(Entry(0).downloadStatus, kStatusDone);
  WriteFile(Download("setup.exe"), "#!/bin/sh\ntouch tampered\n");
  engine_->RunInstallers(false);
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
  EXPECT_FALSE(fs::exists("tampered"));
  EXPECT_TRUE(host_.HasEventStarting("Install Shield " + Download("setup.exe") + " does not match its md5"));
  Check();
  EXPECT_EQ(ReadFile(Download("setup.exe")), genuine);
}

TEST_F(EndToEndTest, ClimbingNamesStayInTheDownloadFolderAndAClimbingTargetIsRefused) {
  // A URL whose tail climbs with backslashes becomes one name in the download folder.
  fs::copy_file("served/setup.exe", "served/..\\..\\setup.exe");
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("..\\..\\setup.exe"));
  Check();
  EXPECT_EQ(Entry(0).downloadedExe, Download(".._.._setup.exe"));
  EXPECT_TRUE(fs::exists(Download(".._.._setup.exe")));
  EXPECT_FALSE(fs::exists("setup.exe"));

  // A local target outside the installation: the script is refused and nothing is fetched.
  host_.Clear();
  WriteFile("served/script.xml",
            "<update version='1.0'><local_target file='../../../outside.ini' section='S' key='K'/>"
            "<remote_target version='2.0' AutoRun='Y'/><http_download_execute url='" + Url("setup.exe") + "'/></update>");
  Check();
  EXPECT_TRUE(host_.HasEventStarting("ParseControlScript local_target outside the installation"));
  EXPECT_FALSE(host_.HasEventStarting("LocalVersion="));
  EXPECT_FALSE(fs::exists(Download("setup.exe")));
}

// Where the application an installer replaces runs, by every road (the user's yes, the word install)
// the installer waits: the application is asked to close (force close) or the user told to close
// it. Once it has ended, the installer starts without a further word. Each step is in the log.
TEST_F(EndToEndTest, TheInstallerStartsOnlyOnceTheRunningApplicationHasEnded) {
  struct Case {
    const char* name;
    bool confirm;  // the tray's road, with the install question; else the word install
    bool forceClose;
  };
  const Case cases[] = {
      {"yes, force close", true, true},
      {"yes, the user told to close it", true, false},
      {"the word, force close", false, true},
      {"the word, the user told to close it", false, false},
  };
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  Check();
  ASSERT_EQ(Entry(0).checkRunningMapFile, "QVT");
  const std::string installer = Download("setup.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.Clear();
    engine_->EditEntry(0, [&c](VersionCheckEntry& entry) { entry.forceClose = c.forceClose; });
    fs::permissions(installer, fs::perms::owner_read | fs::perms::owner_write);
    {
      MainApplication qvt("QVT");
      if (c.confirm) modal_.AnswerMessageBox(IDYES);
      if (!c.forceClose) modal_.AnswerMessageBox(IDOK);  // "Close the terminal first"
      engine_->RunInstallers(c.confirm);
      EXPECT_EQ(qvt.closeRequests(c.forceClose ? 1 : 0), c.forceClose ? 1 : 0);
      EXPECT_TRUE(engine_->StartAwaitedInstallers()) << "it still runs";
      EXPECT_EQ(host_.Notices("AwaitApplicationEnd"), 1);
      EXPECT_FALSE(engine_->IsGateSignalled());
      // Not even made executable, as it would be just before a start.
      EXPECT_EQ(fs::status(installer).permissions() & fs::perms::owner_exec, fs::perms::none);
      ASSERT_EQ(modal_.StepsLeft(), 0u);
    }
    EXPECT_FALSE(engine_->StartAwaitedInstallers()) << "nothing waits once it has ended";
    EXPECT_EQ(ArgumentsWritten(), "/Upgrade\n");
    const std::string waits = "Install Shield " + installer + " waits for QVT to end: ";
    std::vector<std::string> steps;
    if (c.confirm) steps.push_back("Install Shield " + installer + ": the user said yes to version 1.3.0");
    steps.push_back(waits + (c.forceClose ? "asked it to close" : "the user is told to close it"));
    steps.push_back("QVT has ended: Install Shield " + installer + " starts");
    steps.push_back("Install Shield " + installer + " started, its md5 verified");
    const std::string events = host_.Events();
    std::size_t at = 0;
    for (const std::string& step : steps) {
      at = events.find(step + "\n", at);
      ASSERT_NE(at, std::string::npos) << "not logged in its turn: " << step << "\n" << events;
    }
  }
}

// Told to close while the install question is up, the updater takes no later answer for a yes.
TEST_F(EndToEndTest, AYesAfterTheUpdaterWasToldToCloseStartsNothing) {
  ServeScript("script.xml", "1.3.0", "AutoRun='Y'", Url("setup.exe"), Md5Attribute("served/setup.exe"));
  Check();
  ASSERT_EQ(Entry(0).downloadStatus, kStatusDone);
  modal_.AnswerMessageBox(IDYES);
  engine_->Stop();  // as the close does while the box is up
  engine_->RunInstallers(true);
  EXPECT_EQ(fs::status(Download("setup.exe")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

}  // namespace
