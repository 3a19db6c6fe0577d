#!/usr/bin/env python3
"""Counts the tests in JUnit-style XML reports: ctest's --output-junit and
GoogleTest's --gtest_output=xml (or GTEST_OUTPUT).

usage: count-tests.py REPORT...
Prints "PASSED FAILED SKIPPED" summed over all reports.
"""
import sys
import xml.etree.ElementTree as ElementTree


def outcome(case):
    # ctest: status run|fail|notrun|disabled; GoogleTest: status run|notrun
    # and result completed|skipped|suppressed, a <failure> per failed check.
    if case.find("failure") is not None or case.get("status") == "fail":
        return "failed"
    if (case.find("skipped") is not None or case.get("status") in ("notrun", "disabled")
            or case.get("result") in ("skipped", "suppressed")):
        return "skipped"
    return "passed"


def main(paths):
    if not paths:
        sys.exit(__doc__.strip())
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    for path in paths:
        try:
            root = ElementTree.parse(path).getroot()
        except ElementTree.ParseError as error:
            # Show what broke.
            line = error.position[0]
            with open(path, errors="replace") as report:
                text = report.read().splitlines()[max(0, line - 2):line + 1]
            sys.exit(f"{path}: {error}\n" + "\n".join(text))
        for case in root.iter("testcase"):
            # GoogleTest's list of tests (--gtest_list_tests, as ctest's
            # discovery runs it) names cases that did not run: no status.
            if case.get("status") is not None:
                counts[outcome(case)] += 1
    print(counts["passed"], counts["failed"], counts["skipped"])


if __name__ == "__main__":
    main(sys.argv[1:])
