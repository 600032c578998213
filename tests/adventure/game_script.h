// A scripted run of the game on the headless Console: keys and commands are
// laid out on a virtual timeline, screens are captured at points of it, and
// the run then plays the whole script at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "adventure/game.h"
#include "adventure/game_state.h"
#include "console/key_codes.h"
#include "console/testing/headless.h"
#include "island_map.h"
#include "support/screen_text.h"

inline constexpr double Noon = 12 * 3600.0;

class GameScript {
 public:
  explicit GameScript(double timeOfDay = Noon) : console_(timeOfDay) { ResetGameState(); }

  console::Headless& Console() { return console_; }
  int64_t Time() const { return time_; }
  void WaitUntil(int64_t ms) { time_ = ms; }
  void Wait(int64_t ms) { time_ += ms; }

  // A press and release of one key, with time to take it in afterwards.
  void Tap(int32_t code) {
    console_.Tap(time_, code);
    time_ += 200;
  }

  // Dismisses the introduction with a key at 1 s; the turn loop follows.
  void Start() {
    WaitUntil(1000);
    Tap('x');
  }

  // Types a line and Enter, then leaves the game time to draw the next screen.
  void Command(std::string_view line) {
    time_ = console_.Type(time_, std::string(line) + "\r") + 300;
  }

  // The fewest moves from place 1 to place `place`, by the map.
  void WalkTo(int place) {
    for (const std::string& word : Map().WayTo(place)) Command(word);
  }

  // The shown page at this point of the script, read back as text.
  const ScreenText& SnapPage() {
    ScreenText& shot = shots_.emplace_back();
    console_.At(time_, [this, &shot] { shot = ReadPage(console_.ShownPage()); });
    time_ += 100;
    return shot;
  }

  // The newest finished frame, what the window would show.
  const ScreenText& SnapFrame() {
    ScreenText& shot = shots_.emplace_back();
    console_.At(time_, [this, &shot] { shot = ReadFrame(console_.ShownFrame()); });
    time_ += 100;
    return shot;
  }

  // CurrentRoom, the place the player is in, at this point of the script.
  const float& SnapPlace() {
    float& place = places_.emplace_back(0.0f);
    console_.At(time_, [&place] { place = CurrentRoom; });
    return place;
  }

  // Ends the run here, as the close box would.
  console::Headless::End StopAndRun(const std::function<void()>& game = RunGame) {
    console_.StopAt(time_);
    return console_.Run(game);
  }
  console::Headless::End Run(const std::function<void()>& game = RunGame) {
    return console_.Run(game);
  }

 private:
  console::Headless console_;
  int64_t time_ = 0;              // where the next scripted event goes, virtual ms
  std::deque<ScreenText> shots_;  // stable addresses: filled during the run
  std::deque<float> places_;
};
