"""The games every view plays alike, each screen compared with the files of
tests/screens/: a view's test class mixes these in, and says how large its
screen is (SCREEN_SIZE), what it checks once a game has ended
(after_the_end) and which keys pause and resume it (PAUSES)."""

import time

from e2e_support import (COUNTDOWN, END_PROMPT, INTRODUCTION, SETTLE, TIMED_OUT, TO_THE_MONSTER,
                         TOUR, TURN_SCREENS, at_entry, countdown, countdown_text, echo,
                         faketime_env, halted_countdown, lines_rows, rows_of, seconds_left,
                         turn_rows)


class WholeGame:
    def test_a_whole_game_past_every_place_and_home_by_boat(self):
        game = self.start_game()
        intro = self.wait_introduction(game)
        self.assertEqual((intro.width, intro.height), self.SCREEN_SIZE)
        self.assertPainted(intro, "introduction")
        self.assertStays(game, lambda s: rows_of(s) == INTRODUCTION + [""] * 18,
                         what="the introduction")
        game.keys("space")
        self.assertTurnScreen(game.wait_turn(1), 1)

        place = 1
        for command, reached in TOUR:
            self.walk(game, [(command, reached)], place)
            place = reached
            if place == 8:
                self.enter(game, 8, "examine monster")
                self.assertMessageScreen(game, "examine_monster", 8)
        self.enter(game, 9, "Return To Boat")
        self.assertMessageScreen(game, "return_to_boat", 9, keys=("Up",))  # an extended key will do

        self.enter(game, 9, "row home")
        self.assertEnding(game, "ending_rowed_home")
        self.after_the_end(game)


class Quit:
    def test_quit_shows_the_prompt_below_the_last_turn_screen(self):
        game = self.begin()
        self.walk(game, [("s", 2)])
        self.enter(game, 2, "q")
        screen = game.wait_screen(lambda s: s.row(30) == END_PROMPT, what="the end prompt")
        rows = rows_of(screen)
        self.assertRegex(countdown_text(screen), "^" + COUNTDOWN.pattern + "$")
        rows[1] = None
        self.assertEqual(rows, turn_rows(2, "Q")[:29] + [END_PROMPT])
        self.assertPainted(screen, TURN_SCREENS[2])  # the prompt in the turn's colours
        self.assertEndsOnKey(game)
        self.after_the_end(game)


class Endings:
    def test_the_endings_in_green(self):
        # The keys typed for the command end the ending's own wait at once;
        # its text stays above the prompt until a fresh key.
        cases = [("monster slain", TO_THE_MONSTER, 8, "beat monster to death",
                  "ending_monster_slain"),
                 ("devoured", [], 1, "go home", "ending_devoured")]
        for name, way, place, command, screen in cases:
            with self.subTest(name), self.begun() as game:
                self.walk(game, way)
                self.enter(game, place, command)
                self.assertEnding(game, screen)
                self.after_the_end(game)


class TimeOut:
    def test_the_time_out(self):
        # Ten minutes of the game's clock in about ten seconds, also across
        # midnight, where the time of day falls back to 0 but the limit holds.
        for start in ("+0", "@2024-03-01 23:57:00"):
            with self.subTest(start=start), self.begun(env=faketime_env(60, start)) as game:
                game.type("wait")  # dropped when the time runs out
                left, screen = self.countdown_to_the_end(game)
                self.assertEqual(left, sorted(left, reverse=True), "the countdown went up")
                self.assertGreaterEqual(len({int(s // 60) for s in left}), 4, left)
                self.assertEqual(rows_of(screen), lines_rows(TIMED_OUT, END_PROMPT))
                self.assertPainted(screen, "ending_timed_out")
                self.assertEndsOnKey(game)
                self.after_the_end(game)

    def countdown_to_the_end(self, game):
        """The countdown of every screen read during the entry, and the first
        screen with the end prompt."""
        left = []
        give_up = time.monotonic() + 60
        while True:
            game.assert_running()
            screen = game.screen()
            if screen.row(30) == END_PROMPT:
                return left, screen
            if screen.row(1) == "":  # not yet the time-out's text
                self.assertRegex(countdown_text(screen), "^" + COUNTDOWN.pattern + "$")
                left.append(seconds_left(screen))
            self.assertLess(time.monotonic(), give_up, f"no time-out: {screen.lines()}")
            time.sleep(0.02)


class MessageScreens:
    def test_help_inventory_and_the_flashlight_anywhere(self):
        # (line typed, screen shown, keys it waits for): help needs two. Each
        # in a game of its own, so that a case that fails fails alone.
        cases = [
            ("help", "help", ("space", "space")),
            ("  H", "help", ("a", "F1")),
            ("i", "inventory", ("space",)),
            ("Items", "inventory", ("space",)),
            ("use flashlight", "use_flashlight", ("Return",)),
            ("EXAMINE FLASHLIGHT", "examine_flashlight", ("Delete",)),
        ]
        for line, screen, keys in cases:
            with self.subTest(line=line), self.begun() as game:
                self.enter(game, 1, line)
                self.assertMessageScreen(game, screen, 1, keys)
        with self.subTest(line="use flashlight, in place 2"), self.begun() as game:
            self.walk(game, [("s", 2)])
            self.enter(game, 2, "use flashlight")
            self.assertMessageScreen(game, "use_flashlight", 2)


def step_to(step, *args):
    """The game's step that brings a game to a screen, as a function of the game."""
    return lambda game: getattr(game, step)(*args)


class Pause:
    def test_command_entry_halts_and_the_resuming_key_is_not_typed(self):
        # If the resuming key got through, the line would read ABX, be sent
        # (a new turn with an empty line) or lose its B.
        for pause, resume in self.PAUSES:
            with self.subTest(pause=pause, resume=resume), self.fresh_game() as game:
                game.to_entry()
                game.tap("ab")
                game.wait_for(lambda s: echo(s) == "AB", "AB echoed")
                game.keys(pause)
                halted = halted_countdown(game)
                time.sleep(1.0)
                screen = game.screen()
                self.assertEqual((countdown(screen), echo(screen)), (halted, "AB"))
                game.keys(resume)
                game.wait_for(lambda s: countdown(s) not in (None, halted), "the countdown again")
                time.sleep(SETTLE)
                self.assertEqual(echo(game.screen()), "AB")
                game.tap("c")
                game.wait_for(lambda s: echo(s) == "ABC", "ABC echoed")

    def test_key_waits_halt_and_the_resuming_key_does_not_end_them(self):
        def turn_screen(game):
            game.wait_for(at_entry, "the turn screen")

        def process_ends(game):
            self.assertEndsCleanly(game, within=1.0)

        # Each screen, the keys it takes to leave it, and what comes next.
        screens = {
            "introduction": (step_to("to_intro"), 1, turn_screen),
            "help": (step_to("to_help"), 2, turn_screen),
            "inventory": (step_to("to_message", "inventory"), 1, turn_screen),
            "ending": (step_to("to_ending", "devoured"), 1, process_ends),
            "end prompt after Q": (step_to("to_quit_prompt"), 1, process_ends),
        }
        for name, (reach, keys_to_leave, next_thing) in screens.items():
            with self.subTest(screen=name), self.fresh_game() as game:
                reach(game)
                shown = game.screen().rows
                game.keys("Pause")
                time.sleep(SETTLE)
                game.keys("space")  # resumes, and only that
                for _ in range(keys_to_leave):
                    time.sleep(SETTLE)
                    game.assert_running()
                    self.assertEqual(game.screen().rows, shown)
                    game.keys("space")
                next_thing(game)
