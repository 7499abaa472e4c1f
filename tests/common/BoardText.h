// Small boards drawn as text for every test program, and the board's saved bytes for comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/DrawnBoard.h"
#include "board/GameBoard.h"

// The board's own notation (board/DrawnBoard.h), for tests: a drawing no game can hold is the
// test's own fault, and throws.

// Throws std::invalid_argument on a cell outside the notation or rows of different lengths.
Position PositionFromText(const std::string& text, int players = 2);

// BuildBoard's board; a position no game can hold throws std::invalid_argument.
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
