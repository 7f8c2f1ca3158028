/*
 * Tests that MaskUrlUserInfo puts *** in place of everything between :// and the last @ before a
 * URL's host. An @ after the path, in the query or outside any URL is left alone.
 */
#include "Win32/UrlText.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTextTest, TheUserPartOfEachUrlIsMasked) {
  struct Case { const char* text; const char* masked; };
  const Case cases[] = {
      {"ftp://u:p@h/x", "ftp://***@h/x"},
      {"a http://u@h:80 b https://x:y@z?q=a@b", "a http://***@h:80 b https://***@z?q=a@b"},
      {"http://h/p@q", "http://h/p@q"},
      {"http://u:p@w@h/", "http://***@h/"},
      {"url='ftp://u:p@h' x", "url='ftp://***@h' x"},
      {"no url here@all", "no url here@all"},
      {"://@", "://***@"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::MaskUrlUserInfo(c.text), c.masked) << c.text;
}

}  // namespace
