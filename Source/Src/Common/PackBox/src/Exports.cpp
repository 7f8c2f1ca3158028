// The library's exported functions.
#include <mutex>
#include <string>

#include "PackBox/ArchiveJob.h"
#include "PackBox/LzhufCoder.h"
#include "PackBox/PackBox.h"
#include "Win32/Files.h"

namespace {

// The first module lock: guards the temp folder, every unpack and the start of every pack.
std::mutex& ModuleLock() {
  static std::mutex lock;
  return lock;
}

std::string& TempFolder() {
  static std::string folder;
  return folder;
}

// Jobs started through the exports report no progress and are never cancelled.
int IgnoreProgress(PackProgress) { return 0; }

}  // namespace

extern "C" {

void packbox_SetTempDir(const char* folder) {
  std::string text = folder ? folder : "";
  if (text.size() > 259) text.resize(259);
  std::lock_guard<std::mutex> guard(ModuleLock());
  TempFolder() = win32::NativePath(text.c_str());
}

int DLLPackfile(PackParam param) {
  const auto request = packbox::ReadRequest(param);
  if (!request) return PACK_BAD_PARAM;
  std::string tempFolder;
  std::optional<packbox::TempFile> container;
  {
    std::lock_guard<std::mutex> guard(ModuleLock());
    tempFolder = TempFolder();
    if (request->solid) container = packbox::TempFile::Create(tempFolder, packbox::kSolidPrefix);
  }
  packbox::JobProgress progress(IgnoreProgress, request->notify);
  return packbox::PackArchive(*request, tempFolder, std::move(container), progress);
}

int DLLUnpackfile(PackParam param) {
  const auto request = packbox::ReadRequest(param);
  if (!request) return PACK_BAD_PARAM;
  std::lock_guard<std::mutex> guard(ModuleLock());
  packbox::JobProgress progress(IgnoreProgress, request->notify);
  return packbox::UnpackArchive(*request, TempFolder(), progress);
}

int S_Zip(const char* source, const char* target, LzhufProgressFunc progress) {
  return packbox::EncodeFile(source, target, progress);
}

int S_UnZip(const char* source, const char* target, LzhufProgressFunc progress) {
  return packbox::DecodeFile(source, target, progress);
}

}  // extern "C"
