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
  member functions, constructors, destructors, operators, static data members and nested
  classes, message maps and runtime-class macros): a member of one area's class written in
  another area's source is that area including the first, even when the class is declared in an
  exported header.
Includes are read as the module writes them, in quotes or angle brackets: "<Module>/src/<Area>/...",
"<Module>/tests/<Area>/...", or a bare name beside the file; an include in a comment is none.
Declarations are read at namespace scope as the compiler reads them (comments, literals,
preprocessor lines and bodies aside); a qualified name is looked up through the enclosing,
nested, inline and anonymous namespaces, using-declarations, aliases and using-directives of the
file and of the module's headers it includes, so a class qualifier is told from a namespace one.
A class named by the module nowhere counts as a class where it is written. Prints each finding
with file and line and exits 1 when there is one.

--self-test first runs the check over scripts/fixtures/area-check/ (a module with three areas,
in which the shared layer includes an area, two areas include each other and an area defines
members of another area's classes in the shapes a definition takes, beside look-alikes that are
none: one-way includes, exported headers, includes in comments, member pointers, calls, friends
and defaults naming another area's class, class heads with namespaced bases, qualified free
functions of nested namespaces, file-local classes of the same name) and exits 1 when it does
not find exactly those.
"""
import bisect
import collections
import functools
import os
import re
import sys

from cpp_text import blank_out, tokens
from self_test import found_as_expected, main_with_self_test

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURE = os.path.join(REPO, "scripts", "fixtures", "area-check", "Mod")
SOURCES = (".h", ".hpp", ".cpp", ".inl")
SHARED = "Shared"
OUTSIDE = {"Support"}  # tests/Support: the test library over the areas, not an area itself
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*("([^"]+)"|<([^>]+)>)', re.M)

@functools.lru_cache(maxsize=None)
def blanked(path, keep_directives=False):
    """The file's code with comments and literals blanked out, and its preprocessor lines unless
    `keep_directives`."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return blank_out(f.read(), keep_directives)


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
        # The exported headers too: the classes they declare are the areas' classes.
        self.all_files = [path for path, _, _ in self.files] + \
            list(files_under(os.path.join(self.folder, "include")))

    def area_of(self, path):
        """The area a file of src/ or tests/ belongs to (Shared, Support included), or None."""
        relative = os.path.relpath(os.path.normpath(path), self.folder).split(os.sep)
        if len(relative) >= 3 and relative[0] in ("src", "tests"):
            return relative[1]
        return None

    @staticmethod
    def includes_of(path):
        """(line, header, as written) for each #include of a file, in quotes or angle brackets;
        none in a comment."""
        code = blanked(path, keep_directives=True)
        for match in INCLUDE.finditer(code):
            line = code.count("\n", 0, match.start()) + 1
            yield line, match.group(2) or match.group(3), match.group(1)

    def included(self, includer, text):
        """The file of src/ or tests/ an include names, or None (an exported header, another
        module's, a system header)."""
        target = self.module_file(includer, text)
        return target if target and self.area_of(target) is not None else None

    def module_file(self, includer, text):
        """The file of the module an include names (by the module's name, or beside the file),
        or None."""
        prefix = self.name + "/"
        if text.startswith(prefix + "src/") or text.startswith(prefix + "tests/"):
            return os.path.normpath(os.path.join(os.path.dirname(self.folder), text))
        if text.startswith(prefix):
            exported = os.path.join(self.folder, "include", text)
            return exported if os.path.isfile(exported) else None
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), text))
        return beside if os.path.isfile(beside) and beside.startswith(self.folder + os.sep) else None

    def relative(self, path):
        return os.path.relpath(path, os.path.dirname(self.folder))


def is_area(area):
    return area is not None and area != SHARED and area not in OUTSIDE


