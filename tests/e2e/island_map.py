"""The island's map as the tests expect it, read from tests/screens/map.txt
(the README there gives the format). The headless game tests read the same
file."""

import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens", "map.txt")
WORDS = "nesw"  # the four moves in the file's order, as typed


def _read():
    """{place: {word: place it leads to, or None}}, places from 1 in order."""
    leads = {}
    with open(PATH) as file:
        for number, line in enumerate(file.read().splitlines(), 1):
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if len(fields) != 5 or fields[0] != str(len(leads) + 1):
                raise ValueError(f'{PATH}:{number}: not "place N E S W"')
            leads[int(fields[0])] = {word: None if field == "-" else int(field)
                                     for word, field in zip(WORDS, fields[1:])}
    return leads


MAP = _read()
ALL_PLACES = range(1, len(MAP) + 1)


def lead(place, command):
    """The place a move command ("s", " GO EAST ") leads to from place; a
    ValueError for a move that leads nowhere, which a test must not plan."""
    to = MAP[place][command.split()[-1][0].lower()]
    if to is None:
        raise ValueError(f"{command!r} leads nowhere from place {place}")
    return to


def follow(commands, place=1):
    """The commands as (command, place reached) pairs, each from the last."""
    way = []
    for command in commands:
        place = lead(place, command)
        way.append((command, place))
    return way


def way_to(place):
    """The fewest moves from place 1 to place, as (word, place reached) pairs."""
    return way_between(1, place)


def way_between(start, place):
    """The fewest moves from start to place, as (word, place reached) pairs."""
    ways, next_places = {start: []}, [start]
    for at in next_places:
        for word, to in MAP[at].items():
            if to is not None and to not in ways:
                ways[to] = ways[at] + [(word, to)]
                next_places.append(to)
    return ways[place]


def tour(end):
    """Moves from place 1 past every place, then on to end, as (word, place
    reached) pairs: depth first in the order of the moves, back the way it
    came out of a place with nothing new beyond it."""
    moves, seen = [], {1}

    def visit(at):
        for word, to in MAP[at].items():
            if to is not None and to not in seen:
                seen.add(to)
                moves.append((word, to))
                visit(to)
                if len(seen) < len(MAP):
                    back = [w for w, t in MAP[to].items() if t == at]
                    if not back:
                        raise ValueError(f"{PATH}: no way back from place {to} to {at}")
                    moves.append((back[0], at))
    visit(1)
    if len(seen) < len(MAP):
        raise ValueError(f"{PATH}: places {sorted(set(MAP) - seen)} cannot be reached from 1")
    return moves + way_between(moves[-1][1] if moves else 1, end)
