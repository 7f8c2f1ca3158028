#!/usr/bin/env python3
"""Checks that a module's areas keep apart (no two include each other, the shared one includes
none) or that its layers include only those before them, that each class is defined in one area
or layer, and that no product source includes a test header.

Usage: area-check.py [--self-test] [-j JOBS] [--build BUILD_DIR] MODULE_DIR [MODULE_DIR...]
       area-check.py --self-test

A module names its areas or layers in areas.txt beside its CMake file, a line each:
`areas NAME...` or `layers NAME...` (in order), and for areas `shared NAME` (the folder every area
builds on) and `outside NAME...` (folders of neither kind, such as a test library over the areas);
'#' starts a comment. An area or layer is a folder under src/ and the same folder under tests/
(tests/<Area>/ belongs to the area <Area>); a file directly in src/ or tests/ is none's. The
exported headers under include/ are no area's; in a layered module each is in the layer of its
source of the same name, and one with no source of its own stands below every layer.

The module is read by clang's own parser (its Python bindings) as a configured build compiles it
(BUILD_DIR, build/asan by default, configured and not necessarily built): each compile command
of the build that compiles a source of the module's src/ or tests/ (a unity batch as a whole) is
parsed with its own flags, function bodies skipped, and what the parse meets in the module's files,
its headers included, is what the check reads (the build's code-page copies, which clang reads in
the sources' place, brought up to date first, as the build does before it compiles); a line
"[n/N] area check: MODULE: read FILE" tells each as it is read. It fails on:
- a file of src/ or include/ that includes one of tests/;
- an include of the shared folder that reaches a private header of an area (src/<Area>/ or
  tests/<Area>/) or of an outside folder;
- areas that include each other: the includes of private headers from one area into another,
  followed from area to area, come back to where they started (each include on the way is
  listed);
- a layer's include of a file of a layer after it (exported headers in their layers);
- a member of a class defined outside its body in an area other than the class's own: a member of
  one area's class written in another area's file is that area including the first. A class
  declared in an area's file (its own header) is that area's, however many of its members are
  written elsewhere; one declared in an exported header is the area's that defines most of its
  members (in a layered module, the header's layer), and a finding when another area defines
  any. Every declaration at namespace scope whose semantic parent is a class counts (functions,
  constructors, operators, static data, nested classes), attributed to its class as the compiler
  attributes it, through aliases, typedefs, using-declarations and macros; one written by a macro
  (a message map, a runtime class) is listed under the macro's name;
- a folder of src/ or tests/ that areas.txt does not name, a source or header of the module's
  folders that no compilation of the build reads, which would otherwise go unchecked, and a
  compilation that clang cannot read.
Includes are those the preprocessor follows (none in a comment or in a block the build leaves
out), each resolved to its file by the build's include paths. Prints each finding with file and
line and exits 1 when there is one.

--self-test first runs the check over the two modules of scripts/fixtures/area-check/, compiled by a
build the self-test writes, partly in a unity batch, one source through a code-page copy made before
its last edit (which the build's copy target brings up to date). In Mod (three areas) the shared
folder includes an area, two areas include each other, an area defines members of another area's
classes in the shapes a definition takes (qualified through namespaces, using-declarations,
using-directives, aliases, typedefs of several declarators, a class-scope alias and a #define
standing for the class; written by macros; in a .cc source), an area defines the one member of
another area's class written out of its body and more of another's members than that area does
itself (classes declared in the area's own header), an area's source includes its own test header,
and a source is compiled by nothing, beside look-alikes that are none (one-way includes, exported
headers, includes in comments and in excluded blocks, member pointers, calls, friends and defaults
naming another area's class, class heads with namespaced bases, qualified free functions, macros
standing for a namespace, file-local classes of the same name, definitions the build leaves out,
tests on test headers). In Lay (three layers) the first layer includes the last through a private
header and through its exported header, an exported header with no source includes a layer, the last
layer defines a member of the first one's exported class and includes a test header, and a folder is
not named, beside includes downward, tests and the program's entry on every layer. It exits 1 when
it does not find exactly those, or a compilation read is not told.
"""
import collections
import concurrent.futures
import contextlib
import ctypes
import io
import json
import os
import re
import sys
import tempfile

