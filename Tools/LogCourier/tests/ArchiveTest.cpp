// The archive over an installation fixture, read back by an independent reader (Python's zipfile).
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Big5.h"
#include "LogCourier/Archive.h"
#include "LogCourier/SecretMask.h"
#include "LogCourier/Upload.h"
#include "LoopbackReceiver.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/CodePage.h"

namespace {

using logcourier_test::Big5;
using namespace std::string_literals;

constexpr char kReader[] = R"(import sys, zipfile
for path in sys.argv[1:]:
    print('archive')
    with zipfile.ZipFile(path) as z:
        for i in z.infolist():
            utf8 = bool(i.flag_bits & 0x800)
            raw = i.filename.encode('utf-8' if utf8 else 'cp437')
            print(int(utf8), raw.hex(), i.compress_type, z.read(i).hex())
)";

struct Entry {
  bool utf8Flag;
  std::string name;  // bytes as stored
  int method;
  std::string bytes;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << (e.utf8Flag ? "utf8 " : "") << e.name << " (" << e.method << ", " << e.bytes.size() << " bytes)";
}

std::string FromHex(std::string_view hex) {
  const auto nibble = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'a' + 10; };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
  return bytes;
}

// The entries of each archive, read by one run of the reader.
std::vector<std::vector<Entry>> ReadBackEach(const std::vector<std::string>& archives) {
  std::ofstream("reader.py", std::ios::binary) << kReader;
  std::vector<std::string> argv = {LOGCOURIER_PYTHON, "reader.py"};
  argv.insert(argv.end(), archives.begin(), archives.end());
  testing_support::ChildProcess python(argv);
  std::vector<std::vector<Entry>> read;
  while (auto line = python.ReadLine(20000)) {
    if (*line == "archive") {
      read.emplace_back();
      continue;
    }
    // The data, last and by far the longest, is taken from the line as it is.
    const std::size_t data = line->rfind(' ') + 1;
    std::istringstream fields(line->substr(0, data));
    int flag = 0;
    int method = 0;
    std::string name;
    fields >> flag >> name >> method;
    if (!read.empty()) read.back().push_back({flag != 0, FromHex(name), method, FromHex(std::string_view(*line).substr(data))});
  }
  EXPECT_EQ(python.WaitExit(20000), 0);
  read.resize(archives.size());
  return read;
}

std::vector<Entry> ReadBack(const std::string& archive) { return ReadBackEach({archive}).front(); }

const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return found == entries.end() ? nullptr : &*found;
}

// The same bytes, or where they first differ, with the bytes around.
testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return testing::AssertionFailure() << "byte " << at << " differs (" << got.size() << " bytes, expected "
                                     << expected.size() << "): " << testing::PrintToString(got.substr(from, 100))
                                     << ", expected " << testing::PrintToString(expected.substr(from, 100));
}

class ArchiveTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteFile("Bin/SystemInfo.txt", "CPU : Unknown\n");
    WriteFile("log/a.txt", text_);
    WriteFile("log/.svn/wc.db", "svn");
    WriteFile("log/deep/x/.svn/entries", "svn");
    WriteFile("log/deep/x/keep.log", "keep");
    WriteFile("log/my.svnx/f.txt", "packed");
    std::filesystem::create_directories(dir() / "log/empty");
    WriteFile("Bin/log/b.log", binary_);
    WriteFile("Sys/PatchWarden.xml", std::string(kConfig));
    WriteFile("Sys/locked.txt", "secret");
    WriteFile("Sys/許功.txt", "big5 name");
    WriteFile("Sys/x😀.txt", "utf-8 name");
    ::chmod((dir() / "Sys/locked.txt").c_str(), 0);
    ASSERT_EQ(::chdir("Bin"), 0);
  }

  // The archive is built by a user to whom the locked file is closed; root reads every file, so
  // as root the build runs in a child that has given up its rights.
  void Build(const std::string& archive = "out.zip") {
    const std::vector<std::string> folders = {"../log", "../Bin/log", "../Sys"};
    if (::geteuid() != 0) {
      logcourier::BuildArchive(archive, "SystemInfo.txt", folders);
      return;
    }
    ::chmod(dir().c_str(), 0755);
    ::chmod((dir() / "Bin").c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      logcourier::BuildArchive(archive, "SystemInfo.txt", folders);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Another user, who may write in the packed folders, puts `files` there (paths from Bin/); false
  // when no other user can be become.
  bool PlantAsOtherUser(const std::vector<std::pair<std::string, std::string>>& files) {
    ::chmod(dir().c_str(), 0755);
    for (const char* folder : {"log", "Bin", "Bin/log", "Sys"}) ::chmod((dir() / folder).c_str(), 0777);
    const std::optional<int> failures = testing_support::RunAsOtherUser([&] {
      int failed = 0;
      for (const auto& [path, bytes] : files) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        failed += out.good() ? 0 : 1;
      }
      return failed;
    });
    if (!failures) return false;
    EXPECT_EQ(*failures, 0);
    return true;
  }

  // Builds the archive and uploads it to a receiver on loopback: the entries of the archive the
  // receiver got, as "received.zip".
  std::vector<Entry> BuildAndUpload() {
    Build();
    EXPECT_EQ(::chown("out.zip", ::geteuid(), ::getegid()), 0);  // as root it was built by another user
    setenv("no_proxy", "127.0.0.1", 1);  // the receiver is reached directly whatever proxy is set
    logcourier_test::LoopbackReceiver receiver(logcourier_test::LoopbackReceiver::Mode::Answer, 200);
    EXPECT_TRUE(logcourier::UploadArchive(receiver.server(), "out.zip", "out.zip", {}).ok());
    const std::string request = receiver.Request();
    const std::string head = "Content-Type: application/zip\r\n\r\n";
    const std::size_t start = request.find(head);
    const std::size_t end = request.rfind("\r\n--" + std::string(logcourier::kBoundary) + "\r\nContent-Disposition");
    if (start == std::string::npos || end == std::string::npos || end < start) {
      ADD_FAILURE() << "no archive in the request";
      return {};
    }
    std::ofstream("received.zip", std::ios::binary) << request.substr(start + head.size(), end - start - head.size());
    return ReadBack("received.zip");
  }

  static constexpr char kConfig[] =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<PatchWarden version='1.0'>\r\n"
      "<version_check host='h' username='u' password='c2VjcmV0' xpassword='k'/>\r\n"
      "<version_check password = \"b3RoZXI=\" url='x'/>\r\n</PatchWarden>\r\n";
  const std::string text_ = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "2024-01-31 09:30:00 order " + std::to_string(i) + " accepted\n";
    return text;
  }();
  const std::string binary_ = [] {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 256);
    return bytes;
  }();
};

// A text in UTF-16 of the given byte order, from UTF-8 of the basic plane.
std::string Utf16(std::string_view utf8, bool bigEndian, bool byteOrderMark) {
  std::u16string units = byteOrderMark ? u"\uFEFF" : u"";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    units += static_cast<char16_t>(code);
    i += length;
  }
  std::string bytes;
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// How a text of the tests, which are UTF-8, is written into a file: as it is (UTF-8, or the bytes
// of code page 936 or 950 that its escapes give), in code page 936 or 950, or in UTF-16 of either
// byte order, with or without a byte-order mark.
enum class Written { AsIs, Gbk, Big5, Utf16Le, Utf16Be, Utf16LeMarked, Utf16BeMarked };
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool IsUtf16(Written form) { return form >= Written::Utf16Le; }

// `text` written so, with a byte-order mark in front where `mark` asks for one.
std::string InForm(Written form, const std::string& text, bool mark = false) {
  const auto inCodePage = [&](UINT codePage) {
    const win32::Conversion converted = win32::ConvertCodePage(text, CP_UTF8, codePage);
    EXPECT_TRUE(converted.ok()) << text;
    return (mark ? kUtf8Mark : "") + converted.text;
  };
  switch (form) {
    case Written::AsIs: return (mark ? kUtf8Mark : "") + text;
    case Written::Gbk: return inCodePage(win32::kCodePageGbk);
    case Written::Big5: return inCodePage(win32::kCodePageBig5);
    case Written::Utf16Le: return Utf16(text, false, mark);
    case Written::Utf16Be: return Utf16(text, true, mark);
    case Written::Utf16LeMarked: return Utf16(text, false, true);
    case Written::Utf16BeMarked: return Utf16(text, true, true);
  }
  return text;
}

