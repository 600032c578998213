// The four moves between the places.
#pragma once

void MoveNorth();
void MoveEast();
void MoveSouth();
void MoveWest();
