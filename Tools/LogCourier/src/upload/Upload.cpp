#include "LogCourier/Upload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "LogCourier/Archive.h"
#include "LogCourier/OwnFile.h"
#include "Win32/Files.h"

namespace logcourier {
namespace {

constexpr std::size_t kErrorTextLimit = 259;
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;  // a transfer slower than 1 byte/s for this long is cut

using Easy = std::unique_ptr<CURL, void (*)(CURL*)>;
using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The request body: the form head, the archive's bytes read as they are sent, the form tail.
class FormBody {
 public:
  FormBody(std::string head, int archive, std::uint64_t archiveLength, std::string tail,
           const std::function<void(int)>& progress)
      : head_(std::move(head)), archive_(archive), length_(archiveLength), tail_(std::move(tail)), progress_(progress) {}

  static size_t Read(char* buffer, size_t size, size_t count, void* self) {
    return static_cast<FormBody*>(self)->Fill(buffer, size * count);
  }

 private:
  size_t Fill(char* buffer, size_t room) {
    if (headSent_ < head_.size()) return CopyFrom(head_, headSent_, buffer, room);
    if (!archiveDone_) {
      if (progress_) progress_(UploadProgress(position_, length_));
      ssize_t got = 0;
      do {
        got = ::read(archive_, buffer, room);
      } while (got < 0 && errno == EINTR);
      if (got < 0) return CURL_READFUNC_ABORT;
      position_ += static_cast<std::uint64_t>(got);
      if (got > 0) return static_cast<size_t>(got);
      archiveDone_ = true;
    }
    return CopyFrom(tail_, tailSent_, buffer, room);
  }

  static size_t CopyFrom(const std::string& text, size_t& sent, char* buffer, size_t room) {
    const size_t n = std::min(room, text.size() - sent);
    std::memcpy(buffer, text.data() + sent, n);
    sent += n;
    return n;
  }

  std::string head_;
  int archive_;  // read as it is sent
  std::uint64_t length_;
  std::uint64_t position_ = 0;
  std::string tail_;
  const std::function<void(int)>& progress_;
  size_t headSent_ = 0;
  size_t tailSent_ = 0;
  bool archiveDone_ = false;
};

size_t DropAnswer(char*, size_t size, size_t count, void*) { return size * count; }

// The certificate check's result, as the TLS library numbers it (CURLINFO_SSL_VERIFYRESULT), and
// the problem it names; a result of none with a failed check is curl's own check of the host name.
struct VerifyResult {
  long code;
  CertificateProblem problem;
};
constexpr VerifyResult kVerifyResults[] = {
    {0, CertificateProblem::OtherHost},        {9, CertificateProblem::NotYetValid},
    {10, CertificateProblem::Expired},         {18, CertificateProblem::SelfSigned},
    {19, CertificateProblem::SelfSigned},      {2, CertificateProblem::UnknownIssuer},
    {20, CertificateProblem::UnknownIssuer},   {21, CertificateProblem::UnknownIssuer},
    {62, CertificateProblem::OtherHost},
};

CertificateProblem CertificateProblemOf(CURL* easy) {
  long verified = -1;
  if (curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verified) != CURLE_OK) return CertificateProblem::Other;
  for (const VerifyResult& result : kVerifyResults) {
    if (result.code == verified) return result.problem;
  }
  return CertificateProblem::Other;
}

// `easy`: the transfer that failed, or none.
UploadResult FailureOf(CURLcode code, const char* detail, CURL* easy) {
  UploadResult result;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      result.failure = UploadFailure::CannotConnect;
      result.errorCode = kErrorCannotConnect;
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      result.failure = UploadFailure::ConnectionCut;
      result.errorCode = kErrorConnectionAborted;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      result.failure = UploadFailure::UntrustedCertificate;
      result.errorCode = static_cast<long>(code);
      result.certificate = easy ? CertificateProblemOf(easy) : CertificateProblem::Other;
      break;
    default:
      result.failure = UploadFailure::Unknown;
      result.errorCode = static_cast<long>(code);
      break;
  }
  result.errorText = std::string(curl_easy_strerror(code));
  if (detail && *detail) result.errorText += std::string(": ") + detail;
  result.errorText += "\r\n";
  return result;
}

