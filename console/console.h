// The Console as the game sees it: one text screen, two key stores, a clock,
// a loop pacer, the display switch, the step boundary and the program's end.
// Every operation runs on the game thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_codes.h"  // the codes KeyHit gives

namespace console {

// Second argument of PrintText and PrintFormatted.
inline constexpr bool LineEnd = true;
inline constexpr bool NoLineEnd = false;

// ---- Text screen ---------------------------------------------------------
// The 16 colours' numbers, as SetColor takes them.
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5;
inline constexpr int Brown = 6, LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10;
inline constexpr int LightCyan = 11, LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;
void SetScreenMode();  // page 0: 640x480, 16 colours, 80x30 cells
void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt);
void ClearScreen();
void Locate(int row, int column);
void PrintText(std::string_view text, bool lineEnd);
void PrintFormatted(std::string_view picture, std::initializer_list<double> values, bool lineEnd);
int CursorRow();
int CursorColumn();
void CopyPage(int from, int to);

// ---- Keys, clock, pacing, display ----------------------------------------
int32_t KeyHit();           // oldest code of the key queue, 0 when empty
void WaitKey();             // until the next key press of any key
std::string ReadKey();      // oldest keyboard buffer entry, "" when empty
void WaitForBufferedKey();  // sleeps until the keyboard buffer holds a key
void LimitRate(double passesPerSecond);
double ClockSeconds();     // seconds since local midnight, wraps at 86400
double RunClockSeconds();  // the same clock without the wrap at midnight
void Display();
void AutoDisplay();

// ---- Step boundary, errors, end ------------------------------------------
void StepBoundary(int stepNumber);
// The errors there are, and their messages in the error dialog.
enum ErrorCode : int {
  IllegalFunctionCall = 5,  // a Console operation given an argument out of range
  SubscriptOutOfRange = 9,  // an index outside a table of the game
};
const char* ErrorMessage(int code);  // "" for a code not above
void RaiseError(int code);           // records a pending error; the first of a step wins
[[noreturn]] void EndProgram();

// ---- The time limit the player chose ---------------------------------------
// Ten minutes unless the player asked for more (the program's --minutes, a
// page's setting), chosen before RunConsole; the game reads it as it starts.
inline constexpr int DefaultTimeLimit = 10;
inline constexpr int LongestTimeLimit = 999;  // the countdown shows three places of minutes
bool ChooseTimeLimit(int minutes);  // false, and nothing changed, outside those two
int ChosenTimeLimit();

}  // namespace console
