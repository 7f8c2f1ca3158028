#pragma once
// The files the tool writes beside the installation's files, in folders other users of the machine
// may write to as well.
#include <sys/types.h>

#include <string>

#include "Win32/Files.h"

namespace logcourier {

// Writes `bytes` to the file at `path` (below the current folder) only when it is a regular file
// of this user's, or a new one: its folders are opened one by one from the current folder, each
// from its parent's handle with no link followed, and the file from its folder's handle, so that
// nothing another user put at the name or in place of a folder, at any moment, is written through
// or blocks. `flags` are O_TRUNC to replace the file's text or O_APPEND to add to it; a new file,
// and a file whose text is replaced, gets `mode`. With MissingFolders::Make a missing folder is
// made (0755 less the umask). False when nothing was written.
bool WriteOwnFile(const std::string& path, const std::string& bytes, int flags, mode_t mode,
                  win32::MissingFolders missingFolders = win32::MissingFolders::Fail);

// For tests: called by WriteOwnFile once the folder is open and before the file is opened in it,
// where another user's swap of the folder would land the write elsewhere were the folder read
// again by its path. None by default.
void SetFolderOpenedHook(void (*hook)());

}  // namespace logcourier
