// The game's two waits on the keyboard buffer.
#pragma once

// Waits for one key from the keyboard buffer (a character or an extended key)
// and throws it away. The buffer is not emptied first.
void AwaitKey();

// Empties the keyboard buffer, so that only a key pressed afterwards counts.
void DrainKeys();
