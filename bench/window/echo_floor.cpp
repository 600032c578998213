// The floor for key-to-echo: the fastest a program can echo under the game's
// own rules, in a freeglut window of the game's size drawn the game's way.
// 30 passes a second; each pass takes one key event (press or release); a
// letter or Backspace taken on one pass is echoed on the next, in the command
// line that starts at column 3 of row ROW; the frame is one byte a pixel and
// only its changed rows go to the window (glDrawPixels, then one copy of the
// band), painted as soon as the pass has made the frame. With "countdown",
// each pass also changes cells of row 2 as the entry's countdown does and
// paints that row: the floor of the entry's cost per pass.
// Usage: window_echo_floor [ROW [countdown]]   (window title "Floor")
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Width = 640, Height = 480, CellWidth = 8, CellHeight = 16, FirstColumn = 3;
constexpr std::chrono::microseconds Period(33'333);
constexpr std::array<uint32_t, 2> Colours = {0x000000, 0xAAAAAA};

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

struct KeyEvent {
  unsigned char key;
  bool press;
};

struct Floor {
  int row = 30;
  std::deque<KeyEvent> keys;  // from the window's callbacks
  std::vector<uint8_t> frame = std::vector<uint8_t>(Width * Height, 0);
  std::vector<uint32_t> colours;  // the rows being painted
  int length = 0;                 // characters in the command line
  int pending = 0;                // +1 letter, -1 Backspace, taken last pass
  bool countdown = false;
  unsigned passes = 0;
  CopySubBuffer copyBand = nullptr;
  bool running = true;
} floor_;

void OnKey(unsigned char key, int, int) { floor_.keys.push_back({key, true}); }
void OnKeyUp(unsigned char key, int, int) { floor_.keys.push_back({key, false}); }
void OnClose() { floor_.running = false; }

// One cell drawn as a block, or blanked: of the command line by default.
void SetCell(int column, uint8_t colour, int row = floor_.row) {
  const int top = (row - 1) * CellHeight;
  const int left = (column - 1) * CellWidth;
  for (int y = 2; y < CellHeight - 2; ++y)
    std::memset(&floor_.frame[(top + y) * Width + left + 1], colour, CellWidth - 2);
}

void PaintRows(int first, int count) {
  floor_.colours.resize(static_cast<size_t>(count) * Width);
  for (size_t i = 0; i < floor_.colours.size(); ++i)
    floor_.colours[i] = Colours[floor_.frame[first * Width + i]];
  glRasterPos2i(0, first);
  glDrawPixels(Width, count, GL_BGRA, GL_UNSIGNED_BYTE, floor_.colours.data());
  glFlush();
  floor_.copyBand(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, Height - first - count, Width,
                  count);
}

constexpr int CountdownRow = 2, CountdownColumn = 32;

// The thousandths change every pass, the hundredths and seconds less often.
void CountdownPass() {
  const unsigned pass = ++floor_.passes;
  for (int digit = 0; digit < 3; ++digit) {
    static constexpr unsigned every[] = {30, 3, 1};
    SetCell(CountdownColumn + 7 + digit, uint8_t(pass / every[digit] % 2), CountdownRow);
  }
  PaintRows((CountdownRow - 1) * CellHeight, CellHeight);
}

void Pass() {
  if (floor_.countdown) CountdownPass();
  if (floor_.pending > 0 && FirstColumn + floor_.length <= 80) {
    SetCell(FirstColumn + floor_.length++, 1);
    PaintRows((floor_.row - 1) * CellHeight, CellHeight);
  } else if (floor_.pending < 0 && floor_.length > 0) {
    SetCell(FirstColumn + --floor_.length, 0);
    PaintRows((floor_.row - 1) * CellHeight, CellHeight);
  }
  floor_.pending = 0;
  if (floor_.keys.empty()) return;
  const KeyEvent event = floor_.keys.front();
  floor_.keys.pop_front();
  if (!event.press) return;
  if (event.key >= 'a' && event.key <= 'z') floor_.pending = 1;
  if (event.key == 8) floor_.pending = -1;
}

void Draw() {
  glRasterPos2i(0, 0);
  PaintRows(0, Height);
}

void Start() {
  glViewport(0, 0, Width, Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, Width, Height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DITHER);
  glPixelZoom(1, -1);
  floor_.copyBand = reinterpret_cast<CopySubBuffer>(
      glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) floor_.row = std::atoi(argv[1]);
  floor_.countdown = argc > 2 && std::strcmp(argv[2], "countdown") == 0;
  setenv("LP_NUM_THREADS", "0", 0);  // as the game does
  int glutArgc = 1;
  glutInit(&glutArgc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(Width, Height);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Floor");
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutIgnoreKeyRepeat(1);
  glutDisplayFunc(Draw);
  glutKeyboardFunc(OnKey);
  glutKeyboardUpFunc(OnKeyUp);
  glutCloseFunc(OnClose);
  Start();
  const int fd = ConnectionNumber(glXGetCurrentDisplay());
  Clock::time_point next = Clock::now() + Period;
  while (floor_.running) {
    glutMainLoopEvent();
    const Clock::time_point now = Clock::now();
    if (now >= next) {
      Pass();
      next += Period;
      if (now - next > std::chrono::milliseconds(16)) next = now + Period;
      continue;
    }
    if (XPending(glXGetCurrentDisplay())) continue;
    pollfd wake{fd, POLLIN, 0};
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    poll(&wake, 1, static_cast<int>(wait));
  }
  return 0;
}