def include_findings(module):
    """Shared/ including an area, and the includes of areas that include each other."""
    findings = []
    edges = collections.defaultdict(list)  # (from area, to area) -> ["file:line: include"]
    for path, _, area in module.files:
        for number, text, written in module.includes_of(path):
            target = module.included(path, text)
            target_area = module.area_of(target) if target else None
            where = f"{module.relative(path)}:{number}: {written}"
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


# The reading of declarations. A file is read as the compiler reads it at namespace scope:
# namespaces (nested, inline, anonymous) and linkage blocks are entered, every other brace is a
# body or an initialiser and is skipped whole, and each declaration is split into what it
# declares. A name written with qualifiers is then looked up as the compiler looks it up
# (enclosing namespaces, inline and anonymous ones, using-declarations, aliases and
# using-directives), so that a class qualifier is told from a namespace one.

KEYWORDS = frozenset("""
alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class co_await
co_return co_yield concept const consteval constexpr constinit const_cast continue decltype default
delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept nullptr operator private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void
volatile wchar_t while final override __attribute__ __declspec __restrict __inline __forceinline
""".split())
# Words followed by a parenthesised operand that declares nothing.
PAREN_OPERAND = frozenset({"decltype", "alignas", "__attribute__", "__declspec", "sizeof", "noexcept",
                           "static_assert", "alignof", "typeof", "__typeof__", "requires"})
CLASS_KEYS = frozenset({"class", "struct", "union", "enum"})
# Words a declaration may start with that say nothing of what it declares (the quotes are those
# of a linkage name, extern "C").
LEADING = frozenset({"extern", "static", "inline", "constexpr", "consteval", "constinit", "virtual",
                     "explicit", "friend", "thread_local", "export", "mutable", '"', "__inline",
                     "__forceinline"})
# Macros that define members of the class they name first.
CLASS_MACROS = frozenset({"BEGIN_MESSAGE_MAP", "BEGIN_TEMPLATE_MESSAGE_MAP", "IMPLEMENT_DYNAMIC",
                          "IMPLEMENT_DYNCREATE", "IMPLEMENT_SERIAL", "IMPLEMENT_RUNTIMECLASS"})
MACRO_NAME = re.compile(r"[A-Z][A-Z0-9_]*$")
BODY = "{}"  # a skipped brace block, one token of the declaration it stands in
FILE_LOCAL = "(file-local in "
# Namespaces of the libraries the modules use, which a module never opens itself.
OUTSIDE_NAMESPACES = {("std",), ("testing",)}
CLOSERS = {"(": ")", "[": "]", "<": ">", "{": "}"}


def is_name(token):
    return (token[0].isalpha() or token[0] == "_") and token not in KEYWORDS


def skip_group(toks, at):
    """The index just past the bracket that closes the one at `at`. Inside angle brackets other
    brackets nest; inside round and square ones '<' is a comparison. Angle brackets that meet
    the end of a declaration were no template's: the index of that end."""
    opener = toks[at][0]
    close = CLOSERS[opener]
    k = at + 1
    while k < len(toks):
        t = toks[k][0]
        if t == close:
            return k + 1
        if t in ("(", "[", "{") or (t == "<" and opener == "<"):
            k = skip_group(toks, k)
            continue
        if t in (")", "]", "}") or (opener == "<" and t in (";", BODY)):
            return k
        k += 1
    return len(toks)


class Name:
    """A name as written: its qualifiers, its last name (None for a class named by qualifiers
    alone) and whether it starts at the global namespace. Template arguments are dropped."""

    def __init__(self, parts, last=None, absolute=False):
        self.parts, self.last, self.absolute = list(parts), last, absolute

    def names(self):
        return self.parts + ([self.last] if self.last else [])


