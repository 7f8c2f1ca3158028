#!/usr/bin/env python3
"""Checks the locking contracts (Win32/ThreadAnnotations.h) with clang's -Wthread-safety.

Usage: thread-safety-check.py [--self-test] [-j JOBS] BUILD_DIR [BUILD_DIR...]

Every source under the checked folders must be compiled by one of the given configured builds
(their compile commands; any compiler). A compilation that the build made itself through CLANG with
-Wthread-safety as an error, and that is up to date (ninja would not run it again), was checked as
it compiled; each other compile command that compiles one of them (a unity batch as a whole) runs
again through clang++ -fsyntax-only with -Wthread-safety as an error, with a line "[n/N] thread
check: file" as each is done. The compile commands of one target (the same
flags) are read in one clang run, so the headers they share are read once a target; when that run
fails, each is read again alone, so that what is broken is told with its own file and lines. Flags
clang does not take (gcc's code-page options) and those that only matter for the object file are
left out.

It also fails when
- a source of the checked folders is compiled by none of the builds, or cannot be read (it would
  otherwise go unchecked without a word);
- a source or header outside Platform/Win32 declares a raw standard mutex: locks there are the
  annotated win32::Mutex (Win32/Mutex.h), so that what each guards can be written as GUARDED_BY
  and checked.

--self-test first runs the check over scripts/fixtures/thread-check/ (a source that keeps its
contract, one that breaks it, a header with a raw standard mutex and a source no build compiles,
compiled by a build the self-test writes) and exits 1 when it does not find exactly those
problems or does not tell each compilation.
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

from compile_commands import (CLANG, Progress, Unreadable, arguments_of, clang_flags, compiled_sources, load,
                              read_text, refresh_code_page_copies, tree_files)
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


def check_together(entries):
    """Reads compilations of the same flags (mostly one target's) in one clang run, which reads
    the headers they share once: True when their locking contracts hold. Where their files do not
    combine into one unit, or a contract is broken, the caller reads each alone after."""
    with tempfile.TemporaryDirectory() as folder:
        together = os.path.join(folder, "together.cxx")
        with open(together, "w", encoding="utf-8") as f:
            f.writelines(f'#include "{os.path.join(e["directory"], e["file"])}"\n' for e in entries)
        command = clang_command(entries[0])[:-1] + [together]
        run = subprocess.run(command, cwd=entries[0]["directory"], capture_output=True, text=True)
    return run.returncode == 0


def groups_of(entries):
    """The compilations grouped by directory and flags: mostly one group a target."""
    groups = {}
    for entry in entries:
        key = (entry["directory"], tuple(clang_flags(entry)))
        groups.setdefault(key, []).append(entry)
    return list(groups.values())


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

    # Each source is checked once: as a build compiled it, or else in the first build that
    # compiles it.
    wanted = set(sources)
    covered = set()
    chosen = []
    remaining = []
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
                covered |= set(compiled_sources(entry)) & wanted
            except Unreadable as error:
                problems.append(f"cannot read {error}")
        remaining += [entry for entry in entries if not any(entry is b for b in built)]
        if built:
            print(f"thread check: {len(built)} compilations of {build_dir} were checked as the build made them",
                  flush=True)
    for entry in remaining:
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
                        f"{', '.join(build_dirs)}, so left unchecked")

    failed = 0
    progress = Progress(len(chosen), "thread check:")
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        # A target's compilations are read together first; a group that fails is read again one
        # compilation at a time, so that what is broken is told with its own file and lines.
        groups = groups_of(chosen)
        running = {pool.submit(check_together, group): group for group in groups if len(group) > 1}
        running.update({pool.submit(check, group[0]): None for group in groups if len(group) == 1})
        while running:
            finished, _ = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for done in finished:
                group = running.pop(done)
                if group is not None:
                    if done.result():
                        for entry in group:
                            progress.done(entry["file"])
                    else:
                        running.update({pool.submit(check, entry): None for entry in group})
                    continue
                path, code, output = done.result()
                progress.done(path)
                if code != 0:
                    print(output, end="", flush=True)
                    failed += 1
                    problems.append(f"locking contract broken in {os.path.relpath(path, root)}")
    return problems, len(covered), len(chosen), failed


# The self-test's fixture: a source that keeps its locking contract, one that breaks it, a header
# with a raw standard mutex and a source no build compiles.
FIXTURE = os.path.join(ROOT, "scripts", "fixtures", "thread-check")
FIXTURE_COMPILED = ["Src/Kept.cpp", "Src/Broken.cpp"]


def fixture_run(build_dir, compiler, extra_flags, options):
    """The check over the fixture with its compilations in `build_dir`: the problems (the build's
    folder left out of their text), the compilations read and what the check wrote."""
    flags = [compiler, "-std=c++20", "-I" + os.path.join(ROOT, "Platform", "Win32", "include"), *extra_flags]
    entries = [{"directory": build_dir, "file": os.path.join(FIXTURE, name),
                "arguments": flags + ["-o", name + ".o", "-c", os.path.join(FIXTURE, name)]}
               for name in FIXTURE_COMPILED]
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
    """The fixture's problems are exactly those it was written with, and each compilation is told;
    then, with the fixture built by ninja through CLANG with the check as an error, the compilation
    the build made and would not make again is not read again, and a stale one is."""
    expected = [
        "Src/Raw.h:5: a raw standard mutex; lock with win32::Mutex and mark what it guards GUARDED_BY",
        "Src/Unbuilt.cpp: compiled by none of the build, so left unchecked",
        "locking contract broken in Src/Broken.cpp",
    ]
    with tempfile.TemporaryDirectory() as build_dir:
        problems, compilations, lines = fixture_run(build_dir, "c++", [], options)
    as_expected = found_as_expected(problems, expected, "problems") and told_each(lines, compilations, 2)

    with tempfile.TemporaryDirectory() as build_dir:
        flags = ["-std=c++20", "-I" + os.path.join(ROOT, "Platform", "Win32", "include"), *CHECKED_AS_BUILT]
        with open(os.path.join(build_dir, "build.ninja"), "w", encoding="utf-8") as f:
            f.write(f"rule cc\n  command = {CLANG} {' '.join(flags)} -c $in -o $out\n")
            f.writelines(f"build {name}.o: cc {os.path.join(FIXTURE, name)}\n" for name in FIXTURE_COMPILED)
        kept, broken = (f"{name}.o" for name in FIXTURE_COMPILED)
        subprocess.run(["ninja", "-C", build_dir, kept], capture_output=True, check=True)
        # An object older than its source, as after an edit: the build would compile it again.
        os.makedirs(os.path.dirname(os.path.join(build_dir, broken)), exist_ok=True)
        open(os.path.join(build_dir, broken), "wb").close()
        os.utime(os.path.join(build_dir, broken), (0, 0))
        problems, compilations, lines = fixture_run(build_dir, CLANG, list(CHECKED_AS_BUILT), options)
    if "thread check: 1 compilations of" not in lines:
        print(f"self-test: expected the built compilation to be told as checked; the check wrote:\n{lines}")
        as_expected = False
    as_expected = (found_as_expected(problems, expected, "problems, the fixture built") and
                   told_each(lines, compilations, 1) and as_expected)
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
