// Files with MFC's open modes, and the errors reported the way MFC code catches them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Afx/CFile.h"
#include "Afx/Collections.h"
#include "TestSupport/TempDirTest.h"

namespace {

using testing_support::TempDirTest;

class FileTest : public TempDirTest {};

// What a thrown exception says; frees it as MFC code does.
template <typename Action>
int CauseOf(Action action, CString* fileName = nullptr) {
  // Runs the action and, if it throws a CFileException pointer, copies the cause and, when asked,
  // the file name before Delete frees the object. If nothing is thrown it returns none, so a check
  // that expects an error fails by comparing against none. Exceptions of other types pass through
  // to the test.
  try {
    action();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    if (fileName) *fileName = e->m_strFileName;
    e->Delete();
    return cause;
  }
  return CFileException::none;
}

// The two writes total 12 + 5 = 17 bytes, and the second one starts with a NUL. The length of 17
// shows that Write takes a byte count and does not stop at a terminator.
TEST_F(FileTest, WrittenBytesReadBackWithSeekAndLength) {
  {
    CFile file;
    ASSERT_TRUE(file.Open("data.bin", CFile::modeCreate | CFile::modeWrite));
    file.Write("交易结算单\r\n", 12);
    file.Write("\0tail", 5);
    EXPECT_EQ(file.GetLength(), 17u);
  }
  CFile file("data.bin", CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(file.GetFileName(), "data.bin");
  char buffer[32] = {};
  // The buffer holds 32 bytes but only 17 remain, so the read returns 17. The next read starts at
  // the end and returns 0.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 17u) << "a read at the end gives what is left";
  EXPECT_EQ(std::string(buffer, 17), std::string("交易结算单\r\n\0tail", 17));
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  // The offset is counted back from the end, 17 - 4 = 13, and Seek returns that new position.
  EXPECT_EQ(file.Seek(-4, CFile::end), 13u);
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "tail");
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  // A seek to before the first byte is not clamped to 0; it throws badSeek.
  EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
}

TEST_F(FileTest, DrivePathsAndBackslashesNameTheSameFilesAsTheOtherFileCalls) {
  {
    CFile file("D:\\excel.csv", CFile::modeCreate | CFile::modeWrite);
    file.Write("a,b", 3);
  }
  EXPECT_EQ(ReadFile((dir() / "data/tk-drives/D/excel.csv").string()), "a,b");
  std::filesystem::create_directory("DAT");
  {
    CFile file("DAT\\a.txt", CFile::modeCreate | CFile::modeWrite);
    file.Write("x", 1);
  }
  EXPECT_EQ(ReadFile("DAT/a.txt"), "x");
  CFile::Rename("DAT\\a.txt", "d:\\a.txt");
  EXPECT_EQ(ReadFile((dir() / "data/tk-drives/D/a.txt").string()), "x");
  CFile::Remove("D:\\a.txt");
  EXPECT_FALSE(std::filesystem::exists(dir() / "data/tk-drives/D/a.txt"));
}

// With modeNoTruncate, the six existing bytes survive and a write after SeekToEnd makes seven.
// Plain modeCreate cuts the file to zero, so only "x" is left.
TEST_F(FileTest, CreateTruncatesUnlessAskedToKeep) {
  WriteFile("kept.txt", "abcdef");
  WriteFile("cut.txt", "abcdef");
  {
    CFile keep("kept.txt", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    keep.SeekToEnd();
    keep.Write("g", 1);
    CFile cut("cut.txt", CFile::modeCreate | CFile::modeWrite);
    cut.Write("x", 1);
  }
  EXPECT_EQ(ReadFile("kept.txt"), "abcdefg");
  EXPECT_EQ(ReadFile("cut.txt"), "x");
}

// A row gives a path and open flags that must fail, the cause expected both from Open and from the
// throwing constructor, and a label for the trace.
struct OpenFailure {
  const char* name;
  const char* path;
  UINT flags;
  int cause;
};

const OpenFailure kOpenFailures[] = {
    {"missing file", "missing.txt", CFile::modeRead, CFileException::fileNotFound},
    {"missing folder on the way", "nofolder\\file.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
    {"a folder", "folder", CFile::modeRead, CFileException::accessDenied},
    {"a file used as a folder", "plain.txt/inner", CFile::modeRead, CFileException::badPath},
    {"empty name", "", CFile::modeRead, CFileException::badPath},
};

TEST_F(FileTest, OpenReportsWhyItFailedAndTheConstructorThrowsTheSame) {
  std::filesystem::create_directory("folder");
  WriteFile("plain.txt", "x");
  for (const OpenFailure& c : kOpenFailures) {
    SCOPED_TRACE(c.name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(c.path, c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_strFileName, c.path);
    // A failed Open leaves the handle at hFileNull rather than half-open.
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    CString thrownName;
    EXPECT_EQ(CauseOf([&] { CFile opened(c.path, c.flags); }, &thrownName), c.cause);
    EXPECT_EQ(thrownName, c.path);
  }
  CFileException error;
  // The message built from a failed open contains the file name, so callers that show it can tell
  // which file was meant.
  CFile().Open("missing.txt", CFile::modeRead, &error);
  char text[128];
  ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
  EXPECT_NE(std::strstr(text, "missing.txt"), nullptr);
}

TEST_F(FileTest, FailuresAfterOpeningAreThrown) {
  CFile full;
  // Opening /dev/full succeeds, but every write to it fails for lack of space, so this checks that
  // a write error after a successful open becomes diskFull.
  ASSERT_TRUE(full.Open("/dev/full", CFile::modeWrite));
  EXPECT_EQ(CauseOf([&] { full.Write("x", 1); }), CFileException::diskFull);

  CFile closed;
  char byte;
  // A CFile that was never opened throws invalidFile on Read and on Write instead of using a null
  // handle.
  EXPECT_EQ(CauseOf([&] { closed.Read(&byte, 1); }), CFileException::invalidFile);
  EXPECT_EQ(CauseOf([&] { closed.Write("x", 1); }), CFileException::invalidFile);

  WriteFile("a.txt", "a");
  WriteFile("b.txt", "b");
  // Rename refuses to overwrite an existing target, and the check on b.txt shows the target is
  // left untouched.
  EXPECT_EQ(CauseOf([] { CFile::Rename("a.txt", "b.txt"); }), CFileException::accessDenied) << "no replacing";
  EXPECT_EQ(ReadFile("b.txt"), "b");
  EXPECT_EQ(CauseOf([] { CFile::Remove("none.txt"); }), CFileException::fileNotFound);
  CFile::Rename("a.txt", "c.txt");
  CFile::Remove("c.txt");
  EXPECT_FALSE(std::filesystem::exists("c.txt"));
}

TEST(MapStringToStringTest, KeysAreExactAndEachIsVisitedOnce) {
  // SetAt on a key that already exists replaces its value, so "价格" counts once and ends as "3".
  // operator[] inserts "Price". An empty string is stored as a value and still counts as present.
  CMapStringToString map(10);
  map.SetAt("合约代码", "");
  map.SetAt("价格", "1");
  map["Price"] = "2";
  map.SetAt("价格", "3");
  EXPECT_EQ(map.GetCount(), 3);
  CString value;
  EXPECT_TRUE(map.Lookup("价格", value));
  EXPECT_EQ(value, "3");
  EXPECT_FALSE(map.Lookup("price", value)) << "keys compare exactly";
  EXPECT_TRUE(map.Lookup("合约代码", value));
  EXPECT_EQ(value, "");

  std::map<std::string, std::string> seen;
  // GetNextAssoc fills key and value and moves pos along, setting it to null after the last entry.
  // If emplace fails, an entry was visited twice.
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    map.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(key.str(), value.str()).second);
  }
  EXPECT_EQ(seen, (std::map<std::string, std::string>{{"合约代码", ""}, {"价格", "3"}, {"Price", "2"}}));

  EXPECT_TRUE(map.RemoveKey("Price"));
  // A second RemoveKey on the same key returns FALSE because nothing is left to remove.
  EXPECT_FALSE(map.RemoveKey("Price"));
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  // After RemoveAll the start position is null, so an iteration loop like the one above runs zero
  // times.
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

}  // namespace
