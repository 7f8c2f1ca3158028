// An installer of 100 MB fetched over loopback HTTP by the updater (its blocks and its pause after
// each), beside a plain libcurl transfer into a file, as the curl program makes it. The server is
// the tests' Python server, started on a free port for the run and stopped by its process id.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "PatchWarden/Downloader.h"
#include "Win32/Files.h"
#include "TestSupport/BenchFolder.h"

// environ is declared here for posix_spawn, so the server inherits this process's environment.
extern char** environ;

namespace {

// This is 100,000,000 bytes, written as 'x' into served.exe; it is also the per-iteration byte
// count behind the reported throughput.
constexpr std::size_t kInstallerBytes = 100ull * 1000 * 1000;

// The loopback server over the benchmark's folder, for the benchmark's lifetime.
class ServedFolder {
 public:
  // Spawns python3 running the server script over `folder`, with its stdout on a pipe, then reads
  // the first line as "port N". Any failure leaves port_ at 0, so ready() is false.
  explicit ServedFolder(const std::string& folder) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and its copy of the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = PATCHWARDEN_HTTP_SERVER;
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(folder.c_str()), nullptr};
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = ::fdopen(out[0], "r");
    char line[64] = {};
    if (output_ && std::fgets(line, sizeof line, output_)) std::sscanf(line, "port %d", &port_);
  }
  // waitpid reaps the terminated server. When the spawn failed, pid_ is -1 and nothing is
  // signalled.
  ~ServedFolder() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
  }
  // A copy would signal and wait for the same server twice and close the same stream twice.
  ServedFolder(const ServedFolder&) = delete;
  ServedFolder& operator=(const ServedFolder&) = delete;

  std::string Url(const char* name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
  bool ready() const { return port_ != 0; }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  int port_ = 0;
};

// Members are built in order, so the folder exists and served.exe is written before the server
// starts. The server is destroyed first, while the folder still exists.
struct Installation {
  testing_support::BenchFolder folder;
  std::unique_ptr<ServedFolder> server;
  Installation() {
    std::ofstream(folder.File("served.exe"), std::ios::binary)
        .write(std::string(kInstallerBytes, 'x').data(), static_cast<std::streamsize>(kInstallerBytes));
    server = std::make_unique<ServedFolder>(folder.File(""));
  }
};

// Removing the download and its ".sck" resume record makes each iteration start anew instead of
// resuming.
void Remove(const std::string& path) {
  std::remove(path.c_str());
  std::remove((path + ".sck").c_str());
}

void BM_UpdaterHttpDownload100MB(benchmark::State& state) {
  Installation installation;
  if (!installation.server->ready()) return state.SkipWithError("no server");
  win32::FileDescriptor here;  // the benchmark's folder, the working folder
  win32::OpenFolderBelow(".", "", win32::MissingFolders::Fail, 0, here);
  for (auto _ : state) {
    Remove(installation.folder.File("setup.exe"));
    patchwarden::LocalFile local(here, "./", "setup.exe");
    patchwarden::CDownloader downloader({});
    if (!downloader.DownloadHttp(installation.server->Url("served.exe"), local)) state.SkipWithError("failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}
BENCHMARK(BM_UpdaterHttpDownload100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
  // libcurl expects the number of bytes taken, so the item count from fwrite is multiplied by
  // size. A short count makes libcurl end the transfer with an error.
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

void BM_PlainCurlDownload100MB(benchmark::State& state) {
  Installation installation;
  if (!installation.server->ready()) return state.SkipWithError("no server");
  const std::string local = installation.folder.File("plain.exe");
  const std::string url = installation.server->Url("served.exe");
  for (auto _ : state) {
    FILE* file = std::fopen(local.c_str(), "wb");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("failed");
    curl_easy_cleanup(easy);
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInstallerBytes));
}
BENCHMARK(BM_PlainCurlDownload100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
