"""Names each test that ctest skipped, from its JUnit report, with the reasons that the test gave."""

import sys
import xml.etree.ElementTree as ElementTree


def reasons(output):
    """What follows each line that ends in ": Skipped", as Google Test and python_case.py tell a skip, up
    to a blank line."""
    lines = output.splitlines()
    for at, line in enumerate(lines):
        if line.endswith(": Skipped"):
            told = []
            for following in lines[at + 1 :]:
                if not following.strip() or following.startswith("[  SKIPPED"):
                    break
                told.append(following.strip())
            yield " ".join(told)


def main(report):
    for case in ElementTree.parse(report).iter("testcase"):
        if case.find("skipped") is not None:
            told = [reason for reason in reasons(case.findtext("system-out", "")) if reason]
            print(f"Skipped {case.get('name')}: {'; '.join(told) or 'no reason given'}")


if __name__ == "__main__":
    main(sys.argv[1])
