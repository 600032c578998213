#!/usr/bin/env python3
"""Holds the facts the documents state to the sources they describe:

- every file a document names by its path exists, and every link of a
  Markdown document to a file or a heading of the tree leads there;
- the key's path in docs/architecture.md: the count it states is the count
  of files its table lists, each once; each name a row goes through is
  defined in that row's file; and each file is reached from a file above it,
  by a call or a use of that name, or (a header) by an include, unless it is
  the first of its thread's rows;
- the layers drawn in docs/architecture.md are those of CONSOLE_CORE_LAYERS
  (cmake/ConsoleCore.cmake) in their order, top down, and every other folder
  under console/ with sources is drawn beside them;
- wherever a document says how many places the island has, it says the
  number of rows of Places (adventure/places.h);
- the counts a newcomer reads (the time limit, the endings, the screen's
  size, the colours, the rhythm, the key stores' sizes, the test command's
  stages, ...) are those of the constants or tables of the sources that hold
  them (FACTS), and every count of the threads is the threads table's.

Run from anywhere: python3 scripts/check_docs.py [ROOT]
"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARCHITECTURE = "docs/architecture.md"
# The documents a reader meets; each is checked where it exists.
DOCUMENTS = ("README.md", "CONTRIBUTING.md", "docs/*.md", "tests/screens/README.md",
             "packaging/morrowvane.6.in", "packaging/morrowvane.metainfo.xml.in")
NUMBERS = ("zero one two three four five six seven eight nine ten eleven twelve thirteen "
           "fourteen fifteen sixteen seventeen eighteen nineteen twenty").split()
SOURCE_ENDINGS = (".cpp", ".h", ".py", ".sh", ".md", ".txt", ".cmake", ".in", ".js", ".html",
                  ".css", ".xml", ".desktop")
PATH = re.compile(r"`((?:\.?[\w.-]+/)+[\w.-]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def documents(root):
    found = []
    for pattern in DOCUMENTS:
        found += sorted(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, pattern)))
    return found


def named_paths(root):
    """Faults for each path a document names that is not there. A path with a
    placeholder (N, *, <view>) or one written into a build tree is no file."""
    faults = []
    for doc in documents(root):
        for number, line in enumerate(read(root, doc).splitlines(), 1):
            for path in PATH.findall(line):
                if not path.endswith(SOURCE_ENDINGS) or path.startswith(("build", "/", "~")):
                    continue
                if re.search(r"[*<>]|_N\.|\bNAME\b", path):
                    continue
                if not os.path.exists(os.path.join(root, path)):
                    faults.append(f"{doc}:{number}: names {path}, which is not in the tree")
    return faults


LINK = re.compile(r"\]\(([^)\s]+)\)")


def slug(heading):
    """The anchor a Markdown heading gets: lower case, punctuation dropped,
    spaces as hyphens."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def links(root):
    """Faults for each link of a Markdown document to a file of the tree that
    is not there, or to a heading the file does not have."""
    faults = []
    for doc in documents(root):
        if not doc.endswith(".md"):
            continue
        for number, line in enumerate(read(root, doc).splitlines(), 1):
            for target in LINK.findall(line):
                if re.match(r"[a-z]+:", target):
                    continue  # a web address
                path, _, anchor = target.partition("#")
                file = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
                if not os.path.exists(os.path.join(root, file)):
                    faults.append(f"{doc}:{number}: links to {path}, which is not in the tree")
                elif anchor and file.endswith(".md"):
                    headings = re.findall(r"^#+ (.*)$", read(root, file), re.M)
                    if anchor not in map(slug, headings):
                        faults.append(f"{doc}:{number}: links to {target}, a heading {file} lacks")
    return faults


# The key's path -----------------------------------------------------------

def key_path(text):
    """(stated count or None, [(thread, file, [names])]) from the table whose
    header is | Thread | File | Through |."""
    stated = re.search(r"Following that path means opening \*\*(\d+) files\*\*", text)
    rows, inside = [], False
    for line in text.splitlines():
        cells = None
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if cells == ["Thread", "File", "Through"]:
            inside = True
            continue
        if not inside:
            continue
        if cells is None:
            if rows:
                break
            continue
        if set(cells[0]) <= set("-: "):
            continue
        path = re.findall(r"`([^`]+)`", cells[1])
        rows.append((cells[0], path[0] if path else cells[1], re.findall(r"`([^`]+)`", cells[2])))
    return (int(stated.group(1)) if stated else None), rows


