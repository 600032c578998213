// The commands bound to the flashlight, the monster and the boat, and the
// conditions under which the place-bound ones are accepted.
#pragma once

bool InMonsterClearing();  // place 8
bool OnShore();            // place 9
bool CarriesFlashlight();

void UseFlashlight();
void ExamineMonster();
void ExamineFlashlight();
[[noreturn]] void BeatMonsterToDeath();
void ReturnToBoat();
[[noreturn]] void RowHome();
[[noreturn]] void GoHome();