from compile_commands import (Progress, Unreadable, clang_flags, compiled_sources, load, refresh_code_page_copies,
                              source_path)
from self_test import found_as_expected, main_with_self_test

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(REPO, "scripts", "fixtures", "area-check")
FIXTURE = os.path.join(FIXTURES, "Mod")  # a module of areas
LAYERED_FIXTURE = os.path.join(FIXTURES, "Lay")  # a module of layers
DEFAULT_BUILD = os.path.join(REPO, "build", "asan")
# Where Debian installs clang's Python bindings (python3-clang-19), which a python3 other than
# Debian's own does not search.
DEBIAN_PYTHON = "/usr/lib/python3/dist-packages"
# Beside each checked module's CMake file: its areas or layers.
AREAS_FILE = "areas.txt"
# The files of an area that some compilation must read: sources and headers of any C or C++ kind.
HEADER_FILES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc")
CPP_FILES = (".c", ".cc", ".cpp", ".cxx", ".c++") + HEADER_FILES
INCLUDE_WRITTEN = re.compile(r'#\s*\w+\s*("[^"]*"|<[^>]*>)')
WRITTEN_NAME = re.compile(rb"~?\s*[A-Za-z_]\w*")
ERRORS_SHOWN = 5


def cindex():
    try:
        import clang.cindex
    except ImportError:
        sys.path.append(DEBIAN_PYTHON)
        import clang.cindex
    return clang.cindex


class Declaration:
    """What a module's areas file (beside its CMake file) declares, one line each:
    `areas NAME...` (folders of src/ and tests/ that must not include each other) or
    `layers NAME...` (in order: each may include only those before it), then for areas
    `shared NAME` (what every area builds on, including none) and `outside NAME...` (folders of
    neither kind, such as a test library over the areas). '#' starts a comment."""

    def __init__(self, path):
        self.kind, self.names, self.shared, self.outside = None, [], None, set()
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            word, names = words[0], words[1:]
            if word in ("areas", "layers") and self.kind is None and names:
                self.kind, self.names = word, names
            elif word == "shared" and len(names) == 1 and self.shared is None:
                self.shared = names[0]
            elif word == "outside" and names:
                self.outside.update(names)
            else:
                raise ValueError(f"{path}:{number}: {line.strip()}: not a line of an areas file")
        if self.kind is None:
            raise ValueError(f"{path}: declares neither areas nor layers")
        if self.kind == "layers" and (self.shared or self.outside):
            raise ValueError(f"{path}: layers have no shared or outside folder")

    def declared(self):
        return set(self.names) | self.outside | ({self.shared} if self.shared else set())


class Module:
    """The areas or layers of one module, as its areas file declares them, and the files of each."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.name = os.path.basename(self.folder)
        self.declaration = Declaration(os.path.join(self.folder, AREAS_FILE))
        self.layered = self.declaration.kind == "layers"
        self.files = []    # the files of the folders under src/ and tests/: some compilation must read each
        self.sources = []  # every source and header under src/ and tests/
        self.folders = []  # the folders directly under src/ and tests/
        for part in ("src", "tests"):
            top = os.path.join(self.folder, part)
            for root, dirs, names in os.walk(top):
                dirs.sort()
                found = [os.path.join(root, n) for n in sorted(names) if n.endswith(CPP_FILES)]
                self.sources += found
                if root == top:
                    self.folders += [os.path.join(root, d) for d in dirs]
                else:
                    self.files += found
        # A layered module's exported header is in the layer of its source of the same name; one
        # with no source of its own stands below every layer and may include none.
        self.header_layers = {}
        if self.layered:
            for path in self.files:
                layer = self.area_of(path)
                if path.startswith(os.path.join(self.folder, "src") + os.sep) and not path.endswith(HEADER_FILES):
                    self.header_layers.setdefault(os.path.splitext(os.path.basename(path))[0], layer)

    def parts(self, path):
        return os.path.relpath(path, self.folder).split(os.sep)

    def area_of(self, path):
        """The folder of src/ or tests/ a file belongs to (the shared and outside folders included);
        in a layered module an exported header's layer; None for any other file."""
        parts = self.parts(path)
        if len(parts) >= 3 and parts[0] in ("src", "tests"):
            return parts[1]
        if self.layered and parts[0] == "include":
            return self.header_layers.get(os.path.splitext(parts[-1])[0])
        return None

    def rank(self, path):
        """A layered module's file: its layer's place in the order, -1 for an exported header with
        no source (below every layer); None for a file of no layer (tests, the program's entry)."""
        area = self.area_of(path)
        if area in self.declaration.names:
            return self.declaration.names.index(area)
        if self.parts(path)[0] == "include":
            return -1
        return None

    def is_area(self, area):
        return area is not None and not self.layered and area in self.declaration.names

    def is_product(self, path):
        return self.parts(path)[0] in ("src", "include")

    def is_test(self, path):
        return self.parts(path)[0] == "tests"

    def relative(self, path):
        return os.path.relpath(path, os.path.dirname(self.folder))