// The masker holds a URL back at most 64 KiB: a line whose URL runs past that, with a nested URL
// "&r=ftp://<credentials>@host" that the hold-back ends in `cutAt` bytes into it.
constexpr std::size_t kUrlHoldBack = 64 * 1024;
std::string LineWithALongUrl(const std::string& credentials, std::size_t cutAt) {
  const std::string query = "h/x?a=";
  return "get http://" + query + std::string(kUrlHoldBack - query.size() - cutAt, 'a') + "&r=ftp://" + credentials +
         "@host/x\r\n";
}

// Each shape of a secret that the masker's header lists, as it is packed: the value of a name that
// holds "password", "passwd" or "pwd" (or the name of a token, secret or key) in any case, or 密码,
// 口令 or 密碼 in each code page, after "=", ":", "=>", "：" or "＝", quoted or not, in JSON, YAML (on
// the name's line or below it), ini, PHP, a query, a header or a command line, the name quoted or
// in brackets; the word after a command-line option of such a name, or after "password" in a
// .netrc; an XML attribute, element (whatever its attributes and prefix, in CDATA or not) or
// name-value pair; the credentials of an Authorization header and the cookies of a Cookie or
// Set-Cookie header; the user part of a URL, plain, percent-encoded once (the whole mark or its
// colon) or twice, JSON-escaped (the slashes or the '@') or with a character reference for its '@',
// whatever its password holds (characters of code pages 936 and 950 too, whose second byte may be a
// '\\' or a '`'; a '?' and a '=', plain or percent-encoded), nested in a URL longer than the
// hold-back; all of these in UTF-16 as well, which may start with Chinese characters.
struct SecretCase {
  const char* name;
  std::string text;  // in the tests' UTF-8, written as `written` says
  std::string packed;
  Written written = Written::AsIs;
};
const SecretCase kSecretCases[] = {
    {"setting", "password=S3cret\r\n", "password=******\r\n"},
    {"setting with blanks", "password=my S3cret phrase\r\n", "password=******\r\n"},
    {"ini line", "[ftp]\r\nPassword = S3cret two\r\n", "[ftp]\r\nPassword = ******\r\n"},
    {"quoted", "login ftpPassword='S3cret' ok\r\n", "login ftpPassword='******' ok\r\n"},
    {"url", "get ftp://user:S3cret@host/x.xml\r\n", "get ftp://***@host/x.xml\r\n"},
    {"url user", "get https://S3cret@host:8443/x\r\n", "get https://***@host:8443/x\r\n"},
    {"xml attribute", "<cfg password=\"S3cret\" user='u'/>\r\n", "<cfg password=\"******\" user='u'/>\r\n"},
    {"upper case", "login user=u PASSWORD=S3cret; port=21\r\n", "login user=u PASSWORD=******; port=21\r\n"},
    {"query", "GET /login?user=u&password=S3cret HTTP/1.1\r\n", "GET /login?user=u&password=****** HTTP/1.1\r\n"},
    {"bracketed name", "user[name]=u&user[password]=S3cret&go=1\r\n", "user[name]=u&user[password]=******&go=1\r\n"},
    {"key", "[Security]\r\nPasswordKey = k3y S3cret\r\n", "[Security]\r\nPasswordKey = ******\r\n"},
    {"passwd", "login user=u passwd=S3cret\r\n", "login user=u passwd=******\r\n"},
    {"pwd", "login user=u pwd=S3cret\r\n", "login user=u pwd=******\r\n"},
    {"connection string", "Driver={x};Server=h;Uid=u;PWD=S3cret;\r\n", "Driver={x};Server=h;Uid=u;PWD=******;\r\n"},
    {"json", "{\"user\":\"u\",\"password\":\"S3cret\"}\r\n", "{\"user\":\"u\",\"password\":\"******\"}\r\n"},
    {"json lines", "{\n  \"Password\": \"S3 cret\"\n}\n", "{\n  \"Password\": \"******\"\n}\n"},
    {"php", "$db = ['user' => 'u', 'password' => 'S3cret'];\r\n", "$db = ['user' => 'u', 'password' => '******'];\r\n"},
    {"yaml", "ftp:\n  user: u\n  password: S3cret two\n", "ftp:\n  user: u\n  password: ******\n"},
    {"yaml at the top", "password:\n  S3cret\nuser: u\n", "password:\n  ******\nuser: u\n"},
    {"yaml value below", "ftp:\n  password:\n    S3cret\n  user: u\n", "ftp:\n  password:\n    ******\n  user: u\n"},
    {"yaml block", "ftp:\n  password: |\n    S3cret\n\n    two\n  user: u\n",
     "ftp:\n  password: ******\n    ******\n\n    ******\n  user: u\n"},
    {"chinese name", "交易密码=S3cret\r\n", "交易密码=******\r\n"},
    {"chinese name, code page 936", "密码=S3cret\r\n", "密码=******\r\n", Written::Gbk},
    {"chinese name, full-width colon", "口令：S3cret two\r\n", "口令：******\r\n"},
    {"chinese name, full-width colon, code page 936", "资金口令： S3cret\r\n", "资金口令： ******\r\n", Written::Gbk},
    {"chinese name, code page 950", "登入密碼=S3cret\r\n", "登入密碼=******\r\n", Written::Big5},
    {"chinese name, full-width colon, code page 950", "口令：S3cret\r\n", "口令：******\r\n", Written::Big5},
    {"chinese name in json", "{\"资金密码\":\"S3cret\"}\r\n", "{\"资金密码\":\"******\"}\r\n"},
    {"chinese name, utf-16 that starts with it", "密码=S3cret\r\n", "密码=******\r\n", Written::Utf16Le},
    {"chinese name, full-width colon, utf-16", "密碼：S3cret\r\n", "密碼：******\r\n", Written::Utf16BeMarked},
    {"chinese name, full-width equals sign, code page 936", "密码＝S3cret\r\n", "密码＝******\r\n", Written::Gbk},
    {"command-line option", "run --password S3cret --user u\r\n", "run --password ****** --user u\r\n"},
    {"netrc", "machine host login u password S3cret\r\n", "machine host login u password ******\r\n"},
    {"netrc lines", "machine host\n  login u\n  password S3cret\n", "machine host\n  login u\n  password ******\n"},
    {"xml element", "<ftp>\r\n  <password>S3cret</password>\r\n</ftp>\r\n", "<ftp>\r\n  <password>******</password>\r\n</ftp>\r\n"},
    {"xml element with attributes", "<password type=\"plain\">S3cret</password>\r\n",
     "<password type=\"plain\">******</password>\r\n"},
    {"xml element with a prefix", "<h:Password>S3cret</h:Password>\r\n", "<h:Password>******</h:Password>\r\n"},
    {"xml cdata", "<password><![CDATA[S3cret]]></password>\r\n", "<password><![CDATA[******]]></password>\r\n"},
    {"xml element named by key", "<entry key=\"password\">S3cret</entry>\r\n", "<entry key=\"password\">******</entry>\r\n"},
    {"xml element value", "<password value=\"S3cret\"/>\r\n", "<password value=\"******\"/>\r\n"},
    {"xml param", "<param name=\"password\" value=\"S3cret\"/>\r\n", "<param name=\"password\" value=\"******\"/>\r\n"},
    {"xml key", "<add key=\"DbPassword\" value=\"S3cret\" />\r\n", "<add key=\"DbPassword\" value=\"******\" />\r\n"},
    {"xml mixed case", "<?xml version=\"1.0\"?>\r\n<!-- the password is below -->\r\n<db Password=\"S3cret\"/>\r\n",
     "<?xml version=\"1.0\"?>\r\n<!-- the password is below -->\r\n<db Password=\"******\"/>\r\n"},
    {"chinese xml element", "<密码>S3cret</密码>\r\n", "<密码>******</密码>\r\n", Written::Utf16LeMarked},
    {"xml url", "<site url=\"ftp://user:S3cret&#64;host/x\"/>\r\n", "<site url=\"ftp://***&#64;host/x\"/>\r\n"},
    {"html url", "<a href=\"ftp://user:S3cret&commat;host/x\">\r\n", "<a href=\"ftp://***&commat;host/x\">\r\n"},
    {"url percent-encoded", "GET /go?to=ftp%3A%2F%2Fuser%3AS3cret%40host%2Fx HTTP/1.1\r\n",
     "GET /go?to=ftp%3A%2F%2F***%40host%2Fx HTTP/1.1\r\n"},
    {"url with a percent-encoded colon", "get http%3A//user:S3cret@host/x\r\n", "get http%3A//***@host/x\r\n"},
    {"url percent-encoded twice", "GET /go?to=ftp%253A%252F%252Fuser%253AS3cret%2540host%252Fx HTTP/1.1\r\n",
     "GET /go?to=ftp%253A%252F%252F***%2540host%252Fx HTTP/1.1\r\n"},
    {"url json-escaped", "{\"url\":\"ftp:\\/\\/user:S3cret@host\\/x\"}\r\n", "{\"url\":\"ftp:\\/\\/***@host\\/x\"}\r\n"},
    {"url with a json-escaped at sign", "{\"url\":\"ftp://user:S3cret\\u0040host/x\"}\r\n",
     "{\"url\":\"ftp://***\\u0040host/x\"}\r\n"},
    {"url with a json-escaped at sign in its user", "{\"url\":\"ftp://bob\\u0040corp.com:S3cret@host/x\"}\r\n",
     "{\"url\":\"ftp://***@host/x\"}\r\n"},
    {"url slash", "get ftp://user:S3/cret@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"url hash", "get ftp://user:S3#cret@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"url big5 user", "get ftp://us\xB3\x5C" "er:S3cret@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"url big5 password", "get ftp://user:S3\xA3\x60" "cret@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"url gbk user", "get ftp://us\x81\x5C" "er:S3cret@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"url utf-8 password", "get ftp://user:S3cret中@host/x\r\n", "get ftp://***@host/x\r\n"},
    {"long url cut in the user name", LineWithALongUrl("user:S3cret", 11), LineWithALongUrl("***", 11)},
    {"long url cut in the password", LineWithALongUrl("user:S3cret", 17), LineWithALongUrl("***", 17)},
    {"long url cut in its mark", LineWithALongUrl("user:S3cret", 7), LineWithALongUrl("***", 7)},
    {"authorization", "> Authorization: Bearer S3cretToken\r\n", "> Authorization: ******\r\n"},
    {"set-cookie", "< Set-Cookie: session=S3cret; Path=/; HttpOnly\r\n", "< Set-Cookie: ******\r\n"},
    {"cookie", "> Cookie: theme=dark; session=S3cret\r\n", "> Cookie: ******\r\n"},
    {"header as a json name-value pair", "{\"name\":\"Authorization\",\"value\":\"Bearer S3cret\"}\r\n",
     "{\"name\":\"Authorization\",\"value\":\"******\"}\r\n"},
    {"headers of a har file",
     "\"headers\": [\n  {\n    \"name\": \"Cookie\",\n    \"value\": \"theme=dark; session=S3cret\"\n  },\n"
     "  {\n    \"name\": \"Host\",\n    \"value\": \"h\"\n  }\n]\n",
     "\"headers\": [\n  {\n    \"name\": \"Cookie\",\n    \"value\": \"******\"\n  },\n"
     "  {\n    \"name\": \"Host\",\n    \"value\": \"h\"\n  }\n]\n"},
    {"a stray zero byte near the start", "2024-01-31 09:30:00 logi\0n user=u password=S3cret\r\n"s,
     "2024-01-31 09:30:00 logi\0n user=u password=******\r\n"s},
    {"utf-16 setting", "密碼 password=S3cret\r\n", "密碼 password=******\r\n", Written::Utf16LeMarked},
    {"utf-16 xml attribute", "<cfg password=\"S3cret\"/>\r\n", "<cfg password=\"******\"/>\r\n", Written::Utf16BeMarked},
    {"utf-16 url", "get ftp://user:S3cret@host/x\r\n", "get ftp://***@host/x\r\n", Written::Utf16Be},
    // A URL's password however it is spelt: a '?' and then a '=' in it, or their percent escapes.
    {"url password with a query's marks", "get https://trader:Ab?d=S3cret@host/\r\n", "get https://***@host/\r\n"},
    {"url password with percent-encoded marks", "get https://trader:Ab%3Fd%3DS3cret@host/\r\n",
     "get https://***@host/\r\n"},
    {"url password alone, percent-encoded", "redis://:x%3Fy=S3cret@host:6379/0\r\n", "redis://***@host:6379/0\r\n"},
    // Secrets under the other common names.
    {"token", "login user=u token=S3cret port=21\r\n", "login user=u token=****** port=21\r\n"},
    {"token in a query", "GET /feed?user=u&token=S3cret&x=1 HTTP/1.1\r\n", "GET /feed?user=u&token=******&x=1 HTTP/1.1\r\n"},
    {"apikey", "apikey=S3cret\r\n", "apikey=******\r\n"},
    {"api_key in json", "{\"api_key\": \"S3cret\"}\r\n", "{\"api_key\": \"******\"}\r\n"},
    {"access_token in json", "{\"access_token\":\"S3cret\",\"expires_in\":3600}\r\n",
     "{\"access_token\":\"******\",\"expires_in\":3600}\r\n"},
    {"client_secret", "client_id=c&client_secret=S3cret&grant_type=x\r\n", "client_id=c&client_secret=******&grant_type=x\r\n"},
    {"x-api-key header", "> X-Api-Key: S3cret\r\n", "> X-Api-Key: ******\r\n"},
    {"x-api-key as a json name-value pair", "{\"name\":\"X-Api-Key\",\"value\":\"S3cret\"}\r\n",
     "{\"name\":\"X-Api-Key\",\"value\":\"******\"}\r\n"},
    {"api-key option", "run --api-key S3cret --user u\r\n", "run --api-key ****** --user u\r\n"},
    {"access_key in yaml", "s3:\n  access_key: S3cret\n", "s3:\n  access_key: ******\n"},
    {"private_key element", "<private_key>S3cret</private_key>\r\n", "<private_key>******</private_key>\r\n"},
    {"client secret, utf-16", "client_secret=S3cret\r\n", "client_secret=******\r\n", Written::Utf16Le},
    // Texts within texts: JSON in a JSON string, escaped once or twice, and a query percent-encoded
    // in a query.
    {"json in a json string", R"(POST /api body="{\"user\":\"u\",\"password\":\"S3 cret\"}" ok)" "\r\n",
     R"(POST /api body="{\"user\":\"u\",\"password\":\"******\"}" ok)" "\r\n"},
    {"json in a json string in a json string", R"({"msg":"{\"body\":\"{\\\"pwd\\\":\\\"S3cret\\\"}\"}"})" "\n",
     R"({"msg":"{\"body\":\"{\\\"pwd\\\":\\\"******\\\"}\"}"})" "\n"},
    {"header pair in a json string", R"(log "{\"name\":\"Cookie\",\"value\":\"sid=S3cret\"}")" "\r\n",
     R"(log "{\"name\":\"Cookie\",\"value\":\"******\"}")" "\r\n"},
    {"escaped quotes around a value", R"(run "login password=\"S3 cret\" now")" "\r\n",
     R"(run "login password=\"******\" now")" "\r\n"},
    {"query in a query", "GET /go?next=%2Flogin%3Fuser%3Du%26password%3DS3cret%26x%3D1 HTTP/1.1\r\n",
     "GET /go?next=%2Flogin%3Fuser%3Du%26password%3D******%26x%3D1 HTTP/1.1\r\n"},
    {"query in a form value", "body=user%3Du%26pwd%3dS3cret\r\n", "body=user%3Du%26pwd%3d******\r\n"},
};

// Each case is also packed with a byte-order mark in front, with its other line ends (LF for CR LF
// and CR LF for LF), and after lines that make the 64 KiB block the tool reads a file in end two
// characters before its secret.
enum class Variant { AsWritten, Marked, OtherLineEnds, AtABlockEnd };
constexpr Variant kVariants[] = {Variant::AsWritten, Variant::Marked, Variant::OtherLineEnds, Variant::AtABlockEnd};
constexpr const char* kVariantNames[] = {"as written", "with a byte-order mark", "with its other line ends",
                                         "at a block's end"};
constexpr std::size_t kReadBlock = 64 * 1024;

std::string WithOtherLineEnds(const std::string& text) {
  std::string swapped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      swapped += '\n';
      ++i;
    } else {
      swapped += text[i] == '\n' ? "\r\n" : std::string(1, text[i]);
    }
  }
  return swapped;
}

