#include <gtest/gtest.h>

#include <string>

#include "Afx/CString.h"
#include "Win32/CodePage.h"

namespace {

// The system's texts are compiled into code page 936 bytes.
TEST(CodePageLiteralTest, ChineseLiteralsAreCodePage936Bytes) {
  EXPECT_EQ(std::string("正确"), std::string("\xD5\xFD\xC8\xB7"));
  const CString text("正确");
  EXPECT_EQ(win32::ToUtf8(text.GetString()), "\xE6\xAD\xA3\xE7\xA1\xAE");
}

}  // namespace
