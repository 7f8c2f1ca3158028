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

// Writes `archivePath` with `systemInfoPath` first (under its own name), then every file of
// `folders` and their sub-folders, leaving out folders whose path ends in ".svn" and links
// (never followed, to files or folders). Entry names are
// the paths found, without a leading "../". A file that cannot be read is left out and the rest
// kept. Failures are not reported: what could be written is written.
void BuildArchive(const std::string& archivePath, const std::string& systemInfoPath,
                  const std::vector<std::string>& folders);

// The updater's configuration with the value of every "password" attribute, as the XML reader
// finds them, replaced by "******"; the rest byte for byte. Text that is not well-formed XML is
// replaced whole by a note, as it may hold passwords no reader can find.
std::string MaskPasswords(const std::string& xml);

}  // namespace logcourier
