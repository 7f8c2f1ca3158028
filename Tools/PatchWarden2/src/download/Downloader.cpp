#include "PatchWarden/Downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "PatchWarden/DownloadCheck.h"
#include "Win32/Clock.h"
#include "Win32/SystemTime.h"

namespace patchwarden {
namespace {

constexpr char kResumeAccept[] = "Accept: */*";
constexpr char kResumeUserAgent[] = "User-Agent:  Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)";
constexpr DWORD kHttpBlockNapMs = 1;
constexpr DWORD kFtpBlockNapMs = 10;
constexpr DWORD kFtpMissingNapMs = 3000;
constexpr long kHttpBlockBytes = 65536;
// Transfers name only these schemes; a redirect leads only to HTTP(S), and a few at most. A fetch
// begun over https stays on it: over a plain http leg anyone on the way could change what arrives.
constexpr char kAllowedSchemes[] = "http,https,ftp";
constexpr char kRedirectSchemes[] = "http,https";
constexpr char kRedirectSchemesFromHttps[] = "https";
constexpr long kMaxRedirects = 5;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void InitCurlOnce() {
  static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)initialised;
}

// Ends a transfer on a stop, once it moved no byte either way for the stall limit, or at the end of
// its fetch's whole time (on the one clock, so either is seen as soon as the clock has moved past
// it).
struct TransferWatch {
  TransferWatch(const std::atomic<bool>* stopFlag, std::int64_t deadlineNs, std::int64_t limitMs)
      : stop(stopFlag), lastMove(win32::CurrentClock().SteadyNanoseconds()), deadline(deadlineNs),
        wholeTimeMs(limitMs) {}

  static int Progress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    return static_cast<TransferWatch*>(self)->Look(downloaded + uploaded);
  }
  int Look(curl_off_t moved) {
    if (stop->load()) return 1;
    const std::int64_t now = win32::CurrentClock().SteadyNanoseconds();
    if (now >= deadline) {
      overdue = true;
      return 1;
    }
    if (moved != lastMoved) {
      lastMoved = moved;
      lastMove = now;
      return 0;
    }
    stalled = now - lastMove >= CDownloader::kStallLimitMs * 1'000'000;
    return stalled ? 1 : 0;
  }

  const std::atomic<bool>* stop;
  std::int64_t lastMove;
  curl_off_t lastMoved = 0;
  bool stalled = false;
  std::int64_t deadline;
  std::int64_t wholeTimeMs;
  bool overdue = false;
};

bool BeginsOverHttps(const std::string& url) { return ::strncasecmp(url.c_str(), "https://", 8) == 0; }

// A handle with what every transfer shares: certificate checks on (libcurl's defaults, set
// again so no later change can turn them off), trusting the authorities of the file
// `authorities` alone where one is named, no proxy for loopback, and an end on stop.
EasyHandle NewEasy(const std::string& url, TransferWatch* watch, char* errorBuffer, const std::string& authorities) {
  InitCurlOnce();
  EasyHandle easy(curl_easy_init());
  if (!easy) return easy;
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!authorities.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, authorities.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &TransferWatch::Progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, watch);
  curl_easy_setopt(e, CURLOPT_FILETIME, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, BeginsOverHttps(url) ? kRedirectSchemesFromHttps : kRedirectSchemes);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kHttpBlockBytes);
  return easy;
}

