// The multipart upload against a real receiver on loopback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LogCourier/Upload.h"
#include "LoopbackReceiver.h"
#include "SampleReceiver.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

using logcourier_test::LoopbackReceiver;
using logcourier_test::SampleReceiver;

// Each test runs in a fresh temporary folder set up by TempDirTest. SetUp puts the 300000-byte
// archive_ there, and Upload sends that file and records every progress value it is given.
class UploadTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The overwrite flag 1 replaces any no_proxy already in the environment, and the value stays
    // set for the rest of the process.
    setenv("no_proxy", "127.0.0.1", 1);  // the receiver is reached directly whatever proxy is set
    // The bytes vary with their position, so a body that is cut short, shifted or padded no longer
    // matches archive_ in the byte comparison below.
    for (int i = 0; i < 300000; ++i) archive_ += static_cast<char>((i * 131) % 251);
    WriteFile("Q-u-20240101-013000.zip", archive_);
  }
  // The same name is passed as the local file and as the name sent, and each progress value is
  // appended to progress_ in the order it arrives.
  logcourier::UploadResult Upload(const std::string& server) {
    return logcourier::UploadArchive(server, "Q-u-20240101-013000.zip", "Q-u-20240101-013000.zip",
                                     [this](int position) { progress_.push_back(position); });
  }
  std::string archive_;
  std::vector<int> progress_;
};

TEST_F(UploadTest, PostsTheFormWithItsHeadersLengthAndBytesAndReportsProgressFromFiftyToOneHundred) {
  LoopbackReceiver receiver(LoopbackReceiver::Mode::Answer, 200);
  EXPECT_TRUE(Upload(receiver.server()).ok());
  const std::string request = receiver.Request();
  const std::size_t headEnd = request.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  // The head keeps its last header's CRLF (headEnd + 2), so every header can be searched as
  // "\r\nName: value\r\n". The body starts after the four bytes of the blank line.
  const std::string head = request.substr(0, headEnd + 2);
  const std::string body = request.substr(headEnd + 4);
  // The expected form has two parts: the archive as "trackdata" typed application/zip, then a
  // field "submitted" holding "hello". It is closed by the boundary plus "--", and its size is
  // what Content-Length must state.
  const std::string expectedBody =
      "-----------------------------7b4a6d158c9\r\n"
      "Content-Disposition: form-data; name=\"trackdata\"; filename=\"Q-u-20240101-013000.zip\"\r\n"
      "Content-Type: application/zip\r\n\r\n" +
      archive_ +
      "\r\n-----------------------------7b4a6d158c9\r\n"
      "Content-Disposition: form-data; name=\"submitted\"\r\n\r\nhello\r\n"
      "-----------------------------7b4a6d158c9--\r\n";
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "POST /test// HTTP/1.1");
  EXPECT_NE(head.find("\r\nHost: " + receiver.server() + "\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nContent-Type: multipart/form-data; boundary=---------------------------7b4a6d158c9\r\n"),
            std::string::npos)
      << head;
  EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(expectedBody.size()) + "\r\n"), std::string::npos) << head;
  // With no Expect header, the client does not ask the receiver for a 100-continue answer before
  // sending the body.
  EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
  EXPECT_EQ(body.size(), expectedBody.size());
  // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a failure does not print both 300000-byte
  // bodies.
  EXPECT_TRUE(body == expectedBody);

  // Progress must begin at 50, end at 100 and never fall in between; the last test shows how
  // positions map onto that range.
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.front(), 50);
  EXPECT_EQ(progress_.back(), 100);
  for (std::size_t i = 1; i < progress_.size(); ++i) EXPECT_LE(progress_[i - 1], progress_[i]);
}

// HTTP error statuses come back as Unknown with the status itself as errorCode. A receiver that
// closes mid-body gives ConnectionCut, and every case must carry some error text.
TEST_F(UploadTest, ClassifiesFailuresOfConnectionTransferAndStatus) {
  struct Case {
    const char* name;
    LoopbackReceiver::Mode mode;
    int status;
    logcourier::UploadFailure failure;
    long errorCode;
  };
  const Case cases[] = {
      {"server error", LoopbackReceiver::Mode::Answer, 500, logcourier::UploadFailure::Unknown, 500},
      {"not found", LoopbackReceiver::Mode::Answer, 404, logcourier::UploadFailure::Unknown, 404},
      {"cut mid-body", LoopbackReceiver::Mode::CloseMidBody, 0, logcourier::UploadFailure::ConnectionCut,
       logcourier::kErrorConnectionAborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackReceiver receiver(c.mode, c.status);
    const logcourier::UploadResult result = Upload(receiver.server());
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.errorCode, c.errorCode);
    EXPECT_FALSE(result.errorText.empty());
  }
  const logcourier::UploadResult refused = Upload(LoopbackReceiver::NothingListening());
  EXPECT_EQ(refused.failure, logcourier::UploadFailure::CannotConnect);
  EXPECT_EQ(refused.errorCode, logcourier::kErrorCannotConnect);
  // No file named none.zip exists, so CannotOpenFile is expected rather than CannotConnect, even
  // though nothing listens at that address.
  const logcourier::UploadResult missing =
      logcourier::UploadArchive(LoopbackReceiver::NothingListening(), "none.zip", "none.zip", {});
  EXPECT_EQ(missing.failure, logcourier::UploadFailure::CannotOpenFile);
}

