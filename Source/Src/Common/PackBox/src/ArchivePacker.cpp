// Packing: walks the source and writes the archive, one LZHUF entry per file, or in solid
// mode one entry holding a container of every file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "PackBox/ArchiveFormat.h"
#include "PackBox/ArchiveJob.h"
#include "PackBox/LzhufCoder.h"

namespace packbox {

namespace {

using archive::kMaxLength;

// The archive being written; keeps its length and check byte as it grows.
class ArchiveWriter {
 public:
  // Creates the file with the header; its length and check byte stay 0 until Finish.
  bool Create(const std::string& path, bool solid) {
    fd_ = OpenForOverwrite(path, {});
    if (!fd_.valid()) return false;
    // The identity lets OpenPackSource refuse the archive itself as a source.
    identity_ = IdentityOf(fd_.get());
    const std::string header = archive::HeaderBytes(solid);
    // The length counts the whole header, but the check covers bytes only from kCheckedFrom,
    // leaving out the patched fields.
    length_ = header.size();
    check_ = archive::XorOf(reinterpret_cast<const unsigned char*>(header.data()) + archive::kCheckedFrom,
                            header.size() - archive::kCheckedFrom);
    return WriteAll(fd_.get(), header.data(), header.size());
  }
  const std::optional<FileIdentity>& identity() const { return identity_; }
  // Finish stores the length in 32 bits, so each addition is weighed against kMaxLength before
  // anything is written.
  bool Fits(std::uint64_t more) const { return length_ + more <= kMaxLength; }

  // Every byte after the header passes through here, keeping check_ and length_ in step with what
  // was written.
  bool Write(std::string_view bytes) {
    check_ = archive::XorOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), check_);
    length_ += bytes.size();
    return WriteAll(fd_.get(), bytes.data(), bytes.size());
  }

  // Appends `size` bytes of `from`; `readFailed` tells which side failed.
  bool Append(int from, std::uint64_t size, bool& readFailed) {
    unsigned char block[kIoBlock];
    readFailed = false;
    for (off_t offset = 0; size > 0;) {
      // Each read is at most kIoBlock bytes; the last chunk is the remainder.
      const std::size_t chunk = size < kIoBlock ? static_cast<std::size_t>(size) : kIoBlock;
      if (!PreadExact(from, block, chunk, offset)) {
        readFailed = true;
        return false;
      }
      if (!Write(std::string_view(reinterpret_cast<const char*>(block), chunk))) return false;
      offset += static_cast<off_t>(chunk);
      size -= chunk;
    }
    return true;
  }

  // Writes the length and the check byte at the front and closes the file.
  bool Finish() {
    // The 4-byte length and the check byte are written together at kLengthOffset. The descriptor
    // is closed even when that write fails.
    std::string front;
    archive::PutLe32(front, static_cast<std::uint32_t>(length_));
    front += static_cast<char>(check_);
    const bool written = PwriteAll(fd_.get(), front.data(), front.size(), archive::kLengthOffset);
    fd_.Reset();
    return written;
  }

 private:
  UniqueFd fd_;
  std::optional<FileIdentity> identity_;
  std::uint64_t length_ = 0;
  unsigned char check_ = 0;
};

// An open file to pack, and the checks every packed file passes.
struct PackSource {
  UniqueFd fd;
  std::uint64_t size = 0;
};

// Callers map these differently: AppendItem treats cannotOpen as an open failure, PackFile treats
// both failures as a compression failure.
enum class SourceCheck { ok, cannotOpen, tooLarge };

SourceCheck OpenPackSource(const std::string& path, const std::optional<FileIdentity>& archive, PackSource& source) {
  source.fd = OpenForReading(path);
  if (!source.fd.valid()) {
    ReportOpenFailure(path, errno);
    return SourceCheck::cannotOpen;
  }
  // A missing size is reported as EBUSY, the same as the archive itself.
  const auto size = RegularFileSize(source.fd.get());
  // The archive being written is held without sharing: it cannot be read as a source.
  if (!size || (archive && IdentityOf(source.fd.get()) == archive)) {
    ReportOpenFailure(path, EBUSY);
    return SourceCheck::cannotOpen;
  }
  source.size = *size;
  // A file over kMaxLength is opened but refused.
  return source.size > kMaxLength ? SourceCheck::tooLarge : SourceCheck::ok;
}

// The names in a folder, "." and ".." included, in byte order; nothing when it cannot be read.
std::optional<std::vector<std::string>> ListFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  // Sorting makes the packing order independent of the order readdir returns.
  std::sort(names.begin(), names.end());
  return names;
}

// Join(folder, "") gives the folder with exactly one trailing '/', which is how baseFolder_ is
// formed.
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