// A case's file and what it is packed as, in a variant; none where the variant is the case itself
// (a mark on a text that has one) or cannot be made (a text that runs past a block already).
struct CaseFile {
  std::string text;
  std::string packed;
};
std::optional<CaseFile> InVariant(const SecretCase& c, Variant variant) {
  switch (variant) {
    case Variant::AsWritten: return CaseFile{InForm(c.written, c.text), InForm(c.written, c.packed)};
    case Variant::Marked:
      if (c.written == Written::Utf16LeMarked || c.written == Written::Utf16BeMarked) return std::nullopt;
      return CaseFile{InForm(c.written, c.text, true), InForm(c.written, c.packed, true)};
    case Variant::OtherLineEnds:
      return CaseFile{InForm(c.written, WithOtherLineEnds(c.text)), InForm(c.written, WithOtherLineEnds(c.packed))};
    case Variant::AtABlockEnd: {
      if (c.text.size() > kReadBlock / 2) return std::nullopt;
      const std::string text = InForm(c.written, c.text);
      const std::size_t unit = IsUtf16(c.written) ? 2 : 1;
      const std::size_t secret = text.find(c.written == Written::Utf16Be || c.written == Written::Utf16BeMarked
                                               ? Utf16("S3", true, false)
                                               : IsUtf16(c.written) ? Utf16("S3", false, false) : "S3");
      EXPECT_NE(secret, std::string::npos) << c.name;
      std::string lines;
      while (lines.size() < (kReadBlock + 2 * unit - secret) / unit) lines += "2024-01-31 09:30:00 order accepted\n";
      lines.resize((kReadBlock + 2 * unit - secret) / unit - 1);
      lines += '\n';
      // A mark stays in front of the lines.
      const std::size_t mark = c.written == Written::Utf16LeMarked || c.written == Written::Utf16BeMarked ? 2 : 0;
      const std::string packed = InForm(c.written, c.packed);
      const std::string before = InForm(c.written, lines).substr(mark);
      return CaseFile{text.substr(0, mark) + before + text.substr(mark), packed.substr(0, mark) + before + packed.substr(mark)};
    }
  }
  return std::nullopt;
}

