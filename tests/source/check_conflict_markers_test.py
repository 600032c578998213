"""The conflict-marker check on small trees of its own: a file with a merge
left unresolved is named at each marker's line, in a git tree and in plain
folders alike; text that only looks like a marker passes."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_conflict_markers  # noqa: E402

# Built here so that this file holds no marker of its own.
OURS, BASE, MIDDLE, THEIRS = "<" * 7, "|" * 7, "=" * 7, ">" * 7
CONFLICT = f"intro\n{OURS} HEAD\none side\n{MIDDLE}\nother side\n{THEIRS} branch\nend\n"


def write(root, files):
    for path, data in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)


class ConflictMarkers(unittest.TestCase):
    def test_each_marker_is_found_at_its_line(self):
        cases = [
            ("a two-sided conflict", CONFLICT, [2, 4, 6]),
            ("a three-way conflict (diff3)",
             f"{OURS} ours\na\n{BASE} base\nb\n{MIDDLE}\nc\n{THEIRS} theirs\n", [1, 3, 5, 7]),
            ("a lone opening marker", f"text\n{OURS} HEAD\n", [2]),
            ("a lone closing marker", f"{THEIRS} main\n", [1]),
            ("a marker with nothing after it", f"{OURS}\nx\n{MIDDLE}\ny\n{THEIRS}\n", [1, 3, 5]),
            ("an underline of '=' is Markdown", f"Title\n{MIDDLE}\ntext\n", []),
            ("markers not at a line's start", f"  {OURS} HEAD\nsay {THEIRS} no\n", []),
            ("eight of them are no marker", f"{OURS}< HEAD\n{THEIRS}>\n", []),
        ]
        for name, text, lines in cases:
            with self.subTest(name):
                self.assertEqual([n for n, _ in check_conflict_markers.markers(text)], lines)

    def test_a_tree_names_the_files_with_markers_and_skips_binary_ones(self):
        files = {
            "README.md": "# Title\n\nText.\n",
            "docs/page.md": CONFLICT,
            "src/a.cpp": f"int a;\n{THEIRS} theirs\n",
            "tests/corpus/input": b"\0" + CONFLICT.encode(),  # a fuzzer's input, not text
        }
        expected = ["docs/page.md:2:", "docs/page.md:4:", "docs/page.md:6:", "src/a.cpp:2:"]
        for kind in ("plain folders", "a git tree"):
            with self.subTest(kind), tempfile.TemporaryDirectory() as root:
                write(root, files)
                if kind == "a git tree":
                    subprocess.run(["git", "init", "-q", root], check=True)
                    # Ignored files are not the tree's: a build folder's copy passes.
                    write(root, {".gitignore": "build/\n", "build/copy.md": CONFLICT})
                faults = check_conflict_markers.check(root)
                self.assertEqual([f.split(" ", 1)[0] for f in faults], expected, faults)

    def test_a_clean_tree_passes_and_the_program_exits_1_on_a_marker(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {"a.md": "fine\n"})
            program = [sys.executable, check_conflict_markers.__file__, root]
            clean = subprocess.run(program, capture_output=True, text=True)
            self.assertEqual((clean.returncode, clean.stdout), (0, ""))
            write(root, {"b.md": CONFLICT})
            broken = subprocess.run(program, capture_output=True, text=True)
            self.assertEqual(broken.returncode, 1)
            self.assertIn("conflict marker: b.md:2:", broken.stdout)


if __name__ == "__main__":
    unittest.main()