def read_compilation(task):
    """Parses one compile command, in a process of its own: ((files read, includes, definitions),
    []) with what the parse meets in the module's area files, or (None, [clang's errors])."""
    folder, directory, path, flags = task
    clang = cindex()
    os.chdir(directory)  # relative paths in the flags are the build's
    detailed = clang.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD  # the includes, each one
    # Function bodies declare nothing read here; a parse that fails without them (a deduced return
    # type used before its body) is tried again with them.
    for options in (detailed | clang.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES, detailed):
        try:
            unit = clang.Index.create().parse(path, flags, options=options)
        except clang.TranslationUnitLoadError as error:
            return None, [f"{path}: {error}"]
        errors = [d.format() for d in unit.diagnostics if d.severity >= clang.Diagnostic.Error]
        if not errors:
            return UnitReading(clang, folder).read(unit), []
    return None, errors


class UnitReading:
    """What one parsed compilation holds in the module's files (src/, tests/ and include/): the
    files it reads, their includes, the members they define outside their classes and where those
    classes are declared, each a set of tuples."""

    def __init__(self, clang, folder):
        self.clang = clang
        self.kinds = clang.CursorKind
        self.class_kinds = {self.kinds.CLASS_DECL, self.kinds.STRUCT_DECL, self.kinds.UNION_DECL,
                            self.kinds.CLASS_TEMPLATE, self.kinds.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
        self.skipped = {self.kinds.MACRO_DEFINITION, self.kinds.MACRO_INSTANTIATION}
        self.prefixes = tuple(os.path.join(folder, part) + os.sep for part in ("src", "tests", "include"))
        self.paths = {}  # a file's name as clang gives it -> its real path in the module, or None
        self.texts = {}
        self.files, self.includes, self.definitions, self.classes = set(), set(), set(), set()
        self.is_inline = clang.conf.lib.clang_Cursor_isInlineNamespace
        self.is_inline.argtypes, self.is_inline.restype = [clang.Cursor], ctypes.c_uint

    def own(self, name):
        """The real path of a file of the module's src/, tests/ or include/, or None."""
        if name not in self.paths:
            path = os.path.realpath(name)
            self.paths[name] = path if path.startswith(self.prefixes) else None
        return self.paths[name]

    def text(self, path):
        if path not in self.texts:
            with open(path, "rb") as f:
                self.texts[path] = f.read()
        return self.texts[path]

    def read(self, unit):
        main = self.own(unit.spelling)  # a source compiled alone (a unity batch is none)
        if main:
            self.files.add(main)
        self.visit(unit.cursor)
        return self.files, self.includes, self.definitions, self.classes

    def visit(self, parent):
        """The declarations at namespace scope: namespaces and linkage blocks of the module's
        files are entered, everything else is a declaration whose own parent is read."""
        for cursor in parent.get_children():
            kind = cursor.kind
            if kind in self.skipped:
                continue
            location = cursor.location
            if location.file is None:
                continue
            where = self.own(location.file.name)
            if kind == self.kinds.INCLUSION_DIRECTIVE:
                self.inclusion(cursor, where)
            elif where is None:
                continue
            elif kind in (self.kinds.NAMESPACE, self.kinds.LINKAGE_SPEC):
                self.visit(cursor)
            else:
                owner = cursor.semantic_parent
                if owner is not None and owner.kind in self.class_kinds:
                    key = self.class_key(owner)
                    self.definitions.add((where, location.line, key, self.member(cursor, where, location.offset)))
                    self.classes.add((key,) + self.declared_at(owner))

    def inclusion(self, cursor, where):
        included = cursor.get_included_file()
        target = self.own(included.name) if included else None
        if target:
            self.files.add(target)
            if where:
                line = cursor.location.line
                text = self.text(where).splitlines()[line - 1].decode("utf-8", "replace")
                written = INCLUDE_WRITTEN.search(text)
                self.includes.add((where, line, written.group(1) if written else cursor.spelling, target))

    def member(self, cursor, path, offset):
        """The member's name as written where it is defined; the macro's name when a macro writes
        it there (a message map); an operator's whole name."""
        written = WRITTEN_NAME.match(self.text(path), offset)
        if not written:
            return cursor.spelling
        word = re.sub(r"\s", "", written.group(0).decode("utf-8", "replace"))
        return cursor.spelling if word == "operator" else word

    def declared_at(self, record):
        """Where the class's body is (a template's, for its specialization): (the real path of a
        file of the module's areas, line), or (None, 0) outside them, in an exported header."""
        record = self.clang.conf.lib.clang_getSpecializedCursorTemplate(record) or record
        body = record.get_definition() or record
        location = body.location
        path = self.own(location.file.name) if location.file else None
        return (path, location.line) if path else (None, 0)

    def class_key(self, record):
        """(the class's qualified name, the file of a class in an anonymous namespace or ""):
        a class template's specialization is the template, and inline namespaces are seen
        through."""
        names, local = [], ""
        cursor = record
        while cursor is not None and cursor.kind != self.kinds.TRANSLATION_UNIT:
            cursor = self.clang.conf.lib.clang_getSpecializedCursorTemplate(cursor) or cursor
            if cursor.kind != self.kinds.NAMESPACE:
                names.append(cursor.spelling)
            elif cursor.is_anonymous():
                names.append("(anonymous namespace)")
                local = os.path.realpath(record.location.file.name)
            elif not self.is_inline(cursor):
                names.append(cursor.spelling)
            cursor = cursor.semantic_parent
        return "::".join(reversed(names)), local


def read_module(module, entries, jobs):
    """Parses every compilation of the module's sources, with a line as each is read: (files read,
    includes, definitions, where each class is declared, problems, compilations)."""
    sources = set(module.sources)
    tasks, problems = [], []
    for entry in entries:
        try:
            compiled = compiled_sources(entry)
        except Unreadable as error:
            problems.append(f"cannot read {error}")
            continue
        if sources.intersection(compiled):
            tasks.append((module.folder, entry["directory"], source_path(entry), clang_flags(entry)))
    files, includes, definitions, classes = set(), set(), set(), set()
    progress = Progress(len(tasks), f"area check: {module.name}: read")
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, min(jobs, len(tasks)))) as pool:
        running = {pool.submit(read_compilation, task): task for task in tasks}
        for done in concurrent.futures.as_completed(running):
            task = running[done]
            reading, errors = done.result()
            progress.done(task[2])
            if reading is None:
                problems.append(f"clang cannot read {task[2]} as the build compiles it:")
                problems += [f"  {error}" for error in errors[:ERRORS_SHOWN]]
                continue
            files |= reading[0]
            includes |= reading[1]
            definitions |= reading[2]
            classes |= reading[3]
    # A class is declared once; the first place is kept should two compilations disagree.
    declared = {}
    for key, path, line in sorted(classes, key=lambda c: (c[0], c[1] or "", c[2])):
        declared.setdefault(key, (path, line))
    return files, includes, definitions, declared, problems, len(tasks)


