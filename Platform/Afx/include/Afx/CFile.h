#pragma once
// Binary files with MFC's open modes and its errors: Open reports a failure through its return
// value (and the exception record it is given); the constructor that opens, Read, Write, Seek and
// the rest throw a heap-made CFileException*, which the catcher frees with Delete(), as MFC code
// expects:
//
//   try { file.Write(data, n); } catch (CFileException* e) { e->Delete(); }
//
// Paths may use either separator. The share modes are accepted but not enforced: this system has
// no mandatory file locks.
#include <string>

#include "Afx/CString.h"

class CException {
 public:
  virtual ~CException() = default;
  // Frees an exception that was thrown (made with new); nothing for one on the stack.
  void Delete();
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

 protected:
  CException() = default;
  bool autoDelete_ = false;  // set for an exception made with new and thrown
};

class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  // An exception on the stack (Open's error record); thrown ones are made by ThrowOsError.
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

  // The cause that matches an errno value of this system.
  static int OsErrorToException(LONG lOsError);
  // Throws a new exception for the errno value.
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
  [[noreturn]] static void Throw(int cause, LONG lOsError, LPCTSTR lpszFileName);
  // A sentence about the failure with the file name, in the process code page.
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };
  static inline HANDLE const hFileNull = INVALID_HANDLE_VALUE;

  CFile() = default;
  // Opens or throws.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE when the file cannot be opened; `pError` (may be null) then says why.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  // The count read; 0 at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes all `nCount` bytes or throws (a full disk is diskFull).
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();

  CString GetFilePath() const { return path_; }
  CString GetFileName() const;

  static void Remove(LPCTSTR lpszFileName);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

  HANDLE m_hFile = hFileNull;

 private:
  int Descriptor() const;  // throws invalidFile when closed
  CString path_;
};
