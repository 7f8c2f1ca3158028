#!/usr/bin/env python3
"""Checks that a module's areas keep apart: no two include each other, the shared layer includes
none, and each class is defined in one area.

Usage: area-check.py [--self-test] MODULE_DIR [MODULE_DIR...]
       area-check.py --self-test

A module that is built by areas has a folder per area under src/ and the same folder under
tests/ (tests/<Area>/ belongs to the area <Area>). Shared/ (in src/ and tests/) is what every
area builds on, and tests/Support/ is the test library that reaches into the areas for other
modules' tests; neither is an area. The exported headers under include/ are not any area's. The
check reads every source and header of src/ and tests/ and fails on:
- an include of Shared/ that names a private header of an area (src/<Area>/ or tests/<Area>/)
  or of tests/Support/;
- areas that include each other: the includes of private headers from one area into another,
  followed from area to area, come back to where they started (each include on the way is
  listed);
- a class whose members are defined outside its body in two or more areas (out-of-line
  member definitions, message maps and runtime-class macros): a member of one area's class
  written in another area's source is that area including the first, even when the class is
  declared in an exported header.
Includes are read as the module writes them: "<Module>/src/<Area>/...", "<Module>/tests/<Area>/...",
or a bare name beside the file. Prints each finding with file and line and exits 1 when there is
one.

--self-test first runs the check over scripts/fixtures/area-check/ (a module with three areas,
in which the shared layer includes an area, two areas include each other and an area defines a
member of another area's class, beside look-alikes that are none: one-way includes, exported
headers, member pointers, calls and defaults naming another area's class, qualified free
functions, file-local classes of the same name) and exits 1 when it does not find exactly those.
"""
import bisect
import collections
import functools
import os
import re
import sys

from cpp_text import blank_out
from self_test import found_as_expected, main_with_self_test

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURE = os.path.join(REPO, "scripts", "fixtures", "area-check", "Mod")
SOURCES = (".h", ".hpp", ".cpp", ".inl")
SHARED = "Shared"
OUTSIDE = {"Support"}  # tests/Support: the test library over the areas, not an area itself
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# A qualified name at namespace scope followed by what only a definition puts there: a parameter
# list, an initialiser or the end of a declaration.
QUALIFIED = re.compile(
    r"(?<![\w:])((?:[A-Za-z_]\w*\s*(?:<[^<>;{}()]*>)?\s*::\s*)+)"
    r"(~?\s*[A-Za-z_]\w*|operator\s*(?:\(\s*\)|[^\s(;{]+))\s*(?=[({=;\[])")
NOT_BEFORE = ("&", "=", "(", ",", "->", "<", "return", "using", "new", "::", ".")
CLASS_MACRO = re.compile(
    r"\b(?:BEGIN_MESSAGE_MAP|BEGIN_TEMPLATE_MESSAGE_MAP|IMPLEMENT_DYNAMIC|IMPLEMENT_DYNCREATE|"
    r"IMPLEMENT_SERIAL|IMPLEMENT_RUNTIMECLASS)\s*\(\s*([A-Za-z_]\w*)")
NAMESPACE_HEAD = re.compile(r"(?:\binline\s+)?\bnamespace\b\s*([\w:\s]*)$")
EXTERN_HEAD = re.compile(r'\bextern\s*"\s*"\s*$')


