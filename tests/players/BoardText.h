// Boards for the players' tests and benchmarks: drawn as text, or made at random.
#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Stream.h"
#include "board/Units.h"

namespace boardtext {

struct CellContent {
    int Owner = 0;  // 0 nobody, i + 1 seat i
    int Count = 0;
    bool Water = false;
    bool Fort = false;
};

// Cells column by column, as the layers hold them.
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

// Builds the board through its own loader, so that the layers and totals agree; forts, which
// the stream leaves out, are set afterwards.
inline std::unique_ptr<Units> MakeBoard(const Position& pos) {
    std::ostringstream out(std::ios::binary);
    auto layer = [&](auto value) {
        WriteInt32(out, pos.Height);
        WriteInt32(out, pos.Width);
        for (const CellContent& c : pos.Cells) {
            WriteInt32(out, value(c));
        }
    };
    layer([](const CellContent& c) { return c.Owner; });
    layer([](const CellContent& c) { return c.Count; });
    layer([](const CellContent& c) { return c.Water ? -1 : 0; });
    int land = 0;
    int units[4] = {};
    int owned[4] = {};
    for (const CellContent& c : pos.Cells) {
        land += c.Water ? 0 : 1;
        if (c.Owner > 0) {
            units[c.Owner - 1] += c.Count;
            owned[c.Owner - 1] += 1;
        }
    }
    WriteInt32(out, land);
    for (int v : units) {
        WriteInt32(out, v);
    }
    for (int v : owned) {
        WriteInt32(out, v);
    }
    auto board = std::make_unique<Units>(pos.Width, pos.Height, pos.Players);
    std::istringstream in(out.str(), std::ios::binary);
    board->Load(in);
    if (!in || board->GetWidth() != pos.Width || board->GetHeight() != pos.Height) {
        throw std::runtime_error("the board did not load the drawn position");
    }
    for (int x = 0; x < pos.Width; ++x) {
        for (int y = 0; y < pos.Height; ++y) {
            if (pos.At(x, y).Fort) {
                board->SetFort(x, y, 1);
            }
        }
    }
    return board;
}

// One token per cell, rows top to bottom, separated by blanks:
//   ~    water
//   .    neutral land without units        n3   neutral land with 3 units
//   A5   seat 0 (B seat 1, C seat 2, D seat 3) with 5 units; A alone holds 0
//   a trailing * puts a fort on the cell: B2*  n4*  .*
inline Position ParseBoard(const std::string& text) {
    std::vector<std::vector<CellContent>> rows;
    std::istringstream lines(text);
    std::string line;
    int players = 2;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<CellContent> row;
        std::string t;
        while (tokens >> t) {
            CellContent c;
            std::size_t i = 1;
            if (t[0] == '~') {
                c.Water = true;
            } else if (t[0] >= 'A' && t[0] <= 'D') {
                c.Owner = t[0] - 'A' + 1;
                players = std::max(players, c.Owner);
            } else if (t[0] != '.' && t[0] != 'n') {
                throw std::invalid_argument("unknown cell token: " + t);
            }
            if (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
                c.Count = t[i] - '0';
                ++i;
            }
            if (i < t.size() && t[i] == '*') {
                c.Fort = true;
                ++i;
            }
            if (i != t.size()) {
                throw std::invalid_argument("unknown cell token: " + t);
            }
            row.push_back(c);
        }
        if (!row.empty()) {
            rows.push_back(row);
        }
    }
    Position pos;
    pos.Height = static_cast<int>(rows.size());
    pos.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(pos.Width * pos.Height));
    for (int y = 0; y < pos.Height; ++y) {
        if (static_cast<int>(rows[static_cast<std::size_t>(y)].size()) != pos.Width) {
            throw std::invalid_argument("rows of different lengths");
        }
        for (int x = 0; x < pos.Width; ++x) {
            pos.At(x, y) = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        }
    }
    return pos;
}

inline std::unique_ptr<Units> Board(const std::string& text) {
    return MakeBoard(ParseBoard(text));
}

// Any position a game can hold, and some it rarely does: water, every owner, 0 to 9 units,
// forts on any land.
inline Position RandomBoard(std::mt19937& rng, int width, int height, int players) {
    Position pos;
    pos.Width = width;
    pos.Height = height;
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(width * height));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> count(0, 9);
    std::uniform_int_distribution<int> owner(0, players);
    for (CellContent& c : pos.Cells) {
        if (percent(rng) < 25) {
            c.Water = true;
            continue;
        }
        c.Owner = owner(rng);
        c.Count = count(rng);
        c.Fort = percent(rng) < 10;
    }
    return pos;
}

// Everything a move could change: the stream form of the board plus the fort layer.
inline std::string Snapshot(const Units& board) {
    std::ostringstream out(std::ios::binary);
    board.Save(out);
    for (int x = 0; x < board.GetWidth(); ++x) {
        for (int y = 0; y < board.GetHeight(); ++y) {
            out.put(board.IsFort(x, y) ? '1' : '0');
        }
    }
    return out.str();
}

}  // namespace boardtext
