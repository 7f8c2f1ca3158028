#pragma once
// The sample receiver of the log tool's page, started as a server on loopback, and the certificates
// it may serve over https.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport/ChildProcess.h"

namespace logcourier_test {

// The receiver: "listening on 127.0.0.1:<port>" once it listens; it keeps what it receives in the
// folder "received".
class SampleReceiver {
 public:
  explicit SampleReceiver(const std::vector<std::string>& options) : process_(Arguments(options)) {
    const std::optional<std::string> line = process_.ReadLine(testing_support::kChildTimeoutMs);
    const std::string prefix = "listening on ";
    if (line && line->rfind(prefix, 0) == 0) address_ = line->substr(prefix.size());
  }
  // "127.0.0.1:<port>", empty when it did not start.
  const std::string& address() const { return address_; }

 private:
  static std::vector<std::string> Arguments(const std::vector<std::string>& options) {
    std::filesystem::create_directory("received");
    std::vector<std::string> argv = {LOGCOURIER_PYTHON, LOGCOURIER_SAMPLE_RECEIVER, "--port", "0", "--folder",
                                     "received"};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }
  testing_support::ChildProcess process_;
  std::string address_;
};

// Runs openssl with `arguments` to its end.
inline void RunOpenssl(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/openssl");
  testing_support::ChildProcess openssl(arguments, {}, testing_support::ChildErrors::InOutput);
  while (openssl.ReadLine(testing_support::kChildTimeoutMs)) {
  }
  EXPECT_EQ(openssl.WaitExit(testing_support::kChildTimeoutMs), 0);
}

// How the certificate a receiver serves is made: by itself, or by an authority no one trusts.
enum class CertificateIssuer { Itself, UnknownAuthority };

// Writes "cert.pem" and "key.pem" for 127.0.0.1, and the options that make the receiver serve them.
inline std::vector<std::string> MakeCertificate(CertificateIssuer issuer) {
  const std::vector<std::string> key = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  std::vector<std::string> leaf = {"req", "-x509", "-keyout", "key.pem", "-out", "cert.pem", "-days", "1",
                                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"};
  leaf.insert(leaf.end(), key.begin(), key.end());
  if (issuer == CertificateIssuer::UnknownAuthority) {
    std::vector<std::string> authority = {"req", "-x509", "-keyout", "ca.key", "-out", "ca.pem", "-days", "1",
                                          "-subj", "/CN=Test authority"};
    authority.insert(authority.end(), key.begin(), key.end());
    RunOpenssl(authority);
    leaf.insert(leaf.end(), {"-CA", "ca.pem", "-CAkey", "ca.key"});
  }
  RunOpenssl(leaf);
  return {"--cert", "cert.pem", "--key", "key.pem"};
}

}  // namespace logcourier_test
