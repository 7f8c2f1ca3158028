#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport/FolderCaseLayouts.h"
#include "TestSupport/OtherUser.h"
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

// Without XDG_DATA_HOME and HOME the data folder, and a drive under it, is in the home the user
// record names, for this user and another alike, never under a folder all users share.
TEST_F(TempDirTest, WithoutHomeTheDataFolderIsInTheHomeOfTheUserRecord) {
  struct KeptHome {
    const char* previous = std::getenv("HOME");
    const std::string saved = previous ? previous : "";
    ~KeptHome() { previous ? setenv("HOME", saved.c_str(), 1) : unsetenv("HOME"); }
  } keptHome;
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  const passwd* mine = ::getpwuid(::geteuid());
  ASSERT_NE(mine, nullptr);
  const std::string data = std::string(mine->pw_dir) + "/.local/share";
  EXPECT_EQ(win32::UserDataFolder(), data);
  EXPECT_EQ(win32::DriveFolder('d'), data + "/tk-drives/D");
  const passwd* theirs = ::getpwuid(testing_support::kOtherUser);
  ASSERT_NE(theirs, nullptr);
  const std::string theirData = std::string(theirs->pw_dir) + "/.local/share";
  const std::optional<int> found =
      testing_support::RunAsOtherUser([&theirData] { return win32::UserDataFolder() == theirData ? 0 : 1; });
  if (!found) GTEST_SKIP() << "another user needs root to become";
  EXPECT_EQ(*found, 0) << "another user's data folder is not in that user's home";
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
  WriteFile("elsewhere", "elsewhere");
  ASSERT_EQ(::link("elsewhere", "alias"), 0);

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
           // A second name of a file is read, never written: it may lead to a file elsewhere.
           Case{"alias", kRewrite, win32::OwnFileOpen::NotOwnFile, "elsewhere"},
           Case{"alias", O_RDONLY, win32::OwnFileOpen::Opened, "elsewhere"},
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

// Another user's file that this user may not open at all (a private file in a shared folder, or
// one a sticky folder keeps from being written) is another user's file, not a failure; one's own
// unreadable file is a failure.
TEST_F(TempDirTest, OwnFileTellsAnotherUsersClosedFileFromAFailure) {
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  std::filesystem::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  WriteFile("shared/theirs", "theirs");
  ASSERT_EQ(::chmod("shared/theirs", 0600), 0);
  const std::optional<int> mismatches = testing_support::RunAsOtherUser([] {
    int failed = 0;
    win32::FileDescriptor file;
    if (win32::OpenOwnFile("shared/theirs", O_RDONLY, 0, file) != win32::OwnFileOpen::NotOwnFile) failed |= 1;
    if (win32::OpenOwnFile("shared/theirs", O_WRONLY | O_CREAT | O_TRUNC, 0600, file) != win32::OwnFileOpen::NotOwnFile) {
      failed |= 2;
    }
    if (win32::OpenOwnFile("shared/mine", O_WRONLY | O_CREAT, 0600, file) != win32::OwnFileOpen::Opened) failed |= 4;
    ::fchmod(file.get(), 0);
    if (win32::OpenOwnFile("shared/mine", O_RDONLY, 0, file) != win32::OwnFileOpen::Failed) failed |= 8;
    return failed;
  });
  if (!mismatches) GTEST_SKIP() << "another user needs root to become";
  EXPECT_EQ(*mismatches, 0) << "bit 1: read of theirs, 2: rewrite of theirs, 4: own new file, 8: own closed file";
  EXPECT_EQ(ReadFile("shared/theirs"), "theirs");
}

// The folders below a starting folder are opened one by one with no link followed: a folder on
// the way that is a link or a file is refused, and nothing is made or written where it leads.
TEST_F(TempDirTest, FoldersBelowABaseAreNeverFollowedThroughALink) {
  std::filesystem::create_directories("inst/log");
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_directory_symlink("../elsewhere", "inst/temp");
  WriteFile("inst/sys", "a file");
  WriteFile("inst/log/app.log", "log");

  struct Case {
    const char* relative;
    win32::FolderOpen result;
  };
  for (const Case& k : {
           Case{"", win32::FolderOpen::Opened},
           Case{"log", win32::FolderOpen::Opened},
           Case{"./log/", win32::FolderOpen::Opened},
           Case{"temp", win32::FolderOpen::Refused},
           Case{"temp/PatchWarden", win32::FolderOpen::Refused},
           Case{"sys", win32::FolderOpen::Refused},
           Case{"log/..", win32::FolderOpen::Refused},
           Case{"absent/deeper", win32::FolderOpen::Missing},
       }) {
    win32::FileDescriptor folder;
    EXPECT_EQ(win32::OpenFolderBelow("inst", k.relative, win32::MissingFolders::Fail, 0700, folder), k.result)
        << k.relative;
    EXPECT_EQ(folder.valid(), k.result == win32::FolderOpen::Opened) << k.relative;
  }

  win32::FileDescriptor folder;
  EXPECT_EQ(win32::OpenFolderBelow("inst", "temp/PatchWarden", win32::MissingFolders::Make, 0700, folder),
            win32::FolderOpen::Refused);
  EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
  ASSERT_EQ(win32::OpenFolderBelow("inst", "work/PatchWarden", win32::MissingFolders::Make, 0700, folder),
            win32::FolderOpen::Opened);
  struct stat st {};
  ASSERT_EQ(::stat("inst/work/PatchWarden", &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);

  win32::FileDescriptor file;
  EXPECT_EQ(win32::OpenOwnFileBelow("inst", "log/app.log", O_RDONLY, 0, file), win32::OwnFileOpen::Opened);
  EXPECT_EQ(win32::OpenOwnFileBelow("inst", "temp/new.log", O_WRONLY | O_CREAT, 0600, file),
            win32::OwnFileOpen::NotOwnFile);
  EXPECT_EQ(win32::OpenOwnFileBelow("inst", "absent/new.log", O_WRONLY | O_CREAT, 0600, file),
            win32::OwnFileOpen::Missing);
  EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
  EXPECT_EQ(win32::OpenOwnFileIn(folder, "installer.bin", O_WRONLY | O_CREAT, 0600, file), win32::OwnFileOpen::Opened);
  EXPECT_TRUE(std::filesystem::is_regular_file("inst/work/PatchWarden/installer.bin"));
  EXPECT_EQ(win32::OpenOwnFileIn(folder, "../escape", O_WRONLY | O_CREAT, 0600, file), win32::OwnFileOpen::Failed);
}

// A folder's name is read as Windows reads it, and the same way whatever case it is asked in: where
// entries differ only in case, the first in byte order. A link found so is still never followed.
TEST_F(TempDirTest, AFolderNameStandsForOneEntryWhateverItsCase) {
  for (const testing_support::FolderCaseLayout& layout : testing_support::kFolderCaseLayouts) {
    testing_support::LayOutFolderCase("inst", layout);
    for (const char* asked : {"sys", "Sys", "SYS", "sYs"}) {
      SCOPED_TRACE(std::string(layout.name) + ", asked " + asked);
      win32::FileDescriptor inst, folder;
      ASSERT_EQ(win32::OpenFolderBelow("inst", "", win32::MissingFolders::Fail, 0, inst), win32::FolderOpen::Opened);
      EXPECT_EQ(win32::EntryNameIn(inst, asked), layout.found);
      EXPECT_EQ(win32::PathAsFound(std::string("inst/") + asked + "/version.INI"),
                std::string("inst/") + layout.found + "/Version.ini");
      EXPECT_EQ(win32::PathAsFound(std::string("inst/") + asked + "/Absent.ini"),
                std::string("inst/") + layout.found + "/Absent.ini");  // a name found nowhere stays as written
      const win32::FolderOpen expected = layout.foundIsLink() ? win32::FolderOpen::Refused : win32::FolderOpen::Opened;
      EXPECT_EQ(win32::OpenFolderBelow("inst", asked, win32::MissingFolders::Make, 0700, folder), expected);
      EXPECT_EQ(win32::OpenFolderIn(inst, asked, win32::MissingFolders::Fail, 0, folder), expected);
      win32::FileDescriptor file;
      if (!layout.foundIsLink()) {
        ASSERT_EQ(win32::OpenOwnFileBelow("inst", std::string(asked) + "/Version.ini", O_RDONLY, 0, file),
                  win32::OwnFileOpen::Opened);
        std::string bytes;
        ASSERT_EQ(win32::ReadDescriptor(file, bytes), win32::DescriptorRead::Read);
        EXPECT_NE(bytes.find(std::string("ProductID=") + layout.found + "\r"), std::string::npos);
      }
    }
    // Nothing was made beside what stood there, nor through the link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("inst"), {}),
              static_cast<std::ptrdiff_t>(layout.folders.size() + (layout.link ? 2 : 0)));
    if (layout.link) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("inst/elsewhere"), {}), 1);
    }
  }
  EXPECT_EQ(win32::PathAsFound("absent/Sys/x"), "absent/Sys/x");
  EXPECT_EQ(win32::PathAsFound("/"), "/");
}

