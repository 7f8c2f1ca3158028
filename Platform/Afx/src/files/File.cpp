#include "Afx/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Win32/CodePage.h"
#include "Win32/Files.h"

// ---- exceptions ------------------------------------------------------------------------------

void CException::Delete() {
  if (autoDelete_) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) lpszError[0] = '\0';
  return FALSE;
}

int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  Throw(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::Throw(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  auto* thrown = new CFileException(cause, lOsError, lpszFileName);  // freed by the catcher's Delete()
  thrown->autoDelete_ = true;
  throw thrown;
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  static const char* const kTexts[] = {
      "没有错误",       "访问 %s 时出现未知错误",   "找不到 %s",       "%s 包含无效的路径",
      "打开的文件太多", "拒绝访问 %s",             "%s 不是有效的文件", "不能删除当前目录",
      "目录已满",       "在 %s 上定位失败",         "读写 %s 时出现硬件错误", "访问 %s 时发生共享冲突",
      "访问 %s 时发生锁定冲突", "磁盘已满",          "已到达 %s 的末尾"};
  const int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
  char text[512];
  std::snprintf(text, sizeof text, win32::FromUtf8(kTexts[cause]).c_str(), m_strFileName.GetString());
  std::snprintf(lpszError, nMaxError, "%s", text);
  return TRUE;
}

// ---- CFile -----------------------------------------------------------------------------------

namespace {

HANDLE ToHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd)); }

// The cause of a failed open: a missing folder on the way is a bad path, a missing file itself
// is not found.
int OpenFailureCause(int error, const std::string& native) {
  if (error == ENOENT) {
    const auto slash = native.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
      struct stat st {};
      if (::stat(native.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return CFileException::badPath;
    }
  }
  return CFileException::OsErrorToException(error);
}

}  // namespace

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) CFileException::Throw(error.m_cause, error.m_lOsError, lpszFileName);
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  Abort();
  const std::string native = win32::NativePath(lpszFileName);
  auto fail = [&](int cause, int error) {
    if (pError) {
      pError->m_cause = cause;
      pError->m_lOsError = error;
      pError->m_strFileName = lpszFileName ? lpszFileName : "";
    }
    return FALSE;
  };
  if (native.empty()) return fail(CFileException::badPath, ENOENT);
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  const int fd = ::open(native.c_str(), flags, 0644);
  if (fd < 0) {
    const int error = errno;
    return fail(OpenFailureCause(error, native), error);
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {  // Windows opens no folder as a file
    ::close(fd);
    return fail(CFileException::accessDenied, EISDIR);
  }
  m_hFile = ToHandle(fd);
  path_ = lpszFileName;
  return TRUE;
}

int CFile::Descriptor() const {
  if (m_hFile == hFileNull) CFileException::Throw(CFileException::invalidFile, EBADF, path_);
  return static_cast<int>(reinterpret_cast<std::intptr_t>(m_hFile));
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const int fd = Descriptor();
  m_hFile = hFileNull;
  if (::close(fd) != 0) CFileException::ThrowOsError(errno, path_);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(m_hFile)));
  m_hFile = hFileNull;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  const int fd = Descriptor();
  UINT total = 0;
  auto* out = static_cast<char*>(lpBuf);
  while (total < nCount) {
    const ssize_t got = ::read(fd, out + total, nCount - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) CFileException::ThrowOsError(errno, path_);
    if (got == 0) break;
    total += static_cast<UINT>(got);
  }
  return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  const int fd = Descriptor();
  const auto* in = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t wrote = ::write(fd, in + done, nCount - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) CFileException::ThrowOsError(errno, path_);
    if (wrote == 0) CFileException::Throw(CFileException::diskFull, ENOSPC, path_);
    done += static_cast<UINT>(wrote);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  const int fd = Descriptor();
  const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(fd, static_cast<off_t>(lOff), whence);
  if (at < 0) {
    const int error = errno;
    CFileException::Throw(error == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(error), error,
                          path_);
  }
  return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetPosition() const {
  const off_t at = ::lseek(Descriptor(), 0, SEEK_CUR);
  if (at < 0) CFileException::ThrowOsError(errno, path_);
  return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetLength() const {
  struct stat st {};
  if (::fstat(Descriptor(), &st) != 0) CFileException::ThrowOsError(errno, path_);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (::ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0) CFileException::ThrowOsError(errno, path_);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (::fsync(Descriptor()) != 0 && errno != EINVAL) CFileException::ThrowOsError(errno, path_);
}

CString CFile::GetFileName() const {
  const std::string& path = path_.str();
  const auto slash = path.find_last_of("/\\");
  return CString(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CFile::Remove(LPCTSTR lpszFileName) {
  const std::string native = win32::NativePath(lpszFileName);
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) CFileException::ThrowOsError(errno, lpszFileName);
  if (S_ISDIR(st.st_mode)) CFileException::Throw(CFileException::accessDenied, EISDIR, lpszFileName);
  if (::unlink(native.c_str()) != 0) CFileException::ThrowOsError(errno, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  const std::string from = win32::NativePath(lpszOldName);
  const std::string to = win32::NativePath(lpszNewName);
  // Windows does not replace an existing file by renaming.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) CFileException::ThrowOsError(EEXIST, lpszOldName);
  if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowOsError(errno, lpszOldName);
}
