#!/usr/bin/env python3
"""Checks every #include "..." of the sources against the table of allowed folder-to-folder includes.

Every library exports the project root, so an upward include of a header-only piece would compile and
link; this test is the guard. Usage: layering.py SOURCE_ROOT. Prints each include outside the table as
"file:line: ..." and exits 1 when there is one.
"""

import os
import re
import sys

# Folders, most specific first; a file belongs to the first folder its path starts with.
ENGINE = "engine"
WINDOW = "engine/window"  # a library of its own: only the app and its tests link SDL
BELOW_THE_WALL = ["shared", "platform", "core/data", "core/ports", "core/content", "core/services",
                  "core/startup", "core/login", "core/composition"]
GAME = ["world", "economy", "ui", "interaction", "tutorial"]
ON_TOP = ["app", "tools", "bench"]  # may include everything
FOLDERS = [WINDOW, ENGINE] + BELOW_THE_WALL + GAME + ON_TOP

# What each folder may include besides itself: each layer below the wall sees the layers listed before
# it; the game's folders see each other and everything below the wall.
ALLOWED = {ENGINE: set(), WINDOW: {ENGINE}}
_seen = {ENGINE}
for _folder in BELOW_THE_WALL:
    ALLOWED[_folder] = set(_seen)
    _seen.add(_folder)
for _folder in GAME:
    ALLOWED[_folder] = _seen | set(GAME)
for _folder in ON_TOP:
    ALLOWED[_folder] = set(FOLDERS)

# Tests: tests/<folder>/ may include its whole layer (tests/core/startup may compose with
# core/composition) and what that layer may include, the shared test helpers, the fixtures of the tests
# of those folders, and the tools (the local platform service and the data-file tool are test
# equipment). tests/app and tests/tools test everything.
TEST_SUPPORT = "tests/support"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def folder_of(path):
    for folder in FOLDERS:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def allowed_for_test(tested):
    if tested is None or tested in ON_TOP:
        return None  # everything
    layer = tested.split("/")[0]
    seen = {tested}
    for folder in FOLDERS:
        if folder.split("/")[0] == layer and folder != WINDOW or folder == tested:
            seen |= ALLOWED[folder] | {folder}
    return seen | {"tests/" + f for f in seen} | {TEST_SUPPORT, "tools"}


def resolve(root, including, target):
    """The include's path relative to the root: as written, beside the including file, or below tests/."""
    for base in ("", os.path.dirname(including), "tests"):
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top.startswith((".", "build")) or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def check(root):
    faults = []
    for path in source_files(root):
        if path.startswith("tests/"):
            inner = path[len("tests/"):]
            unit = "tests/" + (folder_of(inner) or inner.split("/")[0])
            allowed = allowed_for_test(folder_of(inner))
        else:
            unit = folder_of(path)
            if unit is None:
                continue  # not a source folder (assets, docs, scripts)
            allowed = ALLOWED[unit]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                if target is None:
                    continue  # a system or generated header
                if target.startswith("tests/"):
                    inner = target[len("tests/"):]
                    target_unit = "tests/" + (folder_of(inner) or inner.split("/")[0])
                else:
                    target_unit = folder_of(target)
                if target_unit is None or target_unit == unit or allowed is None:
                    continue
                if target_unit not in allowed:
                    faults.append(f'{path}:{number}: #include "{match.group(1)}": {unit} may not include '
                                  f"{target_unit}")
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: layering.py SOURCE_ROOT", file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) outside the layering table")
        return 1
    print("every include keeps to the layering table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
