// Unpacking: checks the archive whole, then decodes its entries into the target folder and,
// for a solid archive, splits the container into its files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "PackBox/ArchiveFormat.h"
#include "PackBox/ArchiveJob.h"
#include "PackBox/LzhufCoder.h"
#include "PackBox/TempFiles.h"

namespace packbox {

namespace {

constexpr std::size_t kCheckBlock = 16384;

int PercentOf(std::uint64_t position, std::uint64_t total) {
  return total == 0 ? 100 : static_cast<int>(position * 100 / total);
}

// Reads fields one after another from an open file of known size.
class FieldReader {
 public:
  FieldReader(int fd, std::uint64_t size, std::uint64_t position) : fd_(fd), size_(size), position_(position) {}
  std::uint64_t position() const { return position_; }
  std::uint64_t remaining() const { return size_ - position_; }
  bool AtEnd() const { return position_ >= size_; }

  bool Bytes(std::size_t count, std::string& out) {
    if (count > remaining()) return false;
    out.resize(count);
    if (count > 0 && !PreadExact(fd_, out.data(), count, static_cast<off_t>(position_))) return false;
    position_ += count;
    return true;
  }
  bool Le16(std::uint16_t& value) {
    std::string bytes;
    if (!Bytes(2, bytes)) return false;
    value = archive::GetLe16(reinterpret_cast<const unsigned char*>(bytes.data()));
    return true;
  }
  bool Le32(std::uint32_t& value) {
    std::string bytes;
    if (!Bytes(4, bytes)) return false;
    value = archive::GetLe32(reinterpret_cast<const unsigned char*>(bytes.data()));
    return true;
  }
  void Skip(std::uint64_t count) { position_ += count; }

 private:
  int fd_;
  std::uint64_t size_;
  std::uint64_t position_;
};

// The header of an entry or a solid item: its name, and where its bytes lie.
struct Record {
  std::string name;
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
};

enum class RecordRead { ok, badName, truncated };

RecordRead ReadRecord(FieldReader& reader, std::size_t maxName, Record& record) {
  std::uint16_t nameLength = 0;
  if (!reader.Le16(nameLength)) return RecordRead::truncated;
  if (nameLength > maxName) return RecordRead::badName;
  if (!reader.Bytes(nameLength, record.name) || !reader.Le32(record.size)) return RecordRead::truncated;
  if (record.size > reader.remaining()) return RecordRead::truncated;
  record.offset = reader.position();
  reader.Skip(record.size);
  return RecordRead::ok;
}

// Where an output goes: its folder, opened below the target without following a link, and
// its name there; and, once written, the file itself.
struct OutputFile {
  std::string path;  // for progress records
  UniqueFd folder;
  std::string name;
  UniqueFd file;
};

class ArchiveUnpacker {
 public:
  ArchiveUnpacker(const JobRequest& request, std::string tempFolder, JobProgress& progress)
      : request_(request), tempFolder_(std::move(tempFolder)), progress_(progress) {}

  int Run();

 private:
  int CheckArchive(bool& solid);
  int UnpackEntry(const Record& entry, TempFile& encoded, OutputFile& output);
  int SplitContainer(OutputFile& container);
  // The folder of a stored name below the target, created as needed; nothing when the name
  // cannot be unpacked or a folder on the way is a link or no folder.
  std::optional<OutputFile> PlaceOutput(std::string_view storedName);

