#pragma once
// The upload of the archive as a multipart form to the upload server.
#include <cstdint>
#include <functional>
#include <string>

namespace logcourier {

inline constexpr char kBoundary[] = "---------------------------7b4a6d158c9";
inline constexpr char kUploadObject[] = "test//";

std::string MakeMultipartHead(const std::string& boundary, const std::string& fileName);
std::string MakeMultipartTail(const std::string& boundary);

// The progress bar position while `position` of `length` archive bytes are sent: 50 to 100.
int UploadProgress(std::uint64_t position, std::uint64_t length);

// NoServer: no upload server is set, and no connection is made. UntrustedCertificate: an https
// server showed a certificate that is not to be trusted, and got nothing.
enum class UploadFailure { None, CannotOpenFile, CannotConnect, ConnectionCut, Unknown, NoServer, UntrustedCertificate };

// Why a server's certificate is not trusted.
enum class CertificateProblem { None, SelfSigned, UnknownIssuer, Expired, NotYetValid, OtherHost, Other };

// Error codes of the log entry, as the system's HTTP layer numbers them.
inline constexpr long kErrorCannotConnect = 12029;
inline constexpr long kErrorConnectionAborted = 12030;

struct UploadResult {
  UploadFailure failure = UploadFailure::None;
  long errorCode = 0;
  std::string errorText;  // ends with a line break
  CertificateProblem certificate = CertificateProblem::None;  // for UntrustedCertificate
  bool ok() const { return failure == UploadFailure::None; }
};

// Posts the archive to `server` ("host" or "host:port", port 80 without one, or the same after
// "http://"; after "https://" over TLS with the server's certificate checked, port 443 without
// one); an empty `server`
// fails with NoServer before anything is opened, and an archive that is not a file of the user's
// own (a link, whatever it leads to) with CannotOpenFile. `progress` gets
// each position of the progress bar. The answer is read and dropped; a status outside 2xx fails.
UploadResult UploadArchive(const std::string& server, const std::string& archivePath, const std::string& archiveName,
                           const std::function<void(int)>& progress);

// Appends "YYYY\MM\DD hh:mm:ss <code>-<text>" in UTC+8 to `logPath` (below the current folder),
// making its folder; only to a file of this user's, never through a link, in a folder that is
// none (WriteOwnFile).
void AppendErrorEntry(const std::string& logPath, std::int64_t unixMilliseconds, long errorCode,
                      const std::string& errorText);

}  // namespace logcourier
