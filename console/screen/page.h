// A page: the pixels of a 16-colour screen and the text state that goes with
// it. Plain data; the print rules that work on it live in the screen module.
#pragma once

#include <cstddef>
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

// A cell as the operations wrote it: the code drawn and its two colours. A
// filled cell is a space on the fill colour in both.
struct WrittenCell {
  uint8_t code = ' ';
  uint8_t foreground = 0;
  uint8_t background = 0;
  bool operator==(const WrittenCell&) const = default;
};

// Every write to a page is whole cells, and each one takes a new stamp from
// one counter shared by all pages; a text row keeps the stamp of the write
// that made it what it is, and a copied or scrolled row takes its stamp with
// it. So two rows of the same width with the same stamp hold the same
// pixels, and a reader that kept the stamps of what it read looks again only
// at the rows whose stamps differ. 0 is no stamp.
uint64_t NewWriteStamp();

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
  // Beside the pixels, which stay the truth: the cells as written, row-major,
  // and each text row's stamp. Both empty for a page not made by MakePage
  // (or not of whole cells), whose readers then go by the pixels alone.
  std::vector<WrittenCell> cells;
  std::vector<uint64_t> rowWrites;
};

inline int TextRows(const Page& page) { return page.height / CellHeight; }
inline int TextColumns(const Page& page) { return page.width / CellWidth; }

// Whether the page carries its cells and row stamps.
inline bool HasCellRecord(const Page& page) {
  return !page.rowWrites.empty() && page.rowWrites.size() == size_t(TextRows(page)) &&
         page.cells.size() == size_t(TextRows(page)) * TextColumns(page);
}

}  // namespace console
