#!/usr/bin/env python3
"""Checks the locking contracts (Win32/ThreadAnnotations.h) with clang's -Wthread-safety.

Usage: thread-safety-check.py BUILD_DIR [JOBS]

Takes the compile commands of a configured build (any compiler), keeps those of the sources in
the folders below and runs each again through clang++ -fsyntax-only with -Wthread-safety as an
error. Flags clang does not take (gcc's code-page options) and those that only matter for the
object file are left out. Exits non-zero when any source breaks its contract.

Only the annotation macros of Win32/ThreadAnnotations.h carry the attributes, so a source that
includes that header neither directly nor through another has nothing to check: when the build's
dependency log (ninja -t deps, written by the build) lists a source's headers without it, the
source is left out. A source the log does not know, or knows only as out of date, is checked.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

# The folders whose classes carry the annotations; sources elsewhere are not checked.
CHECKED_FOLDERS = [
    "Platform/Win32/src",
    "Platform/TestSupport/src",
    "Platform/Vendors",
    "Platform/Terminal/TradeCore/src",
    "Source/Src/Common/EventTally/src",
    "Source/Src/Common/PackBox/src",
    "Source/Src/Common/WireKit/src",
    "Source/Src/Counter/CounterCommon/src",
    "Source/Src/Counter/CounterBridge/src/Common",
]

# Flags dropped with their value in the next argument, and flags dropped by prefix. The build's
# own warning flags are gcc's and go too: this pass reports the locking contracts only.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED_PREFIXES = ("-fexec-charset", "-finput-charset", "-fsanitize", "-MD", "-MMD", "-c", "-W")


def clang_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    # A compiler launcher (ccache) comes before the compiler.
    while args and os.path.basename(args[0]) in ("ccache",):
        args = args[1:]
    kept = ["clang++"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in DROPPED_WITH_VALUE:
            skip = True
            continue
        if arg == entry["file"] or arg.startswith(DROPPED_PREFIXES):
            continue
        kept.append(arg)
    return kept + ["-fsyntax-only", "-Wthread-safety", "-Werror=thread-safety", entry["file"]]


ANNOTATION_HEADER = "/Win32/ThreadAnnotations.h"


def objects_without_annotations(build_dir):
    """The objects whose recorded, up-to-date headers leave out the annotation header."""
    run = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True)
    if run.returncode != 0:
        return set()
    without = set()
    target, valid, annotated = None, False, False
    for line in run.stdout.splitlines() + [""]:
        if line and not line.startswith(" "):
            target, valid, annotated = line.split(": #deps")[0], line.endswith("(VALID)"), False
        elif line.strip():
            annotated = annotated or line.strip().endswith(ANNOTATION_HEADER)
        elif target is not None:
            if valid and not annotated:
                without.add(os.path.normpath(os.path.join(build_dir, target)))
            target = None
    return without


def object_of(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if "-o" not in args[:-1]:
        return None
    return os.path.normpath(os.path.join(entry["directory"], args[args.index("-o") + 1]))


def check(entry):
    run = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr


def main():
    build_dir = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    folders = [os.path.join(source_root, folder) + os.sep for folder in CHECKED_FOLDERS]
    nothing_to_check = objects_without_annotations(os.path.abspath(build_dir))
    seen = set()
    chosen = []
    skipped = 0
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path in seen or not any(path.startswith(folder) for folder in folders):
            continue
        seen.add(path)
        if object_of(entry) in nothing_to_check:
            skipped += 1
            continue
        chosen.append(entry)
    if not chosen:
        print("thread-safety check: no sources found in " + build_dir, file=sys.stderr)
        return 1
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, output in pool.map(check, chosen):
            if code != 0:
                print(output, end="")
                failed += 1
                print("thread-safety check failed: " + path, file=sys.stderr)
    print(f"thread-safety check: {len(chosen)} sources, {failed} failed"
          f" ({skipped} without annotations left out)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
