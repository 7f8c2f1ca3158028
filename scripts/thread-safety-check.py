#!/usr/bin/env python3
"""Compiles every source alone, and checks the locking contracts (Win32/ThreadAnnotations.h) with
clang's -Wthread-safety.

Usage: thread-safety-check.py [--self-test] [-j JOBS] BUILD_DIR [BUILD_DIR...]

Every source under the checked folders must be compiled by one of the given configured builds
(their compile commands; any compiler), and each is compiled alone once: where a build compiles a
target's sources as one unit, a source that compiles only beside the others (a header one of them
includes, a name one of them declares) passes that build and breaks a build that compiles each
file alone. A compilation that the build made itself through CLANG with -Wthread-safety as an
error, and that is up to date (ninja would not run it again), was checked as it compiled, and the
first source it compiles (a unity batch's first has nothing before it) was compiled alone; each
other source runs alone through clang++ -fsyntax-only with -Wthread-safety as an error, with the
flags of the first build that compiles it (a unity batch's, for its sources), and a line "[n/N]
thread check: file" as each is done. Flags clang does not take (gcc's code-page options) and those
that only matter for the object file are left out; the build's code-page copies, which clang reads
in the sources' place, are brought up to date first, as the build does before it compiles.

It fails when
- a source does not compile alone, or breaks its locking contract (clang's messages are shown);
- a source of the checked folders is compiled by none of the builds, or cannot be read (it would
  otherwise go unchecked without a word);
- a source or header outside Platform/Win32 declares a raw standard mutex: locks there are the
  annotated win32::Mutex (Win32/Mutex.h), so that what each guards can be written as GUARDED_BY
  and checked.

--self-test first runs the check over scripts/fixtures/thread-check/ (a source that keeps its
contract, one that breaks it, one that compiles only after the first in a unity batch, a header
with a raw standard mutex and a source no build compiles, compiled by a build the self-test
writes) and exits 1 when it does not find exactly those problems or does not tell each
compilation; then again with the build made by ninja, where the batch's first source is not read
again.
"""
import concurrent.futures
import contextlib
import io
import json
import os
import re
import subprocess
import sys
import tempfile

from compile_commands import (CLANG, Progress, Unreadable, arguments_of, clang_flags, compiled_sources, each_alone,
                              load, read_text, refresh_code_page_copies, tree_files)
from self_test import found_as_expected, main_with_self_test

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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


CHECKED_AS_BUILT = ("-Wthread-safety", "-Werror=thread-safety")


def output_of(entry):
    args = arguments_of(entry)
    return entry.get("output") or (args[args.index("-o") + 1] if "-o" in args else None)


def checked_as_built(build_dir, entries):
    """The entries whose compilation the build made through CLANG with the check as an error and
    would not make again: their objects exist and are up to date."""
    candidates = {}
    for entry in entries:
        args = arguments_of(entry)
        compiler = next((a for a in args if os.path.basename(a) != "ccache"), "")
        output = output_of(entry)
        if (os.path.basename(compiler) == CLANG and all(flag in args for flag in CHECKED_AS_BUILT)
                and output and os.path.exists(os.path.join(entry["directory"], output))):
            candidates[os.path.normpath(output)] = entry
    if not candidates or not os.path.exists(os.path.join(build_dir, "build.ninja")):
        return []
    # What ninja would run to bring those objects up to date: their outputs are stale.
    run = subprocess.run(["ninja", "-C", build_dir, "-n", "-v", *candidates], capture_output=True, text=True)
    if run.returncode != 0:
        return []
    stale = set()
    for line in run.stdout.splitlines():
        words = line.split()
        stale.update(os.path.normpath(words[i + 1]) for i, w in enumerate(words[:-1]) if w == "-o")
    return [entry for output, entry in candidates.items() if output not in stale]


def check(entry):
    run = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr


LOCKING_ERROR = re.compile(r"\[-Werror,-Wthread-safety[\w-]*\]$")


