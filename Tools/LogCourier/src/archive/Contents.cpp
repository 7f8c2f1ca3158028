/*
 * Decides how each file bound for the archive is packed: as it is, masked, gunzipped then masked
 * and gzipped again, rebuilt as a zip whose entries were planned the same way, or left out with a
 * reason for the error list. PlanContent sniffs the file's first bytes and sends a zip to PlanZip,
 * which plans every entry with PlanBytes against one shared unpacked-size budget. PackedStream
 * turns a plan into the stream that libzip reads. MakeStreamSource wraps an opener as a libzip
 * source, so no file is opened until libzip reads it at close.
 */
#include "Contents.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace logcourier {
namespace {

constexpr char kTooLarge[] = "unpacks to more than 256 MiB, not packed";
constexpr char kDamagedGzip[] = "a damaged gzip file, not packed";
constexpr char kDamagedZip[] = "a damaged zip file, or one with entries it cannot read, not packed";
constexpr char kEncryptedZip[] = "a zip file with encrypted entries, not packed";
constexpr char kUnreadable[] = "could not be read, not packed";
constexpr char kNotRebuilt[] = "a zip file that could not be rebuilt, not packed";
constexpr char kNestedArchive[] = "holds an archive inside it, whose contents are not read, not packed";

// The bytes libzip reads for an entry: a stream opened when libzip opens the source, dropped when
// it closes it (libzip keeps every entry's source until the archive is closed).
class StreamSource {
 public:
  static zip_source_t* Make(zip_t* zip, StreamOpener open, std::time_t mtime) {
    auto* self = new StreamSource(std::move(open), mtime);  // owned by the source, freed on ZIP_SOURCE_FREE
    zip_source_t* source = zip_source_function(zip, &StreamSource::Callback, self);
    // When libzip refuses the callback, no ZIP_SOURCE_FREE will ever arrive, so the state is
    // deleted here instead.
    if (!source) delete self;
    return source;
  }

 private:
  StreamSource(StreamOpener open, std::time_t mtime) : open_(std::move(open)), mtime_(mtime) {
    zip_error_init(&error_);
  }
  ~StreamSource() { zip_error_fini(&error_); }

  // libzip's single entry point for this source; the errno of a failed open or read is kept in
  // `error_` for the later ZIP_SOURCE_ERROR query.
  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<StreamSource*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        self->stream_ = self->open_();
        if (self->stream_) return 0;
        zip_error_set(&self->error_, ZIP_ER_OPEN, errno);
        return -1;
      case ZIP_SOURCE_READ: {
        const std::ptrdiff_t got = self->stream_->Read(static_cast<char*>(data), static_cast<std::size_t>(length));
        if (got < 0) zip_error_set(&self->error_, ZIP_ER_READ, errno);
        return got;
      }
      case ZIP_SOURCE_CLOSE:
        self->stream_.reset();
        return 0;
      // Only the time is reported valid, so the stored entry keeps the listed file's time and
      // libzip takes the length from reading to the end.
      case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->mtime = self->mtime_;
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error_, data, length);
      case ZIP_SOURCE_FREE:
        delete self;
        return 0;
      // Only these commands are declared, so libzip never asks to seek; any other command fails
      // with ZIP_ER_OPNOTSUPP.
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  StreamOpener open_;
  std::time_t mtime_;
  std::unique_ptr<ByteStream> stream_;
  zip_error_t error_;
};

// A zip starts with a local file header or, when it has no entries, with the
// end-of-central-directory record.
bool IsZipHead(const unsigned char* head, std::size_t got) {
  return got >= 4 && head[0] == 'P' && head[1] == 'K' && ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6));
}

bool IsGzipHead(const unsigned char* head, std::size_t got) { return got >= 2 && head[0] == 0x1F && head[1] == 0x8B; }

// pread at offset 0 leaves the file's own offset where it was.
bool IsZip(int file) {
  unsigned char head[4] = {};
  const ssize_t got = ::pread(file, head, sizeof head, 0);
  return got > 0 && IsZipHead(head, static_cast<std::size_t>(got));
}

// Reads up to `size` bytes of the start of `bytes` into `head`; the count read.
std::size_t ReadHead(ByteStream& bytes, unsigned char* head, std::size_t size) {
  std::size_t got = 0;
  // Stops when `size` bytes are in, at end of stream (0) or on an error (a negative count adds
  // nothing). For example, reads of 1 then 0 byte give 1.
  for (std::ptrdiff_t n = 1; got < size && n > 0; got += static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0))) {
    n = bytes.Read(reinterpret_cast<char*>(head) + got, size - got);
  }
  return got;
}

