"""The reading of speech-dispatcher's log, on a piece of a real one (Orca
speaking to it during a game): which messages were played to their end,
which were cut, and when each began and ended."""

import os
import tempfile
import time
import unittest

from speech_log import CUT, PLAYED, SpeechLog, utterances

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "speech_log_fixture.log")
# The log's stamps are local time: 21:58:33 of that day, wherever the test runs.
BASE = time.mktime((2027, 1, 2, 21, 58, 33, 0, 0, -1))


class SpeechLogTest(unittest.TestCase):
    def test_each_message_its_outcome_and_times(self):
        said = {u.id: u for u in utterances(FIXTURE)}
        # id: text, outcome, began and ended (seconds after 21:58:33; None: not)
        # 5 and 6 (the screen read whole) were cut before they sounded, though
        # the output module logged "702 END" for them: synthesis, not playing.
        # clang-format off
        cases = {
            4:  ("space", CUT, 0.747016, 0.784911),
            5:  (None, CUT, None, 0.779575),
            6:  (None, CUT, None, 0.779647),
            7:  ("W", CUT, None, 0.789400),
            8:  ("A", CUT, 0.797619, 0.810710),
            9:  ("I", PLAYED, 0.811897, 1.393572),
            10: ("T", PLAYED, 1.394683, 2.059346),
        }
        # clang-format on
        self.assertEqual(sorted(said), sorted(cases))
        for ident, (text, outcome, began, ended) in cases.items():
            with self.subTest(ident=ident):
                u = said[ident]
                if text is not None:
                    self.assertEqual(u.text, text)
                self.assertEqual(u.outcome, outcome)
                self.assertEqual(u.whole, outcome == PLAYED)
                self.assertEqual(u.heard, began is not None)
                for got, want in ((u.began, began), (u.ended, ended)):
                    if want is None:
                        self.assertIsNone(got)
                    else:
                        self.assertAlmostEqual(got - BASE, want, places=5)

    def test_a_screen_read_whole_keeps_its_words_without_marks(self):
        screen = next(u for u in utterances(FIXTURE) if u.id == 5)
        self.assertTrue(screen.text.startswith("Morrowvane Written by Wendlecroft Ten minutes."),
                        screen.text)
        self.assertTrue(screen.text.endswith("longer then wished. >"), screen.text)
        self.assertNotIn("mark", screen.text)

    def test_read_while_written_in_pieces_it_sees_the_same(self):
        with open(FIXTURE, "rb") as log:
            data = log.read()
        whole = [(u.id, u.text, u.outcome, u.began, u.ended) for u in utterances(FIXTURE)]
        with tempfile.NamedTemporaryFile() as growing:
            reader = SpeechLog(growing.name)
            half_played = data.index(b"REPLY:|702-9")
            for cut in sorted({*range(0, len(data), 97), half_played, len(data)}):
                growing.seek(0)
                growing.truncate()
                growing.write(data[:cut])
                growing.flush()
                seen = {u.id: u for u in reader.update()}
                if cut == half_played:
                    # "I" has begun and not ended: it sounds after any moment.
                    self.assertIsNone(seen[9].outcome)
                    self.assertTrue(seen[9].sounding_after(BASE + 3600))
                    self.assertFalse(seen[8].sounding_after(BASE + 0.811))
            self.assertEqual([(u.id, u.text, u.outcome, u.began, u.ended) for u in reader.order],
                             whole)

    def test_a_missing_log_is_nothing_yet(self):
        self.assertEqual(SpeechLog("/nonexistent/speech-dispatcher.log").update(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
