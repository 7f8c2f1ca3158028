#pragma once
// Strips the blanks and tabs around a counter's text in place. Returns the address of the first
// character that is neither (inside the same buffer) after writing a terminator over a trailing
// run of them; null for a null text. The bytes before the returned address are left as they
// were, so callers go on with the result.
char* TrimBlanks(char* text);
