// Screens that a command shows on a cleared screen until a fresh key.
#pragma once

#include <span>
#include <string_view>

using ScreenLines = std::span<const std::string_view>;

// Shows lines from row 1 on, empties the keyboard buffer so that keys typed
// before the screen appeared do not count, and waits for one fresh key.
void ShowMessageScreen(ScreenLines lines);

// The help screen; it stays up until a second key press.
void ShowHelp();

// What the player carries.
void ShowInventory();