// Another user replaces the archive with a link to a private file of the user's before it is sent:
// the file it leads to is not sent.
TEST_F(UploadTest, AnArchiveThatIsALinkIsNotSent) {
  WriteFile("id_rsa", "PRIVATE KEY");
  std::filesystem::remove("Q-u-20240101-013000.zip");
  std::filesystem::create_symlink(std::filesystem::absolute("id_rsa"), "Q-u-20240101-013000.zip");
  // lchown changes the owner of the link itself, not its target, so a root run still gets a link
  // owned by someone other than the user.
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown("Q-u-20240101-013000.zip", 65534, 65534), 0);
  }
  LoopbackReceiver receiver(LoopbackReceiver::Mode::Answer, 200);
  const logcourier::UploadResult result = Upload(receiver.server());
  EXPECT_EQ(result.failure, logcourier::UploadFailure::CannotOpenFile);
  // An empty result means not even the request headers reached the receiver.
  const std::string received = receiver.StopWaiting();
  EXPECT_EQ(received.find("PRIVATE KEY"), std::string::npos);
  EXPECT_EQ(received, "") << "no request at all";
}

// The receiver the page describes takes the form as the tool sends it, however the server is spelt.
TEST_F(UploadTest, TheSampleReceiverKeepsTheArchiveWhateverTheServersSpelling) {
  // The receiver is given an empty argument here, unlike the https test, which passes it a
  // certificate. Files it keeps appear under "received/".
  SampleReceiver receiver({});
  ASSERT_FALSE(receiver.address().empty());
  const std::string spellings[] = {receiver.address(), "http://" + receiver.address(),
                                   "HTTP://" + receiver.address() + "/"};
  int n = 0;
  for (const std::string& server : spellings) {
    SCOPED_TRACE(server);
    // ++n yields 1, 2 and 3, giving Q-u-20240101-013000.zip, Q-u-20240102-013000.zip and
    // Q-u-20240103-013000.zip. Each spelling stores under its own name, so one upload's file
    // cannot pass another's check.
    const std::string name = "Q-u-2024010" + std::to_string(++n) + "-013000.zip";
    const logcourier::UploadResult result =
        logcourier::UploadArchive(server, "Q-u-20240101-013000.zip", name, {});
    EXPECT_TRUE(result.ok()) << result.errorText;
    EXPECT_TRUE(ReadFile("received/" + name) == archive_);
  }
}

// An https upload server is reached over TLS and its certificate is checked: one the system does
// not trust (here a self-signed one) stops the upload before anything is sent.
TEST_F(UploadTest, AnHttpsServerWhoseCertificateIsNotTrustedGetsNothing) {
  SampleReceiver receiver(logcourier_test::MakeCertificate(logcourier_test::CertificateIssuer::Itself));
  ASSERT_FALSE(receiver.address().empty());
  const logcourier::UploadResult result = Upload("https://" + receiver.address());
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.errorText.find("certificate"), std::string::npos) << result.errorText;
  // An empty "received" folder shows the receiver kept no archive.
  EXPECT_TRUE(std::filesystem::is_empty("received"));
}

// The expected values fit 50 + 50 × position / length rounded down, so 1/3 gives 66 and 50/100
// gives 75. A length of 0 gives 50, a position past the length stays at 100, and 2^40-sized
// operands must not overflow.
TEST(UploadProgressTest, StaysBetweenFiftyAndOneHundredWithoutOverflowOrDivisionByZero) {
  struct Case {
    std::uint64_t position, length;
    int expected;
  };
  const std::uint64_t huge = 1ULL << 40;
  for (const Case& c : {Case{0, 0, 50}, Case{0, 100, 50}, Case{1, 3, 66}, Case{50, 100, 75}, Case{100, 100, 100},
                        Case{huge / 2, huge, 75}, Case{huge, huge, 100}, Case{200, 100, 100}}) {
    EXPECT_EQ(logcourier::UploadProgress(c.position, c.length), c.expected) << c.position << "/" << c.length;
  }
}

}  // namespace
