// CFileFind: the walk reaches every matching entry, the last one included, and tells dots and
// directories apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Afx/FileFind.h"
#include "TestSupport/TempDirTest.h"

namespace {

class FileFindTest : public testing_support::TempDirTest {};

std::set<std::string> Walk(const char* mask, bool filesOnly) {
  std::set<std::string> names;
  CFileFind finder;
  BOOL working = finder.FindFile(mask);
  while (working) {
    working = finder.FindNextFile();
    if (filesOnly && (finder.IsDots() || finder.IsDirectory())) continue;
    names.insert(std::string(finder.GetFilePath().GetString()));
  }
  return names;
}

TEST_F(FileFindTest, TheWalkReachesEveryMatchingFileTheLastOneIncluded) {
  WriteFile("a_JSD.txt", "");
  WriteFile("b_JSD.TXT", "");
  WriteFile("c.txt", "");
  std::filesystem::create_directory("d_JSD.txt");
  EXPECT_EQ(Walk(".//*_JSD.txt", true), (std::set<std::string>{".//a_JSD.txt", ".//b_JSD.TXT"}));
  EXPECT_EQ(Walk("*_JSD.txt", false), (std::set<std::string>{"a_JSD.txt", "b_JSD.TXT", "d_JSD.txt"}));
  EXPECT_EQ(Walk("c.txt", false), std::set<std::string>{"c.txt"});  // one entry: the last is the first
  // A Windows folder: backslashes and a drive, the paths handed back in the caller's form.
  std::filesystem::create_directories("DAT/sub");
  WriteFile("DAT/20191216_1_JSD.txt", "");
  EXPECT_EQ(Walk("DAT\\*_JSD.txt", true), std::set<std::string>{"DAT\\20191216_1_JSD.txt"});
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile("DAT\\sub*"));
  finder.FindNextFile();
  EXPECT_TRUE(finder.IsDirectory()) << "a directory under a backslash path is told";
  WriteFile((dir() / "data/tk-drives/D/excel.csv").string(), "");
  EXPECT_EQ(Walk("D:\\*.csv", true), std::set<std::string>{"D:\\excel.csv"});
}

TEST_F(FileFindTest, DotsAndDirectoriesAreTold) {
  std::filesystem::create_directory("sub");
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile("*.*"));
  int dots = 0;
  int directories = 0;
  BOOL working = TRUE;
  while (working) {
    working = finder.FindNextFile();
    dots += finder.IsDots() ? 1 : 0;
    directories += finder.IsDirectory() ? 1 : 0;
  }
  EXPECT_EQ(dots, 2);
  EXPECT_EQ(directories, 3);  // ".", ".." and "sub"
  EXPECT_FALSE(finder.FindFile("./none_*"));
  EXPECT_FALSE(finder.FindFile("./missing-directory/*"));
}

}  // namespace