def strip_comments(code):
    code = re.sub(r"/\*.*?\*/", " ", code, flags=re.S)
    return re.sub(r"//[^\n]*", " ", code)


def defines(code, name):
    """Whether code defines name: a function with a body, a variable with a
    value, a class, or a macro. A qualified name (KeyQueue::Add) must be
    written so."""
    code = strip_comments(code)
    last = name.split("::")[-1]
    word = re.escape(name)
    if re.search(rf"^\s*#\s*define\s+{re.escape(last)}\b", code, re.M):
        return True
    if re.search(rf"\b(class|struct|enum|using)\s+{re.escape(last)}\b", code):
        return True
    if re.search(rf"(?<![\w.>:]){word}\s*=([^=]|$)", code, re.M):
        return True
    for found in re.finditer(rf"(?<![\w.>:]){word}\s*\(", code):
        depth, at = 0, found.end() - 1
        while at < len(code):
            depth += {"(": 1, ")": -1}.get(code[at], 0)
            at += 1
            if depth == 0:
                break
        rest = re.match(r"(\s*(const|override|final|noexcept|->\s*[\w:<>&*, ]+))*\s*([{;:,)=])",
                        code[at:])
        if rest and rest.group(3) == "{":
            return True
    return False


def includes_closure(root, start):
    seen, todo = set(), [start]
    while todo:
        path = todo.pop()
        if path in seen or not os.path.isfile(os.path.join(root, path)):
            continue
        seen.add(path)
        todo += INCLUDE.findall(read(root, path))
    return seen


def check_key_path(root):
    faults = []
    text = read(root, ARCHITECTURE)
    stated, rows = key_path(text)
    where = f"{ARCHITECTURE}, the key's path"
    if not rows:
        return [f"{where}: no table headed | Thread | File | Through |"]
    files = [path for _, path, _ in rows]
    for path in sorted({p for p in files if files.count(p) > 1}):
        faults.append(f"{where}: {path} is listed {files.count(path)} times")
    if stated != len(set(files)):
        faults.append(f"{where}: says {stated} files, the table lists {len(set(files))}")
    threads_seen = set()
    for index, (thread, path, names) in enumerate(rows):
        if not os.path.isfile(os.path.join(root, path)):  # named_paths says so
            threads_seen.add(thread)
            continue
        if not names:
            faults.append(f"{where}: {path} names nothing it goes through")
        code = read(root, path)
        for name in names:
            if name.endswith(".h") and "/" in name:
                if name not in INCLUDE.findall(code):
                    faults.append(f"{where}: {path} does not include {name}")
            elif path.endswith(".h"):
                if not re.search(rf"\b{re.escape(name.split('::')[-1])}\b", strip_comments(code)):
                    faults.append(f"{where}: {path} does not declare {name}")
            elif not defines(code, name):
                faults.append(f"{where}: {path} does not define {name}")
        if thread not in threads_seen:
            threads_seen.add(thread)
            continue
        above = [p for _, p, _ in rows[:index] if os.path.isfile(os.path.join(root, p))]
        used = any(re.search(rf"(?<![\w:])(\w+::)?{re.escape(n.split('::')[-1])}\b",
                             strip_comments(read(root, p)))
                   for p in above for n in names)
        included = path.endswith(".h") and any(path in includes_closure(root, p) for p in above)
        if not (used or included):
            header = " or includes it" if path.endswith(".h") else ""
            faults.append(f"{where}: nothing above {path} calls or uses "
                          f"{', '.join(names) or 'it'}{header}")
    return faults


# The layers ---------------------------------------------------------------

def core_layers(root):
    text = read(root, "cmake/ConsoleCore.cmake")
    block = re.search(r"set\(CONSOLE_CORE_LAYERS(.*?)\)", text, re.S)
    if not block:
        return None
    lines = (line.split("#", 1)[0] for line in block.group(1).splitlines())
    return [word for line in lines for word in line.split()]


def drawn_layers(text):
    """(core folders top down, other folders drawn) from the first code block
    under ## The layers."""
    section = re.search(r"^## The layers\n(.*?)^## ", text, re.S | re.M)
    block = re.search(r"^```\n(.*?)^```", section.group(1), re.S | re.M) if section else None
    if not block:
        return None, None
    core, others = [], []
    for line in block.group(1).splitlines():
        inner = re.match(r"^ {9}(\w+/|\(root\))\s", line)
        if inner:
            word = inner.group(1)
            core.append("console" if word == "(root)" else "console/" + word.rstrip("/"))
        outer = re.match(r"^ (console/\w+)/\s", line)
        if outer:
            others.append(outer.group(1))
    return core, others