TEST_F(ArchiveTest, PacksEveryReadableFileButSvnFoldersUnderNamesThatStayInsideAndMasksTheUpdaterPassword) {
  Build();
  const std::string masked =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<PatchWarden version='1.0'>\r\n"
      "<version_check host='h' username='u' password='******' xpassword='******'/>\r\n"
      "<version_check password = \"******\" url='x'/>\r\n</PatchWarden>\r\n";
  const std::vector<Entry> expected = {
      {false, "SystemInfo.txt", 8, "CPU : Unknown\n"},
      {false, "log/a.txt", 8, text_},
      {false, "log/deep/x/keep.log", 8, "keep"},
      {false, "log/my.svnx/f.txt", 8, "packed"},
      {false, "Bin/log/b.log", 8, binary_},
      {false, "Sys/PatchWarden.xml", 8, masked},
      {true, "Sys/x😀.txt", 8, "utf-8 name"},
      {false, "Sys/" + Big5("許功") + ".txt", 8, "big5 name"},
  };
  std::vector<Entry> entries = ReadBack("out.zip");
  for (Entry& e : entries) e.method = e.bytes.size() > 100 ? e.method : 8;  // tiny files may be stored
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(ReadFile("../Sys/PatchWarden.xml"), kConfig);  // the installation's own copy is only read
}

// A link in a packed folder brings in nothing from where it points, a file or a folder.
TEST_F(ArchiveTest, LinksArePackedNeitherToFilesNorToFolders) {
  WriteFile("../outside/secret.txt", "outside the installation");
  std::filesystem::create_symlink(dir() / "outside/secret.txt", dir() / "log/planted.txt");
  std::filesystem::create_symlink(dir() / "outside", dir() / "log/planted-folder");
  Build();
  for (const Entry& e : ReadBack("out.zip")) {
    EXPECT_EQ(e.name.find("planted"), std::string::npos) << e;
    EXPECT_NE(e.bytes, "outside the installation") << e;
  }
}

// The updater's logs and configuration leave with no password: a value that misses its closing
// quote takes the next password's value into its mask, and the user part of every URL is masked.
TEST_F(ArchiveTest, TheUpdaterLogsAndConfigurationArePackedWithoutPasswords) {
  WriteFile("../log/PatchWarden.log", "2024-01-31 09:30:00 Download ftp://u:S3cret@h/s.xml failed \r\n");
  WriteFile("../log/PatchWarden.log.old", "https://S3cret@h:8443/x\r\n");
  WriteFile("../Sys/PatchWarden.xml",
            "<patch_warden version='1.0'><tray><tip normal='see password=\"open' downloaded='d'/></tray>"
            "<version_check url='ftp://u:S3cret@h/' password=\"S3cret\"/></patch_warden>");
  Build();
  int seen = 0;
  for (const Entry& e : ReadBack("out.zip")) {
    if (e.name.find("PatchWarden") == std::string::npos) continue;
    ++seen;
    EXPECT_EQ(e.bytes.find("S3cret"), std::string::npos) << e << ": " << e.bytes;
    if (e.name == "Sys/PatchWarden.xml") {
      EXPECT_EQ(e.bytes, "<patch_warden version='1.0'><tray><tip normal='see password=\"******\"/></patch_warden>");
    }
  }
  EXPECT_EQ(seen, 3);
}

// The archive's note of what it left out, or nothing when it left nothing out.
std::string ErrorList(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (e.name == "ErrorList.txt") return e.bytes;
  }
  return "";
}

// Another user links the packed folders to a private folder of the user who packs: nothing of it
// is packed, and the archive says which folders were left out.
TEST_F(ArchiveTest, APackedFolderThatIsALinkIsNotPackedAndTheErrorListSaysSo) {
  WriteFile("../private/id_rsa", "PRIVATE KEY");
  std::filesystem::remove_all(dir() / "log");
  std::filesystem::remove_all(dir() / "Bin/log");
  for (const char* link : {"log", "Bin/log"}) {
    std::filesystem::create_directory_symlink(dir() / "private", dir() / link);
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown((dir() / link).c_str(), 65534, 65534), 0);
    }
  }
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  for (const Entry& e : entries) {
    EXPECT_EQ(e.bytes.find("PRIVATE KEY"), std::string::npos) << e;
    EXPECT_NE(e.name.rfind("log/", 0), 0u) << e;
    EXPECT_NE(e.name.rfind("Bin/log/", 0), 0u) << e;
  }
  EXPECT_EQ(ErrorList(entries),
            "log: a link or not a folder, not packed\r\nBin/log: a link or not a folder, not packed\r\n");
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().name, "ErrorList.txt");
}

// Whatever its name, a file leaves with no password: the updater's temporary save and a copy of
// its settings, a rotated log, the settings' key.
TEST_F(ArchiveTest, EveryPackedFileIsMaskedByWhatItHolds) {
  struct Case { const char* path; std::string text; std::string packed; };
  const std::string config = kConfig;
  const std::string masked =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<PatchWarden version='1.0'>\r\n"
      "<version_check host='h' username='u' password='******' xpassword='******'/>\r\n"
      "<version_check password = \"******\" url='x'/>\r\n</PatchWarden>\r\n";
  const Case cases[] = {
      {"Sys/PatchWarden.xml.Ab12Cd", config, masked},
      {"Sys/PatchWarden.xml.bak", config, masked},
      {"Sys/PatchWarden.xml.Zz99Yy", config.substr(0, config.find("c2Vj") + 4),
       config.substr(0, config.find("c2Vj")) + "******"},
      {"log/PatchWarden.log.1", "09:30 Download ftp://user:S3cret@host/s.xml failed\r\n",
       "09:30 Download ftp://***@host/s.xml failed\r\n"},
      {"Sys/PatchWarden.ini", "[Security]\r\nPasswordKey = k3y-S3cret\r\n[Other]\r\nA=1\r\n",
       "[Security]\r\nPasswordKey = ******\r\n[Other]\r\nA=1\r\n"},
      {"log/connect.log", "login user=u password=S3cret port=21\r\n", "login user=u password=****** port=21\r\n"},
  };
  for (const Case& c : cases) WriteFile(std::string("../") + c.path, c.text);
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  for (const Case& c : cases) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == c.path; });
    ASSERT_NE(found, entries.end()) << c.path;
    EXPECT_EQ(found->bytes, c.packed) << c.path;
  }
}

