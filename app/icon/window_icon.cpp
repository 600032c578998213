/*
 * Draws the compass once and hands the window one enlarged copy per size.
 */
#include "app/icon/window_icon.h"

#include <utility>
#include <vector>

#include "app/icon/compass.h"
#include "console/window/backend.h"

namespace icon {

void GiveWindowTheIcon() {
  std::vector<console::window::IconPicture> pictures;
  const Canvas picture = CompassPicture();
  // Exactly 1 and 2 times the 48-pixel picture, so neither gets a black border.
  for (int size : {48, 96}) {
    Canvas sized = Enlarge(picture, size);
    pictures.push_back({sized.width, sized.height, std::move(sized.pixels)});
  }
  console::window::SetIcon(std::move(pictures));
}

}  // namespace icon
