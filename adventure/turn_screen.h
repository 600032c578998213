// The screen drawn at the start of every turn.
#pragma once

// Clears the screen and draws the banner, the compass of CurrentRoom's exits
// and the hint on rows 1 to 19; leaves the cursor at row 20, column 1.
void DrawTurnScreen();

// Prints the description of CurrentRoom from the cursor on, one line each.
void DescribePlace();
