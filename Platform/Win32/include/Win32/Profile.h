#pragma once
// Profile (ini) files with the Windows semantics: section and key names compared without case,
// the first of two equal sections or keys wins, a present-but-empty value is "" (not the
// default), blanks and one pair of enclosing quotes around a value are dropped, the result is
// cut to the buffer with its terminator, and CRLF files read like LF files. Bytes are kept as
// they are, so code page 936 text round-trips.
#include <optional>
#include <string>

#include "Win32/Types.h"

// A directory or a pipe at the path reads as no file. With a null section, lists the section
// names; with a null key, lists the keys of the section (each name NUL-terminated, the list ends
// with an extra NUL).
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName);
// The leading decimal number of the value (with an optional sign); 0 when it has no digits,
// `defaultValue` when the key is missing or empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets a key, adding a missing section or key and keeping the rest of the file and its order.
// A null value deletes the key; a null key deletes the section. FALSE, with the file untouched,
// when the section, key or value holds a CR or LF. The old text is read from a file of its own
// only: with a link (wherever it leads), a directory or a file that cannot be read at the path,
// FALSE, nothing changed and the reason on the debug channel. The file keeps its mode. A FALSE
// leaves its reason for GetLastError: ERROR_INVALID_PARAMETER (a line break, no section or file),
// ERROR_CANT_ACCESS_FILE (a link or not a file), ERROR_READ_FAULT (the old text unreadable),
// ERROR_WRITE_FAULT (the new file could not be written).
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// The names a program without UNICODE writes.
inline DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                     LPCSTR fileName) {
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  return WritePrivateProfileStringA(section, key, value, fileName);
}

namespace win32 {
// The same rules over the bytes of an ini file the caller has read (through a descriptor of its
// own, say). The value of `key` in `section`, up to a NUL byte; nothing when either is missing.
std::optional<std::string> ProfileValue(const std::string& bytes, const char* section, const char* key);
// `bytes` with `key` of `section` set to `value` as WritePrivateProfileString sets it (a null value
// deletes the key, a null key the section); nothing when the section, key or value holds a CR or LF.
std::optional<std::string> ProfileWithValue(const std::string& bytes, const char* section, const char* key,
                                            const char* value);
}  // namespace win32
