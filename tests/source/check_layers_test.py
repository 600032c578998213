"""The layer check on a small tree of its own: each rule it holds is broken
once, and a tree that keeps them passes."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402

CMAKE = """set(CONSOLE_CORE_LAYERS
    console          # the game's header
    console/low      # a comment, as the real list has
    console/high)
"""

# A tree that keeps every rule.
SOUND = {
    "console/console.h": '#include <string>\n',
    "console/low/a.h": '#include "console/console.h"\n',
    "console/high/b.cpp": '#include "console/low/a.h"\n#include "console/high/b.h"\n',
    "console/high/b.h": "",
    "console/view_seam.h": '#include "console/high/b.h"\n#include "console/low/a.h"\n',
    "console/window/w.cpp": '#include <X11/Xlib.h>\n#include "console/view_seam.h"\n'
                            '#include "console/window/w.h"\n',
    "console/window/w.h": "",
    "console/terminal/t.cpp": '#include "console/view_seam.h"\n',
    "console/testing/h.cpp": '#include "console/high/b.h"\n',
    "adventure/g.cpp": '#include "console/console.h"\n#include "adventure/g.h"\n',
    "adventure/g.h": "",
}


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "cmake"))
        with open(os.path.join(root, "cmake", "ConsoleCore.cmake"), "w") as f:
            f.write(CMAKE)
        for path, text in {**SOUND, **changes}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        layers = check_layers.core_layers(root)
        return layers, *check_layers.check(root, layers)


class LayerCheck(unittest.TestCase):
    def test_a_sound_tree_passes_and_its_pairs_are_listed(self):
        layers, pairs, faults = run({})
        self.assertEqual(layers, ["console", "console/low", "console/high"])
        self.assertEqual(faults, [])
        self.assertEqual(pairs, {("console/low", "console"): 1, ("console/high", "console/low"): 1})

    def test_each_broken_rule_is_named(self):
        cases = [
            ("an upward pair", {"console/low/a.h": '#include "console/high/b.h"\n'},
             "console/low/a.h: console/high/b.h: runs upward"),
            ("the core includes the seam",
             {"console/high/b.h": '#include "console/view_seam.h"\n'},
             "console/high/b.h: console/view_seam.h: the core includes no view"),
            ("the core includes a view",
             {"console/high/b.h": '#include "console/window/w.h"\n'},
             "console/high/b.h: console/window/w.h: the core includes no view"),
            ("the core includes the test support",
             {"console/low/a.h": '#include "console/testing/h.h"\n'},
             "console/low/a.h: console/testing/h.h: the core includes no view"),
            ("a view past the seam", {"console/terminal/t.cpp": '#include "console/low/a.h"\n'},
             "console/terminal/t.cpp: console/low/a.h: a view includes only"),
            ("a view includes another",
             {"console/terminal/t.cpp": '#include "console/window/w.h"\n'},
             "console/terminal/t.cpp: console/window/w.h: a view includes only"),
            ("X outside the window", {"console/terminal/t.cpp": '#include <X11/Xlib.h>\n'},
             "console/terminal/t.cpp: <X11/Xlib.h>: X is the window view's alone"),
            ("X in the core", {"console/high/b.cpp": '#include <GL/gl.h>\n'},
             "console/high/b.cpp: <GL/gl.h>: X is the window view's alone"),
            ("the game past its header", {"adventure/g.cpp": '#include "console/low/a.h"\n'},
             "adventure/g.cpp: console/low/a.h: the game includes only console/console.h"),
            ("the game includes a view", {"adventure/g.cpp": '#include "console/window/w.h"\n'},
             "adventure/g.cpp: console/window/w.h: the game includes only"),
            ("the window includes packaging",
             {"console/window/w.cpp": '#include "packaging/x.h"\n'},
             "console/window/w.cpp: packaging/x.h: the application's"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                _, _, faults = run(change)
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(fault), faults[0])


if __name__ == "__main__":
    unittest.main()