// Opens bytes from their start, each time it is called; nullptr when it cannot.
using Opener = std::function<std::unique_ptr<ByteStream>()>;

// How the bytes that `open` gives are packed: a gzip's by the text they unpack to, others as they
// are. `budget`: the bytes they may unpack to (the bytes themselves, where `bounded`), counted down.
ContentPlan PlanBytes(const Opener& open, std::uint64_t& budget, bool bounded) {
  // Each call to `open` starts from the first byte: once to look for the gzip head, once to look
  // inside a nested stream, and once to read it all.
  std::unique_ptr<ByteStream> bytes = open();
  if (!bytes) return {Packing::LeftOut, kUnreadable};
  unsigned char head[4] = {};
  const bool gzip = IsGzipHead(head, ReadHead(*bytes, head, 2));
  const bool nested = bounded || gzip;  // an entry of a zip, or the text a gzip file unpacks to
  bytes = open();
  if (!bytes) return {Packing::LeftOut, kUnreadable};
  if (gzip) bytes = std::make_unique<GunzipStream>(std::move(bytes));
  if (nested) {
    // A zip or gzip inside one is not opened again: packed as it is, its secrets would go unmasked.
    const std::size_t got = ReadHead(*bytes, head, sizeof head);
    if (IsZipHead(head, got) || IsGzipHead(head, got)) return {Packing::LeftOut, kNestedArchive};
    bytes = open();
    if (!bytes) return {Packing::LeftOut, kUnreadable};
    if (gzip) bytes = std::make_unique<GunzipStream>(std::move(bytes));
  }
  // From here a top-level gzip file is bounded too, so only a plain top-level file is read without
  // a limit.
  bounded = nested;
  BoundedStream read(std::move(bytes), bounded ? budget : UINT64_MAX);
  TextFinder finder;
  // A text file may be judged by its first text; a compressed one is read whole, as it is packed
  // only when it unpacks whole.
  if (!ReadThrough(read, finder, !bounded)) {
    // Overflow wins over the other reasons, so a gzip that grows past the budget is reported as
    // too large, not damaged.
    return {Packing::LeftOut, read.overflowed() ? kTooLarge : gzip ? kDamagedGzip : kUnreadable};
  }
  // The budget is shared by every entry of one zip: an entry that unpacks to 100 bytes leaves 100
  // fewer for the entries after it.
  if (bounded) budget -= read.count();
  if (!finder.found()) return {Packing::Unchanged, {}};
  return {gzip ? Packing::GzipMasked : Packing::Masked, {}};
}

