// The refresh thread's body.
#pragma once

namespace console {

// Makes the refresh passes in real time; returns once a stop is requested.
void RefreshLoop();

}  // namespace console
