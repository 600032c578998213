#include <gtest/gtest.h>

#include "console/frame.h"

namespace {

TEST(Palette, IsTheSixteenColourVgaPalette) {
  const std::array<uint32_t, 16> expected = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(console::Palette, expected);
}

TEST(PageToFrame, MapsEveryPixelThroughThePaletteAndTakesThePageSize) {
  console::Page page;
  page.width = 16;
  page.height = 2;
  for (int i = 0; i < 32; ++i) page.pixels.push_back(uint8_t((i * 7) % 16));

  console::Frame frame;
  frame.width = 640;
  frame.height = 480;
  frame.pixels.assign(640 * 480, 0x123456);
  console::PageToFrame(page, &frame);

  EXPECT_EQ(frame.width, 16);
  EXPECT_EQ(frame.height, 2);
  ASSERT_EQ(frame.pixels.size(), 32u);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(frame.pixels[i], console::Palette[(i * 7) % 16]) << i;
}

}  // namespace