  const JobRequest& request_;
  std::string tempFolder_;
  JobProgress& progress_;
  std::string target_;
  UniqueFd archive_;
  std::uint64_t archiveSize_ = 0;
  std::optional<FileIdentity> archiveIdentity_;
};

int ArchiveUnpacker::Run() {
  if (request_.source.empty()) return PACK_BAD_PARAM;
  target_ = request_.second;
  while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
  if (target_.empty()) target_.assign(1, '.');  // not = ".": GCC 12 warns falsely (-Wrestrict)
  CreateFolderChain(target_);

  auto encoded = TempFile::Create(tempFolder_, kDecodePrefix);
  if (!encoded) return PACK_OPEN_FAILED;
  archive_ = OpenForReading(request_.source);
  const auto size = archive_.valid() ? RegularFileSize(archive_.get()) : std::nullopt;
  if (!size) return PACK_OPEN_FAILED;
  archiveSize_ = *size;
  archiveIdentity_ = IdentityOf(archive_.get());

  bool solid = false;
  if (const int checked = CheckArchive(solid); checked != PACK_DONE) return checked;

  int result = PACK_DONE;
  OutputFile lastOutput;
  FieldReader reader(archive_.get(), archiveSize_, archive::kHeaderSize);
  while (result == PACK_DONE && !reader.AtEnd()) {
    Record entry;
    if (ReadRecord(reader, archive::kMaxNameLength, entry) != RecordRead::ok) {
      result = PACK_BAD_ENTRY;
      break;
    }
    result = UnpackEntry(entry, *encoded, lastOutput);
    if (result != PACK_DONE) break;
    progress_.SetPercent(PercentOf(reader.position(), archiveSize_));
    progress_.SetCurrent(lastOutput.path);
    if (progress_.Send(2)) result = PACK_CANCELLED;
  }
  archive_.Reset();
  if (result == PACK_DONE && solid && lastOutput.file.valid()) result = SplitContainer(lastOutput);
  return result;
}

int ArchiveUnpacker::CheckArchive(bool& solid) {
  if (archiveSize_ < archive::kHeaderSize) return PACK_BAD_ARCHIVE;
  std::string header(archive::kHeaderSize, '\0');
  if (!PreadExact(archive_.get(), header.data(), header.size(), 0)) return PACK_OPEN_FAILED;
  const auto* front = reinterpret_cast<const unsigned char*>(header.data());
  if (archive::GetLe32(front + archive::kLengthOffset) != archiveSize_) return PACK_BAD_ARCHIVE;

  unsigned char check = 0;
  unsigned char block[kCheckBlock];
  for (std::uint64_t offset = archive::kCheckedFrom; offset < archiveSize_;) {
    const std::size_t chunk = archiveSize_ - offset < kCheckBlock ? static_cast<std::size_t>(archiveSize_ - offset) : kCheckBlock;
    if (!PreadExact(archive_.get(), block, chunk, static_cast<off_t>(offset))) return PACK_OPEN_FAILED;
    check = archive::XorOf(block, chunk, check);
    offset += chunk;
  }
  if (check != front[archive::kCheckOffset]) return PACK_BAD_ARCHIVE;

  const auto solidFlag = archive::ReadHeader(header);
  if (!solidFlag) return PACK_BAD_ARCHIVE;
  solid = *solidFlag;
  return PACK_DONE;
}

std::optional<OutputFile> ArchiveUnpacker::PlaceOutput(std::string_view storedName) {
  const auto path = archive::OutputPath(target_, storedName);
  if (!path) return std::nullopt;
  // The path is the target, a '/', then the folder parts and the name, each without a '/'.
  const std::size_t below = target_.size() + (target_.back() == '/' ? 0 : 1);
  std::vector<std::string> parts;
  for (std::size_t start = below; start < path->size();) {
    const std::size_t end = std::min(path->find('/', start), path->size());
    parts.push_back(path->substr(start, end - start));
    start = end + 1;
  }
  OutputFile output;
  output.path = *path;
  output.name = std::move(parts.back());
  parts.pop_back();
  const UniqueFd target(::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (target.valid()) output.folder = OpenFolderBelow(target.get(), parts);
  if (!output.folder.valid()) {
    ReportOpenFailure(*path, errno);
    return std::nullopt;
  }
  return output;
}

int ArchiveUnpacker::UnpackEntry(const Record& entry, TempFile& encoded, OutputFile& output) {
  if (!archive::OutputPath(target_, entry.name)) return PACK_BAD_ENTRY;
  bool readFailed = false;
  if (!encoded.Truncate() || !CopyRange(archive_.get(), static_cast<off_t>(entry.offset), entry.size, encoded.fd(), readFailed)) {
    return readFailed ? PACK_OPEN_FAILED : PACK_WRITE_FAILED;
  }
  auto place = PlaceOutput(entry.name);
  if (!place) return PACK_BAD_ENTRY;
  // The entry replaces the name, never writing into a file that is there (another name of it
  // may lie outside the target); and never a link, anything but a regular file, the archive or
  // the job's own temporary file.
  const auto encodedIdentity = IdentityOf(encoded.fd());
  const std::initializer_list<const FileIdentity*> kept{archiveIdentity_ ? &*archiveIdentity_ : nullptr,
                                                        encodedIdentity ? &*encodedIdentity : nullptr};
  auto decoded = NameIsReplaceable(place->folder.get(), place->name, kept)
                     ? ReplacementFile::Create(place->folder.get(), place->name)
                     : std::nullopt;
  if (!decoded) {
    ReportOpenFailure(place->path, errno);
    return PACK_BAD_ENTRY;
  }
  FdSource from(encoded.fd());
  FdSink to(decoded->fd());
  if (DecodeStream(from, to, nullptr) != LZHUF_DONE) return PACK_BAD_ENTRY;
  if (!decoded->Commit(kept)) {
    ReportOpenFailure(place->path, errno);
    return PACK_BAD_ENTRY;
  }
  place->file = decoded->TakeFile();
  output = std::move(*place);
  return PACK_DONE;
}

int ArchiveUnpacker::SplitContainer(OutputFile& containerFile) {
  const std::string& containerPath = containerFile.path;
  progress_.SetPercent(-1);
  progress_.SetCurrent(containerPath);
  if (progress_.Send(3)) return PACK_CANCELLED;
  // The container is read through the file just decoded, not reopened by its name.
  UniqueFd container = std::move(containerFile.file);
  const auto size = RegularFileSize(container.get());
  if (!size) return PACK_OPEN_FAILED;
  const auto containerIdentity = IdentityOf(container.get());

  int result = PACK_DONE;
  FieldReader reader(container.get(), *size, 0);
  while (!reader.AtEnd()) {
    Record item;
    // An item name of 260 bytes or more cannot be one: the container is damaged.
    if (ReadRecord(reader, archive::kMaxNameLength, item) != RecordRead::ok) {
      result = PACK_BAD_ENTRY;
      break;
    }
    if (!archive::OutputPath(target_, item.name)) {
      result = PACK_BAD_ENTRY;
      break;
    }
    auto split = TempFile::Create(tempFolder_, kSplitPrefix);
    if (!split) {
      result = PACK_OPEN_FAILED;
      break;
    }
    bool readFailed = false;
    if (!CopyRange(container.get(), static_cast<off_t>(item.offset), item.size, split->fd(), readFailed)) {
      result = readFailed ? PACK_OPEN_FAILED : PACK_WRITE_FAILED;
      break;
    }
    auto place = PlaceOutput(item.name);
    if (!place || !split->MoveInto(place->folder.get(), place->name)) {
      if (place) ReportOpenFailure(place->path, errno);
      result = PACK_OPEN_FAILED;
      break;
    }
    progress_.SetPercent(PercentOf(reader.position(), *size));
    progress_.SetCurrent(containerPath);
    progress_.SetTarget(place->path);
    if (progress_.Send(3) || progress_.Send(0)) {
      result = PACK_CANCELLED;
      break;
    }
  }
  container.Reset();
  // An item may have been unpacked over the container's name; that file stays.
  struct stat st {};
  if (containerIdentity && ::fstatat(containerFile.folder.get(), containerFile.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      FileIdentity{st.st_dev, st.st_ino} == *containerIdentity) {
    ::unlinkat(containerFile.folder.get(), containerFile.name.c_str(), 0);
  }
  return result;
}

}  // namespace

int UnpackArchive(const JobRequest& request, const std::string& tempFolder, JobProgress& progress) {
  ArchiveUnpacker unpacker(request, tempFolder, progress);
  return unpacker.Run();
}

}  // namespace packbox
