/*
 * Tests how ReadControlScript turns an update script into ControlScript and VersionCheckEntry
 * fields, and which result code it gives. Each test writes a script into a fresh temporary folder
 * and reads it against a small installation of bin and temp/PatchWarden folders. Results cover
 * full readings, readings with no decision, and refusals for a bad version, broken XML, size, and
 * paths that leave the installation or the download folder. The same script_ and entry_ are read
 * into again and again, so the tests also show which fields one reading replaces.
 */
#include "PatchWarden/ControlScript.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport/TempDirTest.h"

namespace {

using namespace patchwarden;
namespace fs = std::filesystem;

// Each test runs in its own temporary folder, so the relative paths below ("inst", "script.xml")
// land inside it.
class ControlScriptTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories("inst/bin");
    fs::create_directories("inst/temp/PatchWarden");
    const std::string root = fs::absolute("inst").string();
    // The download folder is reached through bin and "..", so downloadShown keeps that ".." and
    // expected download paths are built from it as it stands.
    layout_ = {root, "bin", "temp/PatchWarden", root + "/bin/../temp/PatchWarden/"};
    // here_ is the open handle of the test folder that each script file is read through, and SetUp
    // stops at once if it cannot be opened.
    ASSERT_EQ(win32::OpenFolderBelow(".", "", win32::MissingFolders::Fail, 0, here_), win32::FolderOpen::Opened);
  }
  // Wraps `body` in an update element of `version` and reads it into the shared script_ and
  // entry_, which keep what earlier reads left in them.
  ScriptReading Read(const std::string& body, const char* version = "1.0") {
    WriteFile("script.xml", std::string("<update version='") + version + "'>" + body + "</update>");
    return ReadControlScript(LocalFile(here_, "./", "script.xml"), layout_, &script_, &entry_);
  }
  InstallationLayout layout_;
  win32::FileDescriptor here_;
  ControlScript script_;
  VersionCheckEntry entry_;
};

TEST_F(ControlScriptTest, ReadsTargetsTimersAndTheHttpInstaller) {
  ASSERT_EQ(Read("<local_target file='../sys/Version.ini' section='SYSTEM' key='Version'/>"
                 "<remote_target version='1.1.9' QVT_check_version='1' AutoRun='y'/>"
                 "<timer_update time_interval_min='5' time_retry_power='8'/>"
                 "<http_download_execute check_running_map_file='QVT' url='http://h/a/setup.exe?x=1' md5='AB'/>"
                 "<http_download_execute url='http://h/other.exe'/>",
                 "1.0"),
            ScriptReading::kDecide);
  // The target is resolved from bin, so "../sys" ends at the installation root and is kept
  // relative to it.
  EXPECT_EQ(script_.localTarget, "sys/Version.ini");
  EXPECT_EQ(script_.localSection, "SYSTEM");
  EXPECT_EQ(script_.remoteVersion, "1.1.9");
  EXPECT_TRUE(script_.versionFileSwitch);
  EXPECT_TRUE(script_.autoRun);
  // time_interval_min='5' becomes 5 × 60 = 300 seconds.
  EXPECT_EQ(entry_.configuredInterval, 300u);
  EXPECT_EQ(entry_.retryInterval, 1800);  // no time_retry_min: 30 minutes, as the configuration reads it
  EXPECT_EQ(entry_.retryPower, 8);
  EXPECT_EQ(script_.mapName, "QVT");
  // Only the URL's last name is kept, with its query gone, and the second HTTP element leaves this
  // path as it is.
  EXPECT_EQ(script_.httpLocalPath, layout_.downloadShown + "setup.exe");
  EXPECT_EQ(script_.installerMd5, "AB");

  // A script written for Windows names the same file with backslashes.
  for (const char* file : {"..\\sys\\Version.ini", "..\\sys/Version.ini", "./../sys/./Version.ini"}) {
    SCOPED_TRACE(file);
    // With no download element the reading still sets the target but makes no decision.
    ASSERT_EQ(Read(std::string("<local_target file='") + file + "' section='SYSTEM' key='Version'/>"),
              ScriptReading::kNoDecision);
    EXPECT_EQ(script_.localTarget, "sys/Version.ini");
  }
}

