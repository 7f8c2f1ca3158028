#pragma once
// The user id the archive is named after, read from the installation's user file.
#include <string>
#include <string_view>

namespace logcourier {

// The user id in the file's first 41 bytes: after "UserInfo2.0" in bytes 11 to 40, else bytes
// 0 to 15, each up to the first zero byte; "Unknown" when the file cannot be opened or is not a
// regular file of the user's own (a pipe, a link, another user's file: read without waiting on it).
// The id is made safe for a file name.
std::string ReadUserId(const std::string& path);

// The id with path separators, quotes, control characters and :*?<>| replaced by "_", character
// by character in code page 950, so the second byte of a two-byte character stays as it is.
// Bytes that are no character of 950 are replaced too.
std::string SanitizeUserId(std::string_view big5);

}  // namespace logcourier
