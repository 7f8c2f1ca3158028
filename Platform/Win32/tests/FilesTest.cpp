#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "TestSupport/TempDirTest.h"
#include "Win32/Files.h"
#include "Win32/Guid.h"
#include "Win32/Profile.h"

namespace {

using testing_support::TempDirTest;

TEST_F(TempDirTest, AttributesTellDirectoriesFromFiles) {
  EXPECT_EQ(GetFileAttributesA("log"), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(CreateDirectoryA("log", nullptr));
  EXPECT_FALSE(CreateDirectoryA("log", nullptr));
  EXPECT_TRUE(GetFileAttributesA(".\\log") & FILE_ATTRIBUTE_DIRECTORY);
  WriteFile("log/a.txt", "x");
  const DWORD fileAttributes = GetFileAttributesA("log\\a.txt");
  EXPECT_NE(fileAttributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(fileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::chmod("log/a.txt", 0444);
  if (::geteuid() != 0) {
    EXPECT_TRUE(GetFileAttributesA("log/a.txt") & FILE_ATTRIBUTE_READONLY);
  }
  EXPECT_FALSE(DeleteFileA("log"));  // a directory is not a file
  EXPECT_TRUE(DeleteFileA("log\\a.txt"));
  EXPECT_EQ(GetFileAttributesA("log/a.txt"), INVALID_FILE_ATTRIBUTES);
}

// Windows paths as views write them, and the path of this system each stands for.
TEST_F(TempDirTest, WindowsPathsMapByOneRule) {
  const std::string d = (dir() / "data/tk-drives/D").string();
  const std::string c = (dir() / "data/tk-drives/C").string();
  struct Case {
    const char* windows;
    std::string native;
  };
  const Case cases[] = {
      {"D:\\excel.csv", d + "/excel.csv"},
      {"d:\\excel.csv", d + "/excel.csv"},  // drive letters have no case
      {"C:\\sys\\O_PosiInfoColumn.ini", c + "/sys/O_PosiInfoColumn.ini"},
      {"C:sys\\a.ini", c + "/sys/a.ini"},
      {"DAT\\a.txt", "DAT/a.txt"},
      {"..\\x", "../x"},
      {"..\\..\\sys\\a.ini", "../../sys/a.ini"},
      {"..\\sys\\DAT\\", "../sys/DAT"},  // a closing separator names the folder
      {"DAT\\", "DAT"},
      {"DAT/sub\\a.txt", "DAT/sub/a.txt"},  // mixed separators
      {"DAT\\\\a.txt", "DAT/a.txt"},
      {".\\DAT\\.\\a.txt", "DAT/a.txt"},
      {"DAT\\14:30.txt", "DAT/14:30.txt"},  // ':' inside a name is part of it
      {"ab:c.ini", "ab:c.ini"},
      {"C:\\app\\sys\\..\\x.ini", c + "/app/x.ini"},
      // A name put into a path cannot lead out of it.
      {"D:\\..\\..\\etc\\passwd", d + "/etc/passwd"},
      {"DAT\\20191216_a\\..\\..\\..\\x.txt", "x.txt"},
      {"..\\sys\\..\\..\\..\\x", "../x"},
      {"/tmp/DAT\\..\\..\\..\\x", "/x"},
      {"/tmp/tk\\a.ini", "/tmp/tk/a.ini"},
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(win32::NativePath(k.windows), k.native) << k.windows;
  EXPECT_TRUE(std::filesystem::is_directory(d)) << "a named drive exists, so its root can take a file";
}

// Every file call a view makes takes the same paths: a drive path is a file under the drive's
// folder, not a file named "D:\\...", and a profile, a directory and a file opened as a stream
// agree on where it is.
TEST_F(TempDirTest, FileCallsFollowTheRule) {
  FILE* file = _tfopen("D:\\excel.csv", "w");
  ASSERT_NE(file, nullptr);
  std::fputs("a,b\n", file);
  std::fprintf(file, "%s\n", "1,2");
  std::fclose(file);
  EXPECT_EQ(ReadFile((dir() / "data/tk-drives/D/excel.csv").string()), "a,b\r\n1,2\r\n") << "text mode";
  file = _tfopen("D:\\excel.csv", "ab");
  ASSERT_NE(file, nullptr);
  std::fputs("x\n", file);
  std::fclose(file);
  EXPECT_EQ(ReadFile((dir() / "data/tk-drives/D/excel.csv").string()), "a,b\r\n1,2\r\nx\n") << "binary mode";
  EXPECT_FALSE(std::filesystem::exists("D:\\excel.csv"));

  ASSERT_TRUE(CreateDirectoryA("C:\\sys\\", nullptr));
  EXPECT_NE(GetFileAttributesA("c:/sys") & FILE_ATTRIBUTE_DIRECTORY, 0u);
  ASSERT_TRUE(WritePrivateProfileStringA("Column", "Width", "80", "C:\\sys\\O_PosiInfoColumn.ini"));
  EXPECT_EQ(ReadFile((dir() / "data/tk-drives/C/sys/O_PosiInfoColumn.ini").string()), "[Column]\nWidth=80\n");
  EXPECT_EQ(GetPrivateProfileIntA("column", "width", 0, "c:/SYS/../sys/O_PosiInfoColumn.ini"), 80u);
  EXPECT_TRUE(DeleteFileA("C:\\sys\\O_PosiInfoColumn.ini"));
  EXPECT_EQ(GetFileAttributesA("C:\\sys\\O_PosiInfoColumn.ini"), INVALID_FILE_ATTRIBUTES);
}

// A file in a folder others may write to is opened only when it is one's own: whatever else is
// at the name is refused at once (a pipe never blocks) and left with the bytes it had.
TEST_F(TempDirTest, OwnFileOpensOnlyAFileOfOnesOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
  WriteFile("mine", "mine");
  WriteFile("target", "target");
  WriteFile("theirs", "theirs");
  ASSERT_EQ(::chown("theirs", 65534, 65534), 0);
  std::filesystem::create_symlink("target", "link");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);

  struct Case {
    const char* name;
    int flags;
    win32::OwnFileOpen result;
    const char* bytesAfter;  // the file's bytes afterwards; null: not a file to read
  };
  constexpr int kRewrite = O_WRONLY | O_CREAT | O_TRUNC;
  for (const Case& k : {
           Case{"mine", O_RDONLY, win32::OwnFileOpen::Opened, "mine"},
           Case{"mine", O_WRONLY | O_APPEND, win32::OwnFileOpen::Opened, "mine"},
           Case{"absent", O_RDONLY, win32::OwnFileOpen::Missing, nullptr},
           Case{"link", O_RDONLY, win32::OwnFileOpen::NotOwnFile, nullptr},
           Case{"link", kRewrite, win32::OwnFileOpen::NotOwnFile, nullptr},
           Case{"theirs", kRewrite, win32::OwnFileOpen::NotOwnFile, "theirs"},
           Case{"folder", O_RDONLY, win32::OwnFileOpen::NotOwnFile, nullptr},
           Case{"folder", O_WRONLY, win32::OwnFileOpen::NotOwnFile, nullptr},
           Case{"pipe", O_RDONLY, win32::OwnFileOpen::NotOwnFile, nullptr},
           Case{"pipe", O_WRONLY | O_APPEND, win32::OwnFileOpen::NotOwnFile, nullptr},
       }) {
    win32::FileDescriptor file;
    EXPECT_EQ(win32::OpenOwnFile(k.name, k.flags, 0600, file), k.result) << k.name << " " << k.flags;
    EXPECT_EQ(file.valid(), k.result == win32::OwnFileOpen::Opened) << k.name;
    if (k.bytesAfter) {
      EXPECT_EQ(ReadFile(k.name), k.bytesAfter) << k.name;
    }
  }
  EXPECT_EQ(ReadFile("target"), "target") << "nothing written through the link";

  // Accepted: a rewrite empties the file only now, a new file takes the mode asked, and the
  // descriptor blocks as usual.
  win32::FileDescriptor file;
  ASSERT_EQ(win32::OpenOwnFile("mine", kRewrite, 0600, file), win32::OwnFileOpen::Opened);
  EXPECT_EQ(::fcntl(file.get(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(ReadFile("mine"), "");
  ASSERT_EQ(win32::OpenOwnFile("new", kRewrite, 0600, file), win32::OwnFileOpen::Opened);
  struct stat st {};
  ASSERT_EQ(::stat("new", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.valid());
}

TEST(GuidTest, SourceCanBeFixedAndRestored) {
  const GUID fixed{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
  win32::SetGuidSource([&] { return fixed; });
  GUID g{};
  ASSERT_EQ(CoCreateGuid(&g), S_OK);
  EXPECT_EQ(0, std::memcmp(&g, &fixed, sizeof g));
  win32::SetGuidSource({});
  GUID a{}, b{};
  CoCreateGuid(&a);
  CoCreateGuid(&b);
  EXPECT_NE(0, std::memcmp(&a, &b, sizeof a));
  EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}

}  // namespace