def include_findings(module, includes):
    """A product source on a test header; then by the module's kind, the shared folder including
    an area and the includes of areas that include each other, or the includes of a layer after
    the includer's own."""
    findings = []
    shared = module.declaration.shared
    edges = collections.defaultdict(list)  # (from area, to area) -> ["file:line: include"]
    upward = collections.defaultdict(list)  # (from rank, to rank) -> the same
    for path, line, written, target in sorted(includes):
        area, target_area = module.area_of(path), module.area_of(target)
        where = f"{module.relative(path)}:{line}: {written}"
        if module.is_product(path) and module.is_test(target):
            findings.append(("test", "a product source includes a test header", [where]))
        elif module.layered:
            rank, target_rank = module.rank(path), module.rank(target)
            if rank is not None and target_rank is not None and target_rank > rank:
                upward[(rank, target_rank)].append(where)
        elif shared is not None and area == shared and target_area not in (None, shared):
            findings.append(("shared", f"{shared}/ includes the area {target_area}/", [where]))
        elif module.is_area(area) and module.is_area(target_area) and target_area != area:
            edges[(area, target_area)].append(where)
    for group in cycles(edges):
        places = [w for (a, b), wheres in sorted(edges.items()) if a in group and b in group for w in wheres]
        findings.append(("cycle", "the areas " + ", ".join(sorted(group)) + " include each other", places))
    layers = module.declaration.names
    for (rank, target_rank), places in sorted(upward.items()):
        above = layers[target_rank]
        what = (f"{layers[rank]}/ includes {above}/, a layer after it" if rank >= 0 else
                f"exported headers with no source of their own include {above}/: they stand below every layer")
        findings.append(("layer", what, places))
    return findings


