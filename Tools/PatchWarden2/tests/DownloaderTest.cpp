#include "PatchWarden/Downloader.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FileDigest.h"
#include "LoopbackServer.h"
#include "TrickledTransfer.h"
#include "PatchWarden/DownloadCheck.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"

namespace {

using namespace patchwarden;
using patchwarden_test::kServerTimeoutMs;
using patchwarden_test::LoopbackServer;
namespace fs = std::filesystem;

constexpr std::size_t kInstallerSize = 1 << 20;
constexpr std::size_t kFortyPercent = kInstallerSize * 4 / 10;

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// The Last-Modified date of a file as an HTTP server writes it.
std::string HttpDateOf(const std::string& path) {
  struct stat st {};
  std::tm parts{};
  char text[64] = {};
  if (::stat(path.c_str(), &st) != 0 || gmtime_r(&st.st_mtime, &parts) == nullptr) return "<no date>";
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

class DownloaderTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories("served");
    fs::create_directories("dl");
    WriteFile("served/setup.exe", Pattern(kInstallerSize));
    root_ = fs::absolute("served");
    ASSERT_EQ(win32::OpenFolderBelow("dl", "", win32::MissingFolders::Fail, 0, dl_), win32::FolderOpen::Opened);
  }
  // The file `name` of the download folder "dl".
  LocalFile Dl(const std::string& name) const { return LocalFile(dl_, "dl/", name); }
  bool Http(CDownloader& downloader, const std::string& url, const std::string& name) {
    LocalFile local = Dl(name);
    return downloader.DownloadHttp(url, local);
  }

  CDownloader MakeDownloader() {
    return CDownloader(DownloadReporter{[this](const std::string& e) { events_.push_back(e); },
                                        [this] { ++notices_; noticePercent_ = downloader_ ? downloader_->m_percent.load() : -1; },
                                        {}});
  }