def failure(path, output):
    """What a failed read of `path` alone says: its locking contract broken when each error is the
    locking check's, else that it does not compile alone."""
    errors = [line for line in output.splitlines() if ": error: " in line]
    if errors and all(LOCKING_ERROR.search(line) for line in errors):
        return f"locking contract broken in {path}"
    return f"{path} does not compile alone (as beside its target's other sources in one unit)"


def check_tree(root, folders, build_dirs, jobs):
    """The problems of the sources and headers under `folders` of `root`, the sources checked, the
    compilations run and those that failed."""
    problems = []
    sources = [os.path.realpath(path) for path in tree_files(root, folders, SOURCE_SUFFIXES)]
    headers = [os.path.realpath(path) for path in tree_files(root, folders, HEADER_SUFFIXES)]
    for path in sources + headers:
        try:
            problems += raw_mutex_lines(path, root)
        except Unreadable as error:
            problems.append(f"cannot read {error}")

    # Each source is compiled alone once: the first of a compilation a build made as checked (a
    # unity batch's first source has nothing before it), or else read alone as the first build
    # that compiles it compiles it.
    wanted = set(sources)
    alone = set()
    listed = []
    for build_dir in build_dirs:
        try:
            entries = load(build_dir)
        except Unreadable as error:
            problems.append(f"cannot read the compile commands of {build_dir}: {error}")
            continue
        problems += refresh_code_page_copies(entries)
        built = checked_as_built(build_dir, entries)
        for entry in built:
            try:
                alone.add(compiled_sources(entry)[0])
            except (Unreadable, IndexError) as error:
                problems.append(f"cannot read {error}")
        listed += entries
        if built:
            print(f"thread check: {len(built)} compilations of {build_dir} were checked as the build made them",
                  flush=True)
    chosen = {}
    for entry in listed:
        try:
            for source, single in each_alone(entry):
                if source in wanted and source not in alone:
                    chosen.setdefault(source, single)
        except Unreadable as error:
            problems.append(f"cannot read {error}")
    covered = alone | set(chosen)
    for path in sorted(wanted - covered):
        problems.append(f"{os.path.relpath(path, root)}: compiled by none of "
                        f"{', '.join(build_dirs)}, so left unchecked")

    failed = 0
    progress = Progress(len(chosen), "thread check:")
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        running = [pool.submit(check, entry) for entry in chosen.values()]
        for done in concurrent.futures.as_completed(running):
            path, code, output = done.result()
            progress.done(path)
            if code != 0:
                print(output, end="", flush=True)
                failed += 1
                problems.append(failure(os.path.relpath(path, root), output))
    return problems, len(covered & wanted), len(chosen), failed


# The self-test's fixture: a source that keeps its locking contract, one that breaks it, one that
# compiles only after the first in one unit, a header with a raw standard mutex and a source no
# build compiles. The build compiles Broken.cpp alone and the other two as a unity batch.
FIXTURE = os.path.join(ROOT, "scripts", "fixtures", "thread-check")
FIXTURE_ALONE = "Src/Broken.cpp"
FIXTURE_BATCH = ["Src/Kept.cpp", "Src/Leaning.cpp"]
UNITY_FILE = "Unity/unity_0_cxx.cxx"


def write_unity_batch(build_dir):
    """The batch's file, as the build generates it once."""
    if os.path.exists(os.path.join(build_dir, UNITY_FILE)):
        return
    os.makedirs(os.path.join(build_dir, "Unity"), exist_ok=True)
    with open(os.path.join(build_dir, UNITY_FILE), "w", encoding="utf-8") as f:
        f.writelines(f'#include "{os.path.join(FIXTURE, name)}"\n' for name in FIXTURE_BATCH)


