#!/usr/bin/env python3
"""Writes the sources' narrow literals in a code page for clang, which takes no execution
character set but UTF-8.

Usage: codepage-overlay.py [--self-test] CODEPAGE OUTPUT_FOLDER SOURCE_ROOT FOLDER [FOLDER...]

gcc compiles a code-page target with -fexec-charset, so its narrow string and character literals
hold the code page's bytes while the sources stay UTF-8. For clang, every source or header under
the given folders whose narrow literals hold a character outside ASCII (written as itself or as a
\\u or \\U escape) is copied to OUTPUT_FOLDER with each such character written as octal escapes of
its bytes in the code page, nothing else changed, so every line keeps its number. OUTPUT_FOLDER
/overlay.yaml maps each source to its copy for clang's -ivfsoverlay, under the source's own name:
clang reads the copy, and its messages, file macros and debug lines name the source.

A copy or the map is written only when its text changed, so that a build that runs this before
each compile rebuilds nothing when no source changed. A file with a character the code page lacks
is left out of the map: the folders hold the sources of other code pages' targets too, and gcc
tells where such a file is compiled into this code page. A character outside ASCII in a narrow raw
string (which takes no escapes) is an error naming the file and line.

--self-test first transcodes a table of lines (literals of each kind beside comments, numbers with
digit separators and escapes) and exits 1 when one comes out other than written there.
"""
import json
import os
import re
import sys

from compile_commands import tree_files

ENCODINGS = {"936": "gb18030", "950": "cp950"}
SUFFIXES = (".cpp", ".cc", ".cxx", ".c", ".h", ".hpp", ".hh", ".inl")
# A literal's prefix: an encoding (narrow when there is none), then R for a raw literal.
PREFIX = re.compile(r"(u8|u|U|L)?(R)?$")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
PP_NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|['.0-9A-Za-z_])*")
UNIVERSAL = re.compile(r"\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8}))")


class CodePageError(Exception):
    pass


class NoForm(Exception):
    pass


def octal_escapes(character, encoding, where):
    try:
        encoded = character.encode(encoding)
    except UnicodeEncodeError:
        raise NoForm(where) from None
    return "".join(f"\\{byte:03o}" for byte in encoded)


def narrow_body(body, encoding, where):
    """A narrow literal's body with every character outside ASCII written in the code page."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            universal = UNIVERSAL.match(body, i)
            if universal:
                out.append(octal_escapes(chr(int(universal.group(1) or universal.group(2), 16)), encoding, where))
                i = universal.end()
            else:
                out.append(body[i:i + 2])
                i += 2
            continue
        out.append(c if ord(c) < 0x80 else octal_escapes(c, encoding, where))
        i += 1
    return "".join(out)


def transcode(text, encoding, name):
    """The text with its narrow literals in the code page, or None when it needs no change."""
    out = []
    i, line, changed = 0, 1, False
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
        elif c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            end = PP_NUMBER.match(text, i).end()
        elif c.isalpha() or c == "_":
            end = IDENTIFIER.match(text, i).end()
            prefix = PREFIX.match(text[i:end])
            if prefix and end < n and text[end] in "\"'":
                literal_end = literal_span(text, end, bool(prefix.group(2)))
                literal = text[end:literal_end]
                if not prefix.group(1):
                    new = narrow_literal(literal, bool(prefix.group(2)), encoding, f"{name}:{line}")
                    changed |= new != literal
                    literal = new
                out.append(text[i:end] + literal)
                line += text.count("\n", i, literal_end)
                i = literal_end
                continue
        elif c in "\"'":
            end = literal_span(text, i, False)
            literal = text[i:end]
            new = narrow_literal(literal, False, encoding, f"{name}:{line}")
            changed |= new != literal
            out.append(new)
            line += text.count("\n", i, end)
            i = end
            continue
        else:
            end = i + 1
        out.append(text[i:end])
        line += text.count("\n", i, end)
        i = end
    return "".join(out) if changed else None


def literal_span(text, start, raw):
    """Where the literal opening at text[start] (its quote) ends."""
    quote = text[start]
    if raw:
        open_paren = text.index("(", start)
        closing = ")" + text[start + 1:open_paren] + quote
        return text.index(closing, open_paren) + len(closing)
    i = start + 1
    while i < len(text) and text[i] != quote and text[i] != "\n":
        i += 2 if text[i] == "\\" else 1
    return min(i + 1, len(text))


def narrow_literal(literal, raw, encoding, where):
    body = literal[1:-1]
    if raw:
        if any(ord(c) >= 0x80 for c in body):
            raise CodePageError(f"{where}: a narrow raw string holds text outside ASCII; write it as a plain string")
        return literal
    return literal[0] + narrow_body(body, encoding, where) + literal[-1]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# (line, code page, what it must become: None for unchanged, an exception class for a refusal)
SELF_TEST = [
    ('f("买入");', "936", r'f("\302\362\310\353");'),
    ('f("買", \'A\');', "950", 'f("\\266\\122", \'A\');'),
    ('"\\u4e70" "a\\"买"', "936", r'"\302\362" "a\"\302\362"'),
    ('u8"买" u"买" U"买" L"买" LR"(买)"', "936", None),
    ('// "买"\n/* "买" */ int x;', "936", None),
    ("int n = 1'000; auto s = u8\"买\";", "936", None),
    ('R"x(买)x"', "936", CodePageError),
    ('"ḿ"', "950", NoForm),
]


def self_test():
    failed = False
    for line, codepage, expected in SELF_TEST:
        try:
            got = transcode(line, ENCODINGS[codepage], "self-test")
        except (CodePageError, NoForm) as error:
            got = type(error)
        if got != expected:
            print(f"self-test: {line!r} in code page {codepage} became {got!r}, not {expected!r}")
            failed = True
    if not failed:
        print("self-test: every line of the table is transcoded as written there")
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        failed = self_test()
        if failed or len(argv) == 2:
            return failed
        argv = argv[1:]
    if len(argv) < 5 or argv[1] not in ENCODINGS:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    encoding, output, root = ENCODINGS[argv[1]], os.path.abspath(argv[2]), os.path.abspath(argv[3])
    mapped = []
    try:
        for path in tree_files(root, argv[4:], SUFFIXES):
            with open(path, "rb") as f:
                raw = f.read()
            if max(raw, default=0) < 0x80 and b"\\u" not in raw and b"\\U" not in raw:
                continue
            relative = os.path.relpath(path, root)
            try:
                text = transcode(raw.decode("utf-8"), encoding, relative)
            except NoForm:
                continue
            if text is not None:
                copy = os.path.join(output, "sources", relative)
                write_if_changed(copy, text)
                mapped.append({"type": "file", "name": path, "external-contents": copy})
    except CodePageError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    overlay = {"version": 0, "case-sensitive": "true", "use-external-names": False, "roots": mapped}
    write_if_changed(os.path.join(output, "overlay.yaml"), json.dumps(overlay, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