  bool HasEvent(const std::string& text) const {
    return std::find(events_.begin(), events_.end(), text) != events_.end();
  }
  bool HasEventStarting(const std::string& prefix) const {
    return std::any_of(events_.begin(), events_.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  testing_support::ManualClock clock_;
  fs::path root_;
  win32::FileDescriptor dl_;
  std::vector<std::string> events_;
  int notices_ = 0;
  double noticePercent_ = -1;
  CDownloader* downloader_ = nullptr;
};

class HttpDownloadTest : public DownloaderTest {
 protected:
  void SetUp() override {
    DownloaderTest::SetUp();
    server_ = std::make_unique<LoopbackServer>(PATCHWARDEN_HTTP_SERVER, root_);
    ASSERT_NE(server_->port(), 0);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + path;
  }
  // Leaves the first `length` bytes of the served installer and their record, as a download cut
  // off there does whose first answer gave no entity tag, only its date.
  void MakePartial(const std::string& url, std::size_t length) {
    CDownloader query({});
    RemoteFileInfo info;
    ASSERT_TRUE(query.QueryHttpFileSize(url, &info));
    ASSERT_EQ(server_->NextLine().rfind("GET ", 0), 0u);
    CDownloadCheck check;
    ASSERT_EQ(check.Open(Dl("setup.exe"), info.size, true, info.lastModified), CDownloadCheck::kOpenNew);
    check.KeepValidator("", HttpDateOf("served/setup.exe"));
    const std::string bytes = Pattern(kInstallerSize);
    ASSERT_EQ(check.Append(bytes.data(), length), length);
  }

  std::unique_ptr<LoopbackServer> server_;
};

TEST_F(HttpDownloadTest, ResumesAnInstallerCutOffAtFortyPercent) {
  const std::string url = Url("/setup.exe");
  MakePartial(url, kFortyPercent);
  CDownloader downloader = MakeDownloader();
  downloader_ = &downloader;
  downloader.m_waitingForConnection = true;

  ASSERT_TRUE(Http(downloader, url, "setup.exe"));
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
  EXPECT_TRUE(HasEvent("Contiune Download " + url + " File, Start Offset 419430, Total Size 1048576 "));
  EXPECT_TRUE(HasEvent("Download " + url + " (Size: 1048576) successful!!"));
  server_->NextLine();  // the size query
  // The part's record keeps the date its answer gave with no tag: resumed only if the file is still of it.
  EXPECT_EQ(server_->NextLine(), "GET /setup.exe range=bytes=419430- ua=Mozilla/4.0 (compatible; MSIE 5.00; Windows 98) "
                                 "if-range=" + HttpDateOf("served/setup.exe"));
  EXPECT_EQ(notices_, 1);
  EXPECT_DOUBLE_EQ(noticePercent_, 100.0 * kFortyPercent / kInstallerSize);
  EXPECT_DOUBLE_EQ(downloader.m_percent.load(), 100.0);
  EXPECT_FALSE(downloader.m_waitingForConnection.load());

  // Complete with a valid record: nothing more is fetched.
  events_.clear();
  ASSERT_TRUE(Http(downloader, url, "setup.exe"));
  EXPECT_TRUE(HasEvent("dl/setup.exe File is Download Success!!"));
  EXPECT_FALSE(HasEvent("Start to download http"));
}

// The body is read in blocks of 64 KiB with the pause after each: 1 MiB pauses 16 times (each
// pause moves the manual clock by its millisecond).
TEST_F(HttpDownloadTest, ReadsBlocksOf64KiBWithOnePauseEach) {
  CDownloader downloader = MakeDownloader();
  const std::int64_t before = clock_.SteadyNanoseconds();
  ASSERT_TRUE(Http(downloader, Url("/setup.exe"), "setup.exe"));
  EXPECT_EQ(clock_.SteadyNanoseconds() - before, 16 * 1'000'000);
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
}

TEST_F(HttpDownloadTest, StartsAnewWhenThePartialDoesNotFitTheServer) {
  struct Case {
    const char* name;
    int flippedRecordByte;  // -1: the served file gets a new Last-Modified time instead
  };
  const Case cases[] = {{"new Last-Modified", -1}, {"digest byte", 0}, {"time byte", 20}, {"check byte", 48}};
  const std::string url = Url("/setup.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    fs::remove("dl/setup.exe");
    MakePartial(url, kFortyPercent);
    if (c.flippedRecordByte < 0) {
      fs::last_write_time(root_ / "setup.exe", fs::last_write_time(root_ / "setup.exe") + std::chrono::hours(1));
    } else {
      std::fstream record("dl/setup.exe.sck", std::ios::in | std::ios::out | std::ios::binary);
      record.seekg(c.flippedRecordByte);
      const char byte = static_cast<char>(record.get() ^ 0x01);
      record.seekp(c.flippedRecordByte);
      record.put(byte);
    }
    CDownloader downloader = MakeDownloader();
    ASSERT_TRUE(Http(downloader, url, "setup.exe"));
    EXPECT_TRUE(HasEvent("New Download " + url + " File Total Size 1048576 "));
    server_->NextLine();
    EXPECT_EQ(server_->NextLine(), "GET /setup.exe range=- ua=-");
    EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
  }
}

// The server cuts the transfer, then serves other bytes of the same length and date under another
// entity tag. The resumed request asks for the rest only if the file is still the one the part came
// from, so the server answers with all of the new file: the part goes, and the next attempt fetches
// that whole. No attempt ends with a mix of the two.
TEST_F(HttpDownloadTest, APartIsResumedOnlyFromTheFileItCameFrom) {
  const std::string firstTag = "\"" + patchwarden_test::Md5Of("served/setup.exe") + "\"";
  const auto date = fs::last_write_time(root_ / "setup.exe");
  CDownloader downloader = MakeDownloader();
  EXPECT_FALSE(Http(downloader, Url("/cut/setup.exe"), "setup.exe"));
  ASSERT_EQ(fs::file_size("dl/setup.exe"), kInstallerSize / 2);
  std::string second = Pattern(kInstallerSize);
  std::reverse(second.begin(), second.end());
  WriteFile("served/setup.exe", second);
  fs::last_write_time(root_ / "setup.exe", date);

  EXPECT_FALSE(Http(downloader, Url("/setup.exe"), "setup.exe"));
  EXPECT_FALSE(fs::exists("dl/setup.exe"));
  for (int request = 0; request < 3; ++request) server_->NextLine();  // the cut one's two, a size query
  EXPECT_EQ(server_->NextLine(), "GET /setup.exe range=bytes=524288- ua=Mozilla/4.0 (compatible; MSIE 5.00; Windows 98) "
                                 "if-range=" + firstTag);
  EXPECT_TRUE(Http(downloader, Url("/setup.exe"), "setup.exe"));
  EXPECT_TRUE(ReadFile("dl/setup.exe") == second);
}

// A part is resumed only where the answer that began it told its file exactly: by a strong tag, or,
// where it gave no tag, by its Last-Modified date. After a weak tag nothing tells a file rebuilt
// with the same size and date: the part goes and the file is fetched whole, never mixed.
TEST_F(HttpDownloadTest, OnlyWhatTellsThePartsFileResumesIt) {
  struct Case {
    const char* name;
    std::string modes;  // how the server answers
    bool rebuilt;       // after the cut, other bytes of the same size and date
    const char* resumedBy;  // "tag" or "date"; null: fetched whole, no range asked
  };
  const Case cases[] = {
      {"weak tag, file rebuilt", "/weak/", true, nullptr},
      {"weak tag, same file", "/weak/", false, nullptr},
      {"no tag, same file", "/notag/", false, "date"},
      {"strong tag, same file", "/", false, "tag"},
  };
  const auto date = fs::last_write_time(root_ / "setup.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("dl/setup.exe");
    fs::remove("dl/setup.exe.sck");
    WriteFile("served/setup.exe", Pattern(kInstallerSize));
    fs::last_write_time(root_ / "setup.exe", date);
    CDownloader downloader = MakeDownloader();
    EXPECT_FALSE(Http(downloader, Url(c.modes + "cut/setup.exe"), "setup.exe"));
    ASSERT_EQ(fs::file_size("dl/setup.exe"), kInstallerSize / 2);
    if (c.rebuilt) {
      std::string other = Pattern(kInstallerSize);
      std::reverse(other.begin(), other.end());
      WriteFile("served/setup.exe", other);
      fs::last_write_time(root_ / "setup.exe", date);
    }
    server_->LinesSoFar();

    EXPECT_TRUE(Http(downloader, Url(c.modes + "setup.exe"), "setup.exe"));
    EXPECT_TRUE(ReadFile("dl/setup.exe") == ReadFile("served/setup.exe"));
    const std::string tag = "\"" + patchwarden_test::Md5Of("served/setup.exe") + "\"";
    const std::string resumed = "range=bytes=524288- ua=Mozilla/4.0 (compatible; MSIE 5.00; Windows 98) if-range=";
    const std::string asked = !c.resumedBy                    ? "range=- ua=-"
                              : std::string(c.resumedBy) == "tag" ? resumed + tag
                                                                : resumed + HttpDateOf("served/setup.exe");
    EXPECT_EQ(server_->LinesSoFar().back(), "GET " + c.modes + "setup.exe " + asked);
  }
}

TEST_F(HttpDownloadTest, AnIgnoredRangeDeletesFileAndRecordAndFails) {
  const std::string url = Url("/norange/setup.exe");
  MakePartial(url, kFortyPercent);
  CDownloader downloader = MakeDownloader();
  EXPECT_FALSE(Http(downloader, url, "setup.exe"));
  EXPECT_FALSE(fs::exists("dl/setup.exe"));
  EXPECT_FALSE(fs::exists("dl/setup.exe.sck"));
  // The next attempt fetches the whole file.
  EXPECT_TRUE(Http(downloader, url, "setup.exe"));
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
}

TEST_F(HttpDownloadTest, FailsBeforeAnyByteWithoutLastModifiedOrFile) {
  for (const char* path : {"/nolm/setup.exe", "/missing.exe"}) {
    SCOPED_TRACE(path);
    CDownloader downloader = MakeDownloader();
    EXPECT_FALSE(Http(downloader, Url(path), "setup.exe"));
    EXPECT_FALSE(fs::exists("dl/setup.exe"));
  }
  EXPECT_TRUE(events_.empty());
}

TEST_F(HttpDownloadTest, ScriptsAreFetchedWholeWithoutNoticeOrPercent) {
  WriteFile("served/update.xml", "<script/>");
  WriteFile("dl/update.xml", "<scr");  // a stale part is never resumed
  CDownloader downloader = MakeDownloader();
  ASSERT_TRUE(Http(downloader, Url("/update.xml"), "update.xml"));
  EXPECT_EQ(ReadFile("dl/update.xml"), "<script/>");
  EXPECT_EQ(notices_, 0);
  EXPECT_EQ(downloader.m_percent.load(), 0.0);
  // A script may carry a password in clear: private to its owner, the stale part's mode not kept.
  EXPECT_EQ(fs::status("dl/update.xml").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A server that claims 10^15 bytes is refused from its announced length: nothing is written.
TEST_F(HttpDownloadTest, ADownloadTheDiskCannotHoldIsRefusedBeforeAnyByte) {
  CDownloader downloader = MakeDownloader();
  const std::string url = Url("/huge/setup.exe");
  EXPECT_FALSE(Http(downloader, url, "setup.exe"));
  EXPECT_TRUE(HasEventStarting("Download " + url + " refused: 1000000000000000 bytes announced, ")) << events_.size();
  EXPECT_FALSE(fs::exists("dl/setup.exe"));
  EXPECT_FALSE(fs::exists("dl/setup.exe.sck"));
}

// What may stand at the download's names in a folder others can write to. It is never written
// through or waited on: it goes, and the download ends as files of the updater's own.
TEST_F(HttpDownloadTest, APipeOrLinkAtTheDownloadNamesIsReplacedNotUsed) {
  struct Case {
    const char* name;
    const char* planted;
    bool pipe;  // else a link to "outside"
  };
  const Case cases[] = {{"pipe at the installer", "dl/small.exe", true},
                        {"pipe at its record", "dl/small.exe.sck", true},
                        {"link at the installer", "dl/small.exe", false},
                        {"link at its record", "dl/small.exe.sck", false}};
  const std::string installer = Pattern(1000);  // a pipe takes it all: the old code did not block on it
  WriteFile("served/small.exe", installer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("dl/small.exe");
    fs::remove("dl/small.exe.sck");
    WriteFile("outside", "not the updater's");
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(c.planted, 0666), 0);
    } else {
      fs::create_symlink(fs::absolute("outside"), c.planted);
    }
    CDownloader downloader = MakeDownloader();
    EXPECT_TRUE(Http(downloader, Url("/small.exe"), "small.exe"));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status("dl/small.exe")));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status("dl/small.exe.sck")));
    EXPECT_EQ(ReadFile("dl/small.exe"), installer);
    EXPECT_EQ(ReadFile("outside"), "not the updater's");
  }
}

