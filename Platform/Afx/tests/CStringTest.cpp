/*
 * Checks CString against code page 936 text: lengths, indexes, searches and slices all count
 * bytes, not characters. Trimming and case changes leave double-byte characters alone.
 * Out-of-range arguments give empty results or -1 rather than failing. The buffer calls take the
 * length from the terminator unless one is given.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Afx/CString.h"

namespace {

TEST(CStringTest, SlicesAndSearchesCountBytes) {
  // "正确" takes bytes 0 to 3 and '-' is at 4. "IF2001" fills bytes 5 to 10, so Find("20", 5) lands
  // on 7, 'I' at 5 is missed when the search starts at 6, and the last '0' is at 9.
  const CString s("正确-IF2001");  // four bytes of code page 936, then ASCII
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_EQ(s.Find('-'), 4);
  EXPECT_EQ(s.Find("20", 5), 7);
  EXPECT_EQ(s.Find('I', 6), -1);
  EXPECT_EQ(s.Find('x', 99), -1);
  EXPECT_EQ(s.ReverseFind('0'), 9);
  EXPECT_EQ(s.Left(4), "正确");
  EXPECT_EQ(s.Mid(5), "IF2001");
  EXPECT_EQ(s.Mid(5, 2), "IF");
  EXPECT_EQ(s.Mid(50, 2), "");
  EXPECT_EQ(s.Right(4), "2001");
  EXPECT_EQ(s.Right(99), s);
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.GetAt(4), '-');
  // Reading at the length gives the terminator, not an error.
  EXPECT_EQ(s.GetAt(11), '\0');
}

TEST(CStringTest, TrimsAndChangesCaseWithoutTouchingDoubleByteCharacters) {
  CString s(" \t正确abc \r\n");
  s.Trim();
  EXPECT_EQ(s, "正确abc");
  // 0xD5 0x61 is a double-byte character whose trail byte is 'a': it must stay as it is.
  CString mixed("\xD5\x61" "ab");
  mixed.MakeUpper();
  EXPECT_EQ(std::strcmp(mixed, "\xD5\x61" "AB"), 0);
  mixed.MakeLower();
  EXPECT_EQ(std::strcmp(mixed, "\xD5\x61" "ab"), 0);
  CString zeros("000120");
  zeros.TrimLeft('0');
  EXPECT_EQ(zeros, "120");
  CString set("xyhixy");
  set.Trim("xy");
  EXPECT_EQ(set, "hi");
}

TEST(CStringTest, FormatsReplacesAndCompares) {
  CString s;
  s.Format("%s=[%d] %.3lf", "nRequestID", 7, 1.5);
  EXPECT_EQ(s, "nRequestID=[7] 1.500");
  const std::string longText(1000, 'z');
  // A 1000-byte argument shows that Format grows the string as needed rather than cutting at a
  // fixed buffer.
  s.Format("%s!", longText.c_str());
  EXPECT_EQ(s.GetLength(), 1001);
  s = "a-b-c";
  EXPECT_EQ(s.Replace("-", "--"), 2);
  EXPECT_EQ(s, "a--b--c");
  // "a--b--c" holds four dashes, so both Replace and Remove report 4.
  EXPECT_EQ(s.Replace('-', '+'), 4);
  EXPECT_EQ(s.Remove('+'), 4);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.CompareNoCase("ABC"), 0);
  EXPECT_LT(s.Compare("abd"), 0);
  EXPECT_EQ(CString("a") + "b" + 'c' + CString("d"), "abcd");
  s += "e";
  s += 'f';
  EXPECT_EQ(s, "abcef");
  // "abcef" becomes "abcdef" after the insert; deleting two bytes from 0 leaves "cdef".
  s.Insert(3, "d");
  s.Delete(0, 2);
  EXPECT_EQ(s, "cdef");
}

TEST(CStringTest, BufferAccessTakesTheLengthFromTheTerminator) {
  CString s("abc");
  char* buffer = s.GetBuffer(32);
  std::strcpy(buffer, "longer text");
  // With no length given, ReleaseBuffer measures up to the first NUL, so both a longer text and an
  // early terminator are picked up.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "longer text");
  buffer = s.GetBuffer();
  buffer[2] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "lo");
  s.GetBuffer(10);
  // An explicit length wins over the terminator, which keeps only "l".
  s.ReleaseBuffer(1);
  EXPECT_EQ(s, "l");
}

TEST(CStringArrayTest, AddsInsertsAndRemoves) {
  CStringArray a;
  EXPECT_EQ(a.Add("x"), 0);
  EXPECT_EQ(a.Add("z"), 1);
  a.InsertAt(1, "y");
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[1], "y");
  a.RemoveAt(0, 2);
  EXPECT_EQ(a.GetAt(0), "z");
  // An index past the end removes nothing and leaves the single item.
  a.RemoveAt(5);
  EXPECT_EQ(a.GetCount(), 1);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

}  // namespace
