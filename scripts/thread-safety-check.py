#!/usr/bin/env python3
"""Checks the locking contracts (Win32/ThreadAnnotations.h) with clang's -Wthread-safety.

Usage: thread-safety-check.py BUILD_DIR [JOBS]

Takes the compile commands of a configured build (any compiler; a unity batch stands for each
source it includes), keeps those of the sources in the folders below and runs each again through clang++ -fsyntax-only with -Wthread-safety as an
error. Flags clang does not take (gcc's code-page options) and those that only matter for the
object file are left out. Exits non-zero when any source breaks its contract.

Only the annotation macros of Win32/ThreadAnnotations.h carry the attributes, so a source that
includes that header neither directly nor through the project's headers has nothing to check and
is left out.
"""
import concurrent.futures
import json
import os
import re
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
    "Tools/PatchWarden2/src",
]

# Flags dropped with their value in the next argument, and flags dropped by prefix. The build's
# own warning flags are gcc's and go too: this pass reports the locking contracts only.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED_PREFIXES = ("-fexec-charset", "-finput-charset", "-fsanitize", "-MD", "-MMD", "-c", "-W")


def clang_command(entry):
    args = arguments_of(entry)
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


ANNOTATION_HEADER = os.path.join("Win32", "ThreadAnnotations.h")
UNITY_BATCH = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def quoted_includes(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return QUOTED_INCLUDE.findall(f.read())
    except OSError:
        return []


def per_source_entries(entry):
    """The entry itself, or for a unity batch (a generated file of #include lines) one entry per
    source it includes, each with the batch's flags."""
    if not UNITY_BATCH.search(entry["file"]):
        return [entry]
    batch = os.path.join(entry["directory"], entry["file"])
    sources = []
    for source in quoted_includes(batch):
        args = [source if arg == entry["file"] else arg for arg in arguments_of(entry)]
        sources.append({"directory": entry["directory"], "file": source, "arguments": args})
    return sources


class AnnotationScan:
    """Whether a source includes the annotation header, directly or through project headers
    (quoted includes, looked up as the compiler would: beside the including file, then along the
    -I folders). Conditional includes count as included, so a source may be checked needlessly,
    never left out wrongly."""

    def __init__(self):
        self.known = {}

    def includes_annotations(self, entry):
        args = arguments_of(entry)
        folders = [arg[2:] for arg in args if arg.startswith("-I") and len(arg) > 2]
        folders += [args[i + 1] for i, arg in enumerate(args[:-1]) if arg == "-I"]
        folders = [os.path.join(entry["directory"], folder) for folder in folders]
        source = os.path.join(entry["directory"], entry["file"])
        return self.reaches(os.path.realpath(source), folders, set())

    def reaches(self, path, folders, visiting):
        if path.endswith(os.sep + ANNOTATION_HEADER):
            return True
        if path in self.known:
            return self.known[path]
        if path in visiting:
            return False
        visiting.add(path)
        found = False
        for name in quoted_includes(path):
            for folder in [os.path.dirname(path)] + folders:
                candidate = os.path.realpath(os.path.join(folder, name))
                if os.path.isfile(candidate):
                    found = self.reaches(candidate, folders, visiting)
                    break
            if found:
                break
        visiting.discard(path)
        self.known[path] = found
        return found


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
    scan = AnnotationScan()
    seen = set()
    chosen = []
    skipped = 0
    for entry in (source for batch in entries for source in per_source_entries(batch)):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path in seen or not any(path.startswith(folder) for folder in folders):
            continue
        seen.add(path)
        if not scan.includes_annotations(entry):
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
