#!/usr/bin/env python3
"""Fails on a merge's conflict markers left in any file of the tree: the
lines git writes around the two sides of a conflict (seven '<', '|', '='
or '>' at the start of a line). A '=' line counts only after an opening
marker, since Markdown and comments may underline with it.

Reads the files git knows (tracked, and new ones not ignored), or every file
under the root when it is no git tree. Files with a NUL byte are skipped.

Run from anywhere: python3 scripts/check_conflict_markers.py [ROOT]
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OPENING = re.compile(r"^(<{7}|\|{7})(\s|$)")
CLOSING = re.compile(r"^>{7}(\s|$)")
MIDDLE = re.compile(r"^={7}\s*$")
SKIPPED_FOLDERS = (".git",)


def tree_files(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            capture_output=True, check=True).stdout
        names = sorted({name for name in listed.decode().split("\0") if name})
        return [name for name in names if os.path.isfile(os.path.join(root, name))]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, folders, names in os.walk(root):
            folders[:] = [f for f in folders
                          if f not in SKIPPED_FOLDERS and not f.startswith("build")]
            found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
        return sorted(found)


def markers(text):
    """(line number, line) of each conflict marker in text."""
    found, opened = [], False
    for number, line in enumerate(text.splitlines(), 1):
        if OPENING.match(line):
            opened = True
        elif CLOSING.match(line):
            opened = False
        elif not (opened and MIDDLE.match(line)):
            continue
        found.append((number, line))
    return found


def check(root):
    faults = []
    for name in tree_files(root):
        try:
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
        except OSError as error:
            faults.append(f"{name}: cannot be read: {error.strerror}")
            continue
        if b"\0" in data:
            continue
        text = data.decode("utf-8", errors="replace")
        faults += [f"{name}:{number}: {line.rstrip()}" for number, line in markers(text)]
    return faults


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    faults = check(root)
    for fault in faults:
        print(f"conflict marker: {fault}")
    if faults:
        print("check_conflict_markers: resolve the merge in each file above", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
