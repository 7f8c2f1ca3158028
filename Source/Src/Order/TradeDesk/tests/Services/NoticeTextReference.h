#pragma once
// The notice stripping as first written: replace the two entities, then repeatedly find the
// first "<" and the first ">" after it and delete from one to the other. Tests and the benchmark
// hold the one-pass form against it.
#include "Afx/CString.h"

inline CString StripHtmlEntitiesByRepeatedSearch(CString text) {
  text.Replace("&mdash;", "—");
  text.Replace("&nbsp;", " ");
  for (;;) {
    const int open = text.Find('<');
    if (open < 0) break;
    const int close = text.Find('>', open);
    if (close < 0) break;
    text.Delete(open, close - open + 1);
  }
  return text;
}