def read_name(toks, j):
    """Reads a (qualified) name from j: (Name or None, index after it, offset of its start)."""
    start = toks[j][1] if j < len(toks) else 0
    absolute = j < len(toks) and toks[j][0] == "::"
    j += absolute
    parts = []
    while j < len(toks):
        t = toks[j][0]
        if t == "template":
            j += 1
        elif t == "~" and j + 1 < len(toks) and is_name(toks[j + 1][0]):
            return Name(parts, "~" + toks[j + 1][0], absolute), j + 2, start
        elif t == "operator":
            last, j = read_operator(toks, j + 1)
            return Name(parts, last, absolute), j, start
        elif is_name(t):
            j += 1
            if j < len(toks) and toks[j][0] == "<":
                j = skip_group(toks, j)
            if j < len(toks) and toks[j][0] == "::":
                parts.append(t)
                j += 1
                continue
            return Name(parts, t, absolute), j, start
        else:
            break
    return None, j, start


def read_operator(toks, j):
    """The name of the operator whose 'operator' stands just before j, and the index after it."""
    if j + 1 < len(toks) and toks[j][0] + toks[j + 1][0] in ("()", "[]"):
        return "operator" + toks[j][0] + toks[j + 1][0], j + 2
    words = []
    while j < len(toks) and toks[j][0] not in ("(", ";", BODY, "{"):
        if toks[j][0] == "<" and words and is_name(words[-1]):
            end = skip_group(toks, j)  # a conversion to a template's type
            words.extend(t for t, _ in toks[j:end])
            j = end
            continue
        words.append(toks[j][0])
        j += 1
    return "operator " + " ".join(words), j


def strip_leading(head):
    """A declaration without its template heads, attributes and storage words."""
    k = 0
    while k < len(head):
        t = head[k][0]
        if t == "template" and k + 1 < len(head) and head[k + 1][0] == "<":
            k = skip_group(head, k + 1)
        elif t == "[" and k + 1 < len(head) and head[k + 1][0] == "[":
            k = skip_group(head, k)
        elif t in ("__attribute__", "__declspec", "alignas") and k + 1 < len(head) and head[k + 1][0] == "(":
            k = skip_group(head, k + 1)
        elif t in LEADING:
            k += 1
        else:
            break
    return head[k:]


def opens_function_body(head):
    """Whether a brace after `head` is a function's body, which ends the declaration, rather than
    a class's body or an initialiser (the declaration goes on to its ';')."""
    words = [t for t, _ in strip_leading(head)]
    if not words:
        return True  # the body of a macro's function (TEST(...) { })
    k = 0
    while k < len(words):
        t = words[k]
        if t == "operator":
            k = read_operator(head[len(head) - len(words):], k + 1)[1]
            continue
        if t in ("=", ":") or (t in CLASS_KEYS and k == 0 and "(" not in words):
            return False
        if t == "(":
            if k > 0 and words[k - 1] in PAREN_OPERAND:
                k = skip_group(head[len(head) - len(words):], k)
                continue
            return True
        if t == "<" and k > 0 and is_name(words[k - 1]):
            k = skip_group(head[len(head) - len(words):], k)
            continue
        k += 1
    return False


