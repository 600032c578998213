"""What a listener heard, as the by-ear games read it: the words of an
utterance, the place it tells, the exits it names, box drawing read out.
One reading for the window's, the terminal's and the page's games."""
import re

from e2e_support import TURN_SCREENS
from island_map import ALL_PLACES

# A move's letter and the word for it; the move that leads back.
DIRECTIONS = {"n": "north", "e": "east", "s": "south", "w": "west"}
BACK = {"n": "s", "s": "n", "e": "w", "w": "e"}
# The compass's box drawing read out.
BOX_SPOKEN = re.compile(r"\b(star|dash|asterisk|plus)\b", re.I)


def words(text):
    return " ".join(re.findall(r"[a-z0-9]+", text.lower()))


def says(text):
    """A check of an utterance: it holds text's words, in order."""
    want = words(text)
    return lambda said: want in words(said)


def description(place):
    """A place's description as its turn screen shows it: row 20 down to the prompt."""
    turn = TURN_SCREENS[place]
    return " ".join(turn.rows[19:turn.row_of(">") - 1])


def place_told(text):
    """The place whose description text holds, or None."""
    return next((p for p in ALL_PLACES if says(description(p))(text)), None)


def exits_told(text):
    """The exits an utterance names ("Exits: north, east and south."), as move
    letters; None when it names none."""
    found = re.search(r"\bexits?\b:?([a-z ,]*)", text.lower())
    if not found:
        return None
    return {word[0] for word in re.findall(r"north|east|south|west", found.group(1))}

