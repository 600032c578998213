"""The page's time limit for players who listen: the setting starts the
game again with that many minutes on the countdown, which Play again keeps;
ten minutes otherwise, also for an address that asks for a limit not offered."""

from selenium.webdriver.support.ui import Select

from browser_support import BrowserGameTest, main
from e2e_support import countdown, lines_rows, DEVOURED, END_PROMPT
from xvfb_harness import poll


def limit(minutes):
    """The countdown's first reading of a limit ("10: 0.000", "9:59.967"; the
    seconds round half up at the third decimal, so 59.9996 shows "9:60.000")."""
    return rf"^({minutes}: 0|{minutes - 1}:(5\d|60))\.\d{{3}}$"


TEN = limit(10)


class TimeLimitTests(BrowserGameTest):
    def first_countdown(self, game):
        game.to_intro()
        game.keys("space")
        return countdown(game.wait_turn(1))

    def test_the_chosen_limit_runs_and_play_again_keeps_it(self):
        game = self.start_game()
        self.assertRegex(self.first_countdown(game), TEN)
        url = game.driver.current_url
        for asked, shown in [("30", limit(30)), ("5", TEN), ("abc", TEN)]:
            with self.subTest(minutes=asked):
                game.driver.get(url + "?minutes=" + asked)
                self.assertRegex(self.first_countdown(game), shown)

        # The setting itself, before a game has begun, then Play again.
        game.driver.get(url)
        game.to_intro()
        Select(game.driver.find_element("id", "minutes")).select_by_value("60")
        poll(lambda: game.driver.current_url.endswith("?minutes=60"), 10, what="the reload")
        self.assertRegex(self.first_countdown(game), limit(60))
        game.tap("go home\n")
        game.wait_rows(lines_rows(DEVOURED, END_PROMPT), what="the ending")
        game.keys("space")
        game.wait_exit()
        game.driver.find_element("id", "play-again").click()
        poll(lambda: game.script("return document.readyState") == "complete", 10, what="the reload")
        self.assertRegex(self.first_countdown(game), limit(60))


if __name__ == "__main__":
    main()