std::string ErrorText(CURLcode code, const char* errorBuffer, const TransferWatch& watch) {
  if (watch.stalled) return "no data moved for " + std::to_string(CDownloader::kStallLimitMs / 1000) + " s";
  if (watch.overdue) return "not done within " + std::to_string(watch.wholeTimeMs / 1000) + " s";
  return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

SYSTEMTIME UtcSystemTime(std::time_t seconds) {
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return win32::SystemTimeFromTm(parts);
}

// Redirects are followed, so an answer still redirecting at the end is no success.
bool StatusAccepted(long status) { return status >= 200 && status <= 299; }

double Percent(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}

// The head of the answer being read: the body callback looks at it once before the first block.
struct HeadOnly {
  bool sawBody = false;
};
std::size_t Discard(char*, std::size_t size, std::size_t items, void*) { return size * items; }
std::size_t StopAtBody(char*, std::size_t, std::size_t, void* state) {
  static_cast<HeadOnly*>(state)->sawBody = true;
  return 0;  // ends the transfer: only the head is wanted
}

// Bytes this user may still write in `folder`; the most there is when unknown.
std::uint64_t FreeBytesIn(const win32::FileDescriptor& folder) {
  struct statvfs disk {};
  if (::fstatvfs(folder.get(), &disk) != 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

// True when `bytes` more fit in `folder` and leave the margin free.
bool RoomFor(const win32::FileDescriptor& folder, std::uint64_t bytes) {
  const std::uint64_t free = FreeBytesIn(folder);
  return free >= bytes && free - bytes >= CDownloader::kFreeSpaceMarginBytes;
}

// The length of the regular file `local`, 0 when there is none.
std::uint64_t LengthOf(const LocalFile& local) {
  struct stat st {};
  return ::fstatat(local.Folder().get(), local.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
             ? static_cast<std::uint64_t>(st.st_size)
             : 0;
}

}  // namespace

// Sets the whole-time limit of one fetch for as long as it runs; none when `limitMs` is not above 0.
class WholeTime {
 public:
  WholeTime(CDownloader& owner, std::int64_t limitMs) : m_owner(owner) {
    if (limitMs <= 0) return;
    m_owner.m_deadline.at = win32::CurrentClock().SteadyNanoseconds() + limitMs * 1'000'000;
    m_owner.m_deadline.limitMs = limitMs;
  }
  ~WholeTime() { m_owner.m_deadline = {}; }
  WholeTime(const WholeTime&) = delete;
  WholeTime& operator=(const WholeTime&) = delete;

 private:
  CDownloader& m_owner;
};

bool IsInstallerName(const std::string& path) {
  return path.size() >= 3 && path.compare(path.size() - 3, 3, "exe") == 0;
}

CDownloader::CDownloader(DownloadReporter reporter) : m_reporter(std::move(reporter)) {}

void CDownloader::Event(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[2048];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (m_reporter.addEvent) m_reporter.addEvent(buffer);
}

bool CDownloader::Admit(const std::string& source, const LocalFile& local, std::uint64_t size,
                        std::uint64_t remaining, std::uint64_t maxBytes) {
  const auto announced = static_cast<unsigned long long>(size);
  if (size > maxBytes) {
    Event("Download %s refused: %llu bytes, more than the %llu it may have", source.c_str(), announced,
          static_cast<unsigned long long>(maxBytes));
    return false;
  }
  if (!RoomFor(local.Folder(), remaining)) {
    Event("Download %s refused: %llu bytes announced, %llu bytes free on disk", source.c_str(), announced,
          static_cast<unsigned long long>(FreeBytesIn(local.Folder())));
    return false;
  }
  return true;
}

bool CDownloader::QueryHttpFileSize(const std::string& url, RemoteFileInfo* info) {
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TransferWatch watch(&m_stop, m_deadline.at, m_deadline.limitMs);
  EasyHandle easy = NewEasy(url, &watch, errorBuffer, m_authorities);
  if (!easy) return false;
  HeadOnly head;
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &StopAtBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &head);
  const CURLcode code = curl_easy_perform(easy.get());
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && head.sawBody)) {
    Event("Get File Info Exception %s(%s)", url.c_str(), ErrorText(code, errorBuffer, watch).c_str());
    return false;
  }
  long status = 0;
  curl_off_t fileTime = -1;
  curl_off_t length = -1;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(easy.get(), CURLINFO_FILETIME_T, &fileTime);
  curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (!StatusAccepted(status) || fileTime < 0 || length < 0) return false;
  info->size = static_cast<std::uint64_t>(length);
  info->lastModified = UtcSystemTime(static_cast<std::time_t>(fileTime));
  return true;
}


namespace {

// One HTTP transfer into a CDownloadCheck: the answer's head is judged before the first block.
struct HttpTransfer {
  enum Verdict { kUnjudged, kAccepted, kBadStatus, kNoLength, kRangeIgnored, kFileError, kDiskFull };

