#include "app/icon/compass.h"

#include "console/console.h"

namespace icon {
namespace {

constexpr uint8_t Green = console::Green;          // the endings' colour
constexpr uint8_t LightGrey = console::LightGrey;  // the colour of play
constexpr uint8_t HorizontalLine = 0xC4;

}  // namespace

Canvas CompassPicture() {
  Canvas c(48, 48);
  // Three glyph rows, moved down 2 pixels so that the capitals (which sit high
  // in their cells) look centred. The middle column is at x 20.
  const int top = 2;
  DrawGlyph(&c, 'N', 20, top, Green);
  for (int x : {-4, 4, 36, 44}) DrawGlyph(&c, HorizontalLine, x, top + 16, LightGrey);
  DrawGlyph(&c, 'W', 12, top + 16, Green);
  DrawGlyph(&c, '+', 20, top + 16, LightGrey);
  DrawGlyph(&c, 'E', 28, top + 16, Green);
  DrawGlyph(&c, 'S', 20, top + 32, Green);
  return c;
}

}  // namespace icon