// Names an unpacker on Windows would read as a climb, a drive or a stream, or that hold control
// characters, are not packed, wherever those bytes stand (after a byte that leads a two-byte
// character of code page 950 too, as no such character ends in them); the error list names them,
// and the rest is packed.
TEST_F(ArchiveTest, NamesThatAnUnpackerCouldMisreadAreNotPackedAndListed) {
  const char* const unsafe[] = {"..\\..\\..\\Windows\\evil.txt", "C:evil.txt", "bell\x07.txt", "line\nbreak.txt",
                                "a\x81\nb.log", "C\x81:x.log", "q\xFE\x01r.log"};
  std::vector<std::pair<std::string, std::string>> planted;
  for (const char* name : unsafe) planted.emplace_back(std::string("../log/") + name, "evil");
  if (!PlantAsOtherUser(planted)) GTEST_SKIP() << "another user needs root to become";
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  for (const Entry& e : entries) {
    EXPECT_NE(e.bytes, "evil") << e;
    if (e.name.rfind("log/", 0) == 0) {
      EXPECT_EQ(e.name.find_first_of(std::string("\\:\x01\x07\n", 5)), std::string::npos) << e;
    }
  }
  EXPECT_EQ(ErrorList(entries),
            "log/..\\..\\..\\Windows\\evil.txt: a name an unpacker could misread, not packed\r\n"
            "log/C:evil.txt: a name an unpacker could misread, not packed\r\n"
            "log/C\x81:x.log: a name an unpacker could misread, not packed\r\n"
            "log/a\x81\\nb.log: a name an unpacker could misread, not packed\r\n"
            "log/bell\\x07.txt: a name an unpacker could misread, not packed\r\n"
            "log/line\\nbreak.txt: a name an unpacker could misread, not packed\r\n"
            "log/q\xFE\\x01r.log: a name an unpacker could misread, not packed\r\n");
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.name == "log/a.txt"; }));
}

// Whatever its name, whoever wrote it and whatever it is in, every packed file leaves with no secret:
// each shape the masker lists, in each variant.
TEST_F(ArchiveTest, EveryCommonSpellingOfASecretIsMaskedInEveryPackedFile) {
  const char* const folders[] = {"../log/", "../Bin/log/", "../Sys/"};
  struct Packed {
    std::string path;  // as the archive names it
    const char* name;
    Variant variant;
    std::string expected;
  };
  std::vector<Packed> files;
  for (std::size_t i = 0; i < std::size(kSecretCases); ++i) {
    for (const Variant variant : kVariants) {
      const std::optional<CaseFile> file = InVariant(kSecretCases[i], variant);
      if (!file) continue;
      const std::string path = folders[i % 3] + std::string("case") + std::to_string(i) + "-" +
                               std::to_string(static_cast<int>(variant)) + ".txt";
      WriteFile(path, file->text);
      files.push_back({path.substr(3), kSecretCases[i].name, variant, file->packed});
    }
  }
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  for (const Packed& file : files) {
    SCOPED_TRACE(std::string(file.name) + ", " + kVariantNames[static_cast<int>(file.variant)]);
    const Entry* packed = FindEntry(entries, file.path);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(SameBytes(packed->bytes, file.expected));
  }
}

// A file whose end and start join into the mark of a secret ("//" and ":", "passw" and "ord"), as
// anyone who may write in a packed folder can leave, is packed as it is, and so is the rest.
TEST_F(ArchiveTest, AFileWhoseEndAndStartJoinIntoAMarkIsPackedWithTheRest) {
  const std::vector<std::pair<std::string, std::string>> planted = {
      {"../Sys/joined", "//c\nx:"}, {"../log/cut.log", "ord=1 accepted\r\n09:30 passw"}};
  if (!PlantAsOtherUser(planted)) GTEST_SKIP() << "another user needs root to become";
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  for (const auto& [path, bytes] : planted) {
    const Entry* packed = FindEntry(entries, path.substr(3));
    ASSERT_NE(packed, nullptr) << path;
    EXPECT_EQ(packed->bytes, bytes) << path;
  }
  EXPECT_NE(FindEntry(entries, "log/a.txt"), nullptr);
}

// Two files whose names an unpacker on Windows takes for one (a name in UTF-8 and the same in code
// page 950, names that differ in case, or in dots and blanks at the end of a name, which Windows
// drops) are both packed: the later under a name of its own, which the error list gives.
TEST_F(ArchiveTest, NamesThatAnUnpackerTakesForOneAreBothPackedUnderDistinctNames) {
  WriteFile("../log/中.log", "the user's");
  WriteFile("../log/A.log", "upper");
  WriteFile("../log/x.log", "x");
  WriteFile("../log/day/f.log", "day");
  if (!PlantAsOtherUser({{"../log/" + Big5("中") + ".log", "planted"},
                         {"../log/a.log", "lower"},
                         {"../log/x.log.", "dot"},
                         {"../log/x.log ", "blank"}})) {
    GTEST_SKIP() << "another user needs root to become";
  }
  WriteFile("../log/day./f.log", "day dot");
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  const std::pair<std::string, std::string> expected[] = {
      {"log/A.log", "upper"},
      {"log/a~2.log", "lower"},
      {"log/x.log", "x"},
      {"log/x~2.log ", "blank"},
      {"log/x~3.log.", "dot"},
      {"log/day/f.log", "day"},
      {"log/day./f~2.log", "day dot"},
      {"log/" + Big5("中") + ".log", "planted"},
      {"log/" + Big5("中") + "~2.log", "the user's"},
  };
  for (const auto& [name, bytes] : expected) {
    const Entry* packed = FindEntry(entries, name);
    EXPECT_EQ(packed ? packed->bytes : "(not packed)", bytes) << name;
  }
  EXPECT_EQ(FindEntry(entries, "log/a.log"), nullptr);
  EXPECT_EQ(ErrorList(entries),
            "log/a.log: named as another entry to an unpacker, stored as log/a~2.log\r\n"
            "log/day./f.log: named as another entry to an unpacker, stored as log/day./f~2.log\r\n"
            "log/x.log : named as another entry to an unpacker, stored as log/x~2.log \r\n"
            "log/x.log.: named as another entry to an unpacker, stored as log/x~3.log.\r\n"
            "log/中.log: named as another entry to an unpacker, stored as log/中~2.log\r\n");
}

// What stands at the machine description's name but a file (a pipe, a socket, a device, a folder)
// is neither opened nor packed, and the error list says so.
TEST_F(ArchiveTest, ADescriptionThatIsNoFileIsNotPackedAndTheErrorListSaysSo) {
  struct Kind {
    const char* name;
    bool (*make)(const char* path);  // false where it cannot be made here
  };
  const Kind kinds[] = {
      {"pipe", [](const char* path) { return ::mkfifo(path, 0600) == 0; }},
      {"socket", [](const char* path) { return ::mknod(path, S_IFSOCK | 0600, 0) == 0; }},
      {"device", [](const char* path) { return ::mknod(path, S_IFCHR | 0600, makedev(1, 3)) == 0; }},
      {"folder", [](const char* path) { return ::mkdir(path, 0700) == 0; }},
  };
  std::vector<std::string> built;
  for (const Kind& kind : kinds) {
    std::filesystem::remove_all("SystemInfo.txt");
    if (!kind.make("SystemInfo.txt")) {
      ASSERT_NE(::geteuid(), 0u) << kind.name << " could not be made";
      continue;  // a device needs root to make
    }
    built.push_back(std::string(kind.name) + ".zip");
    Build(built.back());
  }
  const std::vector<std::vector<Entry>> read = ReadBackEach(built);
  for (std::size_t i = 0; i < built.size(); ++i) {
    SCOPED_TRACE(built[i]);
    EXPECT_EQ(FindEntry(read[i], "SystemInfo.txt"), nullptr);
    EXPECT_EQ(ErrorList(read[i]), "SystemInfo.txt: not a regular file, not packed\r\n");
    EXPECT_NE(FindEntry(read[i], "log/a.txt"), nullptr);
  }
}

// The archive copies private files: while it exists, only its owner may read it.
TEST_F(ArchiveTest, TheArchiveIsCreatedForItsOwnerAlone) {
  const mode_t previous = ::umask(022);
  Build();
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat("out.zip", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBack("out.zip").front().name, "SystemInfo.txt");
}

