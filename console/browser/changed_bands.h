// Which rectangles of a frame differ from the picture the canvas shows: the
// page hands the canvas only those, since what a paint costs the browser
// (the copy into the canvas, the compositor's redraw of the damage) follows
// the pixels painted. At the command entry that is the countdown's changing
// digits, not its whole row. Pure, tested on the desktop too.
#pragma once

#include <cstdint>
#include <vector>

#include "console/view_seam.h"

namespace console::browser {

struct Band {
  int x = 0;  // pixels
  int y = 0;
  int width = 0;
  int rows = 0;
  bool operator==(const Band&) const = default;
};

// Each run of pixel rows in which frame differs from shown (colour numbers
// of the same size), as one band from the leftmost pixel changed in the run
// to the rightmost, top to bottom, into *bands (emptied first). Text rows
// whose stamps agree with shownStamps are the same and are not compared.
void ChangedBands(const std::vector<uint8_t>& shown, const std::vector<uint64_t>& shownStamps,
                  const Frame& frame, std::vector<Band>* bands);

// The band of frame as RGBA bytes (alpha 255), band.width * band.rows * 4
// of them, into *rgba.
void BandToRgba(const Frame& frame, const Band& band, std::vector<uint32_t>* rgba);

}  // namespace console::browser
