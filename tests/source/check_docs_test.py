"""The documents' check on a small tree of its own: a tree whose documents
say what its sources do passes, and each kind of drift is named."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_docs  # noqa: E402

ARCHITECTURE = """# Architecture

## The layers

```
 app/                  the application
    v
 console/window/       a view
 console/testing/      beside the core
    v
 console/              the core, top down:
         high/         the upper layer
         low/          the lower layer
         (root)        the game's header
```

## One key

Following that path means opening **4 files**:

| Thread | File | Through |
|---|---|---|
| window | `console/window/loop.cpp` | `RunLoop` |
| window | `console/high/take.h` | `Take` |
| window | `console/high/take.cpp` | `Take`, `Queue::Add` |
| game | `console/low/show.cpp` | `Show` |

## The two threads

| Thread | Runs |
|---|---|
| window | `RunLoop` |
| game | `Show` |

## Next
"""

SOUND = {
    "cmake/ConsoleCore.cmake": "set(CONSOLE_CORE_LAYERS\n  console  # the header\n"
                               "  console/low\n  console/high)\n",
    "docs/architecture.md": ARCHITECTURE,
    "console/console.h": "void Show();\n",
    "console/window/loop.cpp": '#include "console/high/take.h"\n'
                               "void RunLoop() {\n  while (true) Take(1);\n}\n",
    "console/high/take.h": "void Take(int code);\n",
    "console/high/take.cpp": "struct Queue { void Add(int); };\n"
                             "void Queue::Add(int) {}\n"
                             "void Take(int code)\n{\n  Queue().Add(code);\n}\n",
    "console/low/show.cpp": "// The game thread's own start.\nvoid Show() {}\n",
    "console/testing/h.cpp": "",
    "adventure/places.h": "inline constexpr Place Places[] = {\n"
                          '    {.description = {"One."}, .exits = "SOUTH", .leadsTo = {2}},\n'
                          '    {.description = {"Two."},\n     .exits = "NORTH", .leadsTo = {1}},\n'
                          "};\n",
    "README.md": "Two places, one monster. See `console/high/take.cpp`, "
                 "[the layers](docs/architecture.md#the-layers), [it](https://example.org/x) "
                 "and [here](#see).\n"
                 "## See\n",
    "packaging/morrowvane.6.in": "Two\nplaces and ten minutes.\n",
    "adventure/run_game.cpp": "  STEP(TimeLimitMinutes = 10);\n",
    "console/page.h": "constexpr int Width = 80;\nconstexpr int Height = 30;\n",
    "adventure/endings.h": "void FirstEnding();\nvoid SecondEnding();\n",
    "packaging/morrowvane.metainfo.xml.in": "An 80×30 screen and two endings.\n",
}

# A constant, a pair of constants and a table's rows counted, as the real
# table holds them, on the fixture's files.
FACTS = [
    ("the time limit", ("packaging/morrowvane.6.in",), r"\b(\w+) minutes",
     check_docs.held("adventure/run_game.cpp", r"TimeLimitMinutes = (\d+)\b")),
    ("the screen", ("packaging/morrowvane.metainfo.xml.in",), r"\b(\d+)×(\d+) screen",
     check_docs.held("console/page.h", r"Width = (\d+);.*?Height = (\d+);",
                     of=lambda w, h: (w, h))),
    ("the endings", ("packaging/morrowvane.metainfo.xml.in",), r"\b(\w+) endings",
     check_docs.held("adventure/endings.h", r"(.*)", r"\bvoid \w+Ending\(\);", of=len)),
]


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**SOUND, **changes}.items():
            if text is None:
                continue
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return check_docs.check(root, FACTS)


def edit(old, new):
    assert old in ARCHITECTURE, old
    return {"docs/architecture.md": ARCHITECTURE.replace(old, new)}


class DocsCheck(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        self.assertEqual(run({}), [])

    def test_each_drift_is_named(self):
        cases = [
            ("a named file that is gone",
             {"README.md": "Two places. See `console/high/gone.cpp`.\n"},
             "README.md:1: names console/high/gone.cpp, which is not in the tree"),
            ("a link to a file that is gone",
             {"README.md": "Two places. [Gone](docs/gone.md).\n"},
             "README.md:1: links to docs/gone.md, which is not in the tree"),
            ("a link to a heading that is gone",
             {"README.md": "Two places. [Gone](docs/architecture.md#no-such-heading).\n"},
             "README.md:1: links to docs/architecture.md#no-such-heading, a heading"),
            ("a count the table does not hold",
             edit("**4 files**", "**3 files**"), "says 3 files, the table lists 4"),
            ("a file of the path that is gone",
             edit("`console/low/show.cpp`", "`console/low/shown.cpp`"),
             "names console/low/shown.cpp, which is not in the tree"),
            ("a file listed twice",
             edit("| game | `console/low/show.cpp` | `Show` |",
                  "| game | `console/low/show.cpp` | `Show` |\n"
                  "| game | `console/low/show.cpp` | `Show` |"),
             "console/low/show.cpp is listed 2 times"),
            ("a name its file does not define",
             edit("| `Take`, `Queue::Add` |", "| `Take`, `Queue::Remove` |"),
             "console/high/take.cpp does not define Queue::Remove"),
            ("a name only declared, not defined",
             {"console/high/take.cpp": "void Queue::Add(int) {}\nvoid Take(int code);\n"},
             "console/high/take.cpp does not define Take"),
            ("a header that does not declare its name",
             {"console/high/take.h": "void Put(int code);\n"},
             "console/high/take.h does not declare Take"),
            ("a file nothing above reaches",
             {"console/window/loop.cpp": "void RunLoop() {}\n"},
             "nothing above console/high/take.h calls or uses Take or includes it"),
            ("the layers drawn in another order",
             edit("         high/         the upper layer\n"
                  "         low/          the lower layer\n",
                  "         low/          the lower layer\n"
                  "         high/         the upper layer\n"),
             "drawn top down as console/low, console/high, console;"),
            ("a view's folder not drawn", {"console/browser/page.cpp": "int page;\n"},
             "console/browser/ is neither a core layer nor drawn beside them"),
            ("a folder drawn that is gone", {"console/testing/h.cpp": None},
             "console/testing/ is drawn but not in the tree"),
            ("a number of places in words", {"README.md": "Nine places, one monster.\n"},
             "README.md:1: says 9 places, Places has 2 rows"),
            ("a number of places across a line break",
             {"packaging/morrowvane.6.in": "Three\nplaces and ten minutes.\n"},
             "packaging/morrowvane.6.in:1: says 3 places, Places has 2 rows"),
            ("a number of places in figures", {"README.md": "It has 10 places.\n"},
             "README.md:1: says 10 places, Places has 2 rows"),
            ("a number other than its constant's",
             {"packaging/morrowvane.6.in": "Two\nplaces and nine minutes.\n"},
             "packaging/morrowvane.6.in:2: says 9 for the time limit, "
             "adventure/run_game.cpp has 10"),
            ("a document that no longer says it",
             {"packaging/morrowvane.6.in": "Two\nplaces and a short while.\n"},
             "packaging/morrowvane.6.in: no longer says the time limit"),
            ("a source that no longer holds it",
             {"adventure/run_game.cpp": "  STEP(Limit = 10);\n"},
             "adventure/run_game.cpp: no longer holds the time limit"),
            ("a pair other than its constants'",
             {"console/page.h": "constexpr int Width = 80;\nconstexpr int Height = 25;\n"},
             "packaging/morrowvane.metainfo.xml.in:1: says 80×30 for the screen, "
             "console/page.h has 80×25"),
            ("a count other than its table's rows",
             {"adventure/endings.h": "void FirstEnding();\nvoid SecondEnding();\n"
                                     "void ThirdEnding();\n"},
             "packaging/morrowvane.metainfo.xml.in:1: says 2 for the endings, "
             "adventure/endings.h has 3"),
            ("threads another line does not count",
             edit("## One key\n", "Its two threads, or three threads.\n\n## One key\n"),
             "docs/architecture.md:17: says three threads, the table under ## The two threads "
             "has 2 rows"),
            ("threads the heading does not count",
             edit("## The two threads", "## The three threads"),
             "says three threads, the table under ## The three threads has 2 rows"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                faults = run(change)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])


if __name__ == "__main__":
    unittest.main()