TEST_F(ControlScriptTest, AnEmptyUrlFallsBackToFtpWhosePortsReplaceTheLastReading) {
  const std::string body =
      "<http_download_execute url=''/>"
      "<ftp_download_execute check_running_file_map='M' remote_install_shield='pub\\setup.exe' host='h' "
      "port='21, 2121' username='u' password='p'/>";
  // Ten readings into the same script_ still give exactly two ports, so each reading replaces the
  // port list and does not append to it.
  for (int reading = 0; reading < 10; ++reading) ASSERT_EQ(Read(body), ScriptReading::kDecide);
  EXPECT_EQ(script_.ftpPorts, (std::vector<std::int32_t>{21, 2121}));
  // The backslash in the remote path becomes an underscore, which keeps the path a single file
  // name.
  EXPECT_EQ(script_.ftpLocalPath, layout_.downloadShown + "pub_setup.exe");
  EXPECT_EQ(script_.mapName, "M");
}

TEST_F(ControlScriptTest, RefusesBadScriptsAndUnsafePlaces) {
  struct Case {
    const char* name;
    const char* body;
    const char* version;
    ScriptReading expected;
  };
  // Each case gives one body, its script version and the expected result, and a case name that
  // SCOPED_TRACE shows when that case fails.
  const Case cases[] = {
      {"version", "<remote_target version='2'/>", "2.0", ScriptReading::kVersionError},
      {"an HTTP element alone decides", "<http_download_execute url='http://h/s.exe'/>", "1.0", ScriptReading::kDecide},
      {"no download element", "<remote_target version='2'/>", "1.0", ScriptReading::kNoDecision},
      {"local target climbs out", "<local_target file='../../../etc/passwd'/>", "1.0", ScriptReading::kTargetOutside},
      {"absolute-looking local target", "<local_target file='/../../x.ini'/>", "1.0", ScriptReading::kTargetOutside},
      {"backslashes climbing out", "<local_target file='..\\..\\sys\\Version.ini'/>", "1.0",
       ScriptReading::kTargetOutside},
      {"a '..' after a name", "<local_target file='sub/../../sys/Version.ini'/>", "1.0", ScriptReading::kTargetOutside},
      {"URL tail is ..", "<http_download_execute url='http://h/a/..'/>", "1.0", ScriptReading::kUnsafeName},
      {"FTP path is ..", "<ftp_download_execute remote_install_shield='..' port='21'/>", "1.0",
       ScriptReading::kUnsafeName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.body, c.version), c.expected);
  }
  // This file is not wrapped in an update element, so its contents are not XML at all.
  WriteFile("broken.xml", "not xml");
  EXPECT_EQ(ReadControlScript(LocalFile(here_, "./", "broken.xml"), layout_, &script_, &entry_),
            ScriptReading::kXmlError);
  // A script longer than any control script is not read at all.
  EXPECT_EQ(Read("<http_download_execute url='http://h/s.exe'/><!--" + std::string(kMaxControlScriptBytes, ' ') + "-->"),
            ScriptReading::kTooLarge);
}

TEST_F(ControlScriptTest, ALinkOutOfTheInstallationIsRefused) {
  // The link points at the test folder, above inst, so a path through it resolves outside the
  // installation even though it contains no "..".
  fs::create_directory_symlink(fs::absolute("."), "inst/bin/out");
  EXPECT_EQ(Read("<local_target file='out/x.ini'/>"), ScriptReading::kTargetOutside);
  // A climbing FTP path becomes one name inside the download folder.
  EXPECT_EQ(Read("<ftp_download_execute remote_install_shield='../../bin/setup.exe' port='21'/>"),
            ScriptReading::kDecide);
  // Every "/" becomes "_", so each ".." stays part of the one file name and cannot climb out of
  // the download folder.
  EXPECT_EQ(script_.ftpLocalPath, layout_.downloadShown + ".._.._bin_setup.exe");
}

}  // namespace