// A file replaced in a folder opened before is written there, whatever became of the folder's path
// meanwhile, with the mode of the file it replaces and nothing left beside it.
TEST_F(TempDirTest, AFileIsReplacedInTheFolderOpenedThoughItsPathNowLeadsElsewhere) {
  namespace fs = std::filesystem;
  fs::create_directories("inst/sys");
  fs::create_directory("elsewhere");
  WriteFile("inst/sys/app.xml", "old");
  ASSERT_EQ(::chmod("inst/sys/app.xml", 0640), 0);
  win32::FileDescriptor inst, sys;
  ASSERT_EQ(win32::OpenFolderBelow("inst", "", win32::MissingFolders::Fail, 0, inst), win32::FolderOpen::Opened);
  ASSERT_EQ(win32::OpenFolderIn(inst, "sys", win32::MissingFolders::Fail, 0, sys), win32::FolderOpen::Opened);
  fs::rename("inst/sys", "inst/sys.kept");
  fs::create_directory_symlink("../elsewhere", "inst/sys");

  ASSERT_TRUE(win32::ReplaceFileIn(sys, "app.xml", "new"));
  EXPECT_EQ(ReadFile("inst/sys.kept/app.xml"), "new");
  EXPECT_EQ(fs::status("inst/sys.kept/app.xml").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator("inst/sys.kept"), {}), 1);
  EXPECT_TRUE(fs::is_empty("elsewhere"));
  EXPECT_FALSE(win32::ReplaceFileIn(sys, "../app.xml", "escape"));

  win32::FileDescriptor folder;
  EXPECT_EQ(win32::OpenFolderIn(inst, "sys", win32::MissingFolders::Fail, 0, folder), win32::FolderOpen::Refused);
  EXPECT_EQ(win32::OpenFolderIn(sys, "..", win32::MissingFolders::Fail, 0, folder), win32::FolderOpen::Refused);
  EXPECT_EQ(win32::OpenFolderIn(inst, "absent", win32::MissingFolders::Fail, 0, folder), win32::FolderOpen::Missing);
  ASSERT_EQ(win32::OpenFolderIn(inst, "made", win32::MissingFolders::Make, 0700, folder), win32::FolderOpen::Opened);
  EXPECT_EQ(fs::status("inst/made").permissions(), fs::perms::owner_all);
}

