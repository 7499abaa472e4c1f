// Small boards drawn as text for the board tests, and the board's saved bytes for comparisons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Units.h"

// Rows are separated by '|' or a newline, cells by blanks. A cell is "~" (water), or an owner
// mark followed by its units: '.' nobody, 'a'..'d' seats 0..3, 'A'..'D' the same seat with a fort
// on the cell. "a5 B2 | .0 ~" is two columns by two rows. The totals and LandCells are the sums
// of the cells, so the board meets its invariants.
std::unique_ptr<Units> BoardFromText(const std::string& text, int players = 2);

// The same notation, rows joined by " | ". Values a game never holds show up as digits or '?'.
std::string BoardToText(const Units& board);

// "units 5 3 land 2 1 cells 4": the totals of the board's seats and LandCells.
std::string TotalsText(const Units& board);

// The board's stream form.
std::string SavedBytes(const Units& board);

// Little-endian bytes of a run of 32-bit values, written out independently of Stream.cpp.
std::string LittleEndian(const std::vector<std::int32_t>& values);
