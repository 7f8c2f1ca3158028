#!/usr/bin/env python3
"""Names a module's private headers from the module in every quoted include.

    python3 scripts/root-includes.py [--mend-only] <module folder> [other folders that include its headers...]

A header beside its includer keeps its bare name; one elsewhere under the module's src/ or tests/
becomes "<Module>/src/..." or "<Module>/tests/..." (the module's parent folder is on the include
path). An include that names an area folder the module no longer has, or a bare name not found
beside the file, is found by its file name when exactly one file of src/ and tests/ has it: so the
command also mends the includes of files moved between areas. Run it again after a merge.
With --mend-only it changes only the includes that name no file any more.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^(\s*#\s*include\s+")([^"]+)(".*)$')
SOURCES = ('.h', '.hpp', '.cpp', '.inl')


def files_under(folder):
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(SOURCES):
                yield os.path.join(root, name)


def main():
    args = sys.argv[1:]
    mend_only = args[:1] == ['--mend-only']
    if mend_only:
        args = args[1:]
    module = os.path.normpath(args[0])
    name = os.path.basename(module)
    parts = [p for p in ('src', 'tests') if os.path.isdir(os.path.join(module, p))]
    by_name = {}
    for part in parts:
        for path in files_under(os.path.join(module, part)):
            by_name.setdefault(os.path.basename(path), []).append(path)
    # First folders of the includes that meant a folder of src/ or tests/ (the areas, present or gone).
    areas = {d for part in parts for d in os.listdir(os.path.join(module, part))
             if os.path.isdir(os.path.join(module, part, d))}

    def rooted(path):
        return name + '/' + os.path.relpath(path, module).replace(os.sep, '/')

    def names_a_file(here, text):
        return any(os.path.isfile(os.path.join(base, text))
                   for base in [here, os.path.dirname(module)] + [os.path.join(module, p) for p in parts])

    def resolve(includer, text):
        here = os.path.dirname(includer)
        if mend_only and names_a_file(here, text):
            return text
        if '/' not in text and os.path.isfile(os.path.join(here, text)):
            return text
        if text.startswith(name + '/src/') or text.startswith(name + '/tests/'):
            target = os.path.join(os.path.dirname(module), text)
        else:
            first = text.split('/')[0]
            if '/' in text and first not in areas and (first == name or first in known_modules):
                return text  # an exported header or another module's
            target = None
            for part in parts:
                candidate = os.path.join(module, part, text)
                if os.path.isfile(candidate):
                    target = candidate
                    break
        if target is None or not os.path.isfile(target):
            found = by_name.get(os.path.basename(text), [])
            if len(found) != 1:
                return text
            target = found[0]
        if os.path.dirname(os.path.abspath(target)) == os.path.abspath(here):
            return os.path.basename(target)
        return rooted(target)

    # Folders that other modules' headers start with: never taken for a moved area of this one.
    known_modules = set()
    top = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
    for root, dirs, _ in os.walk(top):
        dirs[:] = [d for d in dirs if d not in ('.git', 'build')]
        if os.path.basename(root) == 'include':
            known_modules.update(dirs)
    known_modules.discard(name)

    changed = 0
    folders = [os.path.join(module, p) for p in ('src', 'tests', 'bench', 'fuzz')] + args[1:]
    for folder in folders:
        if not os.path.isdir(folder):
            continue
        for path in files_under(folder):
            with open(path, encoding='utf-8', newline='') as f:
                lines = f.readlines()
            out = []
            for line in lines:
                m = INCLUDE.match(line)
                if m:
                    new = resolve(path, m.group(2))
                    if new != m.group(2):
                        line = m.group(1) + new + m.group(3) + line[m.end(3):]
                        changed += 1
                out.append(line)
            if out != lines:
                with open(path, 'w', encoding='utf-8', newline='') as f:
                    f.writelines(out)
    print(f'{changed} includes rewritten')


if __name__ == '__main__':
    main()