  CURL* easy = nullptr;
  CDownloadCheck* check = nullptr;
  CDownloader* owner = nullptr;
  const DownloadReporter* reporter = nullptr;
  const win32::FileDescriptor* folder = nullptr;
  bool installer = false;
  std::uint64_t total = 0;
  std::uint64_t downloaded = 0;  // where this transfer starts
  std::uint64_t count = 0;
  long status = 0;
  Verdict verdict = kUnjudged;

  void Judge() {
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (!StatusAccepted(status)) {
      verdict = kBadStatus;
      return;
    }
    if (length < 0) {
      verdict = kNoLength;
      return;
    }
    if (installer) {
      owner->m_percent = Percent(downloaded, total);  // the notice shows where it starts
      if (reporter->noticeDownloading) reporter->noticeDownloading();
      owner->m_waitingForConnection = false;
    }
    const std::uint64_t sent = static_cast<std::uint64_t>(length);
    verdict = (total >= sent && total - sent == downloaded) ? kAccepted : kRangeIgnored;
    // The answer that begins the file names it for a later resume.
    if (verdict == kAccepted && downloaded == 0) check->KeepValidator(Header("ETag"), Header("Last-Modified"));
  }

  // The value of the answer's header `name`; empty when it has none.
  std::string Header(const char* name) const {
    curl_header* header = nullptr;
    return curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : std::string();
  }

  // libcurl hands over at most 16 KiB at a time: the bytes gather into blocks of the read size,
  // each written and followed by the pause.
  static std::size_t Body(char* data, std::size_t size, std::size_t items, void* state) {
    auto* self = static_cast<HttpTransfer*>(state);
    const std::size_t length = size * items;
    if (self->verdict == kUnjudged) self->Judge();
    if (self->verdict != kAccepted) return 0;
    self->block.insert(self->block.end(), data, data + length);
    constexpr auto kBlock = static_cast<std::size_t>(kHttpBlockBytes);
    while (self->block.size() >= kBlock) {
      if (!self->Write(kBlock)) return 0;
      ::Sleep(kHttpBlockNapMs);
    }
    return length;
  }

  // Writes the first `length` gathered bytes.
  bool Write(std::size_t length) {
    if (!RoomFor(*folder, length)) {
      verdict = kDiskFull;
      return false;
    }
    const std::size_t taken = check->Append(block.data(), length);
    block.erase(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
    if (taken != length) {
      verdict = kFileError;
      return false;
    }
    count += taken;
    if (installer) owner->m_percent = Percent(count, total);
    return true;
  }

  // At the end of a transfer, whole or cut: what arrived is kept for the resume.
  void Flush() {
    if (!block.empty() && verdict == kAccepted) Write(block.size());
    block.clear();
  }

  std::vector<char> block;
};

// The headers of a resumed request, from byte `offset` on, served only while the remote file is
// still `sameFile` (its entity tag or its date; else the server sends all of the file); none when
// they could not be made.
HeaderList ResumeHeaders(std::uint64_t offset, const std::string& sameFile) {
  char range[64];
  std::snprintf(range, sizeof range, "Range: bytes=%llu-", static_cast<unsigned long long>(offset));
  const std::string ifRange = "If-Range: " + sameFile;
  curl_slist* list = curl_slist_append(nullptr, kResumeAccept);
  list = list ? curl_slist_append(list, kResumeUserAgent) : nullptr;
  list = list ? curl_slist_append(list, range) : nullptr;
  list = list ? curl_slist_append(list, ifRange.c_str()) : nullptr;
  return HeaderList(list);
}

}  // namespace

std::int64_t CDownloader::InstallerTimeMs(const std::string& source, std::uint64_t size) {
  const std::uint64_t seconds = static_cast<std::uint64_t>(kInstallerBaseTimeMs / 1000) +
                                size / kInstallerLeastBytesPerSecond + (size % kInstallerLeastBytesPerSecond != 0);
  // Past a million years it is a million years: the deadline on the clock stays in range.
  const auto limitMs = static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, 31'557'600'000'000ull)) * 1000;
  Event("Download %s must be done within %lld s, for its %llu bytes", source.c_str(),
        static_cast<long long>(limitMs / 1000), static_cast<unsigned long long>(size));
  return limitMs;
}

