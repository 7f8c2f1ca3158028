"""What the checking scripts' self-tests share: a check run over its fixture must find exactly
the fixture's planted faults, and the command line that runs the self-test before the check."""

import argparse


def found_as_expected(found, expected, what):
    """True when `found` and `expected` hold the same findings in any order; otherwise prints
    both lists and returns False."""
    if sorted(found) == sorted(expected):
        print(f"self-test: the fixture's {what} are found, and nothing else")
        return True
    print("self-test: found")
    for finding in found:
        print(f"  {finding}")
    print("expected")
    for finding in expected:
        print(f"  {finding}")
    return False


def main_with_self_test(description, operands_name, missing, self_test, check, add_options=None):
    """Parses `[--self-test] [OPTION...] OPERAND...` (the options a check adds with
    `add_options(parser)`): the self-test runs first and stops the run when it fails or no operand
    is named; otherwise an operand is required. Returns `check(operands, options)`."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--self-test", action="store_true")
    if add_options:
        add_options(parser)
    parser.add_argument(operands_name, nargs="*")
    args = parser.parse_args()
    operands = getattr(args, operands_name)
    if args.self_test:
        failed = self_test(args)
        if failed or not operands:
            return failed
    elif not operands:
        parser.error(missing)
    return check(operands, args)
