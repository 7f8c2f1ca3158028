#!/usr/bin/env python3
"""Finds file-local names that would clash when a target's sources compile in unity batches.

Usage: unity-clash-check.py [--self-test] BUILD_DIR [BUILD_DIR...]
       unity-clash-check.py --self-test

The sanitizer and fuzz builds compile each target's sources as one unit, one compiler run per
target (a unity batch of them all), so two sources of one target that each define a file-local
thing of the same name in the same namespace fail to compile together, as do those of a target
compiled in smaller batches once files come and go and the two meet in one. File-local here
means:
- anything declared directly in an anonymous namespace (functions, variables, types, aliases);
- a `static` function or variable at namespace scope;
- a `const` or `constexpr` variable at namespace scope (internal linkage unless `extern` or
  `inline`).
A function clashes with another of the same parameter types (a redefinition in one batch), not
with an overload; an alias clashes with one of the same name for another type.

Each build's compile_commands.json gives the targets' sources: an entry's object file lies under
`CMakeFiles/<target>.dir/`, and an entry that compiles a unity batch names its sources in the
batch's includes. Only sources inside the checkout are read (not generated ones). Prints each
clash with file:line of every definition and exits 1 when there is one.

--self-test first runs the scan over scripts/fixtures/unity-clash/ (two sources of one target
with three clashes, a function, a type and a constant, beside look-alikes that are none:
overloads, a repeated alias, members, locals, other namespaces) and exits 1 when it does not find
exactly those.
"""
import collections
import json
import os
import re
import shlex
import sys
import tempfile

from cpp_text import blank_out, matching_brace
from self_test import found_as_expected, main_with_self_test

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(REPO, "scripts", "fixtures", "unity-clash")
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")
UNITY_BATCH = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
TARGET_DIR = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w'.]*|\S")
TYPE_KEYS = {"class", "struct", "union", "enum"}
NOT_NAMES = {"operator", "if", "for", "while", "switch", "return", "sizeof", "decltype",
             "alignof", "noexcept", "static_assert", "requires", "const", "volatile", "override",
             "final"}


def tokens_with_lines(code):
    """The tokens of blanked-out code with the line each stands on."""
    line = 1
    pos = 0
    for match in TOKEN.finditer(code):
        line += code.count("\n", pos, match.start())
        pos = match.start()
        yield match.group(0), line, match.start()


def skip_template_head(statement):
    """The statement without leading `template <...>` heads."""
    while len(statement) > 1 and statement[0][0] == "template" and statement[1][0] == "<":
        depth = 0
        for k in range(1, len(statement)):
            if statement[k][0] == "<":
                depth += 1
            elif statement[k][0] == ">":
                depth -= 1
                if depth == 0:
                    statement = statement[k + 1:]
                    break
        else:
            return []
    return statement


MACRO = re.compile(r"[A-Z][A-Z0-9_]*$")


def skip_leading_macros(statement):
    """The statement without the macro invocations in front of it: `IMPLEMENT_DYNCREATE(A, B)`
    and `END_MESSAGE_MAP()` end without a semicolon, so they run into what follows."""
    while len(statement) > 1 and MACRO.match(statement[0][0]) and statement[1][0] == "(":
        close = matching_paren(statement, 1)
        if close < 0:
            return statement
        statement = statement[close + 1:]
    return statement


def parameter_types(statement, open_at):
    """The parameter list's types, names and default arguments left out: `(const std::string&)`
    for `(const std::string& text = "")`."""
    close = matching_paren(statement, open_at)
    words = [t[0] for t in statement[open_at + 1:close]]
    types, current, depth = [], [], 0
    for word in words + [","]:
        if word in ("(", "<", "[", "{}"):
            depth += 1
        elif word in (")", ">", "]"):
            depth -= 1
        if word == "," and depth == 0:
            if "=" in current:
                current = current[:current.index("=")]
            if len(current) > 1 and re.match(r"[A-Za-z_]\w*$", current[-1]) and current[-2] != "::":
                current = current[:-1]
            types.append(" ".join(current))
            current = []
        else:
            current.append(word)
    return "(" + ", ".join(t for t in types if t) + ")"


