// Appending a download in 64 KiB blocks through its resume record, beside plain writes of the
// same blocks; and opening a large partial download, which reads it once for its check byte.
// File work is measured in wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PatchWarden/DownloadCheck.h"
#include "TestSupport/BenchFolder.h"
#include "Win32/Files.h"

namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kTotal = 256ull * 1024 * 1024;

// A folder of the benchmark's own, removed at the end.
using testing_support::BenchFolder;

std::vector<std::uint8_t> Block() {
  std::vector<std::uint8_t> block(kBlock);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return block;
}

// The download "setup.exe" of the benchmark's folder, the working folder.
struct Target {
  win32::FileDescriptor here;
  Target() { win32::OpenFolderBelow(".", "", win32::MissingFolders::Fail, 0, here); }
  patchwarden::LocalFile File() const { return patchwarden::LocalFile(here, "./", "setup.exe"); }
};

SYSTEMTIME RemoteTime() {
  SYSTEMTIME t{};
  t.wYear = 2020;
  t.wMonth = 1;
  t.wDay = 2;
  return t;
}

void BM_AppendThroughRecord(benchmark::State& state) {
  BenchFolder folder;
  const Target target;
  const auto block = Block();
  for (auto _ : state) {
    patchwarden::CDownloadCheck check;
    check.Open(target.File(), kTotal, true, RemoteTime());
    for (std::size_t done = 0; done < kTotal; done += kBlock) benchmark::DoNotOptimize(check.Append(block.data(), kBlock));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}
BENCHMARK(BM_AppendThroughRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWriteAndFlush(benchmark::State& state) {
  BenchFolder folder;
  const auto block = Block();
  for (auto _ : state) {
    const int fd = ::open(folder.File("plain.exe").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    for (std::size_t done = 0; done < kTotal; done += kBlock) benchmark::DoNotOptimize(::write(fd, block.data(), kBlock));
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}
BENCHMARK(BM_PlainWriteAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenPartial(benchmark::State& state) {
  BenchFolder folder;
  const Target target;
  const auto block = Block();
  {
    patchwarden::CDownloadCheck check;
    check.Open(target.File(), kTotal + kBlock, true, RemoteTime());
    for (std::size_t done = 0; done < kTotal; done += kBlock) check.Append(block.data(), kBlock);
  }
  for (auto _ : state) {
    patchwarden::CDownloadCheck check;
    if (check.Open(target.File(), kTotal + kBlock, true, RemoteTime()) != patchwarden::CDownloadCheck::kOpenResume) {
      state.SkipWithError("the partial download did not resume");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}
BENCHMARK(BM_OpenPartial)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