// Any text, XML or not, by the names its values stand under and the URLs in it.
TEST(MaskSecrets, MasksWhatFollowsAPasswordNameOrAUrlSchemeInAnyText) {
  struct Case { const char* text; const char* masked; };
  const Case cases[] = {
      {"no secret here\r\n", "no secret here\r\n"},
      {"  <a password='x' t='password=\"y'/>", "  <a password='******' t='password=\"******"},
      {"<a t=' password=\"' password=\"real\"/>", "<a t=' password=\"******\"/>"},
      {"<a><!-- password='c' --><b\tpassword\n=\n'p&amp;q'/></a>",
       "<a><!-- password='******' --><b\tpassword\n=\n'******'/></a>"},
      {"<a password=''/>", "<a password=''/>"},
      {"<a xpassword='k' Password='K'/>", "<a xpassword='******' Password='******'/>"},
      {"<a password='open", "<a password='******"},
      {"[Security]\nPasswordKey=a b c \nNext=1\n", "[Security]\nPasswordKey=****** \nNext=1\n"},
      {"PASSWORD=x y\r\n", "PASSWORD=******\r\n"},
      {"login PASSWORD=x;user=u&ftpPassword='q r'", "login PASSWORD=******;user=u&ftpPassword='******'"},
      {"login password=****** password=\r\npassword set", "login password=****** password=\r\npassword set"},
      {"get http://u:p@h/x?password=s", "get http://***@h/x?password=******"},
      {"key=\"unterminated password=\"abc\r\nnext", "key=\"unterminated password=\"******\r\nnext"},
      {"{\"password\":\"a\\\"b\"}", "{\"password\":\"******\"}"},
      {"{\"name\":\"password\",\"value\":\"S3cret\"}", "{\"name\":\"password\",\"value\":\"******\"}"},
      {"<param name=\"password\"/><param name=\"user\" value=\"u\"/>",
       "<param name=\"password\"/><param name=\"user\" value=\"u\"/>"},
      {"see http://host:8080/a@b and http://h/x?r=ftp://u:p@i", "see http://host:8080/a@b and http://h/x?r=ftp://***@i"},
      {"ftp://u:p@ss@host/x", "ftp://***@host/x"},
      {"password:\nnext: 1\n", "password:\nnext: 1\n"},
      {"<password/>after<b/>", "<password/>after<b/>"},
      {"<label text=\"password\">Enter</label>", "<label text=\"password\">Enter</label>"},
      {"<e name='pwd' value='v'>x</e>", "<e name='pwd' value='******'>******</e>"},
      {"<password><![CDATA[a]]b]]]></password>", "<password><![CDATA[******]]></password>"},
      {"password=\"\xB3\x5C\" user=u", "password=\"******\" user=u"},
      {"{\"password\":\"中\\\"x\"}", "{\"password\":\"******\"}"},
      {"the password is wrong\r\nrun --password\r\nnext\r\n", "the password is wrong\r\nrun --password\r\nnext\r\n"},
      {"machine: m1\r\npassword S3\r\n", "machine: m1\r\npassword S3\r\n"},
      {"cookies=3; set-cookies: 2\r\n", "cookies=3; set-cookies: 2\r\n"},
      {"[password]\r\nuser=u\r\n", "[password]\r\nuser=u\r\n"},
      {"<a:b password='x'/><h:user>u</h:user>", "<a:b password='******'/><h:user>u</h:user>"},
      // An IPv6 host in brackets and a host's port are no user part, nor is a colon's text up to an
      // address in a query's value.
      {"get http://[fe80::1]/a?to=b@c\r\n", "get http://[fe80::1]/a?to=b@c\r\n"},
      {"get http://[fe80::1]:8080/a?to=b@c\r\n", "get http://[fe80::1]:8080/a?to=b@c\r\n"},
      {"get http://host:abc/x?m=a@b\r\n", "get http://host:abc/x?m=a@b\r\n"},
      {"{\"u\":\"http:\\/\\/host:abc\\/x?m=a@b\"}\r\n", "{\"u\":\"http:\\/\\/host:abc\\/x?m=a@b\"}\r\n"},
      {"GET /go?to=http%3A%2F%2Fhost%3Aabc%2Fx%3Fm%3Da%40b\r\n", "GET /go?to=http%3A%2F%2Fhost%3Aabc%2Fx%3Fm%3Da%40b\r\n"},
      {"get http://u:p@[fe80::1]:21/a\r\n", "get http://***@[fe80::1]:21/a\r\n"},
      {"get ftp://u:p?s@host/x?to=a@b\r\n", "get ftp://***@host/x?to=a@b\r\n"},
      // A name-value pair's name stands for the value of its own object, or of its line.
      {"{\"name\":\"Cookie\"}\n{\"value\":\"v\"}\n", "{\"name\":\"Cookie\"}\n{\"value\":\"v\"}\n"},
      {"lookup key=\"password\" failed\nvalue=1\n", "lookup key=\"password\" failed\nvalue=1\n"},
      {"<h name=\"Cookie\" value=\"S3\"/><h value=\"v\"/>", "<h name=\"Cookie\" value=\"******\"/><h value=\"v\"/>"},
      // An encoded '&' ends a value only in an encoded query; an escaped quote closes only as many
      // escapes as opened; backslashes that open no quote are a value's.
      {"a=1&password=x%26y z", "a=1&password=****** z"},
      {"q=a%26password%3Dx%2526y%26b=1", "q=a%26password%3D******%26b=1"},
      {"see password%3F and pwd%3", "see password%3F and pwd%3"},
      {R"("{\"password\":\"a\\\"b\\\\\"}" x)", R"("{\"password\":\"******\"}" x)"},
      {R"(run password=\\srv\share x)", R"(run password=****** x)"},
      {R"(run pwd="x" password=\)", R"(run pwd="******" password=******)"},
      {R"(a password='' b pwd="x\)", R"(a password='' b pwd="******)"},
      {R"({\"name\":\"password\"} {\"value\":\"v\"})", R"({\"name\":\"password\"} {\"value\":\"v\"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(logcourier::MaskSecrets(c.text), c.masked) << c.text;
}

// 密码, 口令 and 密碼, and an English name that a Chinese character joins, in each code page they are
// written in, before each separator; Chinese text that gives no value after such a name is kept.
TEST(MaskSecrets, MasksTheChineseNamesOfAPasswordInEveryCodePage) {
  const Written forms[] = {Written::AsIs, Written::Gbk, Written::Big5, Written::Utf16Le, Written::Utf16BeMarked};
  for (const Written form : forms) {
    for (const char* name : {"密码", "口令", "密碼", "交易password"}) {
      if (form == Written::Big5 && !win32::ConvertCodePage(name, CP_UTF8, win32::kCodePageBig5).ok()) continue;
      for (const char* separator : {"=", ": ", "：", "：\r\n    ", "＝"}) {
        const std::string line = std::string("  ") + name + separator;
        SCOPED_TRACE(line + " in form " + std::to_string(static_cast<int>(form)));
        EXPECT_EQ(logcourier::MaskSecrets(InForm(form, line + "S3cret\r\n")), InForm(form, line + "******\r\n"));
      }
    }
    const std::string plain = form == Written::Big5 ? "口令錯誤，請重新輸入\r\n使用者：張三\r\n密碼 已更改\r\n"
                                                    : "密码错误，请重新输入\r\n用户：张三\r\n密码 已更改\r\n";
    EXPECT_EQ(logcourier::MaskSecrets(InForm(form, plain)), InForm(form, plain));
  }
}

// Where the blocks of a text are made to end: everywhere in a short text; in a long one around each
// secret.
std::vector<std::size_t> BlockEnds(const std::string& text) {
  constexpr std::size_t kAround = 48;
  std::vector<std::size_t> centres;
  for (std::size_t secret = text.find("S3"); secret != std::string::npos; secret = text.find("S3", secret + 1)) {
    centres.push_back(secret);
  }
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const bool near = std::any_of(centres.begin(), centres.end(), [&](std::size_t centre) {
      return at + kAround >= centre && at <= centre + kAround;
    });
    if (text.size() <= 4096 || near) ends.push_back(at);
  }
  return ends;
}

// A file is read block by block: wherever a block ends, even inside a mark, a name or a value, the
// text comes out as it does read whole.
TEST(SecretMasker, MasksTheSameWhereverTheBlocksOfAFileEnd) {
  // The short cases in 8-bit text are read as one text; a UTF-16 case (which reads so from its
  // start), a long one and each with a byte-order mark alone.
  std::vector<std::pair<std::string, std::string>> texts(1);
  for (const SecretCase& c : kSecretCases) {
    const CaseFile file = *InVariant(c, Variant::AsWritten);
    const bool alone = file.text.size() > 4096 || IsUtf16(c.written);
    auto& [text, packed] = alone ? texts.emplace_back() : texts.front();
    text += file.text;
    packed += file.packed;
    if (const std::optional<CaseFile> marked = InVariant(c, Variant::Marked); marked && marked->text.size() <= 4096) {
      texts.emplace_back(marked->text, marked->packed);
    }
  }
  for (const auto& [text, packed] : texts) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)));
    const std::string whole = logcourier::MaskSecrets(text);
    ASSERT_TRUE(SameBytes(whole, packed));
    for (const std::size_t cut : BlockEnds(text)) {
      logcourier::SecretMasker masker;
      std::string out;
      masker.Feed(std::string_view(text).substr(0, cut), out);
      masker.Feed(std::string_view(text).substr(cut), out);
      masker.Finish(out);
      ASSERT_TRUE(SameBytes(out, whole)) << "cut at " << cut;
    }
    logcourier::SecretMasker masker;
    std::string out;
    for (const char c : text) masker.Feed(std::string_view(&c, 1), out);
    masker.Finish(out);
    EXPECT_TRUE(SameBytes(out, whole)) << "a byte at a time";
  }
}

