#pragma once
// The updater's transfers: the size query and the resumable download over HTTP(S), and the
// download over FTP. They run on the worker thread and report through events; the percent and
// the waiting-for-connection flag are read by the dialog thread. Only http, https and ftp URLs
// are fetched; HTTP redirects are followed to http(s) only (from https to https only), a few at
// most, and an answer still redirecting at the end fails.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "PatchWarden/DownloadFolder.h"
#include "PatchWarden/SecretText.h"
#include "Win32/Files.h"
#include "Win32/Types.h"

namespace patchwarden {

struct FtpRequest {
  std::string host;
  std::int32_t port = 21;
  std::string user;
  SecretText password;
  std::string remotePath;
  std::uint64_t maxBytes = UINT64_MAX;  // a larger remote file is refused, and a longer transfer ended
  std::int64_t wholeTimeMs = 0;         // above 0: the whole fetch fails once it has taken this long
};

// What a transfer tells its owner.
struct DownloadReporter {
  std::function<void(const std::string&)> addEvent;
  std::function<void()> noticeDownloading;
  // Naps between attempts; false when the nap ended on a stop. Unset: Sleep.
  std::function<bool(std::int64_t milliseconds)> nap;
};

// The remote file's size and Last-Modified time (UTC) from the head of its answer.
struct RemoteFileInfo {
  std::uint64_t size = 0;
  SYSTEMTIME lastModified{};
};

// True when the local name names an installer: it ends in "exe", compared with case.
bool IsInstallerName(const std::string& path);

class CDownloadCheck;

class CDownloader {
 public:
  // A transfer that moves nothing for this long fails as a broken connection does: its part
  // stays for the resume.
  static constexpr std::int64_t kStallLimitMs = 60'000;
  // A download is refused when the disk would keep less than this free once it is complete, and
  // stops (its part kept for the resume) when the disk gets that full while it runs.
  static constexpr std::uint64_t kFreeSpaceMarginBytes = 32ull << 20;
  static constexpr std::uint64_t kAnySize = UINT64_MAX;
  // An installer's fetch (a file given no whole-time limit of its own) must be done within this
  // base time and a second more for each this many bytes of its announced size; else it fails as a
  // stalled one does, its part kept for the resume. A trickle never holds the checks for long.
  static constexpr std::int64_t kInstallerBaseTimeMs = 600'000;
  static constexpr std::uint64_t kInstallerLeastBytesPerSecond = 8192;

  explicit CDownloader(DownloadReporter reporter);

  bool QueryHttpFileSize(const std::string& url, RemoteFileInfo* info);
  // True when the local file is complete. A remote file larger than `maxBytes` is refused; with
  // `wholeTimeMs` above 0, the fetch (its size query and its transfer) fails once it has taken that
  // long, however it trickles, as a stalled one does; an installer without it has its own limit
  // (kInstallerBaseTimeMs). What stands at the local name and cannot be
  // set aside makes `local` take another name (ClaimDownloadName; its event says so): the download
  // is then that file.
  bool DownloadHttp(const std::string& url, LocalFile& local, std::uint64_t maxBytes = kAnySize,
                    std::int64_t wholeTimeMs = 0);
  bool DownloadFtp(const FtpRequest& request, LocalFile& local);

  // From now on only the certificate authorities of the PEM file `file` are trusted, not the
  // system's (a test's own authority).
  void TrustOnlyAuthorities(std::string file) { m_authorities = std::move(file); }

  // Ends a running transfer at the next block; the partial file and its record stay.
  void RequestStop() { m_stop = true; }
  bool StopRequested() const { return m_stop.load(); }

  std::atomic<double> m_percent{0.0};
  std::atomic<bool> m_waitingForConnection{false};

 private:
  void Event(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Before a transfer: false, with its event, when `remaining` more bytes of a file of `size`
  // (at most `maxBytes`) do not fit on the disk with the margin left.
  bool Admit(const std::string& source, const LocalFile& local, std::uint64_t size, std::uint64_t remaining,
             std::uint64_t maxBytes);
  // The whole-time limit of an installer's fetch of a file of `size` bytes, told in the log.
  std::int64_t InstallerTimeMs(const std::string& source, std::uint64_t size);
  // Opens the target and its record, with the event of how the transfer begins; its result.
  int OpenHttpTarget(const std::string& url, const LocalFile& local, const RemoteFileInfo& remote,
                     CDownloadCheck& check);
  // Fetches what the record lacks of the remote file.
  bool TransferHttp(const std::string& url, const LocalFile& local, const RemoteFileInfo& remote,
                    CDownloadCheck& check);
  // An installer's own part, to resume, or the file started anew.
  bool OpenFtpTarget(const LocalFile& local, win32::FileDescriptor& file);
  // The remote file's length, asked on a connection of its own.
  bool ProbeFtp(const FtpRequest& request, std::uint64_t* remoteLength);
  // Appends what the local file lacks of the remote one.
  bool TransferFtp(const FtpRequest& request, const LocalFile& local, const win32::FileDescriptor& file,
                   std::uint64_t localLength, std::uint64_t remoteLength);

  // The whole-time limit of the fetch under way: set for its length by WholeTime.
  friend class WholeTime;
  struct Deadline {
    std::int64_t at = INT64_MAX;  // steady nanoseconds; INT64_MAX: none
    std::int64_t limitMs = 0;
  };

  DownloadReporter m_reporter;
  std::string m_authorities;  // empty: the system's
  std::atomic<bool> m_stop{false};
  Deadline m_deadline;
};

}  // namespace patchwarden
