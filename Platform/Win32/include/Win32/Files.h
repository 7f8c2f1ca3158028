#pragma once
// File attributes and directories. Paths may use either separator, as on Windows; a backslash
// is read as the path separator of this system.
#include <string>

#include "Win32/Types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

DWORD GetFileAttributesA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, void* securityAttributes);
BOOL DeleteFileA(LPCSTR path);

namespace win32 {
// The path with every backslash turned into '/'.
std::string NativePath(const char* path);
}  // namespace win32
