// A page: the pixels of a 16-colour screen and the text state that goes with
// it. Plain data; the print rules that work on it live in the screen module.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 16;
inline constexpr int ScreenWidth = 640;  // the game's screen mode
inline constexpr int ScreenHeight = 480;
inline constexpr int Columns = ScreenWidth / CellWidth;  // 80
inline constexpr int Rows = ScreenHeight / CellHeight;   // 30
inline constexpr int ColourCount = 16;

// What the pixels alone cannot tell a reader of the screen: where the text
// printed last ends (a caret for a screen reader: the command entry's
// cursor stands below its countdown when the frame is shown, the player's
// typing ends after the echo), and the cells of the last number picture
// printed, a readout such as the countdown, which changes too often to be
// read out as it changes. Row 0 means none.
struct TextMarks {
  int caretRow = 1;  // 1-based; caretColumn may be Columns + 1, past a full row
  int caretColumn = 1;
  int readoutRow = 0;
  int readoutFirst = 0;  // columns, inclusive
  int readoutLast = 0;
};

struct Page {
  int width = 0;  // pixels
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height colour numbers, 0 to 15
  int foreground = 15;
  int background = 0;
  int row = 1;  // text cursor, 1-based
  int column = 1;
  bool held = false;  // last text ended in the last column, no line end yet
  int top = 1;        // print-scroll region, rows top..bottom
  int bottom = Rows - 1;
  TextMarks marks;  // travel with the pixels: CopyPage copies them
};

inline int TextRows(const Page& page) { return page.height / CellHeight; }
inline int TextColumns(const Page& page) { return page.width / CellWidth; }

}  // namespace console
