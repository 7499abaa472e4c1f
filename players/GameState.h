// GameState: the turn states of a game, which a seat's TakeTurn hands back to the main window.
#pragma once

inline constexpr int gsNoGame = 0;
inline constexpr int gsPlacing = 1;
inline constexpr int gsChooseFrom = 2;
inline constexpr int gsChooseTo = 3;
// 4 and 5 are not used.
inline constexpr int gsGameOver = 6;
inline constexpr int gsComputerFrom = 7;
inline constexpr int gsComputerTo = 8;