class FileReading:
    """What a file declares at namespace scope: namespaces, classes, names brought in by
    using-declarations and aliases, using-directives, and the members of classes it defines
    outside their bodies (with the scope each is written in)."""

    def __init__(self, path):
        self.path = path
        code = blanked(path)
        self.toks = tokens(code)
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", code)]
        self.anonymous = FILE_LOCAL + path + ")"
        self.namespaces = set()   # full paths
        self.transparent = set()  # paths of inline and anonymous namespaces
        self.classes = set()      # full paths
        self.aliases = {}         # (scope, name) -> Name it stands for, looked up from the scope
        self.directives = collections.defaultdict(list)  # scope -> [Name of a namespace]
        self.definitions = []     # (scope, Name of the class, member, line)
        i = 0
        while i < len(self.toks):  # a stray closing brace (a macro's) does not end the file
            i = self.read_scope(i, ())

    def line_of(self, offset):
        return bisect.bisect_right(self.line_starts, offset)

    def read_scope(self, i, scope):
        """Reads declarations from i to the brace that closes the scope; the index after it."""
        while i < len(self.toks):
            if self.toks[i][0] == "}":
                return i + 1
            i = self.read_declaration(i, scope)
        return i

    def read_declaration(self, i, scope):
        toks = self.toks
        # A macro call that starts a declaration stands alone: message maps and the like end
        # with no semicolon, and what follows them is a declaration of its own.
        if i + 1 < len(toks) and MACRO_NAME.match(toks[i][0]) and toks[i + 1][0] == "(":
            end = skip_group(toks, i + 1)
            self.macro(toks[i:end], scope)
            if end < len(toks) and toks[end][0] == "{":
                return skip_group(toks, end)
            return end + (end < len(toks) and toks[end][0] == ";")
        head = []
        depth = 0
        initialisers = False  # after a constructor's ':', a brace after a name is a member's
        j = i
        while j < len(toks):
            t = toks[j][0]
            if depth == 0 and t in (";", "}"):
                self.declaration(head, scope)
                return j + (t == ";")
            if t in ("(", "["):
                depth += 1
            elif t in (")", "]"):
                depth -= 1
            elif t == ":" and depth == 0 and head and head[-1][0] == ")":
                initialisers = True
            elif t == "{":
                if depth == 0:
                    inner = self.namespace_head(head, scope)
                    if inner is not None:
                        return self.read_scope(j + 1, inner)
                    if [w for w, _ in head][:1] == ["extern"] and [w for w, _ in head][1:] == ['"', '"']:
                        return self.read_scope(j + 1, scope)
                end = skip_group(toks, j)
                member_brace = initialisers and head and (is_name(head[-1][0]) or head[-1][0] == ">")
                if depth == 0 and not member_brace and opens_function_body(head):
                    self.declaration(head, scope)
                    return end
                head.append((BODY, toks[j][1]))
                j = end
                continue
            head.append(toks[j])
            j += 1
        self.declaration(head, scope)
        return j

    def namespace_head(self, head, scope):
        """The scope inside a namespace whose opening brace follows `head`; None for no namespace."""
        words = [t for t, _ in head]
        inline = words[:1] == ["inline"]
        words = words[inline:]
        if words[:1] != ["namespace"] or any(w not in ("::", "inline") and not is_name(w) for w in words[1:]):
            return None
        names = []  # (name, seen through)
        pending_inline = False
        for w in words[1:]:
            if w == "inline":
                pending_inline = True
            elif w != "::":
                names.append((w, pending_inline))
                pending_inline = False
        if not names:
            names = [(self.anonymous, True)]
        elif inline:
            names[-1] = (names[-1][0], True)
        for name, seen_through in names:
            scope = scope + (name,)
            self.namespaces.add(scope)
            if seen_through:
                self.transparent.add(scope)
        return scope

    def macro(self, toks, scope):
        if toks[0][0] in CLASS_MACROS:
            written, _, _ = read_name(toks, 2)
            if written:
                self.definitions.append((scope, Name(written.names(), None, written.absolute), toks[0][0],
                                         self.line_of(toks[0][1])))

    def define(self, scope, written, start):
        """A declaration of a qualified name: a member of the class its qualifiers name, or a
        function or variable of a namespace (told apart at lookup)."""
        if written.parts:
            self.definitions.append((scope, Name(written.parts, None, written.absolute), written.last,
                                     self.line_of(start)))

    def declaration(self, head, scope):
        words = strip_leading(head)
        if not words:
            return
        first = words[0][0]
        if first == "using":
            self.using(words[1:], scope)
        elif first == "namespace" and len(words) > 2 and words[2][0] == "=":
            target, _, _ = read_name(words, 3)
            if target:
                self.aliases[(scope, words[1][0])] = target
        elif first == "typedef":
            k = 1 + (len(words) > 1 and words[1][0] in CLASS_KEYS)
            target, end, _ = read_name(words, k)
            if target and end + 1 == len(words) and is_name(words[end][0]):
                self.aliases[(scope, words[end][0])] = target
        elif first in CLASS_KEYS:
            self.class_head(words, scope)
        elif first == "template" and len(words) > 1 and words[1][0] in CLASS_KEYS:
            pass  # an explicit instantiation of a class template writes no member of its own
        else:
            self.declarator(words, 0, scope)

    def using(self, words, scope):
        if words and words[0][0] == "namespace":
            target, _, _ = read_name(words, 1)
            if target:
                self.directives[scope].append(target)
        elif len(words) > 2 and words[1][0] == "=":
            k = 2
            while k < len(words) and words[k][0] in {"typename", "const"} | CLASS_KEYS:
                k += 1
            target, end, _ = read_name(words, k)
            if target and end == len(words):
                self.aliases[(scope, words[0][0])] = target
        else:
            target, end, _ = read_name(words, int(bool(words) and words[0][0] == "typename"))
            if target and target.parts and end == len(words) and is_name(target.last):
                self.aliases[(scope, target.last)] = target

    def class_head(self, words, scope):
        """A class's definition or declaration (a class named with qualifiers is a member of the
        class that qualifies it); a class key that starts a type goes on as a declaration."""
        k = 1
        if words[0][0] == "enum" and k < len(words) and words[k][0] in ("class", "struct"):
            k += 1
        written, start = None, 0
        while k < len(words):
            t = words[k][0]
            if t == "[" and k + 1 < len(words) and words[k + 1][0] == "[":
                k = skip_group(words, k)
            elif t in PAREN_OPERAND and k + 1 < len(words) and words[k + 1][0] == "(":
                k = skip_group(words, k + 1)
            elif t == "final":
                k += 1
            elif is_name(t) or t == "::":
                written, k, start = read_name(words, k)  # the last name before the base list
                if written is None:
                    return
            else:
                break
        if written is None:
            return
        after = words[k][0] if k < len(words) else ";"
        if after not in (":", BODY, ";"):
            if words[0][0] != "enum":
                self.declarator(words, k, scope)
        elif written.parts:
            self.define(scope, written, start)
        elif words[0][0] != "enum":
            self.classes.add(scope + (written.last,))

    def declarator(self, words, j, scope):
        """The name a declaration declares: the first name followed by a parameter list, an
        initialiser or the declaration's end (a parenthesised declarator is read inside)."""
        while j < len(words):
            t = words[j][0]
            if t == "[" and j + 1 < len(words) and words[j + 1][0] == "[":
                j = skip_group(words, j)
            elif t in PAREN_OPERAND and j + 1 < len(words) and words[j + 1][0] == "(":
                j = skip_group(words, j + 1)
            elif t in ("=", BODY, ":"):
                return
            elif t == "<":
                j = skip_group(words, j)
            elif is_name(t) or t in ("::", "~", "operator"):
                written, end, start = read_name(words, j)
                if written is None:
                    j = max(end, j + 1)
                    continue
                after = words[end][0] if end < len(words) else ";"
                if after in ("(", "=", ";", BODY, "[", ",", ")"):
                    self.define(scope, written, start)
                    return
                j = end
            else:
                j += 1


