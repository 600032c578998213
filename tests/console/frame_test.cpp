#include <gtest/gtest.h>

#include <set>

#include "console/frames/frame_pool.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/frame.h"
#include "console/testing/fresh_console.h"

namespace console {
namespace {

// The VGA rule, worked out colour by colour: bit 2 red, bit 1 green, bit 0
// blue at two thirds, bit 3 a third more of each; brown (6) takes its green
// at a third instead.
TEST(Palette, FollowsTheVgaRule) {
  for (uint32_t colour = 0; colour < 16; ++colour) {
    const uint32_t bright = colour & 8 ? 0x55 : 0;
    const uint32_t red = (colour & 4 ? 0xAA : 0) + bright;
    const uint32_t green = (colour == 6 ? 0x55 : colour & 2 ? 0xAA : 0) + bright;
    const uint32_t blue = (colour & 1 ? 0xAA : 0) + bright;
    EXPECT_EQ(Palette[colour], red << 16 | green << 8 | blue) << colour;
  }
}

Page StripedPage() {
  Page page;
  page.width = 16;
  page.height = 3;
  for (int i = 0; i < 48; ++i) page.pixels.push_back(uint8_t((i * 7) % 16));
  return page;
}

TEST(PageToFrame, KeepsTheColourNumbersAndTakesThePageSize) {
  const Page page = StripedPage();
  Frame frame;
  frame.width = 640;
  frame.height = 480;
  frame.pixels.assign(640 * 480, 9);
  PageToFrame(page, &frame);

  EXPECT_EQ(frame.width, 16);
  EXPECT_EQ(frame.height, 3);
  ASSERT_EQ(frame.pixels.size(), 48u);
  EXPECT_EQ(frame.pixels, page.pixels);
}

TEST(FrameRowsToColours, MapsTheRowsAskedForThroughThePalette) {
  Frame frame;
  PageToFrame(StripedPage(), &frame);
  frame.pixels[5] = 0x37;  // a stray byte stays inside the palette: colour 7
  std::vector<uint32_t> middle(16, 0x123456);
  FrameRowsToColours(frame, 1, 1, middle.data());
  for (int x = 0; x < 16; ++x) EXPECT_EQ(middle[x], Palette[((16 + x) * 7) % 16]) << x;

  const std::vector<uint32_t> all = FrameColours(frame);
  ASSERT_EQ(all.size(), 48u);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(all[i], Palette[i == 5 ? 7 : (i * 7) % 16]) << i;
}

// A running game publishes frame after frame while the window pins the newest
// now and then: the maker must keep off the newest and the pinned slot, and
// reuse the lowest free ones rather than walk the whole ring.
TEST(FramePool, TheMakerReusesTheLowestFreeSlotsAndKeepsOffNewestAndPinned) {
  ResetConsoleState();
  std::set<const Frame*> written;
  const Frame* newest = nullptr;
  const Frame* pinned = nullptr;
  for (int n = 1; n <= 200; ++n) {
    PublishFrame([&](Frame* frame) {
      EXPECT_NE(frame, newest) << n;
      EXPECT_NE(frame, pinned) << n;
      written.insert(frame);
      frame->width = frame->height = 1;
      frame->pixels.assign(1, static_cast<uint8_t>(n));
      newest = frame;
    });
    if (n % 3 != 0) continue;
    uint64_t serial = 0;
    pinned = NewestFrame(&serial);
    EXPECT_EQ(serial, static_cast<uint64_t>(n));
  }
  EXPECT_EQ(written.size(), 3u);
  EXPECT_EQ(CopyNewestFrame().pixels, std::vector<uint8_t>{200});
  ResetConsoleState();
}

}  // namespace
}  // namespace console
