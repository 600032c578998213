// Pixel work on a page: drawing a character into its cell, scrolling the
// print-scroll region, filling. Every character reaches the pixels through
// DrawCharacter. Each keeps the page's cell record and row stamps (page.h)
// with the pixels it writes. In a process that keeps cells only, pages of
// whole cells have no pixels and these keep the cell record alone.
#pragma once

#include <cstdint>

#include "console/screen/page.h"

namespace console {

// For a process whose only view shows cells (a terminal): pages of whole
// cells made from now on keep their cell record and stamps but no pixels,
// which nothing there would read (300 KB a page, and as much a frame). Before
// the first page is made; false again only for a fresh Console in tests.
void KeepCellsOnly(bool cellsOnly = true);
bool PixelsKept();

// A page of width x height pixels, all colour 0, with the text state given.
// Without pixels where the process keeps cells only and the size is whole cells.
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
