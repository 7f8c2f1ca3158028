#pragma once
// The resumable state of one HTTP download: the target file and its ".sck" record beside it,
// which says which remote file (time and size) the target is a part of, how much of it is
// there, and a check byte over that part, all under an MD5 digest. After the record's bytes the
// file keeps what tells that remote file from a later one, so that a resume asks for the rest of
// that file only: the strong entity tag of the answer that began the part, or, where that answer
// gave no tag, its Last-Modified date as the server wrote it. A part with neither (its answer gave
// a weak tag, which names no exact bytes) is not resumed.
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "PatchWarden/DownloadFolder.h"
#include "Win32/Files.h"
#include "Win32/Types.h"

namespace patchwarden {

inline constexpr std::size_t kResumeRecordSize = 56;
using ResumeRecordBytes = std::array<std::uint8_t, kResumeRecordSize>;

struct ResumeRecord {
  SYSTEMTIME remoteTime{};
  std::uint64_t totalSize = 0;
  std::uint64_t downloadedSize = 0;
  std::uint8_t checkByte = 0;
};

// The record's bytes, little-endian field by field: digest (0..15) of bytes 16..48, remote time
// (16..31), total size (32..39), downloaded size (40..47), check byte (48), zeros (49..55).
ResumeRecordBytes EncodeResumeRecord(const ResumeRecord& record);
// False when the digest does not match the fields.
bool DecodeResumeRecord(const ResumeRecordBytes& bytes, ResumeRecord* record);

// True for a strong entity tag as HTTP writes it: visible characters between double quotes, of a
// length a record keeps. A weak one ("W/...") names no exact bytes.
bool IsStrongEntityTag(std::string_view text);

// Folds bytes into the check byte: XOR each one in, and a result of 0xFF becomes 0x00.
std::uint8_t FoldCheckByte(std::uint8_t check, const std::uint8_t* data, std::size_t size);

// Opens a file of the download folder through win32::OpenOwnFileIn. Whatever stands at the name
// and is no file of the user's alone (a link, a pipe, another user's file, a second name of a file,
// a file of the user's that others may write, whoever may hold it open for writing) is removed:
// without O_CREAT it then counts as missing, with O_CREAT a new file takes its place. A file
// started anew (O_TRUNC) is private to its owner, as a new one is.
win32::OwnFileOpen OpenDownloadFile(const LocalFile& file, int flags, win32::FileDescriptor& opened);
// Makes the names of a download and of its record free for files of the user's own: whatever
// stands there and is no such file is removed, or where that cannot be (a folder with files in it)
// set aside (SetAsideWithinBound), and `event` says so. When neither can be, the download takes the
// first of a few numbered names beside it ("1-setup.exe", ...) that can be had, the same at every
// attempt so that its part is resumed, not left behind; `file` then holds it, and `event` says so.
// False when no name could be had.
bool ClaimDownloadName(LocalFile& file, const EventSink& event);

class CDownloadCheck {
 public:
  enum OpenResult { kOpenFailed = 0, kOpenNew = 1, kOpenResume = 2, kOpenComplete = 3 };

  CDownloadCheck() = default;
  virtual ~CDownloadCheck();
  CDownloadCheck(const CDownloadCheck&) = delete;
  CDownloadCheck& operator=(const CDownloadCheck&) = delete;

  int Open(const LocalFile& target, std::uint64_t totalSize, bool resumable, const SYSTEMTIME& remoteTime);
  // Writes the block at the target's position; the number of bytes taken, 0 on an error.
  std::size_t Append(const void* block, std::size_t length);
  void SaveState();
  bool IsStateValid(const ResumeRecordBytes& bytes) const;
  // The check byte over the downloaded part of the target.
  std::uint8_t ComputeChecksum();
  const std::string& GetErrorText() const { return m_errorText; }
  // Closes both files and forgets the state; deletes the record file when asked.
  void Close(bool deleteRecord);

  const ResumeRecord& GetRecord() const { return m_record; }
  // What a resume of the target sends as If-Range: its remote file's strong entity tag or
  // Last-Modified date. Never empty after a resume's Open.
  const std::string& GetValidator() const { return m_validator; }
  // Keeps what the answer that begins the target tells of its file, from its ETag and
  // Last-Modified headers (empty when absent): a strong tag; where no tag was given, a date that
  // is the record's remote time as HTTP writes it; else nothing, and the target is not resumed.
  void KeepValidator(const std::string& entityTag, const std::string& lastModified);

 private:
  void CloseFiles();
  std::string RecordName() const { return m_target ? m_target->Name() + ".sck" : std::string(); }
  void KeepError();
  // `kept` as the validator of this record's file: a strong tag, or the HTTP date of its remote
  // time; else empty.
  std::string ValidatorOf(std::string_view kept) const;
  // Opens the record or the target; false, with the error text kept, when it cannot be had.
  bool OpenFile(const LocalFile& file, int flags, win32::FileDescriptor& opened);

  std::optional<LocalFile> m_target;
  std::string m_errorText;
  win32::FileDescriptor m_recordFile;
  win32::FileDescriptor m_targetFile;
  ResumeRecord m_record;
  std::string m_validator;
};

}  // namespace patchwarden
