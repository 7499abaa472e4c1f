// Small boards drawn as text for every test program, and the board's saved bytes for comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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

// Throws std::invalid_argument on a cell outside the notation or rows of different lengths.
Position PositionFromText(const std::string& text, int players = 2);

// The board holding the position. The totals and LandCells are the sums of the cells, so it is
// one a game can hold; a position no game can hold (an owner above the seat count, a seat count
// outside 2..4, a side above 60) throws std::invalid_argument.
std::unique_ptr<GameBoard> MakeBoard(const Position& pos);

// The board drawn as text, for a game of the given number of seats.
std::unique_ptr<GameBoard> BoardFromText(const std::string& text, int players = 2);

// The same notation, rows joined by " | ". A cell no game holds still shows what it holds: water
// with an owner, units or a fort is written "~" followed by them, an unknown owner as '?', and
// units outside 0..9 in full.
std::string BoardToText(const GameBoard& board);

// "units 5 3 land 2 1 cells 4": the totals of the board's seats and LandCells.
std::string TotalsText(const GameBoard& board);

// The board's stream form.
std::string SavedBytes(const GameBoard& board);
// The fields anything with a stream form writes: a layer, a board, a player.
template <typename Saved>
std::string FieldsOf(const Saved& saved) {
    std::string bytes;
    FieldWriter out(bytes);
    saved.Save(out);
    return bytes;
}

// Everything a move could change: the stream form plus the fort layer, which it leaves out.
std::string Snapshot(const GameBoard& board);

// Saved bytes are runs of little-endian int32, written and read here independently of Stream.cpp.
std::string LittleEndian(const std::vector<std::int32_t>& values);
std::int32_t FieldAt(const std::string& bytes, std::size_t offset);
void PutField(std::string& bytes, std::size_t offset, std::int32_t value);