bool CDownloader::DownloadHttp(const std::string& url, LocalFile& local, std::uint64_t maxBytes,
                               std::int64_t wholeTimeMs) {
  const WholeTime limit(*this, wholeTimeMs);
  RemoteFileInfo remote;
  if (!QueryHttpFileSize(url, &remote) || !ClaimDownloadName(local, m_reporter.addEvent)) return false;
  // Judged before the local file is touched: a part already there counts as written.
  if (!Admit(url, local, remote.size, remote.size - std::min(remote.size, LengthOf(local)), maxBytes)) return false;
  std::optional<WholeTime> installerTime;
  if (wholeTimeMs <= 0 && IsInstallerName(local.Name())) installerTime.emplace(*this, InstallerTimeMs(url, remote.size));
  CDownloadCheck check;
  const int opened = OpenHttpTarget(url, local, remote, check);
  if (opened == CDownloadCheck::kOpenComplete) return true;
  return (opened == CDownloadCheck::kOpenNew || opened == CDownloadCheck::kOpenResume) &&
         TransferHttp(url, local, remote, check);
}

int CDownloader::OpenHttpTarget(const std::string& url, const LocalFile& local, const RemoteFileInfo& remote,
                                CDownloadCheck& check) {
  const int opened = check.Open(local, remote.size, IsInstallerName(local.Name()), remote.lastModified);
  const auto total = static_cast<unsigned long long>(remote.size);
  const auto downloaded = static_cast<unsigned long long>(check.GetRecord().downloadedSize);
  switch (opened) {
    case CDownloadCheck::kOpenNew:
      Event("New Download %s File Total Size %llu ", url.c_str(), total);
      break;
    case CDownloadCheck::kOpenResume:
      Event("Contiune Download %s File, Start Offset %llu, Total Size %llu ", url.c_str(), downloaded, total);
      break;
    case CDownloadCheck::kOpenComplete:
      Event("%s File is Download Success!!", local.Path().c_str());
      break;
    default:
      Event("File Open Errror %s (%s)", local.Path().c_str(), check.GetErrorText().c_str());
      break;
  }
  return opened;
}

bool CDownloader::TransferHttp(const std::string& url, const LocalFile& local, const RemoteFileInfo& remote,
                               CDownloadCheck& check) {
  const std::uint64_t downloaded = check.GetRecord().downloadedSize;
  HeaderList headers;
  if (downloaded != 0 && !(headers = ResumeHeaders(downloaded, check.GetValidator()))) return false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TransferWatch watch(&m_stop, m_deadline.at, m_deadline.limitMs);
  EasyHandle easy = NewEasy(url, &watch, errorBuffer, m_authorities);
  if (!easy) return false;
  HttpTransfer transfer;
  transfer.easy = easy.get();
  transfer.check = &check;
  transfer.owner = this;
  transfer.reporter = &m_reporter;
  transfer.folder = &local.Folder();
  transfer.installer = IsInstallerName(local.Name());
  transfer.total = remote.size;
  transfer.downloaded = downloaded;
  transfer.count = downloaded;  // a resumed download counts on from what is there
  if (headers) curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &HttpTransfer::Body);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &transfer);

  Event("Start to download http");
  transfer.block.reserve(static_cast<std::size_t>(kHttpBlockBytes));
  const CURLcode code = curl_easy_perform(easy.get());
  if (transfer.verdict == HttpTransfer::kUnjudged && code == CURLE_OK) transfer.Judge();
  transfer.Flush();
  switch (transfer.verdict) {
    case HttpTransfer::kBadStatus:
      Event("Internet Status Error %s(Code: %ld)", url.c_str(), transfer.status);
      return false;
    case HttpTransfer::kNoLength: return false;
    case HttpTransfer::kRangeIgnored:
      check.Close(true);
      ::unlinkat(local.Folder().get(), local.Name().c_str(), 0);
      return false;
    case HttpTransfer::kFileError:
      Event("Exception URL:%s (%s)", url.c_str(), check.GetErrorText().c_str());
      return false;
    case HttpTransfer::kDiskFull:
      Event("Download %s stopped: less than %llu bytes free on disk", url.c_str(),
            static_cast<unsigned long long>(kFreeSpaceMarginBytes));
      return false;
    default: break;
  }
  if (code != CURLE_OK) {
    Event("Internet Exception %s(%s)", url.c_str(), ErrorText(code, errorBuffer, watch).c_str());
    return false;
  }
  if (transfer.count != remote.size) return false;
  Event("Download %s (Size: %llu) successful!!", url.c_str(), static_cast<unsigned long long>(remote.size));
  return true;
}