def cycles(edges):
    """The groups of two or more areas that reach each other through the edges (Tarjan)."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(group)

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups, key=sorted)


def member_findings(module, definitions, declared):
    """Classes with members defined outside their own area: the area of the file that declares
    the class, or, for a class of an exported header, the area that defines most of its members."""
    by_class = collections.defaultdict(lambda: collections.defaultdict(list))
    for path, line, key, member in sorted(definitions):
        area = module.area_of(path)
        if area is not None:  # a file of no area (an exported header, the module's entry) is no one's
            by_class[key][area].append(f"{module.relative(path)}:{line}: {member}")
    findings = []
    for key, areas in sorted(by_class.items()):
        name, local = key
        named = name + (f" of {module.relative(local)}" if local else "")
        header, line = declared.get(key, (None, 0))
        own = module.area_of(header) if header else None
        if own is not None:
            outside = sorted(area for area in areas if area != own)
            if not outside:
                continue
            # The class's declaration, then every member written outside its area.
            inside = len(areas.get(own, []))
            beside = f" ({inside} of its members defined in {own}/)" if inside else ""
            places = [f"{module.relative(header)}:{line}: {name.rsplit('::', 1)[-1]}{beside}"]
            places += [place for area in outside for place in areas[area]]
            findings.append(("member", f"the class {named} of {own}/ has members defined in {', '.join(outside)}",
                             places))
            continue
        if len(areas) < 2:
            continue
        # The area with most of the class's members first; the others are listed in full.
        order = sorted(areas, key=lambda a: (-len(areas[a]), a))
        home = areas[order[0]]
        more = f" (and {len(home) - 1} more in {order[0]}/)" if len(home) > 1 else ""
        places = [home[0] + more] + [place for area in order[1:] for place in areas[area]]
        findings.append(("member", f"the class {named} has members defined in {', '.join(order)}", places))
    return findings


def check(module, build_dir, jobs):
    """The module's findings, its problems and the number of compilations read."""
    try:
        entries = load(build_dir)
    except Unreadable as error:
        return [], [f"cannot read the compile commands ({error}): configure the build first"], 0
    refreshed = refresh_code_page_copies(entries)
    files, includes, definitions, declared, problems, compilations = read_module(module, entries, jobs)
    problems = refreshed + problems
    unread = [module.relative(path) for path in module.files if path not in files]
    findings = include_findings(module, includes) + member_findings(module, definitions, declared)
    declared_folders = module.declaration.declared()
    undeclared = [module.relative(f) for f in module.folders if os.path.basename(f) not in declared_folders]
    if undeclared:
        findings.append(("undeclared", f"folders {AREAS_FILE} does not name, left unchecked", undeclared))
    if unread:
        findings.append(("unread", f"files no compilation of {shown(build_dir)} reads, left unchecked", unread))
    return findings, problems, compilations


def shown(path):
    """A path as short as it reads: from the current folder when it lies below it."""
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