// The upload URL's scheme and the rest of `server`: "https://host[:port]" is sent over TLS, with the
// server's certificate checked; "http://host[:port]" and a bare "host[:port]" in clear.
struct ServerUrl {
  const char* scheme;
  std::string hostAndPort;
};

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

ServerUrl SplitServer(const std::string& server) {
  for (const char* scheme : {"https", "http"}) {
    const std::string prefix = std::string(scheme) + "://";
    if (StartsWithNoCase(server, prefix)) {
      std::string rest = server.substr(prefix.size());
      while (!rest.empty() && rest.back() == '/') rest.pop_back();
      return {scheme, rest};
    }
  }
  return {"http", server};
}

}  // namespace

std::string MakeMultipartHead(const std::string& boundary, const std::string& fileName) {
  return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"trackdata\"; filename=\"" + fileName +
         "\"\r\nContent-Type: application/zip\r\n\r\n";
}

std::string MakeMultipartTail(const std::string& boundary) {
  return "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\nhello\r\n--" + boundary +
         "--\r\n";
}

int UploadProgress(std::uint64_t position, std::uint64_t length) {
  if (length == 0) return 50;
  if (position > length) position = length;
  return static_cast<int>(position * 50 / length + 50);
}

UploadResult UploadArchive(const std::string& server, const std::string& archivePath, const std::string& archiveName,
                           const std::function<void(int)>& progress) {
  if (server.empty()) {
    UploadResult result;
    result.failure = UploadFailure::NoServer;
    return result;
  }
  // The archive lies in a folder others may write to: only the user's own file is sent, never
  // what a link put in its place leads to.
  win32::FileDescriptor archive;
  const bool opened = win32::OpenOwnFile(archivePath, O_RDONLY, 0, archive) == win32::OwnFileOpen::Opened;
  struct stat info;
  if (!opened || ::fstat(archive.get(), &info) != 0) {
    UploadResult result;
    result.failure = UploadFailure::CannotOpenFile;
    return result;
  }
  const auto archiveLength = static_cast<std::uint64_t>(info.st_size);
  std::string head = MakeMultipartHead(kBoundary, archiveName);
  std::string tail = MakeMultipartTail(kBoundary);
  const auto contentLength = static_cast<curl_off_t>(head.size() + archiveLength + tail.size());
  FormBody body(std::move(head), archive.get(), archiveLength, std::move(tail), progress);

  InitCurlOnce();
  Easy easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) return FailureOf(CURLE_FAILED_INIT, nullptr, nullptr);
  const std::string contentType = std::string("Content-Type: multipart/form-data; boundary=") + kBoundary;
  curl_slist* headers = curl_slist_append(nullptr, contentType.c_str());
  if (headers) headers = curl_slist_append(headers, "Expect:");
  HeaderList headerList(headers, curl_slist_free_all);
  const ServerUrl target = SplitServer(server);
  const std::string url = std::string(target.scheme) + "://" + target.hostAndPort + "/" + kUploadObject;
  char detail[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, target.scheme);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, contentLength);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &FormBody::Read);
  curl_easy_setopt(h, CURLOPT_READDATA, &body);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &DropAnswer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) return FailureOf(code, detail, h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    UploadResult result;
    result.failure = UploadFailure::Unknown;
    result.errorCode = status;
    result.errorText = "HTTP status " + std::to_string(status) + "\r\n";
    return result;
  }
  return {};
}

void AppendErrorEntry(const std::string& logPath, std::int64_t unixMilliseconds, long errorCode,
                      const std::string& errorText) {
  const ChinaTime t = ToChinaTime(unixMilliseconds);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d\\%02d\\%02d %02d:%02d:%02d %ld-", t.year, t.month, t.day, t.hour, t.minute,
                t.second, errorCode);
  const std::string text = errorText.substr(0, kErrorTextLimit);
  // Up to the first zero byte, as the entry was written as a C string.
  WriteOwnFile(logPath, stamp + text.substr(0, text.find('\0')), O_APPEND, 0666, win32::MissingFolders::Make);
}

}  // namespace logcourier
