"""What the checks that run clang share: a configured build's compile commands, the sources each
compiles (a unity batch's too), the flags with which clang reads a source as the build compiles
it, and the lines that tell how far a check over them is."""
import functools
import json
import os
import re
import shlex
import subprocess

# A clang that takes all the C++20 the sources use (clang 14 does not).
CLANG = "clang++-19"
UNITY_BATCH = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# Flags dropped with their value in the next argument, and flags dropped by prefix: those that
# only matter for the object file, the gcc options clang does not take (code pages), and the
# build's own warnings (gcc's), so that a check reports what it looks for and nothing else.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED_PREFIXES = ("-fexec-charset", "-finput-charset", "-fno-gnu-unique", "-fsanitize", "-MD", "-MMD",
                    "-c", "-W")


def tree_files(root, folders, suffixes):
    """The files with one of the suffixes under the folders of root (hidden folders left out), by
    their paths below root, sorted."""
    found = []
    for folder in folders:
        for directory, subdirs, names in os.walk(os.path.join(root, folder)):
            subdirs[:] = [d for d in subdirs if not d.startswith(".")]
            found += [os.path.join(directory, name) for name in names if name.endswith(suffixes)]
    return sorted(found)


class Unreadable(Exception):
    pass


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")
    except OSError as error:
        raise Unreadable(f"{path}: {error.strerror}") from error


def load(build_dir):
    """The compile commands of a configured build; Unreadable when it has none."""
    try:
        return json.loads(read_text(os.path.join(build_dir, "compile_commands.json")))
    except ValueError as error:
        raise Unreadable(f"{build_dir}/compile_commands.json: {error}") from error


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def source_path(entry):
    return os.path.join(entry["directory"], entry["file"])


def compiled_sources(entry):
    """The real paths of the sources a compile command compiles: the file, or for a unity batch (a
    generated file of #include lines) each source it includes."""
    path = source_path(entry)
    if not UNITY_BATCH.search(path):
        return [os.path.realpath(path)]
    return [os.path.realpath(os.path.join(os.path.dirname(path), name))
            for name in QUOTED_INCLUDE.findall(read_text(path))]


# A code-page copy folder the build keeps for clang (cmake/ProjectHelpers.cmake), named in the
# flags by -ivfsoverlay: <build>/codepage-<code page>/overlay.yaml.
CODE_PAGE_OVERLAY = re.compile(r"^(.*)/codepage-([0-9]+)/overlay\.yaml$")
_copies_refreshed = set()


def refresh_code_page_copies(entries):
    """Brings the code-page copies that the entries' flags have clang read in the sources' place
    up to date, as the build does before each compile (its targets tk_codepage_overlay_<code
    page>): a check run after an edit would otherwise read the sources as they were when the build
    was last configured or built. Once a build folder in a run; what went wrong, as text."""
    wanted = {}
    for entry in entries:
        args = arguments_of(entry)
        for flag, value in zip(args, args[1:]):
            found = CODE_PAGE_OVERLAY.match(os.path.join(entry["directory"], value)) if flag == "-ivfsoverlay" else None
            if found and found.group(1) not in _copies_refreshed:
                wanted.setdefault(found.group(1), set()).add("tk_codepage_overlay_" + found.group(2))
    problems = []
    for build_dir, targets in sorted(wanted.items()):
        _copies_refreshed.add(build_dir)
        run = subprocess.run(["ninja", "-C", build_dir, *sorted(targets)], capture_output=True, text=True)
        if run.returncode != 0:
            problems.append(f"the code-page copies of {build_dir} cannot be brought up to date:\n"
                            f"{run.stdout}{run.stderr}")
    return problems


def each_alone(entry):
    """(source, compile command) for each source the entry compiles, each compiled alone: a unity
    batch's sources each with the batch's flags, in the batch's place; any other entry as it is."""
    sources = compiled_sources(entry)
    if not UNITY_BATCH.search(source_path(entry)):
        return [(sources[0], entry)]
    batch = entry["file"]
    return [(source, {"directory": entry["directory"], "file": source,
                      "arguments": [source if arg == batch else arg for arg in arguments_of(entry)]})
            for source in sources]


@functools.lru_cache(maxsize=None)
def resource_includes(compiler):
    """A clang build's own headers that CLANG lacks (libFuzzer's FuzzedDataProvider.h), searched
    after CLANG's own; none for another compiler."""
    if "clang" not in os.path.basename(compiler):
        return ()
    run = subprocess.run([compiler, "-print-resource-dir"], capture_output=True, text=True)
    folder = os.path.join(run.stdout.strip(), "include")
    return ("-idirafter", folder) if run.returncode == 0 and os.path.isdir(folder) else ()


def clang_flags(entry):
    """The entry's flags for CLANG, without the compiler, the source and the output."""
    args = arguments_of(entry)
    # A compiler launcher (ccache) comes before the compiler.
    while args and os.path.basename(args[0]) in ("ccache",):
        args = args[1:]
    kept = [*resource_includes(args[0])]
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
    return kept


class Progress:
    """Tells how far a check over many compilations is, as the build does: a line "[n/N] what file"
    as each compilation is done (the file from the current folder when it lies below it), written
    at once."""

    def __init__(self, total, what):
        self.total, self.what, self.count = total, what, 0

    def done(self, path):
        self.count += 1
        relative = os.path.relpath(path)
        print(f"[{self.count}/{self.total}] {self.what} {path if relative.startswith('..') else relative}", flush=True)
