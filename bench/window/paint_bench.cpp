// The painter's cost in the real window: the command entry's frames, made by
// the Console's own screen operations from a turn screen, go through
// PaintFrame one by one at the entry's 30 passes a second, and each paint is
// timed until GL has finished (glFinish) and until the X server has the
// pixels (XSync). Three kinds of frame: the echo frame (the countdown on row 2
// and the typed text on row 22 changed), the countdown alone, and a frame in
// which every row changed; then the band copy to the window alone, for the
// countdown's row, the echo frame's band and the whole frame. Prints median,
// mean and 95th percentile of each.
// Usage: paint_bench [PAINTS-PER-KIND] [MS-BETWEEN-PAINTS]
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adventure/countdown.h"
#include "console/console.h"
#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/frame.h"
#include "console/window/frame_painter.h"
#include "paint_x.h"

using namespace console;
using namespace console::window;

namespace {

using Clock = std::chrono::steady_clock;

// Place 1's turn screen as the command entry finds it; the prompt is row 22.
const char* const TurnScreen[] = {
    "",
    "",
    "",
    "",
    "                                 Morrowvane",
    "",
    "                                 Written by",
    "",
    "                                Wendlecroft",
    "",
    "                             Ten minutes. Good luck.",
    "",
    "",
    "*---------------------------------*   +   *------------------------------------*",
    "                                      S",
    "",
    "If you are stuck just type HELP.",
    "",
    "The sky is growing black. As the sun is blanketed over by a dark",
    "force. You feel sick to your stomach. Knowing that your time here",
    "will be longer then wished.",
    ">",
};
constexpr int PromptRow = 22, EchoColumn = 3;
constexpr int PassesPerSecond = 30;

bool exposed = false;

void OnDisplay() {
  exposed = true;
  RepaintFrame();
}

// The window the game opens, made the way the Console makes it.
void OpenWindow(char* programPath) {
  setenv("LP_NUM_THREADS", "0", 0);
  int argc = 1;
  char* argv[] = {programPath, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(ScreenWidth, ScreenHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Untitled");
  glutDisplayFunc(OnDisplay);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!exposed && Clock::now() < deadline) {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!exposed) {
    std::fprintf(stderr, "the window was never exposed\n");
    std::exit(1);
  }
}

void DrawTurnScreen() {
  SetScreenMode();
  SetColor(7, 0);
  ClearScreen();
  for (const char* line : TurnScreen) PrintText(line, LineEnd);
  CopyPage(0, 1);  // the entry's saved screen
}

// One pass of the command entry, as the game draws it: the saved screen, the
// echo, the countdown (a thirtieth of a second less each pass).
void EntryPass(int pass, const std::string& typed) {
  CopyPage(1, 0);
  Locate(PromptRow, EchoColumn);
  PrintText(typed, LineEnd);
  const double remaining = 600.0 - double(pass) / PassesPerSecond;
  const double minutes = std::trunc(remaining / 60);
  Locate(CountdownRow, CountdownColumn);
  PrintFormatted(CountdownPicture, {minutes, remaining - 60 * minutes}, LineEnd);
}

// A key each pass: the echo grows letter by letter and starts again, so its
// row differs from the last pass's every time (no spaces: a blank cell would not).
std::string Typed(int pass) { return std::string("EXAMINE").substr(0, pass % 8); }

void EchoFrame(int pass) { EntryPass(pass, Typed(pass)); }
void CountdownFrame(int pass) { EntryPass(pass, "LOOK"); }

// Every pixel row differs from the last frame's: the background alternates.
void WholeFrame(int pass) {
  SetColor(7, pass % 2 ? 1 : 4);
  ClearScreen();
  for (const char* line : TurnScreen) PrintText(line, LineEnd);
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Report(std::vector<double> times, const char* until) {
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  const size_t n = times.size();
  std::printf("  %-9s median %6.3f ms   mean %6.3f   95th %6.3f   max %6.3f\n", until, times[n / 2],
              sum / n, times[n * 95 / 100], times.back());
}

void Measure(const char* what, const std::function<void(int)>& makePage, int paints, int gapMs) {
  Frame frame;
  std::vector<double> finished, synced;
  int unchanged = 0;
  constexpr int WarmUp = 20;
  auto next = Clock::now();
  for (int pass = 0; pass < WarmUp + paints; ++pass) {
    makePage(pass);
    PageToFrame(SnapshotShownPage(), &frame);
    glutMainLoopEvent();  // exposes and the like, outside the timing
    paint_x::WaitForServer();
    next += std::chrono::milliseconds(gapMs);
    std::this_thread::sleep_until(next);
    const auto start = Clock::now();
    const bool painted = PaintFrame(frame);
    glFinish();
    const auto glDone = Clock::now();
    paint_x::WaitForServer();
    const auto xDone = Clock::now();
    if (pass < WarmUp) continue;
    if (!painted) ++unchanged;
    finished.push_back(Milliseconds(glDone - start));
    synced.push_back(Milliseconds(xDone - start));
  }
  std::printf("%s, %d paints%s:\n", what, paints,
              unchanged ? " (some frames unchanged: not a fair figure)" : "");
  Report(finished, "glFinish");
  Report(synced, "XSync");
  std::fflush(stdout);
}

// The band copy by itself, without a draw: what a band of rows costs to reach
// the window, whatever the painter drew into it.
void MeasureCopy(int first, int count, int paints, int gapMs) {
  std::vector<double> synced;
  auto next = Clock::now();
  for (int pass = 0; pass < paints; ++pass) {
    glutMainLoopEvent();
    next += std::chrono::milliseconds(gapMs);
    std::this_thread::sleep_until(next);
    const auto start = Clock::now();
    glFlush();
    if (!paint_x::CopyBand(first, count, ScreenWidth, ScreenHeight)) return;
    paint_x::WaitForServer();
    synced.push_back(Milliseconds(Clock::now() - start));
  }
  std::printf("band copy alone, pixel rows %d to %d (%d), %d copies:\n", first, first + count - 1,
              count, paints);
  Report(synced, "XSync");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int paints = argc > 1 ? std::atoi(argv[1]) : 300;
  const int gapMs = argc > 2 ? std::atoi(argv[2]) : 1000 / PassesPerSecond;
  if (paints <= 0 || gapMs < 0) {
    std::fprintf(stderr, "usage: %s [PAINTS-PER-KIND] [MS-BETWEEN-PAINTS]\n", argv[0]);
    return 2;
  }
  OpenWindow(argv[0]);
  std::printf("renderer %s, LP_NUM_THREADS=%s, band copy %s; a paint every %d ms\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              std::getenv("LP_NUM_THREADS"), paint_x::HasBandCopy() ? "yes" : "no", gapMs);
  DrawTurnScreen();
  Measure("echo frame: countdown row 2 and echo row 22 changed", EchoFrame, paints, gapMs);
  Measure("countdown row 2 alone changed", CountdownFrame, paints, gapMs);
  Measure("every row changed", WholeFrame, paints, gapMs);
  const int countdownTop = (CountdownRow - 1) * CellHeight;
  MeasureCopy(countdownTop, CellHeight, paints, gapMs);
  MeasureCopy(countdownTop, PromptRow * CellHeight - countdownTop, paints, gapMs);
  MeasureCopy(0, ScreenHeight, paints, gapMs);
  glutExit();
  return 0;
}