def matching_paren(statement, open_at):
    depth = 0
    for k in range(open_at, len(statement)):
        if statement[k][0] == "(":
            depth += 1
        elif statement[k][0] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def name_before(statement, index):
    """The unqualified identifier just before statement[index], or None (a qualified name is a
    member or another namespace's, never file-local)."""
    k = index - 1
    while k >= 0 and statement[k][0] == "]":
        # An array's bounds: `kNames[] = ...` or `kTable[3][4] = ...`.
        depth = 0
        while k >= 0:
            if statement[k][0] == "]":
                depth += 1
            elif statement[k][0] == "[":
                depth -= 1
                if depth == 0:
                    break
            k -= 1
        k -= 1
    if k < 0:
        return None
    word, line, _ = statement[k]
    if not re.match(r"[A-Za-z_]\w*$", word) or word in NOT_NAMES:
        return None
    if k > 0 and statement[k - 1][0] in ("::", "~", "operator"):
        return None
    return word, line


def top_level(statement, word):
    """Index of the first token `word` outside parentheses, brackets and braces, or -1."""
    depth = 0
    for k, (tok, _, _) in enumerate(statement):
        if tok in "([{" and len(tok) == 1:
            depth += 1
        elif tok in ")]}" and len(tok) == 1:
            depth -= 1
        elif depth == 0 and tok == word:
            return k
    return -1


def last_parameter_list(statement):
    """Index of the `(` of the last parenthesised group at depth 0 that follows a name other
    than a macro's (`void F() REQUIRES(mutex_) {`), or -1."""
    depth, found = 0, -1
    for k, (tok, _, _) in enumerate(statement):
        if tok == "(":
            if depth == 0 and not (k > 0 and MACRO.match(statement[k - 1][0])):
                found = k
            depth += 1
        elif tok == ")":
            depth -= 1
    return found


