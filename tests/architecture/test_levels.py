"""Every test of a build folder carries exactly one level label, so that
`ctest -L unit`, `-L widget`, `-L x11` and `-L e2e` between them run every
test once.

Usage: test_levels.py <ctest> <build folder>
"""

import json
import subprocess
import sys

LEVELS = {"unit", "widget", "x11", "e2e"}


def labels(test):
    for prop in test.get("properties", []):
        if prop["name"] == "LABELS":
            return set(prop["value"])
    return set()


def misfiled(tests):
    """Names of the tests with no level label or more than one."""
    return [t["name"] for t in tests if len(labels(t) & LEVELS) != 1]


def main(ctest, build):
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build],
                             capture_output=True, text=True, check=True).stdout
    tests = json.loads(listing)["tests"]
    bad = misfiled(tests)
    for name in bad:
        print(f"{name}: not exactly one of the labels {', '.join(sorted(LEVELS))}")
    print(f"{len(tests)} tests, {len(bad)} without exactly one level label")
    return 1 if bad or not tests else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
