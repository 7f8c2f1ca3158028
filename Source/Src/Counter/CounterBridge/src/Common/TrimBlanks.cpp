#include "CounterBridge/Common/TrimBlanks.h"

#include <cstring>

char* TrimBlanks(char* text) {
  if (!text) return nullptr;
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  // Cut the trailing run first: a text of blanks only ends at its first byte.
  char* end = text + std::strlen(text);
  while (end > text && isBlank(end[-1])) --end;
  *end = '\0';
  while (isBlank(*text)) ++text;
  return text;
}
