#include "PatchWarden/DownloadCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "Win32/SystemTime.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace patchwarden {
namespace {

constexpr std::size_t kDigestEnd = 16;
constexpr std::size_t kCheckedEnd = 49;  // the digest covers bytes 16 to 48
constexpr std::size_t kReadBlock = 65536;
constexpr unsigned kPrivateMode = 0600;
constexpr std::size_t kMostEntityTagBytes = 256;  // and the most a kept date may have

void PutLittle(std::uint8_t* out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint64_t GetLittle(const std::uint8_t* in, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | in[i];
  return value;
}

void Digest(const std::uint8_t* fields, std::uint8_t* out) {
  unsigned int length = 0;
  EVP_Digest(fields, kCheckedEnd - kDigestEnd, out, &length, EVP_md5(), nullptr);
}

bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Fold of one byte at a time, for the words where the fast path cannot decide.
inline std::uint8_t FoldSlow(std::uint8_t check, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t mixed = check ^ data[i];
    check = mixed == 0xFF ? 0 : mixed;
  }
  return check;
}

// True when a byte of `word` is 0xFF.
[[maybe_unused]] inline bool HasFullByte(std::uint64_t word) {
  constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const std::uint64_t flipped = ~word;
  return ((flipped - kLow) & ~flipped & kHigh) != 0;
}

// A UTC time as HTTP dates are written, "Sun, 06 Nov 1994 08:49:37 GMT", whatever the locale.
std::string HttpDate(const SYSTEMTIME& utc) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm parts = win32::TmFromSystemTime(utc);
  const std::time_t seconds = timegm(&parts);  // also gives the day of the week
  if (gmtime_r(&seconds, &parts) == nullptr) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

}  // namespace

ResumeRecordBytes EncodeResumeRecord(const ResumeRecord& record) {
  ResumeRecordBytes bytes{};
  const SYSTEMTIME& t = record.remoteTime;
  const WORD fields[8] = {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  for (int i = 0; i < 8; ++i) PutLittle(&bytes[16 + 2 * i], fields[i], 2);
  PutLittle(&bytes[32], record.totalSize, 8);
  PutLittle(&bytes[40], record.downloadedSize, 8);
  bytes[48] = record.checkByte;
  Digest(&bytes[kDigestEnd], bytes.data());
  return bytes;
}

bool DecodeResumeRecord(const ResumeRecordBytes& bytes, ResumeRecord* record) {
  std::uint8_t digest[16];
  Digest(&bytes[kDigestEnd], digest);
  if (std::memcmp(digest, bytes.data(), sizeof digest) != 0) return false;
  SYSTEMTIME& t = record->remoteTime;
  WORD* fields[8] = {&t.wYear, &t.wMonth, &t.wDayOfWeek, &t.wDay, &t.wHour, &t.wMinute, &t.wSecond, &t.wMilliseconds};
  for (int i = 0; i < 8; ++i) *fields[i] = static_cast<WORD>(GetLittle(&bytes[16 + 2 * i], 2));
  record->totalSize = GetLittle(&bytes[32], 8);
  record->downloadedSize = GetLittle(&bytes[40], 8);
  record->checkByte = bytes[48];
  return true;
}

bool IsStrongEntityTag(std::string_view text) {
  if (text.size() < 2 || text.size() > kMostEntityTagBytes || text.front() != '"' || text.back() != '"') return false;
  return std::all_of(text.begin() + 1, text.end() - 1, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == 0x21 || (byte >= 0x23 && byte <= 0x7E) || byte >= 0x80;
  });
}

// Many bytes at a time: their running values from the current state are the state XOR their
// prefix XORs, and when none of them is 0xFF the rule never fires, so the state just takes in the
// XOR of them all. Only the rare pieces where one is 0xFF go byte by byte.
std::uint8_t FoldCheckByte(std::uint8_t check, const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
  for (; i + 16 <= size; i += 16) {
    __m128i prefix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    prefix = _mm_xor_si128(prefix, _mm_slli_si128(prefix, 1));
    prefix = _mm_xor_si128(prefix, _mm_slli_si128(prefix, 2));
    prefix = _mm_xor_si128(prefix, _mm_slli_si128(prefix, 4));
    prefix = _mm_xor_si128(prefix, _mm_slli_si128(prefix, 8));  // byte k: XOR of bytes 0..k
    const __m128i running = _mm_xor_si128(prefix, _mm_set1_epi8(static_cast<char>(check)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(running, full)) != 0) {
      check = FoldSlow(check, data + i, 16);
    } else {
      check ^= static_cast<std::uint8_t>(_mm_extract_epi16(prefix, 7) >> 8);
    }
  }
#else
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap64(word);
    word ^= word << 8;
    word ^= word << 16;
    word ^= word << 32;  // byte k: XOR of bytes 0..k
    if (HasFullByte(word ^ (0x0101010101010101ull * check))) {
      check = FoldSlow(check, data + i, 8);
    } else {
      check ^= static_cast<std::uint8_t>(word >> 56);
    }
  }
