#!/usr/bin/env python3
"""Checks the locking contracts (Win32/ThreadAnnotations.h) with clang's -Wthread-safety.

Usage: thread-safety-check.py [-j JOBS] BUILD_DIR [BUILD_DIR...]

Every source under the checked folders must be compiled by one of the given configured builds
(their compile commands; any compiler); each compile command that compiles one of them (a unity
batch as a whole, so shared headers are read once per batch) runs again through clang++
-fsyntax-only with -Wthread-safety as an error. Flags clang does not take (gcc's code-page
options) and those that only matter for the object file are left out.

It also fails when
- a source of the checked folders is compiled by none of the builds, or cannot be read (it would
  otherwise go unchecked without a word);
- a source or header outside Platform/Win32 declares a raw standard mutex: locks there are the
  annotated win32::Mutex (Win32/Mutex.h), so that what each guards can be written as GUARDED_BY
  and checked.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

from compile_commands import CLANG, Unreadable, clang_flags, compiled_sources, load, read_text

CHECKED_FOLDERS = ["Source", "Tools", "Platform", "Host"]
# The annotated mutex is built over the standard one here, and the Windows API's own waits use it.
RAW_MUTEX_ALLOWED = ["Platform/Win32"]

SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c")
HEADER_SUFFIXES = (".h", ".hpp", ".hh", ".inl")
RAW_MUTEX = re.compile(r"\bstd::(?:recursive_|timed_|recursive_timed_|shared_|shared_timed_)?mutex\b")
LINE_COMMENT = re.compile(r"//.*")


def clang_command(entry):
    return [CLANG, *clang_flags(entry), "-fsyntax-only", "-Wthread-safety", "-Werror=thread-safety",
            entry["file"]]


def tree_files(root, folders, suffixes):
    found = []
    for folder in folders:
        for directory, subdirs, names in os.walk(os.path.join(root, folder)):
            relative = os.path.relpath(directory, root)
            subdirs[:] = [d for d in subdirs if not d.startswith(".")]
            found += [os.path.realpath(os.path.join(directory, name))
                      for name in names if name.endswith(suffixes)]
    return sorted(found)


def under(relative, folders):
    return any(relative == folder or relative.startswith(folder + os.sep) for folder in folders)


def raw_mutex_lines(path, root):
    relative = os.path.relpath(path, root)
    if under(os.path.dirname(relative), RAW_MUTEX_ALLOWED):
        return []
    found = []
    for number, line in enumerate(read_text(path).splitlines(), 1):
        if RAW_MUTEX.search(LINE_COMMENT.sub("", line)):
            found.append(f"{relative}:{number}: a raw standard mutex; lock with win32::Mutex and "
                         "mark what it guards GUARDED_BY")
    return found


def check(entry):
    run = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("build_dirs", nargs="+")
    options = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = []

    sources = tree_files(root, CHECKED_FOLDERS, SOURCE_SUFFIXES)
    headers = tree_files(root, CHECKED_FOLDERS, HEADER_SUFFIXES)
    for path in sources + headers:
        try:
            problems += raw_mutex_lines(path, root)
        except Unreadable as error:
            problems.append(f"cannot read {error}")

    # Each source is checked once, in the first build that compiles it.
    wanted = set(sources)
    covered = set()
    chosen = []
    for build_dir in options.build_dirs:
        try:
            entries = load(build_dir)
        except Unreadable as error:
            problems.append(f"cannot read the compile commands of {build_dir}: {error}")
            continue
        for entry in entries:
            try:
                compiled = set(compiled_sources(entry))
            except Unreadable as error:
                problems.append(f"cannot read {error}")
                continue
            new = (compiled & wanted) - covered
            if new:
                covered |= compiled & wanted
                chosen.append(entry)
    for path in sorted(wanted - covered):
        problems.append(f"{os.path.relpath(path, root)}: compiled by none of "
                        f"{', '.join(options.build_dirs)}, so left unchecked")

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for path, code, output in pool.map(check, chosen):
            if code != 0:
                print(output, end="")
                failed += 1
                problems.append(f"locking contract broken in {path}")
    for problem in problems:
        print("thread-safety check: " + problem, file=sys.stderr)
    print(f"thread-safety check: {len(covered)} sources in {len(chosen)} compilations, "
          f"{failed} failed, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