def fixture_run(build_dir, compiler, extra_flags, options):
    """The check over the fixture with its compilations in `build_dir`: the problems (the build's
    folder left out of their text), the compilations read and what the check wrote."""
    flags = [compiler, "-std=c++20", "-I" + os.path.join(ROOT, "Platform", "Win32", "include"), *extra_flags]
    write_unity_batch(build_dir)
    entries = [{"directory": build_dir, "file": path, "arguments": flags + ["-o", name + ".o", "-c", path]}
               for name, path in ((FIXTURE_ALONE, os.path.join(FIXTURE, FIXTURE_ALONE)),
                                  (UNITY_FILE, os.path.join(build_dir, UNITY_FILE)))]
    with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)
    lines = io.StringIO()
    with contextlib.redirect_stdout(lines):
        problems, _, compilations, _ = check_tree(FIXTURE, ["Src"], [build_dir], options.jobs)
    problems = [re.sub(r"compiled by none of \S+,", "compiled by none of the build,", p) for p in problems]
    return problems, compilations, lines.getvalue()


def told_each(lines, compilations, expected):
    told = re.findall(r"^\[(\d+)/(\d+)\] thread check: ", lines, re.MULTILINE)
    if told == [(str(n), str(compilations)) for n in range(1, compilations + 1)] and compilations == expected:
        return True
    print(f"self-test: expected a line per compilation, {expected} in all; the check wrote:\n{lines}")
    return False


def self_test(options):
    """The fixture's problems are exactly those it was written with, each source is read alone and
    each compilation is told; then, with the fixture built by ninja through CLANG with the check as
    an error, the unity batch the build made and would not make again is not read again but for
    the source after its first, and the stale compilation is read."""
    expected = [
        "Src/Raw.h:5: a raw standard mutex; lock with win32::Mutex and mark what it guards GUARDED_BY",
        "Src/Unbuilt.cpp: compiled by none of the build, so left unchecked",
        "locking contract broken in Src/Broken.cpp",
        "Src/Leaning.cpp does not compile alone (as beside its target's other sources in one unit)",
    ]
    with tempfile.TemporaryDirectory() as build_dir:
        problems, compilations, lines = fixture_run(build_dir, "c++", [], options)
    as_expected = found_as_expected(problems, expected, "problems") and told_each(lines, compilations, 3)

    with tempfile.TemporaryDirectory() as build_dir:
        flags = ["-std=c++20", "-I" + os.path.join(ROOT, "Platform", "Win32", "include"), *CHECKED_AS_BUILT]
        write_unity_batch(build_dir)
        with open(os.path.join(build_dir, "build.ninja"), "w", encoding="utf-8") as f:
            f.write(f"rule cc\n  command = {CLANG} {' '.join(flags)} -c $in -o $out\n")
            f.write(f"build {FIXTURE_ALONE}.o: cc {os.path.join(FIXTURE, FIXTURE_ALONE)}\n")
            f.write(f"build {UNITY_FILE}.o: cc {os.path.join(build_dir, UNITY_FILE)}\n")
        subprocess.run(["ninja", "-C", build_dir, f"{UNITY_FILE}.o"], capture_output=True, check=True)
        # An object older than its source, as after an edit: the build would compile it again.
        broken = os.path.join(build_dir, f"{FIXTURE_ALONE}.o")
        os.makedirs(os.path.dirname(broken), exist_ok=True)
        open(broken, "wb").close()
        os.utime(broken, (0, 0))
        problems, compilations, lines = fixture_run(build_dir, CLANG, list(CHECKED_AS_BUILT), options)
    if "thread check: 1 compilations of" not in lines:
        print(f"self-test: expected the built compilation to be told as checked; the check wrote:\n{lines}")
        as_expected = False
    as_expected = (found_as_expected(problems, expected, "problems, the fixture built") and
                   told_each(lines, compilations, 2) and as_expected)
    return 0 if as_expected else 1


def run(build_dirs, options):
    problems, covered, chosen, failed = check_tree(ROOT, CHECKED_FOLDERS, build_dirs, options.jobs)
    for problem in problems:
        print("thread-safety check: " + problem, file=sys.stderr)
    print(f"thread-safety check: {covered} sources in {chosen} compilations, "
          f"{failed} failed, {len(problems)} problems")
    return 1 if problems else 0


def add_options(parser):
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())


if __name__ == "__main__":
    sys.exit(main_with_self_test(__doc__.splitlines()[0], "build_dirs", "name a build folder", self_test, run,
                                 add_options))
