#pragma once
// The zip archive that carries the machine description and the installation's logs and settings.
#include <cstdint>
#include <string>
#include <vector>

namespace logcourier {

// Calendar time in UTC+8 of a Unix time in milliseconds.
struct ChinaTime {
  int year, month, day, hour, minute, second;
};
ChinaTime ToChinaTime(std::int64_t unixMilliseconds);

// "<product>-<user>-YYYYMMDD-HHMMSS.zip" in UTC+8; product and user reduced to what a file name
// may hold (no folder separator, quote or control character).
std::string MakeArchiveName(const std::string& productId, const std::string& userId, std::int64_t unixMilliseconds);

// The folders whose files are packed, relative to the current directory.
const std::vector<std::string>& UploadedFolders();

// Writes `archivePath`, readable by its owner alone, with `systemInfoPath` first (under its own
// name), then every file of `folders` and their sub-folders, leaving out folders whose path ends in
// ".svn", links (never followed, to files or folders, nor a packed folder reached through one),
// pipes, sockets and devices (never opened), and files whose names an unpacker could misread (a
// backslash, a colon, a control character); a file whose name an unpacker on Windows would take
// for another entry's (by case, by the dots and blanks a name ends in, or a name in UTF-8 and in
// code page 950) is stored with a number before its extension. What was left out for these
// reasons (the description too, when it is no file), and what was renamed, is named in a last
// entry "ErrorList.txt". Entry names are the paths found, without a leading "../". A file with text
// in it is packed as a SecretMasker leaves it, read as a stream; a gzip file of text is unpacked,
// masked and packed as gzip again, and a zip whose entries hold text is rebuilt with those entries
// masked; a file with no text in it (unpacked, for those) is packed as it is. A compressed file that
// is damaged, encrypted or unpacks to more than 256 MiB is left out and listed. A file that cannot
// be read is left out and the rest kept. Failures are not reported: what could be written is written.
void BuildArchive(const std::string& archivePath, const std::string& systemInfoPath,
                  const std::vector<std::string>& folders);

}  // namespace logcourier