class ModuleNames:
    """The namespaces and classes a module declares (its exported headers included), and the
    lookup by which a qualified definition finds what its qualifiers name."""

    def __init__(self, readings, includes):
        self.readings = readings  # path -> FileReading
        self.includes = includes  # path -> the module's files it includes, directly or not
        self.namespaces = set(OUTSIDE_NAMESPACES)
        self.transparent = set()
        self.classes = set()
        for reading in readings.values():
            self.namespaces |= reading.namespaces
            self.transparent |= reading.transparent
            self.classes |= reading.classes
        self.children = collections.defaultdict(set)
        for scope in self.transparent:
            self.children[scope[:-1]].add(scope)

    def visible(self, scope, files):
        """The scope and the inline and anonymous namespaces in it (anonymous ones of `files`)."""
        out = [scope]
        for child in sorted(self.children.get(scope, ())):
            if child[-1].startswith(FILE_LOCAL) and child[-1][len(FILE_LOCAL):-1] not in files:
                continue
            out.extend(self.visible(child, files))
        return out

    def find(self, name, scope, files, seen):
        """What `name` names from `scope` outward: ("namespace" or "class", path), or None."""
        while True:
            found = self.find_in(name, scope, files, seen)
            if found or not scope:
                return found
            scope = scope[:-1]

    def find_in(self, name, scope, files, seen):
        spaces = self.visible(scope, files)
        for inner in spaces:
            if inner + (name,) in self.namespaces:
                return ("namespace", inner + (name,))
            if inner + (name,) in self.classes:
                return ("class", inner + (name,))
        for inner in spaces:
            for f in files:
                target = self.readings[f].aliases.get((inner, name))
                if target and (f, inner, name) not in seen:
                    found = self.resolve(target, inner, files, seen | {(f, inner, name)})
                    if found:
                        return found
        for inner in spaces:
            for f in files:
                for k, directive in enumerate(self.readings[f].directives.get(inner, ())):
                    if (f, inner, k) in seen:
                        continue
                    space = self.resolve(directive, inner, files, seen | {(f, inner, k)})
                    if space and space[0] == "namespace":
                        found = self.find_in(name, space[1], files, seen | {(f, inner, k)})
                        if found:
                            return found
        return None

    def resolve(self, written, scope, files, seen=frozenset(), unknown_is_class=False):
        """What a written name names, looked up from `scope`. A first name the module does not
        declare is none of its own, or (with `unknown_is_class`) a class as written where it is
        written; a name the module does not declare in one of its namespaces is a class."""
        names = written.names()
        if not names:
            return None
        found = self.find(names[0], () if written.absolute else scope, files, seen)
        if found is None:
            return ("class", (() if written.absolute else scope) + tuple(names)) if unknown_is_class else None
        for name in names[1:]:
            kind, path = found
            found = ("class", path + (name,)) if kind == "class" else \
                self.find_in(name, path, files, seen) or ("class", path + (name,))
        return found

    def canonical(self, path):
        """A path without its inline namespaces, whose names are seen through."""
        return tuple(name for k, name in enumerate(path)
                     if name.startswith(FILE_LOCAL) or path[:k + 1] not in self.transparent)


