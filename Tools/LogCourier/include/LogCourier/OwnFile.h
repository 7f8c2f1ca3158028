#pragma once
// The files the tool writes beside the installation's files, in folders other users of the machine
// may write to as well.
#include <sys/types.h>

#include <string>

namespace logcourier {

// Writes `bytes` to the file at `path` only when it is a regular file of this user's, or a new one,
// in a folder that is no link: nothing another user put at the name or in place of the folder is
// written through or blocks. `flags` are O_TRUNC to replace the file's text or O_APPEND to add to
// it; a new file, and a file whose text is replaced, gets `mode`. False when nothing was written.
bool WriteOwnFile(const std::string& path, const std::string& bytes, int flags, mode_t mode);

}  // namespace logcourier
