#pragma once
// How a packed file's content goes into the archive: text masked; a gzip file unpacked, masked and
// packed as gzip again; a zip rebuilt with its entries so (a gzip entry too); anything else as it is.
#include <zip.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "Streams.h"
#include "Win32/Files.h"

namespace logcourier {

enum class Packing {
  Masked,      // text, through the masker
  Unchanged,   // no text anywhere in it (unpacked, for a gzip file or a zip's entries): as it is
  GzipMasked,  // a gzip file of text: its text masked, packed as gzip again
  Rebuilt,     // a zip with text in its entries: the zip rebuilt, its entries masked, at `rebuilt`
  LeftOut,     // not packed, for the reason `why`
};
struct ContentPlan {
  Packing packing;
  std::string why;
};

// Reads the file open as `file` (from its start; where it stands afterwards is undefined) to tell
// how it is packed. A zip with text in it is rebuilt now, into a new file at `rebuilt`.
ContentPlan PlanContent(int file, const std::string& rebuilt);

// The bytes packed for bytes planned as `packing` (not LeftOut), read from `bytes`.
std::unique_ptr<ByteStream> PackedStream(Packing packing, std::unique_ptr<ByteStream> bytes);

// A zip being written at a path (emptied first): discarded unless closed.
class ZipBeingWritten {
 public:
  explicit ZipBeingWritten(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  }
  ~ZipBeingWritten() {
    if (zip_) zip_discard(zip_);
  }
  ZipBeingWritten(const ZipBeingWritten&) = delete;
  ZipBeingWritten& operator=(const ZipBeingWritten&) = delete;
  zip_t* get() const { return zip_; }
  // Writes it out; false when that failed, and then it is discarded.
  bool Close() {
    const bool closed = zip_ && zip_close(zip_) == 0;
    if (closed) zip_ = nullptr;
    return closed;
  }

 private:
  zip_t* zip_ = nullptr;
};

// A libzip source of the stream `open` makes each time libzip opens it (nullptr when it cannot),
// with the modification time `mtime`.
using StreamOpener = std::function<std::unique_ptr<ByteStream>()>;
zip_source_t* MakeStreamSource(zip_t* zip, StreamOpener open, std::time_t mtime);

}  // namespace logcourier
