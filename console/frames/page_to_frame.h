// A page made into a frame: the frame keeps the page's pixels, cells and
// row stamps (console/screen/frame.h says what a frame holds).
#pragma once

#include "console/screen/frame.h"
#include "console/screen/page.h"

namespace console {

// Turns a page into a frame of the same size (resizing the frame if needed).
// A frame last made from a page of the same stamps gets only the rows whose
// stamps differ.
void PageToFrame(const Page& page, Frame* frame);

// Whether frame is exactly what PageToFrame would make of page, in pixels:
// only rows whose stamps differ are compared.
bool FrameShowsPage(const Frame& frame, const Page& page);

}  // namespace console
