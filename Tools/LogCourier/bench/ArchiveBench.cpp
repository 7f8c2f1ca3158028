// The archive build over a log folder of text logs of mixed sizes and a few binary files, side by
// side with the zip command at the same deflate level. Peak memory is reported for both. Then the
// build over one sparse log of 1 GiB, with a URL to mask in its first line and without.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "LogCourier/Archive.h"
#include "TestSupport/BenchFolder.h"

namespace {

// A temporary installation: <root>/Bin is the working folder, <root>/log the logs.
class LogFolder {
 public:
  explicit LogFolder(std::int64_t megabytes) {
    char pattern[] = "/tmp/logcourier-bench-XXXXXX";
    root_ = ::mkdtemp(pattern);
    ::mkdir((root_ + "/Bin").c_str(), 0755);
    ::mkdir((root_ + "/log").c_str(), 0755);
    std::ofstream(root_ + "/Bin/SystemInfo.txt") << "CPU : Unknown\n";
    std::mt19937_64 random(7);
    const std::int64_t total = megabytes << 20;
    std::int64_t written = 0;
    for (int file = 0; written < total; ++file) {
      const std::string folder = root_ + "/log/day" + std::to_string(file % 20);
      ::mkdir(folder.c_str(), 0755);
      const bool binary = file % 50 == 49;
      const std::int64_t size = binary ? (4 << 20) : static_cast<std::int64_t>(4096 << (random() % 11));  // 4 KB to 4 MB
      std::ofstream out(folder + "/f" + std::to_string(file) + (binary ? ".dat" : ".log"), std::ios::binary);
      std::string chunk;
      while (static_cast<std::int64_t>(chunk.size()) < size) {
        if (binary) {
          const std::uint64_t word = random();
          chunk.append(reinterpret_cast<const char*>(&word), sizeof word);
        } else {
          chunk += "2024-01-31 09:30:" + std::to_string(random() % 60) + " order " + std::to_string(random() % 100000) +
                   " IF2402 price " + std::to_string(3500 + random() % 200) + " volume " + std::to_string(random() % 50) +
                   " accepted\n";
        }
      }
      out << chunk;
      written += static_cast<std::int64_t>(chunk.size());
    }
  }
  ~LogFolder() {
    const std::string command = "rm -rf '" + root_ + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", root_.c_str());
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

long PeakKilobytes(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return usage.ru_maxrss;
}

void BM_BuildArchive(benchmark::State& state) {
  LogFolder folder(state.range(0));
  char previous[4096];
  if (!::getcwd(previous, sizeof previous) || ::chdir((folder.root() + "/Bin").c_str()) != 0) {
    state.SkipWithError("no working folder");
    return;
  }
  const long before = PeakKilobytes(RUSAGE_SELF);
  for (auto _ : state) logcourier::BuildArchive("out.zip", "SystemInfo.txt", {"../log"});
  state.counters["peak_rss_kb"] = static_cast<double>(PeakKilobytes(RUSAGE_SELF));
  state.counters["rss_growth_kb"] = static_cast<double>(PeakKilobytes(RUSAGE_SELF) - before);
  if (::chdir(previous) != 0) state.SkipWithError("could not go back");
}

void BM_ZipCommand(benchmark::State& state) {
  LogFolder folder(state.range(0));
  const std::string command = "cd '" + folder.root() + "' && rm -f out.zip && zip -r -q -6 out.zip Bin/SystemInfo.txt log";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("zip failed");
  }
  state.counters["peak_rss_kb"] = static_cast<double>(PeakKilobytes(RUSAGE_CHILDREN));
}

// The archive of a folder that holds one sparse log of 1 GiB (no disk taken), whose first line is
// a URL with a password (argument 1) or a line with nothing to mask (0). Each build runs in a child
// process: its peak resident size is the build's alone.
void BM_BuildArchiveOfASparseLog(benchmark::State& state) {
  const testing_support::BenchFolder folder;
  ::mkdir("Bin", 0755);
  ::mkdir("log", 0755);
  std::ofstream("Bin/SystemInfo.txt") << "CPU : Unknown\n";
  const int log = ::open("log/big.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string firstLine = state.range(0) != 0 ? "get ftp://user:S3cret@host/x.xml\n" : "get the list of x.xml\n";
  if (log < 0 || ::write(log, firstLine.data(), firstLine.size()) != static_cast<ssize_t>(firstLine.size()) ||
      ::ftruncate(log, 1LL << 30) != 0) {
    state.SkipWithError("could not make the sparse log");
  }
  if (log >= 0) ::close(log);
  long peakKilobytes = 0;
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir("Bin") != 0) ::_exit(1);
      logcourier::BuildArchive("out.zip", "SystemInfo.txt", {"../log"});
      ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the build failed");
      break;
    }
    peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
  }
  struct stat archive {};
  state.counters["archive_kb"] = ::stat("Bin/out.zip", &archive) == 0 ? static_cast<double>(archive.st_size >> 10) : -1;
  state.counters["child_peak_rss_kb"] = static_cast<double>(peakKilobytes);
}

BENCHMARK(BM_BuildArchive)->Arg(50)->Arg(192)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Arg(50)->Arg(192)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BuildArchiveOfASparseLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
