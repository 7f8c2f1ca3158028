#pragma once
// What DLLPackfile and DLLUnpackfile share: the request read from the parameter block and the
// progress record with the job's progress function.
#include <optional>
#include <string>
#include <string_view>

#include "PackBox/PackBox.h"
#include "PackBox/TempFiles.h"

namespace packbox {

// A job's progress function; -1 from it cancels the job.
using PackProgressFunc = int (*)(PackProgress);

// The parameter block in this system's paths (either separator accepted).
struct JobRequest {
  std::string source;  // without trailing separators
  std::string second;
  std::string prefix;  // empty, or ending in '/'
  bool notify = false;
  bool recurse = false;
  bool relative = false;
  bool solid = false;
};
// Nothing when a path has 260 characters or more.
std::optional<JobRequest> ReadRequest(const PackParam& param);

class JobProgress {
 public:
  JobProgress(PackProgressFunc function, bool notify) : function_(function), notify_(notify) {}
  void SetPercent(int percent) { record_.percent = percent; }
  void SetCurrent(std::string_view path);
  void SetTarget(std::string_view path);
  // Sends the record; true when the function asks to cancel.
  bool Send(int kind);

 private:
  PackProgressFunc function_;
  bool notify_;
  PackProgress record_{};
};

int PackArchive(const JobRequest& request, const std::string& tempFolder, std::optional<TempFile> container,
                JobProgress& progress);
int UnpackArchive(const JobRequest& request, const std::string& tempFolder, JobProgress& progress);

}  // namespace packbox
