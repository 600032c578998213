// Writes the program's icon at one size as a PNG: morrowvane_icon SIZE FILE.
#include <cstdio>
#include <exception>
#include <string>

#include "app/icon/compass.h"
#include "console/screen/frame.h"
#include "packaging/icon/png_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE\n", argv[0]);
    return 2;
  }
  try {
    const icon::Canvas picture = icon::Enlarge(icon::CompassPicture(), std::stoi(argv[1]));
    icon::WriteIndexedPng(argv[2], picture.width, picture.height, picture.pixels, console::Palette);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