// A file's path is given only where nobody but this user and the superuser can make it lead
// elsewhere, and only while it leads to the very file and folder that are open.
TEST_F(TempDirTest, ASteadyPathIsGivenOnlyWhereNobodyElseCanChangeIt) {
  namespace fs = std::filesystem;
  struct Case {
    const char* folder;   // below the test folder, the file "setup" in it
    mode_t modeOnTheWay;  // of the folder above it
    const char* theirs;   // a folder on the way made the other user's; null: none
    bool steady;
  };
  std::vector<Case> cases = {
      {"private/setup-folder", 0755, nullptr, true},
      {"sticky/mine", 01777, nullptr, true},
      {"open/mine", 0777, nullptr, false},
      {"group/mine", 0775, nullptr, false},
  };
  if (::geteuid() == 0) {
    cases.push_back({"sticky-others/theirs", 01777, "sticky-others/theirs", false});  // they may rename it
    cases.push_back({"owned-by-them/mine", 0755, "owned-by-them", false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path folderPath = c.folder;
    fs::create_directories(folderPath);
    ASSERT_EQ(::chmod(folderPath.parent_path().c_str(), c.modeOnTheWay), 0);
    WriteFile(folderPath / "setup", "#!/bin/sh\n");
    if (c.theirs) {
      ASSERT_EQ(::chown(c.theirs, 65534, 65534), 0);
    }
    const win32::FileDescriptor folder(::open(c.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    win32::FileDescriptor file;
    ASSERT_EQ(win32::OpenOwnFileIn(folder, "setup", O_RDONLY, 0, file), win32::OwnFileOpen::Opened);
    EXPECT_EQ(win32::SteadyPathOf(folder, "setup", file),
              c.steady ? (fs::canonical(folderPath) / "setup").string() : std::string());
  }

  // Reached through a link, the path names no link; once another file is at the name there is no
  // path.
  fs::create_directory_symlink("private/setup-folder", "linked");
  const win32::FileDescriptor folder(::open("linked", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  win32::FileDescriptor file;
  ASSERT_EQ(win32::OpenOwnFileIn(folder, "setup", O_RDONLY, 0, file), win32::OwnFileOpen::Opened);
  EXPECT_EQ(win32::SteadyPathOf(folder, "setup", file), (fs::canonical("private/setup-folder") / "setup").string());
  EXPECT_EQ(win32::SteadyPathOf(folder, "../setup", file), "");
  WriteFile("private/setup-folder/other", "#!/bin/sh\n");
  fs::rename("private/setup-folder/other", "private/setup-folder/setup");
  EXPECT_EQ(win32::SteadyPathOf(folder, "setup", file), "");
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