// A text masked in blocks of `size` bytes.
std::string MaskedInBlocksOf(const std::string& text, std::size_t size) {
  logcourier::SecretMasker masker;
  std::string out;
  for (std::size_t at = 0; at < text.size(); at += size) masker.Feed(std::string_view(text).substr(at, size), out);
  masker.Finish(out);
  return out;
}

// `text` with a zero byte inserted at each of `places` (places in the result, in rising order).
std::string WithZeroBytes(std::string text, const std::vector<std::size_t>& places) {
  for (const std::size_t place : places) text.insert(place, 1, '\0');
  return text;
}

// How a file starts never turns masking off for the rest of it: a stray zero byte in its first
// bytes, binary junk, or the cut tail of a UTF-16 text before 8-bit lines; whatever blocks it is
// read in. UTF-16 with a byte-order mark or without, one whose first line holds a control
// character too, is masked as UTF-16.
TEST(SecretMasker, NoOddStartOfAFileTurnsMaskingOffForTheRestOfIt) {
  std::string lines;  // the first 324 bytes
  for (int i = 0; i < 9; ++i) lines += "2024-01-31 09:30:0" + std::to_string(i) + " order accepted\r\n";
  const std::string log = lines + "login user=u password=S3cret port=21\r\n{\"pwd\":\"S3cret\"}\r\nget ftp://u:S3cret@h/x\r\n";
  const std::string packedLog = lines + "login user=u password=****** port=21\r\n{\"pwd\":\"******\"}\r\nget ftp://***@h/x\r\n";
  struct Case {
    std::string name;
    std::string text;
    std::string packed;
  };
  std::vector<Case> cases;
  const std::vector<std::vector<std::size_t>> zeroPlaces = {{0}, {1}, {24}, {25}, {255}, {25, 26}, {25, 101}, {300}};
  for (const std::vector<std::size_t>& places : zeroPlaces) {
    cases.push_back({"zero bytes at " + testing::PrintToString(places), WithZeroBytes(log, places),
                     WithZeroBytes(packedLog, places)});
  }
  std::string junk;
  for (int i = 0; i < 64; ++i) junk += static_cast<char>(i * 37);
  cases.push_back({"binary junk", junk + log, junk + packedLog});
  std::string numbers;  // 16-bit little-endian numbers: a zero at every odd place
  for (int i = 1; i <= 100; ++i) numbers += std::string{static_cast<char>(i), '\0'};
  cases.push_back({"little-endian numbers", numbers + log, numbers + packedLog});
  cases.push_back({"the cut tail of a utf-16 text", Utf16(lines + "password=S3cret\r\n", false, false).substr(1) + log,
                   Utf16(lines + "password=******\r\n", false, false).substr(1) + packedLog});
  for (const bool bigEndian : {false, true}) {
    for (const bool mark : {false, true}) {
      cases.push_back({std::string("utf-16, ") + (bigEndian ? "big" : "little") + "-endian, " + (mark ? "marked" : "unmarked"),
                       Utf16(log, bigEndian, mark), Utf16(packedLog, bigEndian, mark)});
    }
  }
  cases.push_back({"utf-16 unmarked, a control character first", Utf16("\x1B[0m" + log, false, false),
                   Utf16("\x1B[0m" + packedLog, false, false)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBytes(logcourier::MaskSecrets(c.text), c.packed));
    for (const std::size_t block : {1, 7, 65536}) EXPECT_TRUE(SameBytes(MaskedInBlocksOf(c.text, block), c.packed)) << block;
  }
}

// A file whose parts are written in different encodings, one after another, as programs append to
// a log; each part masked as it is alone.
struct Part {
  Written form;
  std::string text;  // in the tests' UTF-8
  std::string packed;
  bool mark = false;
};
struct MixedCase {
  std::string name;
  std::vector<Part> parts;
  std::string Text() const { return Joined(&Part::text); }
  std::string Packed() const { return Joined(&Part::packed); }
  // The parts' texts or packed bytes, each in its form, one after another.
  std::string Joined(std::string Part::*which) const {
    std::string joined;
    for (const Part& part : parts) joined += InForm(part.form, part.*which, part.mark);
    return joined;
  }
};

// A log in English or Chinese with a secret first, in the middle and last, `filler` ordinary lines
// between them.
Part SecretLog(Written form, bool chinese, int filler, bool mark = false) {
  const std::pair<const char*, const char*> english[] = {
      {"login user=u password=S3cret port=21\r\n", "login user=u password=****** port=21\r\n"},
      {"{\"pwd\":\"S3cret\"}\r\n", "{\"pwd\":\"******\"}\r\n"},
      {"get ftp://u:S3cret@h/x\r\n", "get ftp://***@h/x\r\n"},
  };
  const std::pair<const char*, const char*> inChinese[] = {
      {"交易密码=S3cret\r\n", "交易密码=******\r\n"},
      {"资金口令：S3cret 二\r\n", "资金口令：******\r\n"},
      {"2024-01-31 09:30:00 委托 password=S3cret\r\n", "2024-01-31 09:30:00 委托 password=******\r\n"},
  };
  std::string lines;
  for (int i = 0; i < filler; ++i) {
    lines += chinese ? "委托已提交至交易所，等待成交回报\r\n" : "2024-01-31 09:30:00 order " + std::to_string(i) + " accepted\r\n";
  }
  Part log{form, "", "", mark};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [text, packed] = chinese ? inChinese[i] : english[i];
    log.text += text + (i < 2 ? lines : "");
    log.packed += packed + (i < 2 ? lines : "");
  }
  return log;
}

Part Plain(Written form, std::string text) { return {form, text, text}; }

// A header of lines longer than the 256 bytes a text's form was once told from, of odd or even length.
Part Header(bool odd) {
  std::string header;
  for (int i = 0; i < 8; ++i) header += "# 日志 exported by the tool, 2024-01-31\r\n";
  if (header.size() % 2 != (odd ? 1u : 0u)) header += "#\r\n";
  return Plain(Written::AsIs, header);
}

std::vector<MixedCase> MixedCases(int filler) {
  // A colour escape, then lines of Chinese text with no ASCII character but their line ends.
  std::string escaped = "\x1B[0m";
  for (int i = 0; i < 10; ++i) escaped += "委托已提交至交易所，等待成交回报\r\n";
  Part colouredLe = SecretLog(Written::Utf16Le, true, filler);
  colouredLe.text.insert(0, escaped);
  colouredLe.packed.insert(0, escaped);
  Part colouredBe = colouredLe;
  colouredBe.form = Written::Utf16Be;
  // Chinese lines with no two ASCII characters in a row.
  Part lineFeeds{Written::Utf16Le, "交易密码=机密\n", "交易密码=******\n"};
  for (int i = 0; i < filler; ++i) lineFeeds.text += "委托已提交\n";
  lineFeeds.packed = "交易密码=******\n" + lineFeeds.text.substr(lineFeeds.text.find('\n') + 1);
  lineFeeds.text += "资金口令：机密\n";
  lineFeeds.packed += "资金口令：******\n";
  return {
      {"a utf-8 header of odd length, then utf-16le lines",
       {Header(true), SecretLog(Written::Utf16Le, false, filler)}},
      {"a utf-8 header of even length, then utf-16le lines",
       {Header(false), SecretLog(Written::Utf16Le, true, filler)}},
      {"a utf-8 log, then a utf-16le log with its mark",
       {SecretLog(Written::AsIs, false, filler), SecretLog(Written::Utf16Le, true, filler, true)}},
      {"256 zero bytes, then utf-16le", {Plain(Written::AsIs, std::string(256, '\0')), SecretLog(Written::Utf16Le, false, filler)}},
      {"utf-16le with its mark, then ascii lines",
       {SecretLog(Written::Utf16Le, true, filler, true), SecretLog(Written::AsIs, false, filler)}},
      {"utf-16le with its mark, then gbk lines",
       {SecretLog(Written::Utf16Le, false, filler, true), SecretLog(Written::Gbk, true, filler)}},
      {"a chinese utf-16le log without a mark that starts with a colour escape", {colouredLe}},
      {"a chinese utf-16be log without a mark that starts with a colour escape", {colouredBe}},
      {"a chinese utf-16le log without a mark, no two ascii characters in a row", {lineFeeds}},
      {"utf-16be, then utf-16le at an odd place, then gbk",
       {SecretLog(Written::Utf16Be, true, filler), Plain(Written::AsIs, "#"), SecretLog(Written::Utf16Le, true, filler),
        SecretLog(Written::Gbk, true, filler)}},
  };
}