class ArchivePacker {
 public:
  ArchivePacker(const JobRequest& request, std::string tempFolder, std::optional<TempFile> container,
                JobProgress& progress)
      : request_(request), tempFolder_(std::move(tempFolder)), container_(std::move(container)), progress_(progress) {}

  int Run();

 private:
  int Walk(const std::string& path, bool top);
  int PackFile(const std::string& path);
  int AddEntry(int fd, std::uint64_t size, const std::string& name);
  int AppendItem(const std::string& path);
  std::optional<std::string> EntryName(const std::string& path) const;

  const JobRequest& request_;
  std::string tempFolder_;
  std::optional<TempFile> container_;
  std::optional<FileIdentity> containerIdentity_;
  std::uint64_t containerSize_ = 0;
  JobProgress& progress_;
  std::string baseFolder_;
  ArchiveWriter archive_;
};

int ArchivePacker::Run() {
  // second names the archive file, so a folder there is refused.
  if (request_.source.empty() || request_.second.empty() || IsFolder(request_.second)) return PACK_BAD_PARAM;
  if (request_.solid && !container_) return PACK_BAD_PARAM;
  // The container's identity lets Walk skip the container when it lies inside the tree being
  // packed.
  if (container_) containerIdentity_ = IdentityOf(container_->fd());

  std::string archivePath = request_.second;
  // Any '.' in the path, even in a folder name, keeps the name without ".KWT".
  if (archivePath.find('.') == std::string::npos) archivePath += ".KWT";
  // Creating the archive empties it: it must not be the file to pack.
  const auto existing = IdentityOfPath(archivePath);
  // Both identities must exist and match. A missing archive gives no identity and passes.
  if (existing && existing == IdentityOfPath(request_.source)) return PACK_BAD_PARAM;

  // baseFolder_ ends in '/' or is empty, so EntryName can strip it as a plain prefix.
  if (IsFolder(request_.source)) {
    baseFolder_ = Join(request_.source, "");
  } else {
    baseFolder_ = FolderOf(request_.source);
    if (!baseFolder_.empty()) baseFolder_ = Join(baseFolder_, "");
  }

  // The folder chain's result is not checked; a failure shows up when Create fails.
  CreateFolderChain(FolderOf(archivePath));
  if (!archive_.Create(archivePath, request_.solid)) return PACK_OPEN_FAILED;

  int result = Walk(request_.source, true);
  // In solid mode, the walk only fills the container. It then becomes a single entry named after
  // its temporary path.
  if (result == PACK_DONE && request_.solid) {
    const auto name = EntryName(container_->path());
    result = name ? AddEntry(container_->fd(), containerSize_, *name) : PACK_BAD_PARAM;
  }
  // Finish always runs so the header is patched, but its failure only replaces a successful
  // result.
  if (!archive_.Finish() && result == PACK_DONE) result = PACK_WRITE_FAILED;
  return result;
}

