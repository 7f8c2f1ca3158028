// The archive build over a log folder of text logs of mixed sizes and a few binary files, side by
// side with the zip command at the same deflate level. Peak memory is reported for both. Then the
// build over one sparse log of 1 GiB, with a URL to mask in its first line and without. Then the
// secret masker alone over 16 MiB of an English log, a Chinese log in code page 936, the same in
// UTF-16 with its byte-order mark, random bytes and the UTF-16 log without its mark (read as UTF-16
// and as 8-bit text), read in the archive's blocks.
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
#include "LogCourier/SecretMask.h"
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

// 16 MiB of the given kind of text: 0 an English log, 1 a Chinese log in code page 936, 2 that log
// in UTF-16, 3 random bytes, 4 the log in UTF-16 without its byte-order mark. The logs hold a
// password now and then.
std::string TextOfKind(std::int64_t kind) {
  constexpr std::size_t kSize = 16 << 20;
  std::mt19937_64 random(11);
  std::string text;
  if (kind == 3) {
    while (text.size() < kSize) {
      const std::uint64_t word = random();
      text.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return text;
  }
  // "委托已提交至交易所" (order sent to the exchange), "成交回报" (fill report), "密码" (password) in
  // code page 936.
  const std::string order =
      kind == 0 ? "order sent to the exchange" : "\xCE\xAF\xCD\xD0\xD2\xD1\xCC\xE1\xBD\xBB\xD6\xC1\xBD\xBB\xD2\xD7\xCB\xF9";
  const std::string filled = kind == 0 ? "fill report" : "\xB3\xC9\xBD\xBB\xBB\xD8\xB1\xA8";
  const std::string password = kind == 0 ? "password" : "\xC3\xDC\xC2\xEB";
  for (int line = 0; text.size() < kSize; ++line) {
    text += "2024-01-31 09:30:" + std::to_string(random() % 60) + " " + order + " " + std::to_string(random() % 100000) +
            " IF2402 " + filled + " " + std::to_string(3500 + random() % 200) + "\r\n";
    if (line % 1000 == 0) text += password + "=S3cret\r\n";
  }
  if (kind != 2 && kind != 4) return text;
  std::string wide = kind == 2 ? "\xFF\xFE" : "";
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Any two bytes of a character make one unit here: the masker's speed is what is measured.
    const unsigned unit = byte < 0x80 ? byte : 0x4E00 + ((byte << 8 | static_cast<unsigned char>(text[++at])) & 0x3FFF);
    wide += static_cast<char>(unit & 0xFF);
    wide += static_cast<char>(unit >> 8);
  }
  return wide;
}

void BM_MaskText(benchmark::State& state) {
  const std::string text = TextOfKind(state.range(0));
  constexpr std::size_t kBlock = 65536;
  std::string out;
  for (auto _ : state) {
    logcourier::SecretMasker masker;
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
      out.clear();
      masker.Feed(std::string_view(text).substr(at, kBlock), out);
    }
    masker.Finish(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_BuildArchive)->Arg(50)->Arg(192)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Arg(50)->Arg(192)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BuildArchiveOfASparseLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MaskText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
