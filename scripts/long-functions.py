#!/usr/bin/env python3
"""Lists the functions longer than a limit in C++ sources (a reading aid, not a check).

Usage: long-functions.py [--limit N] [PATH...]
       (default: 50 lines, Source/Src/Order/TradeDesk/src)

A function's length is counted in lines from the line of its opening brace to the line of its
closing brace. The sources are read by a simple brace scanner that skips comments, string and
character literals (raw strings too) and preprocessor lines; a brace opens a function body when
the text before it ends in a parameter list, possibly followed by qualifiers, a trailing return
type or a constructor's member initialisers. Lambdas and local classes count as part of the
function around them. Prints "lines  file:line  name", longest first; always exits 0.
"""
import argparse
import os
import re
import sys

from cpp_text import blank_out, matching_brace

DEFAULT_ROOT = "Source/Src/Order/TradeDesk/src"
SUFFIXES = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".inl")
CONTROL_WORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype",
                 "alignof", "noexcept", "static_assert", "requires"}
AFTER_PARAMETERS = re.compile(
    r"^(\s|const\b|volatile\b|noexcept\b|override\b|final\b|mutable\b|&|&&|"
    r"->\s*[\w:<>,\s*&]+|noexcept\s*\([^()]*\))*$")
MEMBER_INITIALISERS = re.compile(r"\)\s*(const\s*)?(noexcept\s*)?:[^:]")


def function_name(header):
    """The name before the parameter list when the header is a function's, else None."""
    if "=" in re.sub(r"operator\s*[^\s(]*\s*\(", "operator(", header).split("(")[0]:
        return None
    # Find the parameter list: the last parenthesised group at depth 0 before the tail.
    depth, close, open_ = 0, -1, -1
    for k in range(len(header) - 1, -1, -1):
        ch = header[k]
        if ch == ")":
            if depth == 0 and close < 0:
                close = k
            depth += 1
        elif ch == "(":
            depth -= 1
            if depth == 0 and close >= 0:
                open_ = k
                tail = header[close + 1 :]
                if AFTER_PARAMETERS.match(tail) or MEMBER_INITIALISERS.search(header[close:]):
                    break
                close, open_ = -1, -1
    if open_ < 0:
        return None
    before = header[:open_].rstrip()
    match = re.search(r"(~?[\w:]*\w|operator\s*\S+?)\s*$", before)
    if not match:
        return None
    name = match.group(1)
    if name.split("::")[-1] in CONTROL_WORDS:
        return None
    # A lambda (its capture list stands before the parameters) is not a function of its own.
    if "[" in before and "]" in before[before.rfind("["):] and not re.search(r"operator\s*\[", before):
        return None
    return re.sub(r"\s+", " ", name)


def long_functions(path, limit):
    with open(path, encoding="utf-8", errors="replace") as f:
        code = blank_out(f.read())
    found = []
    header_start = 0
    k = 0
    while k < len(code):
        ch = code[k]
        if ch in ";}":
            header_start = k + 1
        elif ch == "{":
            header = code[header_start:k]
            if MEMBER_INITIALISERS.search(header) and re.search(r"[\w>]\s*$", header):
                # A member initialised with braces inside a constructor's initialiser list.
                k = matching_brace(code, k) + 1
                continue
            name = function_name(header)
            if name:
                end = matching_brace(code, k)
                first = code.count("\n", 0, k) + 1
                last = code.count("\n", 0, end) + 1
                if last - first + 1 > limit:
                    found.append((last - first + 1, path, first, name))
                k = end + 1
                header_start = k
                continue
            header_start = k + 1
        k += 1
    return found


def sources(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, _, files in os.walk(path):
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(folder, name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=50)
    parser.add_argument("paths", nargs="*", default=[DEFAULT_ROOT])
    args = parser.parse_args()
    found = []
    for path in sources(args.paths):
        found.extend(long_functions(path, args.limit))
    for lines, path, line, name in sorted(found, key=lambda f: (-f[0], f[1], f[2])):
        print(f"{lines:5d}  {path}:{line}  {name}")
    print(f"{len(found)} function(s) over {args.limit} lines", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