def check_layers(root):
    where = f"{ARCHITECTURE}, the layers"
    layers = core_layers(root)
    if layers is None:
        return ["cmake/ConsoleCore.cmake: no CONSOLE_CORE_LAYERS"]
    core, others = drawn_layers(read(root, ARCHITECTURE))
    if core is None:
        return [f"{where}: no drawing in a code block under ## The layers"]
    faults = []
    if core != list(reversed(layers)):
        faults.append(f"{where}: drawn top down as {', '.join(core)}; cmake/ConsoleCore.cmake "
                      f"lists them top down as {', '.join(reversed(layers))}")
    console = os.path.join(root, "console")
    for name in sorted(os.listdir(console)):
        folder = f"console/{name}"
        if not os.path.isdir(os.path.join(root, folder)) or folder in layers:
            continue
        has_sources = any(n.endswith((".cpp", ".h"))
                          for _, _, ns in os.walk(os.path.join(root, folder)) for n in ns)
        if has_sources and folder not in others:
            faults.append(f"{where}: {folder}/ is neither a core layer nor drawn beside them")
    for folder in others:
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"{where}: {folder}/ is drawn but not in the tree")
    return faults


# The number of places -----------------------------------------------------

def place_count(root):
    text = read(root, "adventure/places.h")
    table = re.search(r"\bPlaces\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
    return len(re.findall(r"\{\s*\.description\s*=", table.group(1))) if table else None


def stated_place_counts(text):
    """(line, number) for each 'N places' in text, the number as a word or digits."""
    found = []
    words = "|".join(NUMBERS)
    for match in re.finditer(rf"\b({words}|\d+)\s+places\b", text, re.I):
        word = match.group(1).lower()
        number = int(word) if word.isdigit() else NUMBERS.index(word)
        found.append((text.count("\n", 0, match.start()) + 1, number))
    return found


def check_places(root):
    count = place_count(root)
    if count is None:
        return ["adventure/places.h: no table Places[] of .description rows"]
    faults = []
    for doc in documents(root):
        for line, number in stated_place_counts(read(root, doc)):
            if number != count:
                faults.append(f"{doc}:{line}: says {number} places, Places has {count} rows")
    return faults


# Numbers a document states that the sources hold: (what, the documents,
# the document's words with the number as a group, or a group for each of a
# pair such as 80×30, and where the sources hold it: held(...) below). A
# document that no longer says it in these words is named too, so the words
# change with the table.
class Unheld(Exception):
    """The source no longer holds the fact as the table reads it."""


def held(source, pattern, item=None, of=lambda *numbers: numbers[0]):
    """Reads a fact from source: the numbers of pattern's groups, given to of;
    or, with item, the matches of item within pattern's first group, given
    to of as one list (a table's rows to count, say)."""
    def value(root):
        path = os.path.join(root, source)
        text = read(root, source) if os.path.isfile(path) else ""
        found = re.search(pattern, text, re.S)
        if found and item is None:
            return of(*(int(g) for g in found.groups())), source
        if found:
            return of(re.findall(item, found.group(1))), source
        raise Unheld(source, pattern)
    return value


def files_matching(pattern):
    """The number of files of the tree a glob pattern matches."""
    def value(root):
        return len(glob.glob(os.path.join(root, pattern))), pattern
    return value


PLAYERS_DOCUMENTS = ("README.md", "packaging/morrowvane.6.in",
                     "packaging/morrowvane.metainfo.xml.in")
PAGE = "console/screen/page.h"
# "80×30", or the manual page's "80\(mu30"; "80 columns by 30 rows".
BY = r"(?:×|\\\(mu)"
TIME_LIMIT = held("console/console.h", r"DefaultTimeLimit = (\d+);")
PASSES_A_SECOND = held("adventure/timed_command.cpp", r"PassesPerSecond = (\d+);")
SCREEN_PIXELS = held(PAGE, r"ScreenWidth = (\d+);.*?ScreenHeight = (\d+);", of=lambda w, h: (w, h))
STAGES = r"(?m)^stages=\(([^)]*)\)"
TEXT_SCREEN = held(PAGE, r"CellWidth = (\d+);.*?CellHeight = (\d+);.*?ScreenWidth = (\d+);"
                   r".*?ScreenHeight = (\d+);", of=lambda cw, ch, sw, sh: (sw // cw, sh // ch))
FACTS = [
    ("the time limit", PLAYERS_DOCUMENTS + ("docs/browser.md",), r"\b(\w+) minutes(?! \d)",
     TIME_LIMIT),
    ("the time limit", ("docs/screen-reader.md",), r"instead of\s+(\w+) minutes",
     TIME_LIMIT),
    ("the time limit", (ARCHITECTURE,), r"\b(\w+)-minute limit|`: (\w+) unless `--minutes`",
     TIME_LIMIT),
    ("the time limits --minutes takes", PLAYERS_DOCUMENTS[:2] + ("docs/screen-reader.md",),
     r"\b(\d+) to\s+(\d+)\b(?! minutes)",
     held("console/console.h", r"DefaultTimeLimit = (\d+);.*?LongestTimeLimit = (\d+);",
          of=lambda shortest, longest: (shortest, longest))),
    ("the page's time limits", ("docs/screen-reader.md",), r"\b(\d+) to (\d+) minutes\b",
     held("web/index.html", r'<select id="minutes"(.*?)</select>', r'value="(\d+)"',
          of=lambda values: (min(map(int, values)), max(map(int, values))))),
    ("the endings", PLAYERS_DOCUMENTS[::2] + ("tests/screens/README.md",), r"\b(\w+) endings\b",
     held("adventure/endings.h", r"(.*)", r"\bvoid \w+Ending\(\);", of=len)),
    ("the text screen's columns and rows",
     ("README.md", "packaging/morrowvane.metainfo.xml.in", "docs/terminal.md",
      "docs/known-limits.md", ARCHITECTURE),
     rf"\b(\d+){BY}(\d+)(?= text screen| screen| or more| shows|;)",
     TEXT_SCREEN),
    ("the text screen's columns and rows", ("packaging/morrowvane.6.in",),
     r"\b(\d+) columns by (\d+) rows", TEXT_SCREEN),
    ("the screen's pixels", (ARCHITECTURE, "packaging/morrowvane.metainfo.xml.in"),
     rf"\b(\d+){BY}(\d+) (?:colour numbers|window)",
     SCREEN_PIXELS),
    ("the screen's pixels", ("packaging/morrowvane.6.in",), r"\b(\d+) by (\d+) pixels",
     SCREEN_PIXELS),
    ("the font's cell", PLAYERS_DOCUMENTS[1:], rf"\b(\d+){BY}(\d+) font",
     held(PAGE, r"CellWidth = (\d+);.*?CellHeight = (\d+);", of=lambda w, h: (w, h))),
    ("the palette's colours",
     PLAYERS_DOCUMENTS + ("docs/terminal.md", ARCHITECTURE),
     r"(?<![×\d])\b(\w+)(?: VGA)? colours\b",
     held("console/screen/frame.cpp", r"\bPalette = \{(.*?)\};", r"\b0x[0-9A-Fa-f]{6}\b",
          of=len)),
    ("the keyboard buffer's presses", (ARCHITECTURE,), r"keyboard buffer \((\d+) presses",
     held("console/keys/key_stores.h", r"KeyboardBuffer \{.*?Slots = (\d+);", of=lambda n: n - 1)),
    ("the command entry's passes a second", (ARCHITECTURE,),
     r"up to (\d+) passes a second|LimitRate\((\d+)\)",
     PASSES_A_SECOND),
    ("the command entry's passes a second", ("docs/performance.md",), r"\b(\d+) passes a second",
     PASSES_A_SECOND),
    ("the refresh thread's frames a second", (ARCHITECTURE,), r"about (\d+) times a second",
     held("console/time/timing.h", r"RefreshFirstSleepMs = (\d+);.*?RefreshSecondSleepMs = "
          r"(\d+);.*?PassesPerFrameStep = (\d+);",
          of=lambda first, second, passes: int(round(1000 / ((first + second) * passes), -1)))),
    ("the terminal's keys a pass", (ARCHITECTURE,), r"a batch of at most (\d+) a pass",
     held("console/terminal/terminal_input.cpp", r"KeysPerPass = (\d+);")),
    ("a screen reader's time to answer", (ARCHITECTURE,), r"a key unanswered for (\d+) ms",
     held("console/keys/key_intake.cpp", r"AnswerDue = std::chrono::milliseconds\((\d+)\)")),
    ("the wait for the rest of a screen", (ARCHITECTURE,), r"telling waits (\d+) ms",
     held("console/access/accessible_view.cpp", r"SettleMs = (\d+);")),
    ("a silent display's time", ("README.md", "packaging/morrowvane.6.in", "docs/known-limits.md"),
     r"(?:is given|answer within) (\w+)\s+seconds",
     held("console/window/start_deadline.h", r"StartUpAnswerSeconds = (\d+);")),
    ("a backend's functions", (ARCHITECTURE,), r"the (\w+) functions the core starts a view",
     held("console/program/start.h", r"struct ViewBackend \{(.*?)\n\};",
          r"(?m)^\s*[^/\s][^;]*;", of=len)),
    ("the browser's own core files", (ARCHITECTURE,),
     r"in (\w+) files of its own|the (\w+) `\*_browser\.cpp` files",
     files_matching("console/*/*_browser.cpp")),
    ("the test command's stages", ("CONTRIBUTING.md",), r"runs the (\w+) stages",
     held("scripts/test.sh", STAGES, r"\w+", of=len)),
    ("the stages after the plain one", ("CONTRIBUTING.md",), r"the other (\w+) run at once",
     held("scripts/test.sh", STAGES, r"\w+", of=lambda s: len(s) - 1)),
    ("the fuzzer's time", ("CONTRIBUTING.md",), r"fuzzer for (\d+) s\b",
     held("scripts/test.sh", r"FUZZ_SECONDS:-(\d+)")),
    ("the sanitized trees", ("CONTRIBUTING.md",), r"the (\w+) sanitized trees",
     held("scripts/test.sh", r"(.*)", r"(?m)^stage_\w+\(\) \{ stage_sanitized ", of=len)),
    ("Orca's speech rate in the tests", ("CONTRIBUTING.md",), r"at (\d+) words a minute",
     held("tests/access/a11y_session.py", r'"SPEECH_WPM", "(\d+)"')),
    ("the view modules", ("CONTRIBUTING.md",), r"its (\w+) view modules",
     held("CMakeLists.txt", r"(.*)", r"(?m)^morrowvane_view_module\(", of=len)),
    ("the C++ layout's columns", ("CONTRIBUTING.md",), r"Google's style, (\d+) columns",
     held(".clang-format", r"ColumnLimit: (\d+)")),
    ("the editors' columns", ("CONTRIBUTING.md",), r"no trailing\s+spaces, (\d+) columns",
     held(".editorconfig", r"max_line_length = (\d+)")),
]


def number(word):
    """A number in figures or in words; None for any other word."""
    if word.isdigit():
        return int(word)
    return NUMBERS.index(word.lower()) if word.lower() in NUMBERS else None


def shown(value):
    return "×".join(map(str, value)) if isinstance(value, tuple) else str(value)


def check_facts(root, facts):
    faults = []
    for what, docs, said, value in facts:
        try:
            value, source = value(root)
        except Unheld as unheld:
            source, pattern = unheld.args
            faults.append(f"{source}: no longer holds {what} as {pattern!r}: change FACTS in "
                          "scripts/check_docs.py with it")
            continue
        for doc in docs:
            if not os.path.isfile(os.path.join(root, doc)):
                continue
            text = read(root, doc)
            matches = []
            for m in re.finditer(said, text, re.I):
                numbers = tuple(number(g) for g in m.groups() if g is not None)
                stated = numbers[0] if len(numbers) == 1 else numbers
                matches.append((text.count("\n", 0, m.start()) + 1, stated, None in numbers))
            if not matches:
                faults.append(f"{doc}: no longer says {what} as {said!r}: change FACTS in "
                              "scripts/check_docs.py with it")
            for line, stated, not_a_number in matches:
                if not not_a_number and stated != value:
                    faults.append(f"{doc}:{line}: says {shown(stated)} for {what}, "
                                  f"{source} has {shown(value)}")
    return faults


def threads(root):
    """The count in the heading ## The N threads against its table's rows, and
    every other count of the threads the document states."""
    text = read(root, ARCHITECTURE)
    heading = re.search(r"^## The (\w+) threads\n(.*?)(?=^## )", text, re.S | re.M)
    if not heading:
        return []
    rows = [line for line in heading.group(2).splitlines()
            if line.startswith("|") and not set(line) <= set("|-: ")][1:]
    faults = []
    for match in re.finditer(r"\b(\w+) threads\b", text):
        stated = number(match.group(1))
        if stated is not None and stated != len(rows):
            line = text.count("\n", 0, match.start()) + 1
            faults.append(f"{ARCHITECTURE}:{line}: says {match.group(1)} threads, the table under "
                          f"## The {heading.group(1)} threads has {len(rows)} rows")
    return faults


def check(root, facts=FACTS):
    return (named_paths(root) + links(root) + check_key_path(root) + check_layers(root) +
            check_places(root) + check_facts(root, facts) + threads(root))


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print("check_docs: make each document above say what the sources do", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
