// Arbitrary bytes as a download's ".sck" resume record beside a partial file of arbitrary
// length. Opening must never crash nor resume past the file or the remote size: a resume
// starts inside both, and anything else starts anew or is complete.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "PatchWarden/DownloadCheck.h"
#include "Win32/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using patchwarden_fuzz::Check;
  FuzzedDataProvider input(data, size);
  static const std::string target = patchwarden_fuzz::FuzzFolder() + "/setup.exe";
  const std::uint64_t total = input.ConsumeIntegralInRange<std::uint64_t>(0, 4096);
  const std::size_t partLength = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
  SYSTEMTIME remote{};
  remote.wYear = input.ConsumeIntegral<WORD>();
  remote.wMonth = input.ConsumeIntegral<WORD>();
  remote.wDay = input.ConsumeIntegral<WORD>();
  const bool resumable = input.ConsumeBool();
  const std::string record = input.ConsumeBytesAsString(patchwarden::kResumeRecordSize);
  const std::string part = input.ConsumeRemainingBytesAsString().substr(0, partLength);
  patchwarden_fuzz::WriteBytes(target, part);
  patchwarden_fuzz::WriteBytes(target + ".sck", record);

  static const win32::FileDescriptor folder = [] {
    win32::FileDescriptor opened;
    win32::OpenFolderBelow(patchwarden_fuzz::FuzzFolder(), "", win32::MissingFolders::Fail, 0, opened);
    return opened;
  }();
  patchwarden::CDownloadCheck check;
  const int opened =
      check.Open(patchwarden::LocalFile(folder, patchwarden_fuzz::FuzzFolder() + "/", "setup.exe"), total, resumable, remote);
  if (opened == patchwarden::CDownloadCheck::kOpenResume) {
    Check(check.GetRecord().downloadedSize <= part.size());
    Check(check.GetRecord().downloadedSize < total);
  }
  if (opened == patchwarden::CDownloadCheck::kOpenNew) Check(check.GetRecord().downloadedSize == 0);
  check.Close(true);
  std::error_code ignored;
  std::filesystem::remove(target, ignored);
  return 0;
}