@functools.lru_cache(maxsize=None)
def blanked(path):
    """The file's code with comments, literals and preprocessor lines blanked out."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return blank_out(f.read())


def files_under(folder):
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(SOURCES):
                yield os.path.join(root, name)


class Module:
    """The areas of one module and the files of each."""

    def __init__(self, folder):
        self.folder = os.path.normpath(os.path.abspath(folder))
        self.name = os.path.basename(self.folder)
        self.files = []  # (path, part, area): part is "src" or "tests"
        for part in ("src", "tests"):
            base = os.path.join(self.folder, part)
            if not os.path.isdir(base):
                continue
            for area in sorted(os.listdir(base)):
                if os.path.isdir(os.path.join(base, area)):
                    self.files.extend((path, part, area) for path in files_under(os.path.join(base, area)))

    def area_of(self, path):
        """The area a file of src/ or tests/ belongs to (Shared, Support included), or None."""
        relative = os.path.relpath(os.path.normpath(path), self.folder).split(os.sep)
        if len(relative) >= 3 and relative[0] in ("src", "tests"):
            return relative[1]
        return None

    def included(self, includer, text):
        """The file of src/ or tests/ an include names, or None (an exported header, another
        module's, a system header)."""
        prefix = self.name + "/"
        if text.startswith(prefix + "src/") or text.startswith(prefix + "tests/"):
            return os.path.join(os.path.dirname(self.folder), text)
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), text))
        if os.path.isfile(beside) and self.area_of(beside) is not None:
            return beside
        return None

    def relative(self, path):
        return os.path.relpath(path, os.path.dirname(self.folder))


def is_area(area):
    return area is not None and area != SHARED and area not in OUTSIDE


def include_findings(module):
    """Shared/ including an area, and the includes of areas that include each other."""
    findings = []
    edges = collections.defaultdict(list)  # (from area, to area) -> ["file:line: include"]
    for path, _, area in module.files:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = module.included(path, match.group(1))
            target_area = module.area_of(target) if target else None
            where = f"{module.relative(path)}:{number}: \"{match.group(1)}\""
            if area == SHARED and target_area not in (None, SHARED):
                findings.append(("shared", f"{SHARED}/ includes the area {target_area}/", [where]))
            elif is_area(area) and is_area(target_area) and target_area != area:
                edges[(area, target_area)].append(where)
    for group in cycles(edges):
        places = [w for (a, b), wheres in sorted(edges.items()) if a in group and b in group for w in wheres]
        findings.append(("cycle", "the areas " + ", ".join(sorted(group)) + " include each other", places))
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


def namespace_scope_text(code, anonymous_name):
    """The code with every brace that is not a namespace's blanked out with what it holds, and
    for each offset of what is left the namespace path it stands in."""
    out = list(code)
    spans = []  # (start offset, namespace path) in order
    stack = []  # ("ns", path before) or ("body", start)
    path = []
    statement_start = 0
    spans.append((0, ()))
    k = 0
    while k < len(code):
        c = code[k]
        if c == "{":
            head = code[statement_start:k]
            named = NAMESPACE_HEAD.search(head)
            if named or EXTERN_HEAD.search(head):
                stack.append(("ns", list(path)))
                if named:
                    names = [n for n in re.split(r"\s*::\s*|\s+", named.group(1).strip()) if n and n != "inline"]
                    path = path + (names or [anonymous_name])
                spans.append((k + 1, tuple(path)))
                statement_start = k + 1
            else:
                # A body: blanked to its closing brace.
                depth = 0
                j = k
                while j < len(code):
                    if code[j] == "{":
                        depth += 1
                    elif code[j] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    j += 1
                for m in range(k + 1, min(j, len(code))):
                    if out[m] != "\n":
                        out[m] = " "
                k = j + 1
                statement_start = k
                continue
        elif c == "}":
            if stack:
                _, path = stack.pop()
                spans.append((k + 1, tuple(path)))
            statement_start = k + 1
        elif c == ";":
            statement_start = k + 1
        k += 1
    return "".join(out), spans


def path_at(spans, offset):
    """The namespace path at an offset, from the spans in order of their starts."""
    at = bisect.bisect_right(spans, offset, key=lambda span: span[0]) - 1
    return spans[at][1] if at >= 0 else ()