namespace {

// One FTP transfer appended to the local file. It ends as soon as more arrives than the remote
// file was announced to hold: the connection that fetches it may announce no length of its own.
struct FtpTransfer {
  CDownloader* owner = nullptr;
  const DownloadReporter* reporter = nullptr;
  const win32::FileDescriptor* folder = nullptr;
  int fd = -1;
  bool installer = false;
  bool started = false;
  bool writeFailed = false;
  bool diskFull = false;
  bool overrun = false;
  std::uint64_t localLength = 0;
  std::uint64_t remoteLength = 0;
  std::uint64_t limit = 0;  // the most the local file may hold

  static std::size_t Body(char* data, std::size_t size, std::size_t items, void* state) {
    auto* self = static_cast<FtpTransfer*>(state);
    const std::size_t length = size * items;
    if (!self->started) {
      self->started = true;
      if (self->installer) {
        if (self->reporter->noticeDownloading) self->reporter->noticeDownloading();
        self->owner->m_waitingForConnection = false;
      }
    }
    self->overrun = length > self->limit - self->localLength;
    self->diskFull = !self->overrun && !RoomFor(*self->folder, length);
    if (self->overrun || self->diskFull || !self->WriteAll(data, length)) return 0;
    self->localLength += length;
    ::Sleep(kFtpBlockNapMs);
    if (self->remoteLength != 0)
      self->owner->m_percent = static_cast<double>(self->localLength * 100 / self->remoteLength);
    return length;
  }

  bool WriteAll(const char* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
      const ssize_t written = ::write(fd, data + done, length - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        writeFailed = true;
        return false;
      }
      done += static_cast<std::size_t>(written);
    }
    return true;
  }
};

std::string FtpUrl(const FtpRequest& request) {
  const char* root = request.remotePath.starts_with('/') ? "" : "/";
  return "ftp://" + request.host + ":" + std::to_string(request.port) + root + request.remotePath;
}

void SetFtpLogin(CURL* easy, const FtpRequest& request) {
  curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
  curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);  // passive: EPSV, then PASV
}

}  // namespace

bool CDownloader::DownloadFtp(const FtpRequest& request, LocalFile& local) {
  const WholeTime limit(*this, request.wholeTimeMs);
  win32::FileDescriptor file;
  if (!ClaimDownloadName(local, m_reporter.addEvent) || !OpenFtpTarget(local, file)) return false;
  struct stat opened {};
  std::uint64_t localLength = ::fstat(file.get(), &opened) == 0 ? static_cast<std::uint64_t>(opened.st_size) : 0;
  std::uint64_t remoteLength = 0;
  if (!ProbeFtp(request, &remoteLength)) return false;
  if (localLength > remoteLength) {  // a local file longer than the remote one never completes
    if (::ftruncate(file.get(), 0) != 0) return false;
    localLength = 0;
  }
  if (!Admit(request.remotePath, local, remoteLength, remoteLength - localLength, request.maxBytes)) return false;
  std::optional<WholeTime> installerTime;
  if (request.wholeTimeMs <= 0 && IsInstallerName(local.Name()) && localLength != remoteLength) {
    installerTime.emplace(*this, InstallerTimeMs(request.remotePath, remoteLength));
  }
  if (localLength != remoteLength && !TransferFtp(request, local, file, localLength, remoteLength)) return false;
  Event("Download ftp successful");
  return true;
}

bool CDownloader::OpenFtpTarget(const LocalFile& local, win32::FileDescriptor& file) {
  // An installer's own part resumes; anything else at the name starts anew.
  if (IsInstallerName(local.Name()) && OpenDownloadFile(local, O_WRONLY, file) == win32::OwnFileOpen::Opened) {
    return true;
  }
  const win32::OwnFileOpen created = OpenDownloadFile(local, O_WRONLY | O_CREAT | O_TRUNC, file);
  if (created == win32::OwnFileOpen::Opened) return true;
  Event("Create temp file failed %s (%s)", local.Path().c_str(),
        created == win32::OwnFileOpen::NotOwnFile ? "not a file of its own" : std::strerror(errno));
  return false;
}

