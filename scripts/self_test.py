"""What the checking scripts' self-tests share: a check run over its fixture must find exactly
the fixture's planted faults."""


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