def report(module, findings, problems):
    for _, what, places in findings:
        print(f"{module.name}: {what}:")
        for place in places:
            print(f"  {place}")
    for problem in problems:
        print(f"{module.name}: {problem}")


# The fixtures' build: each source alone with the flags below, and three of the areas module's test
# sources in one unity batch, as the sanitizer builds compile them.
FIXTURE_FLAGS = ["c++", "-std=c++20", "-I" + FIXTURES, "-I" + os.path.join(FIXTURE, "include"),
                 "-I" + os.path.join(LAYERED_FIXTURE, "include")]
FIXTURE_ALONE = {
    FIXTURE: ["src/Alpha/Panel.cpp", "src/Alpha/Forms.cpp", "src/Beta/Rows.cpp", "src/Beta/Known.cpp",
              "src/Gamma/Setting.cpp", "src/Gamma/Using.cpp", "src/Gamma/Shapes.cpp", "src/Gamma/Tray.cc",
              "src/Gamma/Ledger.cpp", "src/Shared/Names.cpp", "tests/Beta/PanelProbe.cpp"],
    LAYERED_FIXTURE: ["src/base/Store.cpp", "src/middle/Steps.cpp", "src/top/Window.cpp", "src/extra/Spare.cpp",
                      "src/main.cpp", "tests/LayTest.cpp"],
}
FIXTURE_BATCH = ["tests/Alpha/PanelTest.cpp", "tests/Beta/BetaTest.cpp", "tests/Gamma/SettingTest.cpp"]
# A source clang reads through a code-page copy, as the build configured it before the source's
# last edit (an empty file): the build's copy target brings it up to date.
FIXTURE_COPIED = "src/Gamma/Setting.cpp"


def write_code_page_copy(build_dir):
    """The copy, its overlay for clang and the build's target that writes it afresh; the flags
    that read the source through it."""
    folder = os.path.join(build_dir, "codepage-1")
    copy, source = os.path.join(folder, "Setting.cpp"), os.path.join(FIXTURE, FIXTURE_COPIED)
    os.makedirs(folder)
    open(copy, "wb").close()
    overlay = os.path.join(folder, "overlay.yaml")
    with open(overlay, "w", encoding="utf-8") as f:
        json.dump({"version": 0, "case-sensitive": "true", "use-external-names": False,
                   "roots": [{"type": "file", "name": source, "external-contents": copy}]}, f)
    with open(os.path.join(build_dir, "build.ninja"), "w", encoding="utf-8") as f:
        f.write(f"rule copy\n  command = cp {source} {copy}\nbuild tk_codepage_overlay_1: copy\n")
    return ["-ivfsoverlay", overlay]


def write_fixture_build(build_dir):
    batch = os.path.join(build_dir, "CMakeFiles", "Mod.dir", "Unity", "unity_0_cxx.cxx")
    os.makedirs(os.path.dirname(batch))
    with open(batch, "w", encoding="utf-8") as f:
        f.writelines(f'#include "{os.path.join(FIXTURE, name)}"\n' for name in FIXTURE_BATCH)
    copied = write_code_page_copy(build_dir)
    entries = [{"directory": build_dir, "file": os.path.join(module, name),
                "arguments": FIXTURE_FLAGS + (copied if name == FIXTURE_COPIED else []) +
                ["-o", name + ".o", "-c", os.path.join(module, name)]}
               for module, names in FIXTURE_ALONE.items() for name in names]
    entries.append({"directory": build_dir, "file": batch,
                    "arguments": FIXTURE_FLAGS + ["-o", "unity_0_cxx.cxx.o", "-c", batch]})
    with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)


def checked_fixture(folder, build_dir, jobs):
    """The fixture module's findings, problems and compilations, and the lines the check wrote."""
    lines = io.StringIO()
    with contextlib.redirect_stdout(lines):
        found, problems, compilations = check(Module(folder), build_dir, jobs)
    found = [(kind, re.sub(r"files no compilation of \S+ reads", "files no compilation of the build reads", what),
              places) for kind, what, places in found]
    return found, problems, compilations, lines.getvalue().splitlines()


