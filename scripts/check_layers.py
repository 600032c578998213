#!/usr/bin/env python3
"""Lists the include pairs between the console core's folders and fails on
any that runs upward, and on any door used wrongly:

- a core folder includes only itself and the folders below it, in the order
  of CONSOLE_CORE_LAYERS (cmake/ConsoleCore.cmake), and never a view, the
  test support or the seam;
- a view (any other folder under console/ but the test support) includes
  the core only through console/view_seam.h, and no other view;
- the game (adventure/) includes only the Console's game header;
- X, GLX and freeglut are included only by the window view;
- nothing under console/ or adventure/ includes app/ or packaging/.

Run from anywhere: python3 scripts/check_layers.py [--quiet]
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SEAM = "console/view_seam.h"
GAME_HEADER = "console/console.h"
TEST_SUPPORT = "console/testing"
WINDOW_VIEW = "console/window"
X_HEADERS = ("X11/", "GL/")


def core_layers(root):
    """The core's folders, lowest first, as cmake/ConsoleCore.cmake lists them."""
    with open(os.path.join(root, "cmake", "ConsoleCore.cmake")) as f:
        text = f.read()
    block = re.search(r"set\(CONSOLE_CORE_LAYERS(.*?)\)", text, re.S)
    if not block:
        sys.exit("check_layers: no CONSOLE_CORE_LAYERS in cmake/ConsoleCore.cmake")
    lines = (line.split("#", 1)[0] for line in block.group(1).splitlines())
    return [word for line in lines for word in line.split()]


def sources(root, top):
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def folder_of(path):
    return os.path.dirname(path)


def check(root, layers):
    """(pairs, faults): {(from folder, to folder): count} between core
    folders, and one line per include that breaks a rule."""
    rank = {folder: i for i, folder in enumerate(layers)}
    pairs, faults = {}, []

    def core_folder(path):
        folder = folder_of(path)
        return folder if folder in rank and path != SEAM else None

    for path in sorted(set(sources(root, "console")) | set(sources(root, "adventure"))):
        own = folder_of(path)
        for quote, target in includes(root, path):
            if quote == "<":
                if target.startswith(X_HEADERS) and own != WINDOW_VIEW:
                    faults.append(f"{path}: <{target}>: X is the window view's alone")
                continue
            if target.startswith(("app/", "packaging/")):
                faults.append(f"{path}: {target}: the application's, not this folder's")
                continue
            if not target.startswith("console/"):
                continue
            here, there = core_folder(path), core_folder(target)
            if own == "adventure":
                if target != GAME_HEADER:
                    faults.append(f"{path}: {target}: the game includes only {GAME_HEADER}")
            elif here:
                if there is None:
                    faults.append(f"{path}: {target}: "
                                  "the core includes no view, seam or test support")
                elif there != here:
                    pairs[(here, there)] = pairs.get((here, there), 0) + 1
                    if rank[there] > rank[here]:
                        faults.append(f"{path}: {target}: runs upward, {here} -> {there}")
            elif own != TEST_SUPPORT and path != SEAM:
                # a view: the seam, or its own folder
                if target != SEAM and folder_of(target) != own:
                    faults.append(f"{path}: {target}: "
                                  f"a view includes only {SEAM} and its own folder")
    return pairs, faults


def main():
    quiet = "--quiet" in sys.argv[1:]
    layers = core_layers(ROOT)
    pairs, faults = check(ROOT, layers)
    if not quiet:
        print("core layers, lowest first: " + " < ".join(layers))
        order = sorted(pairs.items(), key=lambda p: (layers.index(p[0][0]), layers.index(p[0][1])))
        for (here, there), count in order:
            print(f"  {here} -> {there}: {count}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
