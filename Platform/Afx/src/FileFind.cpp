/*
 * Lists the entries of one folder that match a wildcard mask, all at once in FindFile, sorted by
 * name, and then steps through them. next_ counts the entries consumed: FindFile leaves it at 0,
 * so Current() and every accessor give nothing until the first FindNextFile makes entry one
 * current, as the usual FindFile then FindNextFile loop expects.
 */
#include "Afx/FileFind.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Win32/Files.h"

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

BOOL CFileFind::FindFile(const char* pstrName) {
  Close();
  // A null or empty mask lists everything; the folder part keeps its trailing separator, so
  // "data\\*.txt" gives directory_ "data\\" and pattern "*.txt".
  std::string mask = pstrName && *pstrName ? pstrName : "*.*";
  const std::size_t slash = mask.find_last_of("/\\");
  std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  directory_ = slash == std::string::npos ? std::string() : mask.substr(0, slash + 1);
  // "*.*" becomes "*" so names without a dot match too.
  if (pattern == "*.*") pattern = "*";

  // The folder as this system names it; paths handed back keep the caller's form, which every
  // file call takes.
  const std::string folder = directory_.empty() ? "." : win32::NativePath(directory_.c_str());
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return FALSE;
  while (const dirent* entry = readdir(dir.get())) {
    // Matching ignores case, and "." and ".." are listed when they match.
    if (fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
    struct stat info {};
    const std::string path = folder + "/" + entry->d_name;
    // An entry that cannot be examined with stat counts as a file.
    const bool isDirectory = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entries_.push_back({entry->d_name, isDirectory});
  }
  // Listed in name order, so a walk does not depend on the file system's own order.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // FALSE both when the folder cannot be opened and when nothing matched.
  return entries_.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  // next_ stops at the entry count, so further calls keep returning FALSE.
  if (next_ < entries_.size()) ++next_;
  return next_ < entries_.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  entries_.clear();
  directory_.clear();
  next_ = 0;
}

const CFileFind::Entry* CFileFind::Current() const {
  return next_ == 0 || next_ > entries_.size() ? nullptr : &entries_[next_ - 1];
}

CString CFileFind::GetFileName() const {
  const Entry* entry = Current();
  return entry ? CString(entry->name) : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* entry = Current();
  return entry ? CString(directory_ + entry->name) : CString();
}

BOOL CFileFind::IsDots() const {
  const Entry* entry = Current();
  return entry && (entry->name == "." || entry->name == "..") ? TRUE : FALSE;
}

BOOL CFileFind::IsDirectory() const {
  const Entry* entry = Current();
  return entry && entry->directory ? TRUE : FALSE;
}
