// The library's exported functions.
#include <string>

#include "PackBox/ArchiveJob.h"
#include "PackBox/LzhufCoder.h"
#include "PackBox/PackBox.h"
#include "Win32/Files.h"
#include "Win32/Mutex.h"

namespace {

// The first module lock: guards the temp folder, every unpack and the start of every pack.
struct ModuleState {
  // The single mutex behind every export. DLLUnpackfile holds it for the whole unpack, so unpacks
  // run one at a time, and neither a pack's start nor a SetTempDir can run during one.
  win32::Mutex lock;
  std::string tempFolder GUARDED_BY(lock);
};

ModuleState& Module() {
  // A function-local static, so it is built on the first call; C++ makes that first construction
  // thread-safe.
  static ModuleState state;
  return state;
}

// Jobs started through the exports report no progress and are never cancelled.
int IgnoreProgress(PackProgress) { return 0; }

}  // namespace

extern "C" {

void packbox_SetTempDir(const char* folder) {
  std::string text = folder ? folder : "";
  // A null folder counts as an empty string; longer text is cut to 259 characters before
  // conversion.
  if (text.size() > 259) text.resize(259);
  ModuleState& module = Module();
  win32::MutexLock guard(module.lock);
  module.tempFolder = win32::NativePath(text.c_str());
}

int DLLPackfile(PackParam param) {
  const auto request = packbox::ReadRequest(param);
  if (!request) return PACK_BAD_PARAM;
  // The folder is copied and the solid container created under the lock. The rest of the pack then
  // runs unlocked, with a folder that a concurrent packbox_SetTempDir cannot change.
  std::string tempFolder;
  std::optional<packbox::TempFile> container;
  {
    ModuleState& module = Module();
    win32::MutexLock guard(module.lock);
    tempFolder = module.tempFolder;
    // Only a solid request gets a container; for any other request the optional stays empty.
    if (request->solid) container = packbox::TempFile::Create(tempFolder, packbox::kSolidPrefix);
  }
  packbox::JobProgress progress(IgnoreProgress, request->notify);
  return packbox::PackArchive(*request, tempFolder, std::move(container), progress);
}

int DLLUnpackfile(PackParam param) {
  const auto request = packbox::ReadRequest(param);
  if (!request) return PACK_BAD_PARAM;
  ModuleState& module = Module();
  // The guard lives until the return, so the unpack can read module.tempFolder directly.
  win32::MutexLock guard(module.lock);
  packbox::JobProgress progress(IgnoreProgress, request->notify);
  return packbox::UnpackArchive(*request, module.tempFolder, progress);
}

int S_Zip(const char* source, const char* target, LzhufProgressFunc progress) {
  // The LzhufResult code is returned as a plain int.
  return packbox::EncodeFile(source, target, progress);
}

int S_UnZip(const char* source, const char* target, LzhufProgressFunc progress) {
  return packbox::DecodeFile(source, target, progress);
}

}  // extern "C"
