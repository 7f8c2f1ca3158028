#pragma once
// CFileFind: walks the entries of one directory whose names match a mask ("dir/*_JSD.txt",
// "*.*"), as Windows matches them: '*' and '?' wildcards, case ignored, "*.*" for every name.
// The entries "." and ".." are listed when the mask matches them.
//
//   CFileFind finder;
//   BOOL bWorking = finder.FindFile("./*.txt");
//   while (bWorking) {
//     bWorking = finder.FindNextFile();  // FALSE when this entry is the last one
//     if (!finder.IsDots() && !finder.IsDirectory()) Use(finder.GetFilePath());
//   }
#include <string>
#include <vector>

#include "Afx/CString.h"
#include "Win32/Types.h"

class CFileFind {
 public:
  CFileFind() = default;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // Starts a search; FALSE when nothing matches or the directory cannot be read.
  BOOL FindFile(const char* pstrName = nullptr);
  // Moves to the next entry; returns FALSE when the entry moved to is the last one (it is still
  // the current entry and can be read).
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  // The directory part of the mask followed by the entry's name.
  CString GetFilePath() const;
  BOOL IsDots() const;
  BOOL IsDirectory() const;

 private:
  struct Entry {
    std::string name;
    bool directory = false;
  };
  const Entry* Current() const;

  std::string directory_;  // with its trailing separator, empty for the working directory
  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // entries_[next_ - 1] is current once FindNextFile ran
};
