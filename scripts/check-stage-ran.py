#!/usr/bin/env python3
"""Checks that a CI stage's test run ran every program it expects.

Usage: check-stage-ran.py JUNIT_XML EXPECTED_LIST...

JUNIT_XML is what `ctest --output-junit` wrote; each EXPECTED_LIST names one program a line ('#'
starts a comment): the build's stage-<stage>.txt, and for a stage that selects its tests by label
a list kept in the repository, which a lost label does not shorten. A test named after the program, or <program>.<Suite> in a build that
runs suites one by one, counts when it ran (passed or failed: ctest reports the failures itself).
Exits non-zero, naming them, when an expected program did not run, so a lost label or a program
left out of the build cannot pass a stage empty.
"""
import sys
import xml.etree.ElementTree as ElementTree


def main():
    junit, expected_lists = sys.argv[1], sys.argv[2:]
    expected = []
    for expected_list in expected_lists:
        with open(expected_list, encoding="utf-8") as f:
            names = [line.split("#", 1)[0].strip() for line in f]
        expected += [name for name in names if name and name not in expected]
    ran = set()
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        if case.get("status") in ("run", "fail"):
            ran.add(case.get("name", "").split(".", 1)[0])
    missing = [program for program in expected if program not in ran]
    if not expected:
        print(f"{' '.join(expected_lists)}: the stage expects no program", file=sys.stderr)
        return 1
    for program in missing:
        print(f"stage check: {program} did not run", file=sys.stderr)
    print(f"stage check: {len(expected) - len(missing)} of {len(expected)} expected programs ran")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
