// How and where the command entry shows the time left: the minutes in three
// places and the seconds to the thousandth, on row 2 from column 32. The game,
// its tests and the benchmarks that draw the entry's pass all read it here.
#pragma once

inline constexpr char CountdownPicture[] = " ###:##.###";
inline constexpr int CountdownRow = 2, CountdownColumn = 32;
// The cells it covers while the minutes fit their places.
inline constexpr int CountdownWidth = sizeof(CountdownPicture) - 1;