// Every part of a file is masked as what it is written in, whatever came before it, short or long
// and whatever blocks it is read in.
TEST(SecretMasker, MasksEachPartOfAFileAsWhatItIsWrittenIn) {
  for (const int filler : {0, 300}) {
    for (const MixedCase& c : MixedCases(filler)) {
      SCOPED_TRACE(c.name + ", " + std::to_string(filler) + " lines between secrets");
      const std::string text = c.Text();
      const std::string packed = c.Packed();
      EXPECT_TRUE(SameBytes(logcourier::MaskSecrets(text), packed));
      for (const std::size_t block : {1, 7, 4097, 65536}) {
        EXPECT_TRUE(SameBytes(MaskedInBlocksOf(text, block), packed)) << block;
      }
    }
  }
}

// The archive of the files with every spelling of a secret and of the files in mixed encodings, as
// the upload server receives it, holds none of their secrets.
TEST_F(ArchiveTest, TheUploadedArchiveHoldsNoSecret) {
  std::vector<std::pair<std::string, std::string>> files;  // path in the archive, packed bytes
  for (std::size_t i = 0; i < std::size(kSecretCases); ++i) {
    const CaseFile file = *InVariant(kSecretCases[i], Variant::AsWritten);
    files.emplace_back("log/case" + std::to_string(i) + ".txt", file.packed);
    WriteFile("../" + files.back().first, file.text);
  }
  const std::vector<MixedCase> mixed = MixedCases(300);
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    files.emplace_back("Sys/mixed" + std::to_string(i) + ".log", mixed[i].Packed());
    WriteFile("../" + files.back().first, mixed[i].Text());
  }
  const std::vector<Entry> entries = BuildAndUpload();
  for (const auto& [path, packed] : files) {
    const Entry* entry = FindEntry(entries, path);
    ASSERT_NE(entry, nullptr) << path;
    EXPECT_TRUE(SameBytes(entry->bytes, packed)) << path;
  }
  for (const Entry& e : entries) {
    for (const bool bigEndian : {false, true}) EXPECT_EQ(e.bytes.find(Utf16("S3cret", bigEndian, false)), std::string::npos) << e;
    EXPECT_EQ(e.bytes.find("S3cret"), std::string::npos) << e;
  }
}

TEST_F(ArchiveTest, WithNoFoldersTheArchiveHoldsTheDescriptionAlone) {
  logcourier::BuildArchive("out.zip", "SystemInfo.txt", {"../nothing"});
  const std::vector<Entry> entries = ReadBack("out.zip");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "SystemInfo.txt");
}

}  // namespace

namespace compressed {

std::string Zlib(const std::string& in, bool pack) {
  z_stream z{};
  const int started = pack ? deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) : inflateInit2(&z, 15 + 16);
  EXPECT_EQ(started, Z_OK);
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  int result = Z_OK;
  while (result == Z_OK) {
    char block[65536];
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = sizeof block;
    result = pack ? deflate(&z, Z_FINISH) : inflate(&z, Z_NO_FLUSH);
    out.append(block, sizeof block - z.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  pack ? deflateEnd(&z) : inflateEnd(&z);
  return out;
}
std::string Gzip(const std::string& text) { return Zlib(text, true); }
std::string Gunzip(const std::string& packed) { return Zlib(packed, false); }

struct ZipFile {
  std::string name;
  std::string bytes;
  bool stored;
};
// Writes a zip of `files` (each deflated or stored) at `path`.
void WriteZip(const std::string& path, const std::vector<ZipFile>& files) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const ZipFile& f : files) {
    zip_source_t* source = zip_source_buffer(zip, f.bytes.data(), f.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, f.name.c_str(), source, 0);
    ASSERT_GE(index, 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), f.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// A log of `lines` lines, each with a password.
std::string LogWithPasswords(int lines, bool masked) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "2024-01-31 09:30:00 login user=u" + std::to_string(i) + " password=" +
            (masked ? std::string("******") : "S3cret" + std::to_string(i)) + " port=21\n";
  }
  return text;
}

}  // namespace compressed

// A rotated log packed with gzip and a zip of old logs, deflated, stored and gzipped, leave with
// their texts masked: the gzip file as a gzip file of the masked text, the zip rebuilt whole, its
// checksums right, with its binary entry as it was; a gzip file of random bytes and a file of random
// bytes arrive byte for byte.
TEST_F(ArchiveTest, CompressedLogsAreMaskedInsideAndOtherFilesArriveUnchanged) {
  using namespace compressed;
  const std::string log = LogWithPasswords(100, false);
  const std::string masked = LogWithPasswords(100, true);
  const std::string blob = RandomBytes(100000, 2);
  const std::string random = RandomBytes(4 << 20, 1);
  WriteFile("../log/app.log.1.gz", Gzip(log));
  WriteFile("../log/blob.gz", Gzip(blob));
  WriteZip("../log/old.zip", {{"old/a.log", log, false},
                              {"old/b.log", log, true},
                              {"old/c.log.gz", Gzip(log), true},
                              {"old/blob.bin", blob, false}});
  WriteFile("../log/random.bin", random);
  const std::vector<Entry> entries = BuildAndUpload();

  const Entry* gzip = FindEntry(entries, "log/app.log.1.gz");
  ASSERT_NE(gzip, nullptr);
  EXPECT_TRUE(SameBytes(Gunzip(gzip->bytes), masked));
  const Entry* zip = FindEntry(entries, "log/old.zip");
  ASSERT_NE(zip, nullptr);
  std::ofstream("inner.zip", std::ios::binary) << zip->bytes;
  const std::vector<Entry> inner = ReadBack("inner.zip");  // the reader checks each entry's checksum
  ASSERT_EQ(inner.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {
      {"old/a.log", masked}, {"old/b.log", masked}, {"old/c.log.gz", masked}, {"old/blob.bin", blob}};
  for (std::size_t i = 0; i < inner.size(); ++i) {
    EXPECT_EQ(inner[i].name, expected[i].first);
    const bool gzipped = inner[i].name.ends_with(".gz");
    EXPECT_TRUE(SameBytes(gzipped ? Gunzip(inner[i].bytes) : inner[i].bytes, expected[i].second)) << inner[i];
  }
  const std::pair<std::string, std::string> unchanged[] = {{"log/random.bin", random}, {"log/blob.gz", Gzip(blob)}};
  for (const auto& [name, bytes] : unchanged) {
    const Entry* entry = FindEntry(entries, name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_TRUE(SameBytes(entry->bytes, bytes)) << name;
  }
}

// A compressed file that unpacks past the bound (a gzip of many members, a zip of many entries, each
// small), or is damaged, is not packed: the error list says why; the rest is packed.
TEST_F(ArchiveTest, ACompressedFileThatUnpacksTooFarIsDamagedOrNestedIsLeftOutAndListed) {
  using namespace compressed;
  const std::string zeros(1 << 20, '\0');
  const std::string member = Gzip(zeros);
  std::string bomb;
  for (int i = 0; i < 257; ++i) bomb += member;
  WriteFile("../log/bomb.gz", bomb);
  std::vector<ZipFile> many;
  for (int i = 0; i < 257; ++i) many.push_back({"z" + std::to_string(i), zeros, false});
  WriteZip("../log/bomb.zip", many);
  const std::string cut = Gzip(LogWithPasswords(100, false));
  WriteFile("../log/cut.log.gz", cut.substr(0, cut.size() / 2));
  // Archives inside archives, whose logs would leave unmasked: a zip in a zip, a gzip file of a zip
  // and one of a gzip file.
  WriteZip("inner.zip", {{"old.log", LogWithPasswords(100, false), false}});
  const std::string inner = ReadFile("inner.zip");
  WriteZip("../log/nested.zip", {{"a.log", "plain\n", false}, {"inner.zip", inner, true}});
  WriteFile("../log/logs.zip.gz", Gzip(inner));
  WriteFile("../log/twice.log.gz.gz", Gzip(Gzip(LogWithPasswords(100, false))));
  Build();
  const std::vector<Entry> entries = ReadBack("out.zip");
  EXPECT_EQ(ErrorList(entries),
            "log/bomb.gz: unpacks to more than 256 MiB, not packed\r\n"
            "log/bomb.zip: unpacks to more than 256 MiB, not packed\r\n"
            "log/cut.log.gz: a damaged gzip file, not packed\r\n"
            "log/logs.zip.gz: holds an archive inside it, whose contents are not read, not packed\r\n"
            "log/nested.zip: holds an archive inside it, whose contents are not read, not packed\r\n"
            "log/twice.log.gz.gz: holds an archive inside it, whose contents are not read, not packed\r\n");
  EXPECT_NE(FindEntry(entries, "log/a.txt"), nullptr);
}