#endif
  return FoldSlow(check, data + i, size - i);
}

win32::OwnFileOpen OpenDownloadFile(const LocalFile& file, int flags, win32::FileDescriptor& opened) {
  const char* name = file.Name().c_str();
  win32::OwnFileOpen result = win32::OpenOwnFileIn(file.Folder(), file.Name(), flags, kPrivateMode, opened);
  struct stat st {};
  if (result == win32::OwnFileOpen::Opened &&
      (::fstat(opened.get(), &st) != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
    // Making it private now would not shut out a writer that opened it before: a new file does.
    opened.Close();
    result = win32::OwnFileOpen::NotOwnFile;
  }
  if (result == win32::OwnFileOpen::NotOwnFile) {
    ::unlinkat(file.Folder().get(), name, 0);  // a folder stays, and so the new file below cannot be made
    result = (flags & O_CREAT) != 0 ? win32::OpenOwnFileIn(file.Folder(), file.Name(), flags | O_EXCL, kPrivateMode, opened)
                                    : win32::OwnFileOpen::Missing;
  }
  if (result == win32::OwnFileOpen::Opened && (flags & O_TRUNC) != 0) ::fchmod(opened.get(), kPrivateMode);
  return result;
}

namespace {

// True when `name` beside `file` is free or a file of the user's own, once whatever else stood
// there was removed or, where it could not be (a folder with files in it), set aside.
bool Freed(const LocalFile& file, const std::string& name, const EventSink& event) {
  const int folder = file.Folder().get();
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1) return true;
  if (::unlinkat(folder, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0) return true;
  const SetAsideResult setAside = SetAsideWithinBound(file.Folder(), name);
  if (setAside.aside.empty()) return false;
  if (event) event(file.WithName(name).Path() + " was no file of the user's own: set aside as " + setAside.aside);
  return true;
}

constexpr int kOtherDownloadNames = 20;

// True when `name` and its record's name can be had for files of the user's own.
bool Claimable(const LocalFile& file, const std::string& name, const EventSink& event) {
  const bool targetFreed = Freed(file, name, event);
  return Freed(file, name + ".sck", event) && targetFreed;
}

}  // namespace

bool ClaimDownloadName(LocalFile& file, const EventSink& event) {
  if (Claimable(file, file.Name(), event)) return true;
  // The same few names at every attempt, the first that can be had: a later attempt goes on with
  // the part an earlier one left there instead of leaving another. The name keeps its ending, and
  // so what it is.
  for (int number = 1; number <= kOtherDownloadNames; ++number) {
    const std::string other = std::to_string(number) + "-" + file.Name();
    if (Claimable(file, other, event)) {
      const LocalFile claimed = file.WithName(other);
      if (event) event(file.Path() + " cannot be set aside: downloaded as " + claimed.Path());
      file = claimed;
      return true;
    }
  }
  if (event) event(file.Path() + " cannot be set aside and no other name is free");
  return false;
}

CDownloadCheck::~CDownloadCheck() { CloseFiles(); }

void CDownloadCheck::KeepError() { m_errorText = std::strerror(errno); }

bool CDownloadCheck::OpenFile(const LocalFile& file, int flags, win32::FileDescriptor& opened) {
  switch (OpenDownloadFile(file, flags, opened)) {
    case win32::OwnFileOpen::Opened:
      return true;
    case win32::OwnFileOpen::Missing:
      if ((flags & O_CREAT) != 0) KeepError();  // its folder is missing
      return false;
    case win32::OwnFileOpen::NotOwnFile:
      m_errorText = "not a file of its own";
      return false;
    case win32::OwnFileOpen::Failed:
      KeepError();
      return false;
  }
  return false;
}

void CDownloadCheck::CloseFiles() {
  m_recordFile.Close();
  m_targetFile.Close();
}

void CDownloadCheck::Close(bool deleteRecord) {
  CloseFiles();
  if (deleteRecord && m_target) ::unlinkat(m_target->Folder().get(), RecordName().c_str(), 0);
  m_record = ResumeRecord{};
  m_validator.clear();
  m_target.reset();
}

std::string CDownloadCheck::ValidatorOf(std::string_view kept) const {
  if (IsStrongEntityTag(kept)) return std::string(kept);
  // A date tells one file from another only as the server's own Last-Modified of this record's file.
  return !kept.empty() && kept == HttpDate(m_record.remoteTime) ? std::string(kept) : std::string();
}

void CDownloadCheck::KeepValidator(const std::string& entityTag, const std::string& lastModified) {
  // A weak tag names no exact bytes, and with it given its date stands for no more: nothing is kept.
  const std::string validator = entityTag.empty() ? ValidatorOf(lastModified) : ValidatorOf(entityTag);
  if (!m_recordFile.valid() || validator.empty()) return;
  if (::pwrite(m_recordFile.get(), validator.data(), validator.size(), kResumeRecordSize) !=
          static_cast<ssize_t>(validator.size()) ||
      ::ftruncate(m_recordFile.get(), static_cast<off_t>(kResumeRecordSize + validator.size())) != 0) {
    KeepError();
    return;
  }
  m_validator = validator;
}

int CDownloadCheck::Open(const LocalFile& target, std::uint64_t totalSize, bool resumable,
                         const SYSTEMTIME& remoteTime) {
  CloseFiles();
  m_record = ResumeRecord{};
  m_validator.clear();
  m_target = target;
  const LocalFile record = target.WithName(RecordName());
  if (!resumable) ::unlinkat(target.Folder().get(), record.Name().c_str(), 0);

  if (resumable && OpenFile(record, O_RDWR, m_recordFile)) {
    ResumeRecordBytes bytes;
    ResumeRecord stored;
    if (::pread(m_recordFile.get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
        DecodeResumeRecord(bytes, &stored) && SameSecond(stored.remoteTime, remoteTime) &&
        stored.totalSize == totalSize) {
      m_record = stored;
      char kept[kMostEntityTagBytes];
      const ssize_t keptLength = ::pread(m_recordFile.get(), kept, sizeof kept, kResumeRecordSize);
      if (keptLength > 0) m_validator = ValidatorOf(std::string_view(kept, static_cast<std::size_t>(keptLength)));
      if (OpenFile(target, O_RDWR, m_targetFile) && ComputeChecksum() == stored.checkByte) {
        struct stat st {};
        const bool sameLength = ::fstat(m_targetFile.get(), &st) == 0 &&
                                static_cast<std::uint64_t>(st.st_size) == stored.downloadedSize;
        if (stored.downloadedSize == totalSize && sameLength) return kOpenComplete;
        // Only what tells the part's file from another lets the rest be asked for; bytes past the
        // recorded part were never counted: they go before going on.
        if (!m_validator.empty() && ::ftruncate(m_targetFile.get(), static_cast<off_t>(stored.downloadedSize)) == 0 &&
            ::lseek(m_targetFile.get(), static_cast<off_t>(stored.downloadedSize), SEEK_SET) >= 0) {
          return kOpenResume;
        }
      }
      m_record = ResumeRecord{};
      m_validator.clear();
    }
  }

  m_record.remoteTime = remoteTime;
  m_record.totalSize = totalSize;
  SaveState();
  // What told the file before is no longer the target's: the answer that begins it tells.
  if (m_recordFile.valid() && ::ftruncate(m_recordFile.get(), kResumeRecordSize) != 0) KeepError();
  if (m_targetFile.valid()) {
    if (::lseek(m_targetFile.get(), 0, SEEK_SET) < 0 || ::ftruncate(m_targetFile.get(), 0) != 0 ||
        ::fchmod(m_targetFile.get(), kPrivateMode) != 0) {
      KeepError();
      return kOpenFailed;
    }
  } else if (!OpenFile(target, O_RDWR | O_CREAT | O_TRUNC, m_targetFile)) {
    return kOpenFailed;
  }
  return kOpenNew;
}

std::size_t CDownloadCheck::Append(const void* block, std::size_t length) {
  if (!m_targetFile.valid()) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  struct stat st {};
  if (!WriteAll(m_targetFile.get(), bytes, length) || ::fstat(m_targetFile.get(), &st) != 0) {
    KeepError();
    return 0;
  }
  m_record.downloadedSize = static_cast<std::uint64_t>(st.st_size);
  m_record.checkByte = FoldCheckByte(m_record.checkByte, bytes, length);
  SaveState();
  return length;
}

void CDownloadCheck::SaveState() {
  if (!m_recordFile.valid() && (!m_target || !OpenFile(m_target->WithName(RecordName()), O_RDWR | O_CREAT, m_recordFile))) {
    return;
  }
  const ResumeRecordBytes bytes = EncodeResumeRecord(m_record);
  if (::pwrite(m_recordFile.get(), bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) KeepError();
}

bool CDownloadCheck::IsStateValid(const ResumeRecordBytes& bytes) const {
  ResumeRecord ignored;
  return DecodeResumeRecord(bytes, &ignored);
}

std::uint8_t CDownloadCheck::ComputeChecksum() {
  if (!m_targetFile.valid() || m_record.downloadedSize == 0) return 0;
  std::vector<std::uint8_t> block(kReadBlock);
  std::uint8_t check = 0;
  std::uint64_t offset = 0;
  while (offset < m_record.downloadedSize) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, m_record.downloadedSize - offset));
    const ssize_t got = ::pread(m_targetFile.get(), block.data(), want, static_cast<off_t>(offset));
    if (got <= 0) break;
    check = FoldCheckByte(check, block.data(), static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
  return check;
}

}  // namespace patchwarden