def told_each_compilation(name, lines, compilations):
    """True when the check told each compilation as it read it, counting up to all of them."""
    told = [re.fullmatch(r"\[(\d+)/(\d+)\] area check: (\S+): read (\S+)", line) for line in lines]
    counts = [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in told if m]
    if compilations and counts == [(n, compilations, name) for n in range(1, compilations + 1)]:
        return True
    print(f"self-test: {name}: expected a line per compilation, [1/{compilations}] to [{compilations}/{compilations}]:")
    for line in lines:
        print(f"  {line}")
    return False


def self_test(options):
    """The fixture modules' findings are exactly those they were written with, and the check tells
    each compilation as it reads it."""
    with tempfile.TemporaryDirectory() as build_dir:
        write_fixture_build(build_dir)
        found, problems, compilations, lines = checked_fixture(FIXTURE, build_dir, options.jobs)
        layered, layered_problems, layered_compilations, layered_lines = checked_fixture(
            LAYERED_FIXTURE, build_dir, options.jobs)
    expected = [
        ("shared", "Shared/ includes the area Alpha/",
         ['Mod/src/Shared/Names.cpp:4: "Mod/src/Alpha/PanelParts.h"']),
        ("shared", "Shared/ includes the area Beta/", ["Mod/src/Shared/Names.h:6: <Mod/src/Beta/Rows.h>"]),
        ("cycle", "the areas Alpha, Beta include each other",
         ['Mod/src/Alpha/Panel.cpp:5: "Mod/src/Beta/Rows.h"',
          'Mod/tests/Alpha/PanelTest.cpp:2: "Mod/src/Beta/Rows.h"',
          'Mod/tests/Beta/BetaTest.cpp:4: "Mod/src/Alpha/PanelParts.h"']),
        ("member", "the class fixture::Box has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:40: Put (and 1 more in Alpha/)", "Mod/src/Gamma/Setting.cpp:45: Put"]),
        ("member", "the class fixture::Dial has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:21: Dial (and 3 more in Alpha/)", "Mod/src/Gamma/Setting.cpp:35: operator==",
          "Mod/src/Gamma/Setting.cpp:36: operator bool", "Mod/src/Gamma/Setting.cpp:37: Next"]),
        ("member", "the class fixture::Gauge has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:26: Gauge (and 3 more in Alpha/)", "Mod/src/Gamma/Setting.cpp:38: Gauge",
          "Mod/src/Gamma/Setting.cpp:39: ~Gauge", "Mod/src/Gamma/Setting.cpp:41: As"]),
        ("member", "the class fixture::Meter has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:36: Tick (and 1 more in Alpha/)", "Mod/src/Gamma/Setting.cpp:50: Stop"]),
        ("member", "the class fixture::Panel has members defined in Alpha, Gamma, Beta",
         ["Mod/src/Alpha/Panel.cpp:9: BEGIN_MESSAGE_MAP (and 3 more in Alpha/)",
          "Mod/src/Gamma/Setting.cpp:7: OnSetting", "Mod/src/Gamma/Setting.cpp:34: Title",
          "Mod/src/Gamma/Using.cpp:5: Hide", "Mod/tests/Beta/PanelProbe.cpp:5: Probe"]),
        ("member", "the class fixture::Scale has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:31: Scale (and 3 more in Alpha/)", "Mod/src/Gamma/Setting.cpp:42: s_count",
          "Mod/src/Gamma/Setting.cpp:43: Parts", "Mod/src/Gamma/Using.cpp:8: Flash"]),
        # Through a typedef of two declarators, a macro of the file, a class-scope alias, a
        # #define standing for the class, and in a .cc source.
        ("member", "the class fixture::Form has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Forms.cpp:5: Open", "Mod/src/Gamma/Shapes.cpp:9: Close"]),
        ("member", "the class fixture::Stamp has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Forms.cpp:6: Press", "Mod/src/Gamma/Shapes.cpp:13: DEFINE_ACTION"]),
        ("member", "the class fixture::Frame has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Forms.cpp:9: Hang", "Mod/src/Gamma/Shapes.cpp:15: Drop"]),
        ("member", "the class fixture::Wheel has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Forms.cpp:8: Spin", "Mod/src/Gamma/Shapes.cpp:44: Brake"]),
        ("member", "the class fixture::Tray has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Forms.cpp:7: Fill", "Mod/src/Gamma/Tray.cc:4: Empty"]),
        # Beta's classes, declared in Beta's header: the one member written out of its body, and
        # more members planted in Gamma than Beta writes itself.
        ("member", "the class fixture::KnownRow of Beta/ has members defined in Gamma",
         ["Mod/src/Beta/Known.h:8: KnownRow", "Mod/src/Gamma/Ledger.cpp:6: Rekey"]),
        ("member", "the class fixture::Ledger of Beta/ has members defined in Gamma",
         ["Mod/src/Beta/Known.h:14: Ledger (2 of its members defined in Beta/)", "Mod/src/Gamma/Ledger.cpp:7: Close",
          "Mod/src/Gamma/Ledger.cpp:8: Total", "Mod/src/Gamma/Ledger.cpp:9: Audit"]),
        ("unread", "files no compilation of the build reads, left unchecked", ["Mod/src/Gamma/Unbuilt.cpp"]),
        # Beta's source on Beta's own test yardstick.
        ("test", "a product source includes a test header",
         ['Mod/src/Beta/Known.cpp:3: "Mod/tests/Beta/LedgerReference.h"']),
    ]
    # The layers: an exported header is in its source's layer, one with no source below them all;
    # tests, the program's entry and one-way includes are none of the findings.
    expected_layered = [
        ("layer", "base/ includes top/, a layer after it",
         ['Lay/include/Lay/Store.h:4: "Lay/Window.h"', 'Lay/src/base/Store.cpp:4: "Lay/src/top/Tray.h"']),
        ("layer", "exported headers with no source of their own include middle/: they stand below every layer",
         ['Lay/include/Lay/Ids.h:3: "Lay/src/middle/Steps.h"']),
        ("test", "a product source includes a test header", ['Lay/src/top/Window.cpp:4: "Lay/tests/Probe.h"']),
        ("member", "the class lay::Store of base/ has members defined in top",
         ["Lay/include/Lay/Store.h:7: Store (1 of its members defined in base/)", "Lay/src/top/Window.cpp:9: Save"]),
        ("undeclared", "folders areas.txt does not name, left unchecked", ["Lay/src/extra"]),
    ]
    for folder, wrong in ((FIXTURE, problems), (LAYERED_FIXTURE, layered_problems)):
        if wrong:
            report(Module(folder), [], wrong)
            return 1
    as_expected = found_as_expected(found, expected, "findings")
    as_expected &= found_as_expected(layered, expected_layered, "layers' findings")
    as_expected &= told_each_compilation("Mod", lines, compilations)
    as_expected &= told_each_compilation("Lay", layered_lines, layered_compilations)
    return 0 if as_expected else 1


