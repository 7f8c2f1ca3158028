/*
 * Finds a run-time module's file: if the running program lies in a bin folder, the same file name
 * in lib beside it, else the built file.
 */
#include "ModuleFiles.h"

#include <filesystem>
#include <system_error>

std::string LoadableModuleFile(const char* builtFile) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return builtFile;
  const fs::path installed = program.parent_path().parent_path() / "lib" / fs::path(builtFile).filename();
  return fs::is_regular_file(installed, error) ? installed.string() : std::string(builtFile);
}
