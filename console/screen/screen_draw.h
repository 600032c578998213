// Pixel work on a page: drawing a character into its cell, scrolling the
// print-scroll region, filling. Every character reaches the pixels through
// DrawCharacter. Each keeps the page's cell record and row stamps (page.h)
// with the pixels it writes.
#pragma once

#include <cstdint>

#include "console/screen/page.h"

namespace console {

// A page of width x height pixels, all colour 0, with the text state given.
Page MakePage(int width, int height, int foreground, int background, int bottom);

// Repaints the whole cell at (row, column): glyph pixels in the page's
// foreground, the rest in its background. Does not move the cursor.
void DrawCharacter(Page& page, int row, int column, uint8_t code);

// Moves the text rows top+1..bottom up by one and fills row bottom with the background.
void ScrollRegionUp(Page& page);

void FillPage(Page& page, int colour);

// Makes to's pixels, cells and row stamps from's (pages of one size). Only
// rows whose stamps differ are copied: restoring a saved screen that differs
// in two rows costs two rows.
void CopyPagePixels(const Page& from, Page& to);

}  // namespace console