// Only the starting path's stat or listing failures are errors; deeper unreadable entries are
// skipped.
int ArchivePacker::Walk(const std::string& path, bool top) {
  std::string folder;
  std::vector<std::string> names;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return top ? PACK_OPEN_FAILED : PACK_DONE;
  if (S_ISDIR(st.st_mode)) {
    folder = path;
    auto listed = ListFolder(path);
    if (!listed) return top ? PACK_OPEN_FAILED : PACK_DONE;
    names = std::move(*listed);
  } else {
    folder = FolderOf(path);
    // For a file source, the only name is its last component, or the whole path when it has no
    // '/'.
    names.push_back(folder.empty() ? path : path.substr(path.find_last_of('/') + 1));
  }

  for (const std::string& name : names) {
    // Dot names, including "." and "..", are skipped, but a progress record is still sent so the
    // job can be cancelled.
    if (name.empty() || name[0] == '.') {
      if (progress_.Send(0)) return PACK_CANCELLED;
      continue;
    }
    const std::string full = Join(folder, name);
    struct stat link {};
    // lstat sees a link to a folder as a link, so it is not recursed into below.
    if (::lstat(full.c_str(), &link) != 0) continue;
    if (S_ISDIR(link.st_mode)) {
      if (request_.recurse) {
        if (const int result = Walk(full, false); result != PACK_DONE) return result;
      }
      continue;
    }
    // Linked folders are not followed (a link to a parent would never end), and only regular
    // files hold data to pack.
    struct stat target {};
    // stat follows the link, so a link to a regular file is packed through its target.
    if (::stat(full.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) continue;
    if (containerIdentity_ && *containerIdentity_ == FileIdentity{target.st_dev, target.st_ino}) continue;

    progress_.SetCurrent(full);
    if (progress_.Send(1)) return PACK_CANCELLED;
    // Each file is either compressed as its own entry or appended raw to the container.
    const int result = request_.solid ? AppendItem(full) : PackFile(full);
    if (result != PACK_DONE) return result;
  }
  return PACK_DONE;
}

// Example: with baseFolder_ "src/", prefix "pre/" and path "src/a/b.txt", the name is
// "pre/a/b.txt" and is stored as "pre\a\b.txt". A path outside the base is kept whole after the
// prefix.
std::optional<std::string> ArchivePacker::EntryName(const std::string& path) const {
  std::string name = path;
  if (request_.relative) {
    const bool inBase = !baseFolder_.empty() && path.compare(0, baseFolder_.size(), baseFolder_) == 0;
    name = request_.prefix + (inBase ? path.substr(baseFolder_.size()) : path);
  }
  // The length is checked before conversion; the conversion does not change the length.
  if (name.size() > archive::kMaxNameLength) return std::nullopt;
  return archive::StoredName(name);
}

int ArchivePacker::PackFile(const std::string& path) {
  const auto name = EntryName(path);
  if (!name) return PACK_BAD_PARAM;
  PackSource source;
  // Every source failure maps to a compression failure here.
  if (OpenPackSource(path, archive_.identity(), source) != SourceCheck::ok) return PACK_COMPRESS_FAILED;
  return AddEntry(source.fd.get(), source.size, *name);
}

int ArchivePacker::AddEntry(int fd, std::uint64_t size, const std::string& name) {
  // Each entry is encoded into its own temporary file first, because the record head needs the
  // encoded size before the data. The file is removed when the TempFile goes out of scope.
  auto encoded = TempFile::Create(tempFolder_, kCompressPrefix);
  if (!encoded) {
    ReportOpenFailure(Join(tempFolder_, kCompressPrefix), errno);
    return PACK_COMPRESS_FAILED;
  }
  FdSource from(fd);
  FdSink to(encoded->fd());
  if (EncodeStream(from, size, to, nullptr) != LZHUF_DONE) return PACK_COMPRESS_FAILED;

  const auto dataSize = RegularFileSize(encoded->fd());
  if (!dataSize) return PACK_OPEN_FAILED;
  // 2 + name + 4 is the record head: the 16-bit name length, the name and the 32-bit size.
  if (*dataSize > kMaxLength || !archive_.Fits(2 + name.size() + 4 + *dataSize)) return PACK_COMPRESS_FAILED;
  if (!archive_.Write(archive::RecordHead(name, static_cast<std::uint32_t>(*dataSize)))) return PACK_WRITE_FAILED;
  bool readFailed = false;
  // readFailed tells a failed read of the encoded file apart from a failed write of the archive.
  if (!archive_.Append(encoded->fd(), *dataSize, readFailed)) return readFailed ? PACK_OPEN_FAILED : PACK_WRITE_FAILED;
  return PACK_DONE;
}

// Items go into the container uncompressed, with the same record head as archive entries.
int ArchivePacker::AppendItem(const std::string& path) {
  const auto name = EntryName(path);
  if (!name) return PACK_BAD_PARAM;
  PackSource source;
  switch (OpenPackSource(path, archive_.identity(), source)) {
    case SourceCheck::cannotOpen: return PACK_OPEN_FAILED;
    case SourceCheck::tooLarge: return PACK_COMPRESS_FAILED;
    case SourceCheck::ok: break;
  }
  // The whole container is compressed as one stream at the end: it must stay below 4 GiB.
  const std::uint64_t itemSize = 2 + name->size() + 4 + source.size;
  if (containerSize_ + itemSize > kMaxLength) return PACK_COMPRESS_FAILED;

  const std::string head = archive::RecordHead(*name, static_cast<std::uint32_t>(source.size));
  // Heads and data are written one after another at the container's current file position.
  if (!WriteAll(container_->fd(), head.data(), head.size())) return PACK_WRITE_FAILED;
  bool readFailed = false;
  if (!CopyRange(source.fd.get(), 0, source.size, container_->fd(), readFailed)) {
    return readFailed ? PACK_OPEN_FAILED : PACK_WRITE_FAILED;
  }
  // containerSize_ grows only after a whole item is written, so it matches the container's length.
  containerSize_ += itemSize;
  return PACK_DONE;
}

}  // namespace

// The container is needed only in solid mode, where Run refuses to start without one.
int PackArchive(const JobRequest& request, const std::string& tempFolder, std::optional<TempFile> container,
                JobProgress& progress) {
  ArchivePacker packer(request, tempFolder, std::move(container), progress);
  return packer.Run();
}

}  // namespace packbox
