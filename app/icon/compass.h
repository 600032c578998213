// The program's icon: the compass of the turn screen, drawn with the game's
// own glyphs and colours on a 48x48 piece of its black screen.
#pragma once

#include "app/icon/canvas.h"

namespace icon {

Canvas CompassPicture();

}  // namespace icon
