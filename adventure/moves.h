// The four moves between the nine places.
#pragma once

void MoveNorth();
void MoveEast();
void MoveSouth();
void MoveWest();
