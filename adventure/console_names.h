// The Console's operations under the plain names the game calls them by. They
// live in namespace console so that a file can see them beside X's Display.
#pragma once

#include "console/console.h"

using console::LineEnd;
using console::NoLineEnd;

using console::Black;
using console::Green;
using console::LightGrey;
using console::SetScreenMode;
using console::SetColor;
using console::ClearScreen;
using console::Locate;
using console::PrintText;
using console::PrintFormatted;
using console::CursorRow;
using console::CursorColumn;
using console::CopyPage;

using console::KeyHit;
using console::WaitKey;
using console::ReadKey;
using console::WaitForBufferedKey;
using console::LimitRate;
using console::ClockSeconds;
using console::RunClockSeconds;
using console::Display;
using console::AutoDisplay;

using console::StepBoundary;
using console::RaiseError;
using console::EndProgram;
using console::ChosenTimeLimit;