class FileScan:
    """The file-local names one source defines: (namespace path, name) -> (line, kind)."""

    def __init__(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            self.code = blank_out(f.read())
        self.names = {}
        self.tokens = list(tokens_with_lines(self.code))
        self.scan()

    def record(self, namespace, found, kind, signature=None):
        if found:
            name, line = found
            self.names.setdefault((namespace, name), []).append((line, kind, signature))

    def scan(self):
        # The stack of open namespaces: (name or "" for an anonymous one, brace depth).
        namespaces = []
        statement = []
        k = 0
        while k < len(self.tokens):
            tok, line, offset = self.tokens[k]
            if tok == "{" and self.open_parens(statement):
                # A braced list inside a call or bounds: part of the statement.
                end = matching_brace(self.code, offset)
                while k < len(self.tokens) and self.tokens[k][2] <= end:
                    k += 1
                statement.append(("{}", line, offset))
                continue
            if tok == "{":
                head = skip_template_head(skip_leading_macros(statement))
                words = [t[0] for t in head]
                if words[:1] == ["namespace"]:
                    path = [w for w in words[1:] if w not in ("::", "inline")]
                    namespaces.append(path if path else [""])
                    statement = []
                    k += 1
                    continue
                if words[:1] == ["extern"] and len(words) <= 3:
                    # extern "C" { ... }: its insides are at namespace scope.
                    namespaces.append([])
                    statement = []
                    k += 1
                    continue
                ends_statement = self.at_brace(namespaces, head)
                end = matching_brace(self.code, offset)
                while k < len(self.tokens) and self.tokens[k][2] <= end:
                    k += 1
                if ends_statement:
                    statement = []
                else:
                    statement.append(("{}", line, offset))
                continue
            if tok == "}":
                if namespaces:
                    namespaces.pop()
                statement = []
            elif tok == ";":
                self.at_semicolon(namespaces, skip_template_head(skip_leading_macros(statement)))
                statement = []
            else:
                statement.append((tok, line, offset))
            k += 1

    @staticmethod
    def open_parens(statement):
        depth = 0
        for tok, _, _ in statement:
            if tok in ("(", "["):
                depth += 1
            elif tok in (")", "]"):
                depth -= 1
        return depth > 0

    @staticmethod
    def scope(namespaces):
        """The named namespace path (anonymous namespaces are transparent in a batch) and whether
        an anonymous namespace is open."""
        parts = [p for ns in namespaces for p in ns]
        return "::".join(p for p in parts if p), "" in parts

    def at_brace(self, namespaces, head):
        """A brace opens at namespace scope after `head`; records what it defines. True when the
        brace closes the statement (a function body, a type without declarators after it)."""
        if not head:
            return True  # a block after a macro: `TEST(Suite, Case) { ... }`
        namespace, anonymous = self.scope(namespaces)
        words = [t[0] for t in head]
        local = anonymous or "static" in words
        type_at = next((i for i, w in enumerate(words) if w in TYPE_KEYS), -1)
        paren = top_level(head, "(")
        equals = top_level(head, "=")
        if type_at >= 0 and (paren < 0 or paren > type_at) and equals < 0:
            if anonymous:
                names = [i for i in range(type_at + 1, len(words)) if re.match(r"[A-Za-z_]\w*$", words[i])
                         and words[i] not in ("class", "struct", "final", "alignas")]
                colon = words.index(":") if ":" in words else len(words)
                names = [i for i in names if i < colon]
                if names:
                    self.record(namespace, (words[names[0]], head[names[0]][1]), "type")
            return False
        if equals >= 0:
            if local or self.internal_constant(words):
                self.record(namespace, name_before(head, equals), "variable")
            return False
        open_at = last_parameter_list(head)
        if open_at >= 0:
            if local:
                self.record(namespace, name_before(head, open_at), "function",
                            parameter_types(head, open_at))
            return True
        if head and (local or self.internal_constant(words)):
            # Brace initialisation: `constexpr Limits kLimits{...};`.
            self.record(namespace, name_before(head, len(head)), "variable")
        return False

    def at_semicolon(self, namespaces, statement):
        if not statement:
            return
        namespace, anonymous = self.scope(namespaces)
        words = [t[0] for t in statement]
        if words[0] in ("using", "typedef"):
            if anonymous and words[0] == "using" and "=" in words:
                equals = words.index("=")
                self.record(namespace, name_before(statement, equals), "alias", " ".join(words[equals + 1:]))
            elif anonymous and words[0] == "typedef":
                self.record(namespace, name_before(statement, len(statement)), "alias", " ".join(words[1:-1]))
            return
        if words[0] in ("static_assert", "template", "friend", "namespace") or "extern" in words:
            return
        local = anonymous or "static" in words
        if not (local or self.internal_constant(words)):
            return
        if any(w in TYPE_KEYS for w in words):
            if "{}" not in words:
                if top_level(statement, "=") < 0 and top_level(statement, "(") < 0:
                    return  # a forward declaration
            else:
                # A type's body (recorded at its brace), then maybe a declarator: `struct {...} x;`.
                last_body = len(words) - 1 - words[::-1].index("{}")
                if words.index("{}") == last_body and top_level(statement, "=") < 0:
                    statement = statement[last_body + 1:]
                    words = words[last_body + 1:]
                    if not words:
                        return
        equals = top_level(statement, "=")
        if equals >= 0:
            self.record(namespace, name_before(statement, equals), "variable")
        elif "{}" in words and words[-1] == "{}":
            self.record(namespace, name_before(statement, len(statement) - 1), "variable")
        elif top_level(statement, "(") < 0:
            self.record(namespace, name_before(statement, len(statement)), "variable")
        # Otherwise a function's declaration (its definition is recorded) or a variable built by
        # parentheses, which the sources do not write at namespace scope.

    @staticmethod
    def internal_constant(words):
        return ("const" in words or "constexpr" in words) and "inline" not in words and \
            words[0] not in ("using", "typedef")


def command_output(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    if "-o" in args:
        return args[args.index("-o") + 1]
    return entry.get("output", "")


def target_sources(build_dirs):
    """target -> set of absolute source paths inside the checkout, from the builds' compile
    commands (unity batches read for their includes)."""
    targets = collections.defaultdict(set)
    for build_dir in build_dirs:
        path = os.path.join(build_dir, "compile_commands.json")
        try:
            with open(path, encoding="utf-8") as f:
                entries = json.load(f)
        except OSError as error:
            sys.exit(f"{path}: {error.strerror} (configure the build first)")
        for entry in entries:
            match = TARGET_DIR.search(command_output(entry))
            if not match:
                continue
            file = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if UNITY_BATCH.search(file):
                with open(file, encoding="utf-8", errors="replace") as f:
                    files = [os.path.normpath(p) for p in QUOTED_INCLUDE.findall(f.read())]
            else:
                files = [file]
            for source in files:
                if source.startswith(REPO + os.sep) and source.endswith(SOURCE_SUFFIXES) \
                        and "/build/" not in source[len(REPO):]:
                    targets[match.group(1)].add(source)
    return targets


def conflict(one, other):
    """Whether two definitions of a name (kind, signature) cannot stand in one unit: overloads
    with other parameter types can, and so can an alias repeated for the same type."""
    (kind, signature), (other_kind, other_signature) = one, other
    if kind != other_kind:
        return True
    if kind == "function":
        return signature == other_signature
    if kind == "alias":
        return signature != other_signature
    return True


def find_clashes(targets):
    """[(target, namespace, name, [(path, line, kind), ...])] for every name defined file-locally
    in two or more sources of one target."""
    scans = {}
    clashes = []
    for target in sorted(targets):
        where = collections.defaultdict(list)
        for source in sorted(targets[target]):
            if source not in scans:
                scans[source] = FileScan(source).names
            for key, definitions in scans[source].items():
                where[key].extend((source, line, kind, signature) for line, kind, signature in definitions)
        for (namespace, name), places in sorted(where.items()):
            clashing = {(a[0], a[1], a[2]) for a in places for b in places
                        if a[0] != b[0] and conflict(a[2:], b[2:])}
            if clashing:
                clashes.append((target, namespace, name, sorted(clashing)))
    return clashes


def report(clashes):
    for target, namespace, name, places in clashes:
        qualified = f"{namespace}::{name}" if namespace else name
        print(f"{target}: file-local `{qualified}` is defined in {len(places)} of its sources:")
        for path, line, kind in places:
            print(f"  {os.path.relpath(path, REPO)}:{line}: {kind}")


def self_test(_options=None):
    """The fixture's two files clash on exactly three names, at the given lines."""
    sources = {os.path.join(FIXTURES, name) for name in ("first.cpp", "second.cpp")}
    with tempfile.TemporaryDirectory() as build_dir:
        # A unity batch and a lone compile, as the builds list them.
        batch = os.path.join(build_dir, "CMakeFiles", "fixture.dir", "Unity", "unity_0_cxx.cxx")
        os.makedirs(os.path.dirname(batch))
        with open(batch, "w", encoding="utf-8") as f:
            f.write(f'#include "{os.path.join(FIXTURES, "first.cpp")}"\n')
        entries = [
            {"directory": build_dir, "file": batch,
             "command": "c++ -o CMakeFiles/fixture.dir/Unity/unity_0_cxx.cxx.o -c " + batch},
            {"directory": build_dir, "file": os.path.join(FIXTURES, "second.cpp"),
             "command": "c++ -o CMakeFiles/fixture.dir/second.cpp.o -c second.cpp"},
        ]
        with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(entries, f)
        targets = target_sources([build_dir])
    found = [(t, ns, name, [(os.path.basename(p), line) for p, line, _ in places])
             for t, ns, name, places in find_clashes(targets)]
    expected = [
        ("fixture", "fixture", "Shared", [("first.cpp", 9), ("second.cpp", 12)]),
        ("fixture", "fixture", "kLimit", [("first.cpp", 21), ("second.cpp", 22)]),
        ("fixture", "fixture", "Row", [("first.cpp", 13), ("second.cpp", 16)]),
    ]
    if set(targets) != {"fixture"} or targets["fixture"] != sources:
        print(f"self-test: sources read {dict(targets)}, expected {sources}")
        return 1
    return 0 if found_as_expected(found, expected, "clashes") else 1


def check_builds(build_dirs, _options=None):
    """Checks the targets of the configured build folders; 1 when a name clashes."""
    targets = target_sources(build_dirs)
    if not targets:
        print("no target's sources found in the compile commands")
        return 1
    clashes = find_clashes(targets)
    report(clashes)
    files = len({s for sources in targets.values() for s in sources})
    print(f"{len(clashes)} clash(es) in {len(targets)} targets, {files} sources")
    return 1 if clashes else 0


def main():
    return main_with_self_test(__doc__.splitlines()[0], "build_dirs", "name a configured build folder",
                               self_test, check_builds)


if __name__ == "__main__":
    sys.exit(main())