// A zip open for reading; closed without a change.
struct ZipReader {
  // `zip_fdopen` takes over the duplicate, so the caller's descriptor stays open whatever happens;
  // ZIP_CHECKCONS has the archive checked as it is opened.
  explicit ZipReader(int file) {
    const int copy = ::dup(file);
    int error = 0;
    if (copy >= 0) zip = zip_fdopen(copy, ZIP_RDONLY | ZIP_CHECKCONS, &error);  // owns `copy` when opened
    if (copy >= 0 && !zip) ::close(copy);
  }
  ~ZipReader() {
    // Discarding closes the archive without writing anything.
    if (zip) zip_discard(zip);
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  zip_t* zip = nullptr;
};

struct ZipEntry {
  std::string name;  // as stored
  std::time_t mtime;
  bool folder;
  Packing packing;
};

// Every entry is planned before anything is written, and any failure leaves the whole zip out. A
// zip in which nothing needs masking is packed unchanged, and only otherwise is it rebuilt into
// `rebuilt`.
ContentPlan PlanZip(int file, const std::string& rebuilt) {
  ZipReader in(file);
  if (!in.zip) return {Packing::LeftOut, kDamagedZip};
  const zip_int64_t count = zip_get_num_entries(in.zip, 0);
  std::vector<ZipEntry> entries;
  std::uint64_t budget = kMostUnpacked;
  bool anyText = false;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    const auto index = static_cast<zip_uint64_t>(i);
    // Names are taken raw, as stored, so the rebuilt zip holds the same bytes under
    // ZIP_FL_ENC_GUESS.
    if (zip_stat_index(in.zip, index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      return {Packing::LeftOut, kDamagedZip};
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      return {Packing::LeftOut, kEncryptedZip};
    }
    ZipEntry entry{stat.name, (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0, false, Packing::Unchanged};
    const std::size_t length = std::strlen(stat.name);
    entry.folder = length > 0 && stat.name[length - 1] == '/';
    if (!entry.folder) {
      const ContentPlan plan = PlanBytes(
          [&in, index]() -> std::unique_ptr<ByteStream> {
            auto bytes = std::make_unique<ZipEntryStream>(in.zip, index);
            return bytes->is_open() ? std::move(bytes) : nullptr;
          },
          budget, true);
      if (plan.packing == Packing::LeftOut) {
        // Any other reason an entry fails is reported as a damaged zip, so the error list gives
        // the zip's own fault.
        const bool told = plan.why == kTooLarge || plan.why == kNestedArchive;
        return {Packing::LeftOut, told ? plan.why : kDamagedZip};
      }
      entry.packing = plan.packing;
      anyText = anyText || plan.packing != Packing::Unchanged;
    }
    // Every entry is pushed, folders included, so `entries[i]` is the input's entry `i`; the
    // rebuild below relies on this.
    entries.push_back(std::move(entry));
  }
  if (!anyText) return {Packing::Unchanged, {}};

  ZipBeingWritten out(rebuilt);
  if (!out.get()) return {Packing::LeftOut, kNotRebuilt};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& entry = entries[i];
    zip_int64_t added = -1;
    if (entry.folder) {
      added = zip_dir_add(out.get(), entry.name.c_str(), ZIP_FL_ENC_GUESS);
    } else {
      // The opener reads from `in` while `out` is being closed, so `out` must close before `in` is
      // discarded. `out` is declared later and so is destroyed first.
      zip_t* const from = in.zip;
      const Packing packing = entry.packing;
      zip_source_t* source = MakeStreamSource(
          out.get(),
          [from, i, packing]() -> std::unique_ptr<ByteStream> {
            auto bytes = std::make_unique<ZipEntryStream>(from, i);
            return bytes->is_open() ? PackedStream(packing, std::move(bytes)) : nullptr;
          },
          entry.mtime);
      added = source ? zip_file_add(out.get(), entry.name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
      if (added < 0 && source) zip_source_free(source);
      if (added >= 0) zip_set_file_compression(out.get(), static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(kDeflateLevel));
    }
    if (added < 0) return {Packing::LeftOut, kNotRebuilt};
    // The time is set after adding, for folders as well as files.
    zip_file_set_mtime(out.get(), static_cast<zip_uint64_t>(added), entry.mtime, 0);
  }
  if (!out.Close()) return {Packing::LeftOut, kNotRebuilt};
  return {Packing::Rebuilt, {}};
}

}  // namespace

// Each open duplicates `file` and seeks it back to 0, since a duplicate shares its offset with the
// original and earlier reads have moved it.
ContentPlan PlanContent(int file, const std::string& rebuilt) {
  if (IsZip(file)) return PlanZip(file, rebuilt);
  std::uint64_t budget = kMostUnpacked;
  return PlanBytes([file]() -> std::unique_ptr<ByteStream> {
    win32::FileDescriptor copy(::dup(file));
    if (!copy.valid() || ::lseek(copy.get(), 0, SEEK_SET) != 0) return nullptr;
    return std::make_unique<FileStream>(std::move(copy));
  }, budget, false);
}

// GzipMasked unpacks the bytes, caps what they unpack to at kMostUnpacked, masks that and
// compresses it again. Unchanged and Rebuilt return the bytes untouched, since for Rebuilt the
// caller already opens the rebuilt file.
std::unique_ptr<ByteStream> PackedStream(Packing packing, std::unique_ptr<ByteStream> bytes) {
  switch (packing) {
    case Packing::Masked: return std::make_unique<MaskedStream>(std::move(bytes));
    case Packing::GzipMasked:
      return std::make_unique<GzipStream>(std::make_unique<MaskedStream>(
          std::make_unique<BoundedStream>(std::make_unique<GunzipStream>(std::move(bytes)), kMostUnpacked)));
    case Packing::Unchanged:
    case Packing::Rebuilt:
    case Packing::LeftOut: break;
  }
  return bytes;
}

zip_source_t* MakeStreamSource(zip_t* zip, StreamOpener open, std::time_t mtime) {
  return StreamSource::Make(zip, std::move(open), mtime);
}

}  // namespace logcourier