def member_definitions(path, namespaces):
    """(class key, member, line) for every member this file defines outside a class body. The
    key is the class's namespace path and name; a file-local class's key names the file."""
    code = blanked(path)
    anonymous = "(file-local in " + path + ")"
    text, spans = namespace_scope_text(code, anonymous)
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def line_of(offset):
        return bisect.bisect_right(line_starts, offset)

    found = []
    for match in QUALIFIED.finditer(text):
        before = text[max(0, match.start() - 80):match.start()].rstrip()
        if before.endswith(NOT_BEFORE) or re.search(r"(?:\breturn|\busing|\bnew)$", before):
            continue
        chain = [re.sub(r"<.*", "", part).strip() for part in match.group(1).split("::")[:-1]]
        chain = [part for part in chain if part]
        # Namespaces alone qualify a free function.
        if all(part in namespaces for part in chain):
            continue
        key = "::".join(list(path_at(spans, match.start())) + chain)
        member = re.sub(r"\s+", "", match.group(2))
        found.append((key, member, line_of(match.start())))
    for match in CLASS_MACRO.finditer(text):
        key = "::".join(list(path_at(spans, match.start())) + [match.group(1)])
        found.append((key, match.group(0).split("(")[0].strip(), line_of(match.start())))
    return found


def member_findings(module):
    """Classes whose members are defined in two or more areas."""
    namespaces = set()
    for path, _, _ in module.files:
        namespaces.update(re.findall(r"\bnamespace\s+([A-Za-z_]\w*)", blanked(path)))
    by_class = collections.defaultdict(lambda: collections.defaultdict(list))
    for path, _, area in module.files:
        for key, member, line in member_definitions(path, namespaces):
            by_class[key][area].append(f"{module.relative(path)}:{line}: {member}")
    findings = []
    for key, areas in sorted(by_class.items()):
        if len(areas) < 2:
            continue
        # The area with most of the class's members first; the others are listed in full.
        order = sorted(areas, key=lambda a: (-len(areas[a]), a))
        home = order[0]
        places = [f"{areas[home][0]} (and {len(areas[home]) - 1} more in {home}/)"] + \
            [place for area in order[1:] for place in areas[area]]
        shown = key.split("(file-local in ")[0]
        findings.append(("member", f"the class {shown} has members defined in {', '.join(order)}", places))
    return findings


def check(folder):
    module = Module(folder)
    return include_findings(module) + member_findings(module)


def report(module_folder, findings):
    for _, what, places in findings:
        print(f"{os.path.basename(os.path.normpath(module_folder))}: {what}:")
        for place in places:
            print(f"  {place}")


def self_test():
    """The fixture module's findings are exactly the three it was written with."""
    found = check(FIXTURE)
    expected = [
        ("shared", "Shared/ includes the area Alpha/",
         ['Mod/src/Shared/Names.cpp:4: "Mod/src/Alpha/PanelParts.h"']),
        ("cycle", "the areas Alpha, Beta include each other",
         ['Mod/src/Alpha/Panel.cpp:5: "Mod/src/Beta/Rows.h"',
          'Mod/tests/Alpha/PanelTest.cpp:2: "Mod/src/Beta/Rows.h"',
          'Mod/tests/Beta/BetaTest.cpp:4: "Mod/src/Alpha/PanelParts.h"']),
        ("member", "the class fixture::Panel has members defined in Alpha, Gamma",
         ["Mod/src/Alpha/Panel.cpp:12: Panel (and 2 more in Alpha/)",
          "Mod/src/Gamma/Setting.cpp:6: OnSetting"]),
    ]
    return 0 if found_as_expected(found, expected, "findings") else 1


def check_modules(folders):
    """Checks each module folder; 1 when any has a finding or no sources."""
    failed = 0
    for folder in folders:
        module = Module(folder)
        if not module.files:
            print(f"{folder}: no sources under src/ or tests/")
            failed = 1
            continue
        findings = include_findings(module) + member_findings(module)
        report(folder, findings)
        areas = {area for _, _, area in module.files}
        print(f"{module.name}: {len(findings)} finding(s) in {len(module.files)} files of {len(areas)} folders")
        failed |= 1 if findings else 0
    return failed


def main():
    return main_with_self_test(__doc__.splitlines()[0], "modules", "name a module folder",
                               self_test, check_modules)


if __name__ == "__main__":
    sys.exit(main())