// A finished download and a record that fits it, planted by another user, count for nothing:
// both go and the file is fetched afresh.
TEST_F(HttpDownloadTest, ADownloadAndRecordOfAnotherUserAreFetchedAfresh) {
  constexpr uid_t kNobody = 65534;
  const std::string url = Url("/setup.exe");
  CDownloader query({});
  RemoteFileInfo info;
  ASSERT_TRUE(query.QueryHttpFileSize(url, &info));
  {
    CDownloadCheck planted;
    ASSERT_EQ(planted.Open(Dl("setup.exe"), info.size, true, info.lastModified), CDownloadCheck::kOpenNew);
    const std::string bytes(kInstallerSize, 'P');
    ASSERT_EQ(planted.Append(bytes.data(), bytes.size()), bytes.size());
  }
  for (const char* name : {"dl/setup.exe", "dl/setup.exe.sck"}) {
    if (::chown(name, kNobody, kNobody) != 0) GTEST_SKIP() << "files of another user (uid 65534) cannot be made here";
  }
  CDownloader downloader = MakeDownloader();
  ASSERT_TRUE(Http(downloader, url, "setup.exe"));
  EXPECT_TRUE(HasEvent("New Download " + url + " File Total Size 1048576 "));
  EXPECT_TRUE(ReadFile("dl/setup.exe") == Pattern(kInstallerSize));  // not the planted bytes
  for (const char* name : {"dl/setup.exe", "dl/setup.exe.sck"}) {
    struct stat st {};
    ASSERT_EQ(::lstat(name, &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid()) << name;
  }
}

TEST_F(HttpDownloadTest, AStopEndsTheTransferAndKeepsThePartForTheResume) {
  const std::string url = Url("/setup.exe");
  MakePartial(url, kFortyPercent);
  CDownloader downloader = MakeDownloader();
  downloader.RequestStop();
  EXPECT_FALSE(Http(downloader, url, "setup.exe"));
  EXPECT_TRUE(fs::exists("dl/setup.exe.sck"));
  EXPECT_GE(fs::file_size("dl/setup.exe"), kFortyPercent);
}

// A loopback port that listens and never accepts: a test asks whether anything reached it.
class QuietPort {
 public:
  QuietPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 4) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~QuietPort() { ::close(fd_); }
  QuietPort(const QuietPort&) = delete;
  QuietPort& operator=(const QuietPort&) = delete;
  int port() const { return port_; }
  bool Reached() const {
    const int peer = ::accept(fd_, nullptr, nullptr);
    if (peer < 0) return false;
    ::close(peer);
    return true;
  }

 private:
  int fd_;
  int port_ = 0;
};

