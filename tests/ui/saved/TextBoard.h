// Boards drawn as text for the saved game and command tests, and the int32 fields of saved bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Stream.h"
#include "board/Units.h"

// Rows are separated by '|', cells by blanks. A cell is "~" (water) or an owner mark followed by
// its units: '.' nobody, 'a'..'d' seats 0..3. "a5 b2 | .0 ~" is two columns by two rows. The
// totals and LandCells are the sums of the cells, so the board is one a game can hold.
inline std::unique_ptr<Units> BoardFromText(const std::string& text, int players) {
    std::vector<std::vector<std::string>> rows(1);
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "|") {
            rows.emplace_back();
        } else {
            rows.back().push_back(word);
        }
    }
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    std::ostringstream owners;
    std::ostringstream units;
    std::ostringstream terrain;
    for (std::ostringstream* layer : {&owners, &units, &terrain}) {
        WriteInt32(*layer, h);
        WriteInt32(*layer, w);
    }
    int landCells = 0;
    int seatUnits[Units::MaxPlayers] = {};
    int seatLand[Units::MaxPlayers] = {};
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const std::string& cell = rows.at(y).at(x);
            if (cell == "~") {
                WriteInt32(owners, 0);
                WriteInt32(units, 0);
                WriteInt32(terrain, tWater);
                continue;
            }
            const int owner = cell[0] == '.' ? 0 : cell[0] - 'a' + 1;
            const int count = std::stoi(cell.substr(1));
            WriteInt32(owners, owner);
            WriteInt32(units, count);
            WriteInt32(terrain, tLand);
            ++landCells;
            if (owner > 0) {
                seatUnits[owner - 1] += count;
                ++seatLand[owner - 1];
            }
        }
    }
    std::ostringstream all;
    all << owners.str() << units.str() << terrain.str();
    WriteInt32(all, landCells);
    for (const int n : seatUnits) {
        WriteInt32(all, n);
    }
    for (const int n : seatLand) {
        WriteInt32(all, n);
    }
    auto board = std::make_unique<Units>(w, h, players);
    std::istringstream stream(all.str());
    board->Load(stream);
    if (!stream || !board->CheckInvariants()) {
        throw std::logic_error("board text is not a board a game can hold: " + text);
    }
    return board;
}

// The same notation, rows joined by " | "; a fort is marked with a trailing '#'.
inline std::string BoardToText(const Units& board) {
    std::string text;
    for (int y = 0; y < board.GetHeight(); ++y) {
        if (y > 0) {
            text += " |";
        }
        for (int x = 0; x < board.GetWidth(); ++x) {
            if (!text.empty()) {
                text += ' ';
            }
            if (board.GetTerrain(x, y) == tWater) {
                text += '~';
                continue;
            }
            const int owner = board.GetOwner(x, y);
            text += owner == 0 ? '.' : static_cast<char>('a' + owner - 1);
            text += std::to_string(board.GetUnits(x, y));
            if (board.IsFort(x, y)) {
                text += '#';
            }
        }
    }
    return text;
}

// Saved bytes are runs of little-endian int32.
inline std::int32_t FieldAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int k = 3; k >= 0; --k) {
        bits = bits << 8 | static_cast<unsigned char>(bytes.at(offset + k));
    }
    return static_cast<std::int32_t>(bits);
}

inline void PutField(std::string& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k) {
        bytes.at(offset + k) = static_cast<char>(bits >> (8 * k) & 0xFFu);
    }
}
