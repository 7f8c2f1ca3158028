/*
 * Tests the settings file PatchWarden.xml as the dialog's start loads it. Each case writes files
 * into the test installation that InstallationTest provides, loads them through BeginRun with a
 * fresh event log, and checks the kept version_check sources, the tray texts, the recorded events
 * and the bytes saved back. Load returns a new LoadedConfig each time, and Events puts the log's
 * newest-first rows into oldest-first order. Many cases save and then load again, so both a first
 * start and a start after saving are checked.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "InstallationTest.h"
#include "PatchWarden/ConfigFile.h"
#include "PatchWarden/DialogParts.h"
#include "PatchWarden/EventLog.h"
#include "PatchWarden/XMLParser.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "Win32/CodePage.h"

namespace {

using namespace patchwarden;
using patchwarden_test::InstallationTest;

const std::string kUpdate = "\xE6\x9B\xB4\xE6\x96\xB0";  // UTF-8 of a traditional "update"

// Converts to the Big5 code page. A failed conversion fails the test, but its text is still
// returned. Settings are written so even though the declaration names UTF-8, and the tests expect
// them to read back as the UTF-8 texts.
std::string Big5(const std::string& utf8) {
  const win32::Conversion converted = win32::ConvertCodePage(utf8, CP_UTF8, win32::kCodePageBig5);
  EXPECT_TRUE(converted.ok());
  return converted.text;
}

// The tray comes before the version checks inside the root element, which is version 1.0, after a
// declaration ended by CRLF.
std::string ConfigWith(const std::string& versionChecks, const std::string& tray = "") {
  return "<?xml version='1.0' encoding='UTF-8'?>\r\n<patch_warden version='1.0'>" + tray + versionChecks +
         "</patch_warden>";
}

// The configuration file as the dialog's start reads it, with the event log it reports to.
struct LoadedConfig {
  CWnd owner;
  // Built after `owner`, which it is given, because members are made in declaration order.
  CEventLog log{owner};
  CConfigFile config;
  // Replaced by Load with what BeginRun reports.
  ConfigLoad result = ConfigLoad::kLoaded;
};

class Config : public InstallationTest {
 protected:
  // Kept on the heap so the log and its owner window keep one address after being returned.
  std::unique_ptr<LoadedConfig> Load() {
    auto loaded = std::make_unique<LoadedConfig>();
    loaded->result = BeginRun(loaded->log, loaded->config).config;
    return loaded;
  }
  std::vector<std::string> Events(const LoadedConfig& loaded) const {
    std::vector<std::string> events;
    // The log holds its newest row first, so walking it backwards gives the events oldest first:
    // events[0] is the first one recorded.
    for (auto it = loaded.log.Rows().rbegin(); it != loaded.log.Rows().rend(); ++it) {
      events.push_back(it->event);
    }
    return events;
  }
  testing_support::ManualClock clock_;
};

// Reading decodes the entities and takes RENEW, TRUE and download_done without regard to case.
// Saving writes a fixed layout: tabs and CRLF, lower-case element names, attributes in a fixed
// order with defaults filled in (time_retry_min 30, time_retry_power 8, show_error_cnt 0), status
// texts in capitals, and the entities encoded again.
TEST_F(Config, SavedTextIsExactAndReadsBackByteForByte) {
  const std::string tray =
      "<tray><balloon title='" + kUpdate + "' text_downloaded='a &amp; b' text_ftp_connection_error_control_file='&lt;c&gt;' "
      "text_ftp_connection_error_install_shield='it&apos;s'/><tip normal='n' downloaded='d'/>"
      "<message title='m' text_upgrade_version='u' text_close_qvt='q'/>"
      "<RENEW title='r' downloaded='rd' downloading='rg' text_ask_downloaded='ra'/></tray>";
  WriteFile("sys/PatchWarden.xml",
            Big5(ConfigWith("<version_check url='http://h/s.xml?a=1&amp;b=&apos;2&apos;' time_interval_min='5' "
                            "control_script='s.xml' download_status='download_done' ask_install='TRUE'/>",
                            tray)));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 1u);
  // Entities are decoded on reading: &amp; becomes '&' and &apos; becomes an apostrophe, both here
  // and in the tray texts.
  EXPECT_EQ(loaded->config.Entries()[0].url, "http://h/s.xml?a=1&b='2'");
  EXPECT_EQ(loaded->config.Entries()[0].downloadStatus, kStatusDone);
  EXPECT_EQ(loaded->config.Texts()[kBalloonDownloaded], "a & b");
  EXPECT_EQ(loaded->config.Texts()[kRenewAskDownloaded], "ra");
  ASSERT_TRUE(loaded->config.Save());

  // Tray elements end with ' />' and the version_check with '/>'; the saved bytes are Big5 as
  // well.
  const std::string expected = Big5(
      "<?xml version='1.0' encoding='UTF-8'?>\r\n"
      "<patch_warden version='1.0'>\r\n"
      "\t<tray>\r\n"
      "\t\t<balloon title='" + kUpdate + "' text_downloaded='a &amp; b' text_ftp_connection_error_control_file='&lt;c&gt;' "
      "text_ftp_connection_error_install_shield='it&apos;s' />\r\n"
      "\t\t<tip normal='n' downloaded='d' />\r\n"
      "\t\t<message title='m' text_upgrade_version='u' text_close_qvt='q' />\r\n"
      "\t\t<renew title='r' downloaded='rd' downloading='rg' text_ask_downloaded='ra' />\r\n"
      "\t</tray>\r\n"
      "\t<version_check ask_install='true' time_interval_min='5' time_retry_min='30' time_retry_power='8' "
      "url='http://h/s.xml?a=1&amp;b=&apos;2&apos;' host='' port='' username='' password='' show_error_cnt='0' "
      "control_script='s.xml' downloaded_exe='' downloaded_version='' download_status='DOWNLOAD_DONE' "
      "check_running_map_file='' check_force_close_tqn='false'/>\r\n"
      "</patch_warden>");
  const std::string saved = ReadFile("sys/PatchWarden.xml");
  EXPECT_EQ(saved, expected);

  // A second start and save must give the same bytes, so saving is stable.
  loaded = Load();
  ASSERT_TRUE(loaded->config.Save());
  EXPECT_EQ(ReadFile("sys/PatchWarden.xml"), saved);
}

TEST_F(Config, ChineseTrayTextsReadTheSameWithAndWithoutTheMark) {
  const std::string text = ConfigWith("", "<tray><tip normal='" + kUpdate + "' downloaded='x'/></tray>");
  // Without a mark the bytes are read as Big5; with the UTF-8 byte order mark they are read as
  // UTF-8. Both give the same text.
  for (const std::string& bytes : {Big5(text), "\xEF\xBB\xBF" + text}) {
    WriteFile("sys/PatchWarden.xml", bytes);
    EXPECT_EQ(Load()->config.Texts()[kTipNormal], kUpdate);
  }
}

struct SourceCase {
  const char* name;
  const char* attributes;
  bool kept;
  const char* event;  // the last event begins so
  // The ports read from the port attribute; pieces that are not numbers are dropped.
  std::vector<std::int32_t> ports;
  // configuredInterval and retryInterval are in seconds; retryPower and showErrorCount are plain
  // counts.
  std::uint32_t configuredInterval;
  std::int32_t retryInterval;
  std::int32_t retryPower;
  std::int32_t showErrorCount;
};
// Prints only the case's name in gtest's messages.
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class Sources : public Config, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(Sources, AreValidatedAsRead) {
  const SourceCase& c = GetParam();
  // The control script is named with a backslash, as kKept expects.
  WriteFile("sys/PatchWarden.xml", ConfigWith(std::string("<version_check control_script='dir\\s.xml' ") + c.attributes + "/>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), c.kept ? 1u : 0u);
  // rfind at 0 gives 0 only when the last event begins with c.event.
  EXPECT_EQ(Events(*loaded).back().rfind(c.event, 0), 0u) << Events(*loaded).back();
  if (!c.kept) return;
  const VersionCheckEntry& entry = loaded->config.Entries()[0];
  EXPECT_EQ(entry.ports, c.ports);
  EXPECT_EQ(entry.configuredInterval, c.configuredInterval);
  // Every kept case has a nonzero interval, so the check interval equals the configured one.
  EXPECT_EQ(entry.checkInterval, static_cast<std::int32_t>(c.configuredInterval));
  EXPECT_EQ(entry.retryInterval, c.retryInterval);
  EXPECT_EQ(entry.retryPower, c.retryPower);
  EXPECT_EQ(entry.showErrorCount, c.showErrorCount);
}

constexpr char kKept[] = "version_check remove_control_script=dir\\s.xml local_control_script=";
// A refused source logs its host, the number of ports read (',21' gives none, '21,22' gives two),
// the user name and a masked password. A retry of -2, 'x' or half a minute falls back to 1800
// seconds. A retry of 99999999999 or 1e309 minutes is held at a day, 86400 seconds, and 2e1
// minutes is 1200 seconds.
const SourceCase kSourceCases[] = {
    {"ports_with_blanks", "host='h' port='21 , 2121,x' username='u' time_interval_min='2'", true, kKept, {21, 2121}, 120, 1800, 8, 0},
    {"leading_comma", "host='h' port=',21' username='u' password='secret'", false,
     "Illegal version_check host=h port=0 username=u password=****** port=,21", {}, 0, 0, 0, 0},
    {"no_host", "port='21' username='u'", false, "Illegal version_check host= port=1 username=u password=****** port=21", {}, 0, 0, 0, 0},
    {"no_username", "host='h' port='21,22'", false, "Illegal version_check host=h port=2 username= password=****** port=21,22", {}, 0, 0, 0, 0},
    {"url_without_host", "url='http://x/s.xml' time_interval_min='1440' time_retry_min='-2' time_retry_power='3' show_error_cnt='-4'",
     true, kKept, {}, 86400, 1800, 3, 0},
    {"no_positive_retry", "url='http://x/' time_interval_min='1' time_retry_min='x' time_retry_power='-2'", true, kKept, {},
     60, 1800, 8, 0},
    {"huge_retry", "url='http://x/' time_interval_min='1' time_retry_min='99999999999' show_error_cnt='3'", true, kKept, {}, 60,
     86400, 8, 3},
    // A number written with an exponent counts by its value, as a plain one does: past the range is
    // the longest, a day, never the leading digit alone.
    {"retry_past_the_range", "url='http://x/' time_interval_min='1' time_retry_min='1e309'", true, kKept, {}, 60, 86400, 8, 0},
    {"retry_with_an_exponent", "url='http://x/' time_interval_min='2e1' time_retry_min='1.5e1'", true, kKept, {}, 1200, 900, 8, 0},
    {"retry_below_a_minute", "url='http://x/' time_interval_min='1' time_retry_min='5e-1'", true, kKept, {}, 60, 1800, 8, 0},
};
// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Table, Sources, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The timers past their bounds (0 to 1440 minutes; a retry naming no positive number is the default
// 30; a power up to 1440) are kept at the nearest bound, and a text that is no plain number is taken by its value: the
// source is kept and checked, with one event in minutes; saved so, it reads back at the next start
// without one.
TEST_F(Config, ATimerPastItsBoundsOrOddlyWrittenIsToldOnceAndReadsBackAsSaved) {
  struct Case {
    const char* attribute;
    const char* written;
    std::int32_t seconds;
    const char* told;  // how the event says it was taken; null: no event
  };
  // The texts that end each event, before ", taken as".
  constexpr char kPast[] = " is past 0 to 1440 minutes";
  constexpr char kOdd[] = " is no plain number of minutes";
  constexpr char kPastPower[] = " is past 1 to 1440";
  // For the interval, -1 is held at 0, and 0 gives no event. Texts that are not plain digits
  // (0x10, -0) are taken as 0 but reported as odd, while 2e1 is taken by its value, 20 minutes.
  // For the retry, 0 and -2 fall back to 1800 seconds with no event, but 0x10 and -0 are reported.
  const Case cases[] = {
      {"time_interval_min", "60", 3600, nullptr},       {"time_interval_min", "1440", 86400, nullptr},
      {"time_interval_min", "1441", 86400, kPast},      {"time_interval_min", "71582789", 86400, kPast},
      {"time_interval_min", "99999999999", 86400, kPast}, {"time_interval_min", "1e309", 86400, kPast},
      {"time_interval_min", "inf", 86400, kPast},       {"time_interval_min", "-1", 0, kPast},
      {"time_interval_min", "0", 0, nullptr},          {"time_interval_min", "0x10", 0, kOdd},
      {"time_interval_min", "-0", 0, kOdd},             {"time_interval_min", "2e1", 1200, kOdd},
      {"time_retry_min", "45", 2700, nullptr},          {"time_retry_min", "1440", 86400, nullptr},
      {"time_retry_min", "1441", 86400, kPast},         {"time_retry_min", "99999999999", 86400, kPast},
      {"time_retry_min", "1e309", 86400, kPast},        {"time_retry_min", "inf", 86400, kPast},
      {"time_retry_min", "0", 1800, nullptr},           {"time_retry_min", "-2", 1800, nullptr},
      {"time_retry_min", "0x10", 1800, kOdd},           {"time_retry_min", "-0", 1800, kOdd},
      // The factor, no time: up to what a retry of a minute needs to make a day.
      {"time_retry_power", "1440", 1440, nullptr},      {"time_retry_power", "24856", 1440, kPastPower},
      {"time_retry_power", "99999999999", 1440, kPastPower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + c.written);
    const bool power = std::string(c.attribute) == "time_retry_power";
    // Every timer event begins like this, naming the control script as target_script.
    const std::string past = std::string("version_check target_script=s.xml ") + c.attribute + "=";
    WriteFile("sys/PatchWarden.xml", ConfigWith(std::string("<version_check url='http://x/' control_script='s.xml' ") +
                                                c.attribute + "='" + c.written + "'/>"));
    // The first pass's Save writes the file that the second pass loads, so the second pass checks
    // the saved value and expects no event.
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "as written" : "as saved");
      auto loaded = Load();
      ASSERT_EQ(loaded->config.Entries().size(), 1u);
      const VersionCheckEntry& entry = loaded->config.Entries()[0];
      if (power) {
        EXPECT_EQ(entry.retryPower, c.seconds);
      } else if (std::string(c.attribute) == "time_retry_min") {
        EXPECT_EQ(entry.retryInterval, c.seconds);
      } else {
        EXPECT_EQ(entry.configuredInterval, static_cast<std::uint32_t>(c.seconds));
        // A zero interval draws a random check interval, so only a nonzero one is compared.
        if (c.seconds != 0) {
          EXPECT_EQ(entry.checkInterval, c.seconds);
        }
      }
      const std::vector<std::string> events = Events(*loaded);
      const bool told = start == 0 && c.told;
      EXPECT_EQ(std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(past, 0) == 0; }),
                told ? 1 : 0);
      if (told) {
        // Timers are reported in minutes and the power as its own value: time_interval_min='1441'
        // gives "... is past 0 to 1440 minutes, taken as 1440".
        const std::string said = past + c.written + c.told + ", taken as " + std::to_string(power ? c.seconds : c.seconds / 60);
        EXPECT_NE(std::find(events.begin(), events.end(), said), events.end()) << said;
      }
      ASSERT_TRUE(loaded->config.Save());
    }
  }
}

// Each accepted source gets a local script in the download folder, named by its two-digit index
// and its control script with backslash and '/' turned into '_'. So 'c/../d.xml' becomes
// 01_c_.._d.xml, a single name inside the folder.
TEST_F(Config, AcceptedSourcesGetANumberedLocalScriptAndTheirEvent) {
  WriteFile("sys/PatchWarden.xml",
            ConfigWith("<version_check url='http://x/' control_script='a\\b.xml' time_interval_min='3'/>"
                       "<version_check host='h' port='21' username='u' control_script='c/../d.xml' time_interval_min='1'/>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 2u);
  EXPECT_EQ(loaded->config.Entries()[0].localControlScript, GetDownloadFolder() + "00_a_b.xml");
  EXPECT_EQ(loaded->config.Entries()[1].localControlScript, GetDownloadFolder() + "01_c_.._d.xml");
  // events[0] is the version line, so the first source's event comes second.
  EXPECT_EQ(Events(*loaded)[1], "version_check remove_control_script=a\\b.xml local_control_script=" +
                                    GetDownloadFolder() + "00_a_b.xml time_interval_second=180");
  EXPECT_TRUE(std::filesystem::is_directory(GetDownloadFolder()));
}

TEST_F(Config, NoIntervalGivesARandomWholeMinuteAndIsSavedAsNone) {
  WriteFile("sys/PatchWarden.xml", ConfigWith("<version_check url='http://x/' time_interval_min='0'/>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 1u);
  const VersionCheckEntry& entry = loaded->config.Entries()[0];
  EXPECT_EQ(entry.configuredInterval, 0u);
  // From 60 to 3540 seconds, that is 1 to 59 whole minutes.
  EXPECT_GE(entry.checkInterval, 60);
  EXPECT_LE(entry.checkInterval, 3540);
  EXPECT_EQ(entry.checkInterval % 60, 0);
  ASSERT_TRUE(loaded->config.Save());
  // The drawn interval is not saved; the file keeps 0.
  EXPECT_NE(ReadFile("sys/PatchWarden.xml").find("time_interval_min='0'"), std::string::npos);
}

TEST_F(Config, StatusTextsReadWithoutCaseAndNoneIsWrittenAsUnknow) {
  for (const auto& [text, code] : std::vector<std::pair<std::string, std::int32_t>>{
           {"download_done", 4}, {"Downloading", 1}, {"DOWNLOAD_FAILED", 2}, {"UNKNOW", 0}, {"", 0}, {"done", 0}}) {
    EXPECT_EQ(StatusFromText(text), code) << text;
  }
  EXPECT_EQ(StatusToText(0), "UNKNOW");
  // 3 has no name of its own and is written as UNKNOW, like 0.
  EXPECT_EQ(StatusToText(3), "UNKNOW");
  EXPECT_EQ(StatusToText(4), "DOWNLOAD_DONE");
}

TEST_F(Config, ThePasswordIsNeverStoredOrLoggedInClear) {
  // The second source has no host and is refused, so only one entry is kept.
  WriteFile("sys/PatchWarden.xml",
            ConfigWith("<version_check host='h' port='21' username='u' password='S3cr&amp;t' time_interval_min='1'/>"
                       "<version_check host='' port='21' username='u' password='S3cr&amp;t'/>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 1u);
  EXPECT_EQ(loaded->config.Entries()[0].password, "S3cr&t");
  ASSERT_TRUE(loaded->config.Save());
  const std::string saved = ReadFile("sys/PatchWarden.xml");
  EXPECT_EQ(saved.find("S3cr"), std::string::npos);
  // Saved under a PWXENC1: prefix, never in clear.
  EXPECT_NE(saved.find("password='PWXENC1:"), std::string::npos);

  loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 1u);
  EXPECT_EQ(loaded->config.Entries()[0].password, "S3cr&t");
  loaded->log.Add("done");
  EXPECT_EQ(ReadFile(GetLogPath()).find("S3cr"), std::string::npos);
  // The .old log is the previous start's log, moved aside when this start began.
  EXPECT_EQ(ReadFile(GetLogPath() + ".old").find("S3cr"), std::string::npos);
  for (const std::string& event : Events(*loaded)) EXPECT_EQ(event.find("S3cr"), std::string::npos);
}

TEST_F(Config, AProtectedPasswordUnderAnotherKeyIsKeptAsItWas) {
  // Protected under a key this installation does not use, so it cannot be read.
  const std::string foreign = PasswordProtector("another key").Protect("pw");
  WriteFile("sys/PatchWarden.xml", ConfigWith("<version_check host='h' port='21' username='u' password='" + foreign + "'/>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Entries().size(), 1u);
  EXPECT_EQ(loaded->config.Entries()[0].password, "");
  ASSERT_TRUE(loaded->config.Save());
  // Saved back unchanged instead of being lost.
  EXPECT_NE(ReadFile("sys/PatchWarden.xml").find("password='" + foreign + "'"), std::string::npos);

  // With the key in PatchWarden.ini under [Security], the same value reads as "pw".
  WriteFile("sys/PatchWarden.ini", "[Security]\r\nPasswordKey=another key\r\n");
  EXPECT_EQ(Load()->config.Entries()[0].password, "pw");
}

// The key of the stored password is read as the updater's other files are: a link at its name, or
// another user's file there, gives no key.
TEST_F(Config, ThePasswordKeyIsReadOnlyFromAFileOfTheUsersOwn) {
  namespace fs = std::filesystem;
  WriteFile("sys/PatchWarden.xml", ConfigWith("<version_check host='h' port='21' username='u' password='" +
                                              PasswordProtector("installation key").Protect("pw") + "'/>"));
  WriteFile("elsewhere.ini", "[Security]\r\nPasswordKey=installation key\r\n");
  struct Case {
    const char* name;
    std::function<bool()> place;  // false: cannot be made here
    const char* password;
  };
  const Case cases[] = {
      {"a file of the user's own", [] { return fs::copy_file("elsewhere.ini", "sys/PatchWarden.ini"); }, "pw"},
      {"a link to a file elsewhere",
       [this] {
         fs::create_symlink(dir() / "elsewhere.ini", "sys/PatchWarden.ini");
         return true;
       },
       ""},
      {"another user's file",
       [] { return fs::copy_file("elsewhere.ini", "sys/PatchWarden.ini") && ::chown("sys/PatchWarden.ini", 65534, 65534) == 0; },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("sys/PatchWarden.ini");
    // GTEST_SKIP ends the whole test, so the only case that can be skipped is listed last.
    if (!c.place()) GTEST_SKIP() << "another user's file (uid 65534) cannot be made here";
    auto loaded = Load();
    ASSERT_EQ(loaded->config.Entries().size(), 1u);
    EXPECT_EQ(loaded->config.Entries()[0].password.str(), c.password);
  }
}

// One bad byte in a stored password is a bad setting: logged, the password taken as empty, the
// source kept and the value saved back as it was.
TEST_F(Config, AMalformedStoredPasswordIsLoggedAndTakenAsEmpty) {
  // Bad padding, bad characters and an empty body after the prefix all count as unreadable.
  for (const char* stored : {"PWXENC1:====", "PWXENC1:=", "PWXENC1:A===", "PWXENC1:!!!!", "PWXENC1:"}) {
    SCOPED_TRACE(stored);
    WriteFile("sys/PatchWarden.xml", ConfigWith("<version_check host='h' port='21' username='u' password='" +
                                                std::string(stored) + "' time_interval_min='1'/>"));
    auto loaded = Load();
    ASSERT_EQ(loaded->config.Entries().size(), 1u);
    EXPECT_EQ(loaded->config.Entries()[0].password, "");
    const auto events = Events(*loaded);
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "version_check host=h username=u: stored password unreadable, taken as empty"),
              events.end());
    ASSERT_TRUE(loaded->config.Save());
    // Saved verbatim, so the stored value is kept.
    EXPECT_NE(ReadFile("sys/PatchWarden.xml").find(std::string("password='") + stored + "'"), std::string::npos);
  }
}

// Texts holding quotes of either kind are escaped, so the saved file reads back the same and a
// reader of attributes finds no attribute inside a text.
TEST_F(Config, QuotesInTextsAreEscapedWhenSaved) {
  const std::string tricky = "say \" password=\"x\" it's";
  // Written in double quotes with &quot;, and read back as the plain text.
  WriteFile("sys/PatchWarden.xml", ConfigWith("<version_check url='http://x/' time_interval_min='1'/>",
                                              "<tray><tip normal=\"say &quot; password=&quot;x&quot; it's\"/></tray>"));
  auto loaded = Load();
  ASSERT_EQ(loaded->config.Texts()[kTipNormal], tricky);
  ASSERT_TRUE(loaded->config.Save());
  const std::string saved = ReadFile("sys/PatchWarden.xml");
  // Saved in single quotes, so both kinds of quote are escaped.
  EXPECT_NE(saved.find("normal='say &quot; password=&quot;x&quot; it&apos;s'"), std::string::npos);
  EXPECT_EQ(Load()->config.Texts()[kTipNormal], tricky);
}

// The user part of a URL never reaches the log or the list: the password in it stays out.
TEST_F(Config, UrlPasswordsAreMaskedInTheLog) {
  WriteFile("sys/PatchWarden.xml",
            ConfigWith("<version_check url='ftp://user:S3cret@h:2121/s.xml' time_interval_min='1'/>"));
  auto loaded = Load();
  loaded->log.Add("Download Control File http[ftp://user:S3cret@h:2121/s.xml] failed");
  const std::string log = ReadFile(GetLogPath());
  EXPECT_EQ(log.find("S3cret"), std::string::npos);
  // The user and password before '@' become ***, while the host, port and path stay.
  EXPECT_NE(log.find("Download Control File http[ftp://***@h:2121/s.xml] failed"), std::string::npos);
  for (const std::string& event : Events(*loaded)) EXPECT_EQ(event.find("S3cret"), std::string::npos);
}

TEST_F(Config, AFailedSaveLeavesTheOldFileWhole) {
  const std::string old = ConfigWith("<version_check url='http://x/' time_interval_min='1'/>",
                                     "<tray><tip normal='" + std::string(4096, 'x') + "'/></tray>");
  WriteFile("sys/PatchWarden.xml", old);
  auto loaded = Load();
  bool saved = false;
  {
    const testing_support::FileSizeLimit limit(1024);  // the write stops short, as on a full disk
    saved = loaded->config.Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile("sys/PatchWarden.xml"), old);
  // Only the sys folder's two files remain, so no partial file is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir() / "sys"), {}), 2);  // no leftovers
}

// A pipe or a folder at the file's name is no file: read at once as one that cannot be used. The
// settings only read: the box is their caller's (the dialog's start), never theirs.
TEST_F(Config, AFileThatCannotBeUsedGivesNoSourcesAndItsWordForTheUser) {
  enum Kind { kFile, kPipe, kFolder };
  struct Case { const char* bytes; ConfigLoad result; const char* word; Kind kind = kFile; };
  const Case cases[] = {
      {nullptr, ConfigLoad::kUnusable, "Load XML error("},
      {"<patch_warden version='1.0'><version_check url='x'/>", ConfigLoad::kUnusable, "Load XML error("},
      {"not xml at all", ConfigLoad::kUnusable, "Load XML error("},
      {"<patch_warden version='2.0'><version_check url='http://x/'/></patch_warden>", ConfigLoad::kWrongVersion,
       "Load XML version error("},
      {nullptr, ConfigLoad::kUnusable, "Load XML error(", kPipe},
      {nullptr, ConfigLoad::kUnusable, "Load XML error(", kFolder},
  };
  for (const Case& c : cases) {
    // The case's index, taken from its place in the array.
    SCOPED_TRACE(std::to_string(&c - cases));
    std::filesystem::remove("sys/PatchWarden.xml");
    if (c.bytes) WriteFile("sys/PatchWarden.xml", c.bytes);
    if (c.kind == kPipe) {
      // The load must give kUnusable instead of waiting on the pipe for a writer.
      ASSERT_EQ(::mkfifo("sys/PatchWarden.xml", 0600), 0);
    }
    if (c.kind == kFolder) std::filesystem::create_directory("sys/PatchWarden.xml");
    testing_support::ModalScript script;  // no answer: a box would fail the case
    CConfigFile config;
    // The no-op callback drops the events the load reports.
    EXPECT_EQ(config.Load([](const std::string&) {}), c.result);
    EXPECT_TRUE(config.Entries().empty());
    // The text for the user gives the settings file's path in parentheses.
    EXPECT_EQ(CConfigFile::LoadErrorText(c.result), std::string(c.word) + GetConfigPath() + ")");
    EXPECT_TRUE(script.MessageBoxTexts().empty());
  }
}

// The log and the download folders are reached from the installation folder by folder, never
// through a link: nothing is written or made where a linked folder leads.
TEST_F(Config, TheLogAndTheDownloadFoldersAreNeverReachedThroughALinkedFolder) {
  WriteFile("sys/PatchWarden.xml", ConfigWith(""));
  std::filesystem::create_directories("elsewhere/log");
  std::filesystem::create_directories("elsewhere/temp");
  // Any log folder already there is removed first, so the link can take its name.
  std::filesystem::remove("log");
  std::filesystem::create_directory_symlink(dir() / "elsewhere/log", "log");
  std::filesystem::create_directory_symlink(dir() / "elsewhere/temp", "temp");
  auto loaded = Load();
  EXPECT_TRUE(std::filesystem::is_empty("elsewhere/log"));
  EXPECT_TRUE(std::filesystem::is_empty("elsewhere/temp"));
  // What could not be written to the log still shows in the list.
  const std::vector<std::string> events = Events(*loaded);
  // Only the version line and the refused download folder are recorded.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "PatchWarden 1.0.0R17 2010/12/13");
  EXPECT_EQ(events[1],
            "Download folder " + GetDownloadFolder() + " refused: a link or no folder on its way, nothing is downloaded");
}

TEST_F(Config, EachStartBeginsAFreshLogAndKeepsThePreviousOne) {
  // A previous log, and one from the run before that.
  WriteFile(GetLogPath(), "last run\r\n");
  WriteFile(GetLogPath() + ".old", "the run before");
  WriteFile("sys/PatchWarden.xml", ConfigWith(""));
  Load();
  // The previous log replaces the older .old.
  EXPECT_EQ(ReadFile(GetLogPath() + ".old"), "last run\r\n");
  // The new log holds one line: the fixed time, the event, the space that Add puts after it, and
  // CRLF, because Write puts '\r' before each '\n'.
  EXPECT_EQ(ReadFile(GetLogPath()), "2019-12-16 09:30:00 PatchWarden 1.0.0R17 2010/12/13 \r\n");
}

TEST(SplitString, KeepsItsQuirkOfALeadingSeparator) {
  struct Case { const char* text; std::vector<std::string> pieces; };
  // A leading separator leaves the text as one piece (',21'), a trailing one adds no empty piece,
  // two together give an empty piece, and empty text gives none. This is why port=',21' above
  // reads no port.
  const Case cases[] = {
      {"21 , 2121,x", {"21 ", " 2121", "x"}},
      {",21", {",21"}},
      {"21,", {"21"}},
      {"21,,22", {"21", "", "22"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitString(c.text, ","), c.pieces) << c.text;
}

}  // namespace
