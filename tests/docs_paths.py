#!/usr/bin/env python3
"""Checks that every path a document names in backticks exists in the source tree.
Usage: docs_paths.py SOURCE_ROOT DOCUMENT... Prints each missing path with its line and exits 1."""
import os
import re
import sys

PATH = re.compile(r"`([A-Za-z0-9_.-]+(?:/[A-Za-z0-9_.-]*)+)`")


def main():
    root, documents = sys.argv[1], sys.argv[2:]
    missing = 0
    for document in documents:
        with open(os.path.join(root, document), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                for path in PATH.findall(line):
                    if not os.path.exists(os.path.join(root, path)):
                        print(f"{document}:{number}: `{path}` does not exist")
                        missing += 1
    if missing:
        print(f"{missing} path(s) missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
