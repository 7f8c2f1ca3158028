// Coder speed over 16 MiB of mixed text and binary, and the cost of packing many small files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "PackBox/PackBox.h"

namespace {

namespace fs = std::filesystem;

// 16 << 20 is 16,777,216 bytes. MixedBytes fills exactly this many, and both coder benchmarks
// count it as the bytes processed in each iteration.
constexpr std::size_t kMixedSize = 16u << 20;
// SmallFileTree writes this many files, and the pack and unpack benchmarks count it as the items
// processed in each iteration.
constexpr int kSmallFiles = 2000;

// A scratch folder for the whole run, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "packbox-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder. If it fails, path_
    // stays empty and later names resolve relative to the current directory.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The function-local static creates the folder on first use and removes it at program exit, after
// every benchmark has run.
Scratch& Folder() {
  static Scratch scratch;
  return scratch;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Creating the parent folders first lets the small-file tree write paths such as
  // small/d5/f45.txt in one call.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Log-like text and random binary in alternating runs of 64 KiB.
std::string MixedBytes(std::size_t size) {
  // A fixed seed gives the same input on every run, so speeds and ratios can be compared between
  // runs.
  std::mt19937 random(42);
  std::string bytes;
  bytes.reserve(size);
  for (int block = 0; bytes.size() < size; ++block) {
    // Each block ends 64 KiB later, or at size for the last one; for example, block 0 ends at
    // 65,536.
    const std::size_t end = std::min(size, bytes.size() + (64u << 10));
    if (block % 2 == 0) {
      while (bytes.size() < end) {
        bytes += "2019-12-16 09:30:" + std::to_string(random() % 60) + " INFO order " + std::to_string(random() % 100000) +
                 " price " + std::to_string(3500 + random() % 50) + " volume " + std::to_string(random() % 20) + "\r\n";
      }
      // The last text line overshoots the block end. Cutting it makes every block exactly 64 KiB
      // and the total exactly size.
      bytes.resize(end);
    } else {
      while (bytes.size() < end) bytes += static_cast<char>(random() & 0xFF);
    }
  }
  return bytes;
}

const std::string& MixedFile() {
  static const std::string path = [] {
    const std::string file = Folder() / "mixed.bin";
    WriteFile(file, MixedBytes(kMixedSize));
    return file;
  }();
  return path;
}

const std::string& PackedMixedFile() {
  static const std::string path = [] {
    const std::string file = Folder() / "mixed.lzh";
    // The file is compressed once, so BM_SUnZip decodes the same stream in every iteration.
    S_Zip(MixedFile().c_str(), file.c_str(), nullptr);
    return file;
  }();
  return path;
}

void BM_SZip(benchmark::State& state) {
  const std::string target = Folder() / "zip-out.lzh";
  MixedFile();  // made before the clock runs
  for (auto _ : state) {
    // Each iteration overwrites the same target file.
    if (S_Zip(MixedFile().c_str(), target.c_str(), nullptr) != LZHUF_DONE) state.SkipWithError("S_Zip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMixedSize));
  // The ratio is the size of the last output over the input size; for example, an 8 MiB target
  // gives 0.5.
  state.counters["ratio"] = static_cast<double>(fs::file_size(target)) / kMixedSize;
}
// Real time is used because the work includes file reads and writes.
BENCHMARK(BM_SZip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SUnZip(benchmark::State& state) {
  const std::string target = Folder() / "unzip-out.bin";
  PackedMixedFile();
  for (auto _ : state) {
    if (S_UnZip(PackedMixedFile().c_str(), target.c_str(), nullptr) != LZHUF_DONE) state.SkipWithError("S_UnZip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMixedSize));
}
BENCHMARK(BM_SUnZip)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 files of 100 to 2,100 bytes in 20 folders.
const std::string& SmallFileTree() {
  static const std::string root = [] {
    const std::string folder = Folder() / "small";
    std::mt19937 random(7);
    for (int i = 0; i < kSmallFiles; ++i) {
      std::string bytes = "file " + std::to_string(i) + "\r\n";
      // Sizes run from 100 to 2,099 bytes. The header is at most 11 bytes ("file 1999\r\n"), so
      // letters always pad it to the size.
      const std::size_t size = 100 + random() % 2000;
      while (bytes.size() < size) bytes += static_cast<char>('a' + random() % 26);
      // i % 20 spreads the files over d0 to d19; for example, file 45 goes to d5.
      WriteFile(folder + "/d" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".txt", bytes);
    }
    return folder;
  }();
  return root;
}

PackParam Param(const std::string& source, const std::string& second, bool solid) {
  PackParam param{};
  // At most 259 characters are copied into the zeroed field, so the terminator remains and a
  // longer path is cut short.
  source.copy(param.source, sizeof param.source - 1);
  second.copy(param.second, sizeof param.second - 1);
  // Recursion is needed to reach the d folders, which hold every file.
  param.recurse = 1;
  param.relative = 1;
  param.solid = solid;
  return param;
}

void BM_PackSmallFiles(benchmark::State& state) {
  const bool solid = state.range(0) != 0;
  const std::string archive = Folder() / (solid ? "small-solid.KWT" : "small.KWT");
  const PackParam param = Param(SmallFileTree(), archive, solid);  // the tree is made first
  // Appending an empty name gives the scratch folder with a trailing separator.
  packbox_SetTempDir((Folder() / "").c_str());
  for (auto _ : state) {
    if (DLLPackfile(param) != PACK_DONE) state.SkipWithError("DLLPackfile failed");
  }
  state.SetItemsProcessed(state.iterations() * kSmallFiles);
}
BENCHMARK(BM_PackSmallFiles)->Arg(0)->Arg(1)->ArgName("solid")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnpackSmallFiles(benchmark::State& state) {
  const bool solid = state.range(0) != 0;
  const std::string archive = Folder() / (solid ? "small-solid-u.KWT" : "small-u.KWT");
  // The archive is built once, outside the timed loop, with its own name so it stays apart from
  // the pack benchmark's output.
  if (DLLPackfile(Param(SmallFileTree(), archive, solid)) != PACK_DONE) state.SkipWithError("DLLPackfile failed");
  const PackParam param = Param(archive, Folder() / "unpacked", solid);
  for (auto _ : state) {
    if (DLLUnpackfile(param) != PACK_DONE) state.SkipWithError("DLLUnpackfile failed");
  }
  state.SetItemsProcessed(state.iterations() * kSmallFiles);
}
BENCHMARK(BM_UnpackSmallFiles)->Arg(0)->Arg(1)->ArgName("solid")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
