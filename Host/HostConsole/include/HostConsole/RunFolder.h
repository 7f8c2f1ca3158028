#pragma once
// The working folder of one run of a host program: "<temp>/<program>-XXXXXX", where <temp> is
// $TMPDIR or /tmp. It is created new (never an existing folder or link of that name) with mode
// 0700, so no other user or run reads, plants or changes what the adapters write there, and it
// is removed with all it holds when the object goes.
#include <filesystem>
#include <string>

namespace hostconsole {

class RunFolder {
 public:
  explicit RunFolder(const std::string& program);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // False when the folder could not be created; error() then says why.
  bool valid() const { return !path_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // Makes the folder the working directory.
  bool Enter() const;

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace hostconsole
