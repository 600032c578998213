"""What a speech-dispatcher really played, read from its own log (LogLevel 5).

Each message a client (Orca) sends is logged as "Queueing message |TEXT|",
and the server's reply gives it an id ("225-ID"). Its fate is in the events
the server sends back to that client, keyed by the same id: 701 (it began to
sound), 702 (it played to its end), 703 (it was cancelled, before or while
it sounded). The output module's own "702 END" only says that synthesis
finished: a message it finished may still be cancelled before it is heard,
so it is never read here.

Times are the log's own stamps, seconds since the epoch (as time.time()), so
that a test can set them beside the moments it pressed a key or saw a screen.
The log is read incrementally: a whole game's log runs to tens of megabytes.
"""

import html
import re
import time

# Each entry opens with "[Sat Jan  2 21:58:34 2027 : 59346] speechd: ", the
# microseconds unpadded; what follows runs to the next entry, over lines.
ENTRY = re.compile(rb"^\[\w{3} (\w{3}) +(\d+) (\d\d):(\d\d):(\d\d) (\d{4}) : (\d+)\] speechd: *",
                   re.M)
MONTHS = {m.encode(): i for i, m in enumerate(
    "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split(), 1)}
QUEUED_TEXT = re.compile(rb"^Queueing message \|(.*)\| with priority (\d+)\s*$", re.S)
QUEUED_ID = re.compile(rb"^(\d+):REPLY:\|225-(\d+)\r?\n225 ")
EVENT = re.compile(rb"^(\d+):REPLY:\|(70[123])-(\d+)\r?\n.*\|\s*$", re.S)

PLAYED, CUT = "played", "cut"


def clean(text):
    """The words of a message: SSML marks and tags out, entities read, white
    space folded."""
    return " ".join(html.unescape(re.sub(r"<[^>]*>", " ", text)).split())


class Utterance:
    """One message as the client sent it, and what became of it."""

    def __init__(self, ident, text, queued, priority):
        self.id = ident
        self.text = clean(text)
        self.priority = priority
        self.queued = queued  # when the server took it
        self.began = None     # when it began to sound, if it did
        self.ended = None     # when it was played through or cancelled
        self.outcome = None   # PLAYED, CUT, or None while queued or sounding

    @property
    def whole(self):
        return self.outcome == PLAYED

    @property
    def cut(self):
        return self.outcome == CUT

    @property
    def heard(self):
        """Whether any of it sounded (a cut message may never have begun)."""
        return self.began is not None

    def sounding_after(self, moment):
        """Whether it sounded at some time after moment (still sounding counts)."""
        return self.began is not None and (self.ended is None or self.ended > moment)

    def __repr__(self):
        state = self.outcome or ("sounding" if self.began is not None else "queued")
        return f"({self.text!r}, {state})"


def entry_time(match):
    month, day, hour, minute, second, year, micro = match.groups()
    stamp = (int(year), MONTHS.get(month, 1), int(day), int(hour), int(minute), int(second),
             0, 0, -1)
    # The server writes local time; mktime reads it back in the same zone.
    return time.mktime(stamp) + int(micro) / 1e6


class SpeechLog:
    """The messages of one speech-dispatcher log, in the order they were
    queued; update() reads what was added since it last looked."""

    def __init__(self, path):
        self.path = path
        self.offset = 0        # where the entry not yet taken for good starts
        self.by_id = {}
        self.order = []
        self.pending = None    # the text queued, until its id is replied

    def update(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return self.order
        starts = list(ENTRY.finditer(data))
        for i, match in enumerate(starts):
            end = starts[i + 1].start() if i + 1 < len(starts) else len(data)
            self.take(entry_time(match), data[match.end():end])
        # The last entry may be half written: read again next time. Taking an
        # entry twice changes nothing (all is keyed by message id).
        if starts:
            self.offset += starts[-1].start()
        return self.order

    def take(self, moment, body):
        queued = QUEUED_TEXT.match(body)
        if queued:
            self.pending = (queued.group(1).decode(errors="replace"), int(queued.group(2)), moment)
            return
        replied = QUEUED_ID.match(body)
        if replied:
            ident = int(replied.group(2))
            if ident not in self.by_id and self.pending:
                text, priority, when = self.pending
                self.by_id[ident] = Utterance(ident, text, when, priority)
                self.order.append(self.by_id[ident])
            self.pending = None
            return
        event = EVENT.match(body)
        if event:
            said = self.by_id.get(int(event.group(3)))
            if said is None:
                return
            code = event.group(2)
            if code == b"701":
                said.began = said.began or moment
            elif said.outcome is None:
                said.outcome = PLAYED if code == b"702" else CUT
                said.ended = moment


def utterances(path):
    """Every message of a finished log, read at once."""
    return SpeechLog(path).update()


# A test's own moments, on the clock of the log's stamps.
now = time.time
