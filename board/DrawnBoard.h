// Small boards drawn as text, for the rules' examples and the tests: reading the notation and
// building the board it draws.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "board/GameBoard.h"

// One notation for every drawn board:
//
//     "a5 b2* ~ | .0 .3* a0"
//
// Rows are separated by '|' or a newline, cells by blanks (any number, so columns may be lined
// up). A cell is "~" for water, or an owner mark and a units digit, with a trailing '*' for a fort:
// '.' nobody, 'a'..'d' seats 0..3. The example is three columns by two rows: seat 0 with 5 units,
// seat 1 with 2 on a fort, water; empty neutral land, a neutral fort of 3, an empty cell of seat 0.

// A cell as drawn.
struct CellContent {
    int Owner = 0;  // 0 nobody, i + 1 seat i
    int Count = 0;
    bool Water = false;
    bool Fort = false;
};

// A board as drawn, before it becomes one: cells column by column, as the layers hold them.
struct Position {
    int Width = 0;
    int Height = 0;
    int Players = 2;
    std::vector<CellContent> Cells;
    CellContent& At(int x, int y) { return Cells[static_cast<std::size_t>(x * Height + y)]; }
    const CellContent& At(int x, int y) const {
        return Cells[static_cast<std::size_t>(x * Height + y)];
    }
};

// None for a cell outside the notation or rows of different lengths.
std::optional<Position> ReadPosition(std::string_view text, int players = 2);

// The board holding the position. The totals and LandCells are the sums of the cells, so it is
// one a game can hold; none for a position no game can hold (an owner above the seat count, a
// seat count outside 2..4, a side above 60).
std::unique_ptr<GameBoard> BuildBoard(const Position& pos);

// The board drawn as text, for a game of the given number of seats; none where either step fails.
std::unique_ptr<GameBoard> DrawnBoard(std::string_view text, int players = 2);
