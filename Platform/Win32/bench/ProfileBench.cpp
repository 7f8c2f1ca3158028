// Reading the keys of a settings file as TradeCore loads its settings: 25 keys of one section,
// one GetPrivateProfileString each, from a file of 64 KiB to 256 MiB whose other sections the
// reader does not ask for (BM_ReadSettings). The file is unchanged between reads; in
// BM_ReadSettingsChangedEachTime another program rewrites it (new size, so it reads as changed)
// before each load of the 25 keys. Anchor: one read of the file's bytes alone (BM_ReadBytesOnly),
// the least any first read of a changed file costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "TestSupport/BenchFolder.h"
#include "Win32/Files.h"
#include "Win32/Profile.h"

namespace {

constexpr int kKeys = 25;

// A settings file of about `bytes`: many sections of other programs' keys, then TradeCore's.
std::string SettingsText(std::int64_t bytes) {
  std::string text;
  for (int section = 0; static_cast<std::int64_t>(text.size()) < bytes; ++section) {
    text += "[Other" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 40; ++key) text += "Key" + std::to_string(key) + "=value of the other section\r\n";
  }
  text += "[TradeCore]\r\n";
  for (int key = 0; key < kKeys; ++key) text += "Setting" + std::to_string(key) + "=" + std::to_string(key) + "\r\n";
  return text;
}

void LoadSettings(const std::string& path) {
  for (int key = 0; key < kKeys; ++key) {
    char value[64];
    const std::string name = "Setting" + std::to_string(key);
    benchmark::DoNotOptimize(GetPrivateProfileStringA("TradeCore", name.c_str(), "", value, sizeof value, path.c_str()));
  }
}

void BM_ReadSettings(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const std::string path = folder.File("O_TradeCoreSetting.ini");
  std::ofstream(path, std::ios::binary) << SettingsText(state.range(0));
  for (auto _ : state) LoadSettings(path);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadSettings)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Arg(256 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadSettingsChangedEachTime(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const std::string path = folder.File("O_TradeCoreSetting.ini");
  const std::string text = SettingsText(state.range(0));
  std::int64_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text << std::string(static_cast<std::size_t>(++round % 2), ';');
    state.ResumeTiming();
    LoadSettings(path);
  }
}
BENCHMARK(BM_ReadSettingsChangedEachTime)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadBytesOnly(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const std::string path = folder.File("O_TradeCoreSetting.ini");
  std::ofstream(path, std::ios::binary) << SettingsText(state.range(0));
  std::string bytes;
  for (auto _ : state) benchmark::DoNotOptimize(win32::ReadRegularFile(path, bytes, win32::Links::Follow));
}
BENCHMARK(BM_ReadBytesOnly)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