// Only http, https and ftp are fetched, redirects are followed to http(s) only and a few at most,
// and an answer that still redirects at the end stores nothing.
TEST_F(HttpDownloadTest, FollowsHttpRedirectsAndRefusesOtherSchemes) {
  QuietPort quiet;
  ASSERT_NE(quiet.port(), 0);
  const std::string gopher = "gopher://127.0.0.1:" + std::to_string(quiet.port()) + "/_PING";
  const std::string ftpOut = "ftp://127.0.0.1:" + std::to_string(quiet.port()) + "/setup.exe";
  struct Case {
    std::string url;
    bool fetched;
  };
  const Case cases[] = {
      {Url("/redirect/2/setup.exe"), true},
      {Url("/redirect/9/setup.exe"), false},
      {Url("/loop/setup.exe"), false},
      {Url("/noloc/setup.exe"), false},
      {Url("/away?to=") + gopher, false},
      {Url("/away?to=") + ftpOut, false},
      {Url("/away?to=file:///etc/passwd"), false},
      {gopher, false},
      {"file://" + (root_ / "setup.exe").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    fs::remove("dl/setup.exe");
    fs::remove("dl/setup.exe.sck");
    CDownloader downloader = MakeDownloader();
    EXPECT_EQ(Http(downloader, c.url, "setup.exe"), c.fetched);
    if (c.fetched) {
      EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
    } else {
      EXPECT_FALSE(fs::exists("dl/setup.exe") && fs::file_size("dl/setup.exe") > 0);
    }
    EXPECT_FALSE(quiet.Reached());
  }
}

// A server that stops sending holds the transfer only up to the stall limit; the part stays for
// the resume, which completes it.
TEST_F(HttpDownloadTest, AStalledTransferFailsAfterTheLimitAndResumesLater) {
  bool result = true;
  std::atomic<bool> finished{false};
  CDownloader downloader = MakeDownloader();
  std::thread transfer([&] {
    result = Http(downloader, Url("/stall/setup.exe"), "setup.exe");
    finished = true;
  });
  // The size query is the server's first request to that path, the transfer its second.
  for (std::string line = server_->NextLine(); line != "stalling 2" && line != "<none>";) line = server_->NextLine();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the half sent has arrived
  clock_.Advance(CDownloader::kStallLimitMs - 1000);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // libcurl looks at least once a second
  EXPECT_FALSE(finished.load());
  const auto bounded = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerTimeoutMs);
  while (!finished.load() && std::chrono::steady_clock::now() < bounded) {
    clock_.Advance(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  transfer.join();
  EXPECT_EQ(fs::file_size("dl/setup.exe"), kInstallerSize / 2);  // what arrived is kept
  EXPECT_FALSE(result);
  EXPECT_TRUE(HasEvent("Internet Exception " + Url("/stall/setup.exe") + "(no data moved for 60 s)"));
  EXPECT_TRUE(fs::exists("dl/setup.exe.sck"));

  EXPECT_TRUE(Http(downloader, Url("/setup.exe"), "setup.exe"));
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
}

// An installer's fetch must be done within a time scaled to its announced size, told in the log: a
// server that trickles it (20 bytes a second, never stalling) holds it no longer. What arrived stays
// for the resume.
TEST_F(HttpDownloadTest, ATrickledInstallerFailsAtItsWholeTimeLimit) {
  WriteFile("served/small.exe", Pattern(3 * CDownloader::kInstallerLeastBytesPerSecond - 100));
  const std::int64_t limitMs = CDownloader::kInstallerBaseTimeMs + 3000;
  const std::string url = Url("/trickle/small.exe");
  CDownloader downloader = MakeDownloader();
  std::atomic<bool> finished{false};
  bool result = true;
  std::thread transfer([&] {
    result = Http(downloader, url, "small.exe");
    finished = true;
  });
  EXPECT_TRUE(patchwarden_test::AdvanceWhileTrickling(*server_, clock_, 2, limitMs - 2000,
                                                      [&] { return finished.load(); }))
      << "the transfer ended, or no byte came or was looked at";
  clock_.Advance(2000);
  EXPECT_TRUE(patchwarden_test::AwaitFinished(finished)) << "the trickle still holds the transfer";
  if (!finished.load()) downloader.RequestStop();
  transfer.join();
  EXPECT_FALSE(result);
  EXPECT_TRUE(HasEvent("Download " + url + " must be done within 603 s, for its 24476 bytes"));
  EXPECT_TRUE(HasEvent("Internet Exception " + url + "(not done within 603 s)"));
  EXPECT_TRUE(fs::exists("dl/small.exe.sck"));
  EXPECT_GT(fs::file_size("dl/small.exe"), 0u);
}

class HttpsDownloadTest : public DownloaderTest {
 protected:
  // A certificate authority of the test's own ("ca.pem") and a certificate it signed for 127.0.0.1
  // ("cert.pem", "key.pem").
  void MakeAuthority() {
    WriteFile("san.cnf", "subjectAltName=IP:127.0.0.1\n");
    const std::vector<std::string> newKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    std::vector<std::string> authority = {"/usr/bin/openssl", "req", "-x509", "-subj", "/CN=Updater Test Authority",
                                          "-days", "1", "-keyout", "ca.key", "-out", "ca.pem"};
    std::vector<std::string> request = {"/usr/bin/openssl", "req", "-subj", "/CN=127.0.0.1", "-keyout", "key.pem",
                                        "-out", "server.csr"};
    authority.insert(authority.begin() + 2, newKey.begin(), newKey.end());
    request.insert(request.begin() + 2, newKey.begin(), newKey.end());
    const std::vector<std::string> sign = {"/usr/bin/openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem",
                                           "-CAkey", "ca.key", "-CAcreateserial", "-days", "1", "-extfile",
                                           "san.cnf", "-out", "cert.pem"};
    for (const std::vector<std::string>& step : {authority, request, sign}) {
      testing_support::ChildProcess openssl(step, {}, testing_support::ChildErrors::InOutput);
      while (openssl.ReadLine(kServerTimeoutMs)) {
      }
      ASSERT_EQ(openssl.WaitExit(kServerTimeoutMs), 0) << step[1];
    }
  }
};

// A fetch begun over https follows redirects over https only: whoever sits on a plain http leg
// could change the script, and with it the installer's address and digest, or the installer.
TEST_F(HttpsDownloadTest, AFetchBegunOverHttpsIsNeverRedirectedToHttp) {
  ASSERT_NO_FATAL_FAILURE(MakeAuthority());
  LoopbackServer secure(PATCHWARDEN_HTTP_SERVER, root_,
                        {fs::absolute("cert.pem").string(), fs::absolute("key.pem").string()});
  LoopbackServer plain(PATCHWARDEN_HTTP_SERVER, root_);
  ASSERT_NE(secure.port(), 0);
  ASSERT_NE(plain.port(), 0);
  WriteFile("served/update.xml", "<update version='1.0'/>");
  const std::string https = "https://127.0.0.1:" + std::to_string(secure.port());
  const std::string http = "http://127.0.0.1:" + std::to_string(plain.port());
  struct Case {
    std::string path;  // on the https server
    const char* name;
    bool fetched;
  };
  const Case cases[] = {
      {"/redirect/2/setup.exe", "setup.exe", true},
      {"/away?to=" + https + "/update.xml", "update.xml", true},
      {"/away?to=" + http + "/setup.exe", "setup.exe", false},
      {"/away?to=" + http + "/update.xml", "update.xml", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove(std::string("dl/") + c.name);
    fs::remove(std::string("dl/") + c.name + ".sck");
    CDownloader downloader = MakeDownloader();
    downloader.TrustOnlyAuthorities(fs::absolute("ca.pem").string());
    EXPECT_EQ(Http(downloader, https + c.path, c.name), c.fetched) << testing::PrintToString(events_);
    if (c.fetched) {
      EXPECT_TRUE(ReadFile(std::string("dl/") + c.name) == ReadFile(std::string("served/") + c.name));
    } else {
      EXPECT_FALSE(fs::exists(std::string("dl/") + c.name) && fs::file_size(std::string("dl/") + c.name) > 0);
    }
    EXPECT_TRUE(plain.LinesSoFar().empty()) << "the http server was asked";
  }
}

// A server whose certificate no trusted authority signed is refused: the checks stay on.
TEST_F(HttpsDownloadTest, AnUntrustedCertificateIsRefused) {
  testing_support::ChildProcess makeCertificate({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                                 "-subj", "/CN=127.0.0.1", "-days", "1", "-keyout", "key.pem",
                                                 "-out", "cert.pem"});
  ASSERT_EQ(makeCertificate.WaitExit(kServerTimeoutMs), 0);
  LoopbackServer server(PATCHWARDEN_HTTP_SERVER, root_,
                        {fs::absolute("cert.pem").string(), fs::absolute("key.pem").string()});
  ASSERT_NE(server.port(), 0);
  CDownloader downloader = MakeDownloader();
  const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/setup.exe";
  EXPECT_FALSE(Http(downloader, url, "setup.exe"));
  EXPECT_TRUE(HasEventStarting("Get File Info Exception " + url + "("));
  EXPECT_FALSE(fs::exists("dl/setup.exe"));
}

class FtpDownloadTest : public DownloaderTest {
 protected:
  void SetUp() override {
    DownloaderTest::SetUp();
    server_ = std::make_unique<LoopbackServer>(PATCHWARDEN_FTP_SERVER, root_);
    ASSERT_NE(server_->port(), 0);
  }
  FtpRequest Request(const std::string& remote) const {
    return FtpRequest{"127.0.0.1", server_->port(), "updater", "secret", remote};
  }
  bool Ftp(CDownloader& downloader, const FtpRequest& request, const std::string& name) {
    LocalFile local = Dl(name);
    return downloader.DownloadFtp(request, local);
  }
  std::unique_ptr<LoopbackServer> server_;
};

TEST_F(FtpDownloadTest, ResumesAnInstallerByTheLocalLength) {
  WriteFile("dl/setup.exe", Pattern(kInstallerSize).substr(0, kFortyPercent));
  CDownloader downloader = MakeDownloader();
  ASSERT_TRUE(Ftp(downloader, Request("/setup.exe"), "setup.exe"));
  std::string rest = server_->NextLine();
  if (rest == "REST 0") rest = server_->NextLine();  // the size probe asks whether REST works
  EXPECT_EQ(rest, "REST 419430");
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
  EXPECT_EQ(downloader.m_percent.load(), 100.0);
  EXPECT_EQ(notices_, 1);
  EXPECT_TRUE(HasEvent("Download ftp successful"));
}

TEST_F(FtpDownloadTest, ALocalFileLongerThanTheRemoteOneStartsAnew) {
  WriteFile("dl/setup.exe", Pattern(kInstallerSize) + "trailing bytes");
  CDownloader downloader = MakeDownloader();
  ASSERT_TRUE(Ftp(downloader, Request("/setup.exe"), "setup.exe"));
  EXPECT_EQ(ReadFile("dl/setup.exe"), Pattern(kInstallerSize));
}

// The first connection announces 1000 bytes; the one that fetches the file learns no length. What
// is received is bounded by that length and the file's own bound, and a mismatch is told.
TEST_F(FtpDownloadTest, TheBytesReceivedAreBoundedByTheLengthAnnounced) {
  struct Case {
    const char* name;
    std::size_t served;
    const char* event;
  };
  const Case cases[] = {
      {"unsized-long.xml", 4 << 20, "Download /unsized-long.xml stopped: more than the 1000 bytes announced"},
      {"unsized-short.xml", 10, "Download /unsized-short.xml incomplete: 10 of the 1000 bytes announced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("served/" + std::string(c.name), std::string(c.served, 'x'));
    CDownloader downloader = MakeDownloader();
    FtpRequest request = Request(std::string("/") + c.name);
    request.maxBytes = 1 << 20;
    EXPECT_FALSE(Ftp(downloader, request, "script.xml"));
    EXPECT_LE(fs::file_size("dl/script.xml"), std::min<std::size_t>(c.served, 1000));
    EXPECT_TRUE(HasEvent(c.event));
  }
}

TEST_F(FtpDownloadTest, AMissingRemoteFileFailsWithItsEvent) {
  CDownloader downloader = MakeDownloader();
  EXPECT_FALSE(Ftp(downloader, Request("/absent.exe"), "absent.exe"));
  EXPECT_TRUE(HasEventStarting("Can't find ftp target file("));
}

}  // namespace