def module_names(module):
    readings = {path: FileReading(path) for path in module.all_files}
    direct = {path: [t for t in (module.module_file(path, text) for _, text, _ in module.includes_of(path))
                     if t in readings]
              for path in readings}
    closure = {}
    for path in readings:
        seen, todo = set(), list(direct[path])
        while todo:
            f = todo.pop()
            if f not in seen and f != path:
                seen.add(f)
                todo.extend(direct[f])
        closure[path] = seen
    return ModuleNames(readings, closure)


def member_definitions(names, path):
    """(class key, member, line) for every member a file defines outside its class's body. The
    key is the class's namespace path and name; a file-local class's key names the file."""
    files = [path] + sorted(names.includes[path])
    found = []
    for scope, owner, member, line in names.readings[path].definitions:
        what = names.resolve(owner, scope, files, unknown_is_class=True)
        if what and what[0] == "class":
            found.append(("::".join(names.canonical(what[1])), re.sub(r"\s+(?=\W)|(?<=\W)\s+", "", member), line))
    return found


def member_findings(module):
    """Classes whose members are defined in two or more areas."""
    names = module_names(module)
    by_class = collections.defaultdict(lambda: collections.defaultdict(list))
    for path, _, area in module.files:
        for key, member, line in member_definitions(names, path):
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
        shown = key.split(FILE_LOCAL)[0]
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
    """The fixture module's findings are exactly those it was written with."""
    found = check(FIXTURE)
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
