// Text boards for the board tests.
#include "BoardText.h"

#include <sstream>
#include <stdexcept>

#include "board/Stream.h"

namespace {

// One parsed cell. The owner is 0 for nobody and 1 to 4 for seats 0 to 3, as the board's owner
// layer stores it.
struct Cell {
    int owner = 0;
    int units = 0;
    int terrain = tLand;
    bool fort = false;
};

// Throws std::invalid_argument on a token outside the notation, so a mistyped drawing ends the
// test instead of giving a wrong board. Apart from "~", a token has exactly two characters, which
// limits units to 0..9.
Cell ParseCell(const std::string& token) {
    Cell cell;
    if (token == "~") {
        cell.terrain = tWater;
        return cell;
    }
    if (token.size() != 2 || token[1] < '0' || token[1] > '9') {
        throw std::invalid_argument("bad cell: " + token);
    }
    const char mark = token[0];
    if (mark >= 'a' && mark <= 'd') {
        // 'c' gives 2 + 1 = 3, the stored owner for seat 2.
        cell.owner = mark - 'a' + 1;
    } else if (mark >= 'A' && mark <= 'D') {
        cell.owner = mark - 'A' + 1;
        cell.fort = true;
    } else if (mark != '.') {
        throw std::invalid_argument("bad owner: " + token);
    }
    cell.units = token[1] - '0';
    return cell;
}

}  // namespace

std::unique_ptr<Units> BoardFromText(const std::string& text, int players) {
    // Starts with one open row, so that rows.back() is valid for the first cell.
    std::vector<std::vector<Cell>> rows(1);
    std::string token;
    std::istringstream in(text);
    char c = 0;
    // Does nothing when no token is open, so several blanks in a row make no extra cells.
    auto endToken = [&] {
        if (!token.empty()) {
            rows.back().push_back(ParseCell(token));
            token.clear();
        }
    };
    while (in.get(c)) {
        if (c == '|' || c == '\n') {
            // The open token is closed before the new row is added; the other way round the last
            // cell of a row would land in the next one.
            endToken();
            rows.emplace_back();
        } else if (c == ' ') {
            endToken();
        } else {
            token += c;
        }
    }
    // The last cell has no separator after it to close it.
    endToken();
    // Separators at the ends or side by side leave empty rows. Dropping them makes "|a1 b2|" one
    // row, and a text without cells gives a board of 0 by 0.
    std::erase_if(rows, [](const auto& row) { return row.empty(); });
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != width) {
            throw std::invalid_argument("ragged board: " + text);
        }
    }

    // The board offers no setter for its totals, so it is loaded from its own stream form.
    QVMap owners(width, height);
    QVMap units(width, height);
    QVMap terrain(width, height);
    int landCells = 0;
    int playerUnits[Units::MaxPlayers] = {};
    int playerLand[Units::MaxPlayers] = {};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // rows is indexed by row first, while the layers take the column first.
            const Cell& cell = rows[y][x];
            owners.Set(x, y, cell.owner);
            units.Set(x, y, cell.units);
            terrain.Set(x, y, cell.terrain);
            landCells += cell.terrain == tLand;
            // Units on neutral land enter no seat's total, though their cell is still counted in
            // landCells. Owner 1 adds to slot 0.
            if (cell.owner > 0) {
                playerUnits[cell.owner - 1] += cell.units;
                ++playerLand[cell.owner - 1];
            }
        }
    }
    // The fields must come in the order Load takes them: three layers, the land cells, then the
    // units and the land of all MaxPlayers seats, however many are playing.
    std::stringstream stream;
    owners.Save(stream);
    units.Save(stream);
    terrain.Save(stream);
    WriteInt32(stream, landCells);
    for (const int total : playerUnits) {
        WriteInt32(stream, total);
    }
    for (const int total : playerLand) {
        WriteInt32(stream, total);
    }
    auto board = std::make_unique<Units>(width, height, players);
    board->Load(stream);
    // Forts are set after Load, because the stream written above has no field for them.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[y][x].fort) {
                board->SetFort(x, y, 1);
            }
        }
    }
    return board;
}

std::string BoardToText(const Units& board) {
    std::string text;
    for (int y = 0; y < board.GetHeight(); ++y) {
        if (y > 0) {
            text += " | ";
        }
        for (int x = 0; x < board.GetWidth(); ++x) {
            if (x > 0) {
                text += ' ';
            }
            const int owner = board.GetOwner(x, y);
            const int units = board.GetUnits(x, y);
            // Only bare water is a lone "~". Water that holds something keeps the mark as a
            // prefix, so three units of seat 0 on water show as "~a3" instead of passing for land.
            if (board.GetTerrain(x, y) == tWater && owner == 0 && units == 0 &&
                !board.IsFort(x, y)) {
                text += '~';
                continue;
            }
            if (board.GetTerrain(x, y) != tLand) {
                text += '~';
            }
            if (owner == 0) {
                // A neutral fort shows as '#', which ParseCell does not accept: this text is for
                // comparing, not for reading back. Owner 2 with a fort gives 'A' + 2 - 1 = 'B'.
                text += board.IsFort(x, y) ? '#' : '.';
            } else if (owner >= 1 && owner <= Units::MaxPlayers) {
                text += static_cast<char>((board.IsFort(x, y) ? 'A' : 'a') + owner - 1);
            } else {
                text += '?';
            }
            text += std::to_string(units);
        }
    }
    return text;
}

// Lists only the seats the board was made for; a total kept for a higher seat does not show.
std::string TotalsText(const Units& board) {
    std::string units = "units";
    std::string land = "land";
    for (int i = 0; i < board.GetNumPlayers(); ++i) {
        units += ' ' + std::to_string(board.GetPlayerUnits(i));
        land += ' ' + std::to_string(board.GetPlayerLand(i));
    }
    return units + ' ' + land + " cells " + std::to_string(board.GetLandCells());
}

std::string SavedBytes(const Units& board) {
    std::ostringstream out;
    board.Save(out);
    return out.str();
}

std::string LittleEndian(const std::vector<std::int32_t>& values) {
    std::string bytes;
    for (const std::int32_t value : values) {
        // Converting to unsigned first gives the two's complement bits, so -2 comes out as FE FF
        // FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((bits >> shift) & 0xFFu);
        }
    }
    return bytes;
}