def check_modules(folders, options):
    """Checks each module folder; 1 when any has a finding, a problem or no sources."""
    failed = 0
    for folder in folders:
        try:
            module = Module(folder)
        except (OSError, ValueError) as error:
            print(f"{folder}: no areas or layers to check: {error}")
            failed = 1
            continue
        if not module.files:
            print(f"{folder}: no sources in the folders under src/ or tests/")
            failed = 1
            continue
        findings, problems, compilations = check(module, options.build, options.jobs)
        report(module, findings, problems)
        kind = module.declaration.kind
        print(f"{module.name}: {len(findings)} finding(s) in {len(module.sources)} files, "
              f"{len(module.declaration.names)} {kind}, read by {compilations} compilations of {shown(options.build)}",
              flush=True)
        failed |= 1 if findings or problems else 0
    return failed


def add_options(parser):
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count(),
                        help="compilations parsed at once (default: the number of processors)")
    parser.add_argument("--build", default=DEFAULT_BUILD, metavar="BUILD_DIR",
                        help="the configured build whose compile commands are read (default: build/asan)")


def main():
    try:
        cindex()
    except ImportError:
        print("clang's Python bindings are missing: run scripts/install-deps.sh", file=sys.stderr)
        return 1
    return main_with_self_test(__doc__.splitlines()[0], "modules", "name a module folder",
                               self_test, check_modules, add_options)


if __name__ == "__main__":
    sys.exit(main())
