"""The 16 colours by the names console/console.h gives them (Black = 0 ...
White = 15), read from that header, as the expected screens write them; the
C++ tests take the same names from it (tests/support/colour_names.h). Each is
also a constant here in capitals: LightGrey is LIGHT_GREY."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "console",
                      "console.h")


def read_colours(path=HEADER):
    """{name: number} of the constants on the header's lines after the line
    that introduces the 16 colours."""
    with open(path) as f:
        lines = f.read().splitlines()
    start = next((n for n, line in enumerate(lines) if "The 16 colours" in line), None)
    if start is None:
        raise ValueError(f"{path}: no line introducing the 16 colours")
    found = {}
    for line in lines[start + 1:]:
        if not line.startswith("inline constexpr int "):
            break
        found.update((name, int(number)) for name, number in re.findall(r"(\w+) = (\d+)", line))
    if sorted(found.values()) != list(range(16)):
        raise ValueError(f"{path}: the colours are not the 16 numbers 0 to 15 once each: {found}")
    return found


NUMBERS = read_colours()
NAMES = {number: name for name, number in NUMBERS.items()}


def constant(name):
    """LightGrey -> LIGHT_GREY."""
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).upper()


globals().update({constant(name): number for name, number in NUMBERS.items()})
__all__ = ["NUMBERS", "NAMES", "read_colours"] + [constant(name) for name in NUMBERS]
