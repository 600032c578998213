// Writes the program's icon at one size as a PNG: morrowvane_icon SIZE FILE.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "console/frame.h"
#include "packaging/icon/compass.h"
#include "packaging/icon/png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE\n", argv[0]);
    return 2;
  }
  try {
    const icon::Canvas picture = icon::Enlarge(icon::CompassPicture(), std::stoi(argv[1]));
    const std::string png = icon::EncodeIndexedPng(picture.width, picture.height,
                                                    picture.pixels, console::Palette);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