bool CDownloader::ProbeFtp(const FtpRequest& request, std::uint64_t* remoteLength) {
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TransferWatch watch(&m_stop, m_deadline.at, m_deadline.limitMs);
  EasyHandle probe = NewEasy(FtpUrl(request), &watch, errorBuffer, m_authorities);
  if (!probe) return false;
  SetFtpLogin(probe.get(), request);
  curl_easy_setopt(probe.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(probe.get(), CURLOPT_HEADERFUNCTION, &Discard);
  curl_easy_setopt(probe.get(), CURLOPT_WRITEFUNCTION, &Discard);
  const CURLcode probed = curl_easy_perform(probe.get());
  curl_off_t remoteSize = -1;
  if (probed == CURLE_OK) curl_easy_getinfo(probe.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &remoteSize);
  if (probed == CURLE_REMOTE_FILE_NOT_FOUND || (probed == CURLE_OK && remoteSize < 0)) {
    Event("Can't find ftp target file(%d)", static_cast<int>(probed));
    if (m_reporter.nap) {
      m_reporter.nap(kFtpMissingNapMs);
    } else {
      ::Sleep(kFtpMissingNapMs);
    }
    return false;
  }
  if (probed != CURLE_OK) {
    Event("Internet Exception %s(%s)", request.remotePath.c_str(), ErrorText(probed, errorBuffer, watch).c_str());
    return false;
  }
  *remoteLength = static_cast<std::uint64_t>(remoteSize);
  return true;
}

bool CDownloader::TransferFtp(const FtpRequest& request, const LocalFile& local, const win32::FileDescriptor& file,
                              std::uint64_t localLength, std::uint64_t remoteLength) {
  ::lseek(file.get(), 0, SEEK_END);
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TransferWatch watch(&m_stop, m_deadline.at, m_deadline.limitMs);
  EasyHandle easy = NewEasy(FtpUrl(request), &watch, errorBuffer, m_authorities);
  if (!easy) return false;
  SetFtpLogin(easy.get(), request);
  FtpTransfer transfer;
  transfer.owner = this;
  transfer.reporter = &m_reporter;
  transfer.folder = &local.Folder();
  transfer.fd = file.get();
  transfer.installer = IsInstallerName(request.remotePath);
  transfer.localLength = localLength;
  transfer.remoteLength = remoteLength;
  transfer.limit = std::min(remoteLength, request.maxBytes);
  if (localLength != 0) curl_easy_setopt(easy.get(), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(localLength));
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &FtpTransfer::Body);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(easy.get());
  const char* remote = request.remotePath.c_str();
  if (code == CURLE_FTP_COULDNT_USE_REST) {
    Event("FtpCommand failed, error: %d\n", static_cast<int>(code));
    ::lseek(file.get(), 0, SEEK_SET);
    return false;
  }
  if (transfer.overrun) {
    // What the server sends beyond its own announcement is no part of that file: nothing is kept.
    Event("Download %s stopped: more than the %llu bytes announced", remote, static_cast<unsigned long long>(remoteLength));
    if (::ftruncate(file.get(), 0) != 0) Event("Exception (%s)", remote);
    return false;
  }
  if (transfer.diskFull) {
    Event("Download %s stopped: less than %llu bytes free on disk", remote,
          static_cast<unsigned long long>(kFreeSpaceMarginBytes));
  } else if (code != CURLE_OK) {
    if (transfer.writeFailed) {
      Event("Exception (%s)", remote);
    } else {
      Event("Internet Exception %s(%s)", remote, ErrorText(code, errorBuffer, watch).c_str());
    }
  } else if (transfer.localLength != remoteLength) {
    Event("Download %s incomplete: %llu of the %llu bytes announced", remote,
          static_cast<unsigned long long>(transfer.localLength), static_cast<unsigned long long>(remoteLength));
  }
  return transfer.localLength == remoteLength;
}

}  // namespace patchwarden
