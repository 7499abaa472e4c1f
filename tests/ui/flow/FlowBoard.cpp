// Text boards and fixed seats for the game flow tests.
#include "FlowBoard.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "board/Stream.h"
#include "players/GameState.h"

namespace {

// The defaults describe neutral land without units. Owner 0 is nobody, and 1 to 4 stand for the
// letters a to d.
struct Cell {
    int owner = 0;
    int units = 0;
    int terrain = tLand;
};

// Water is a lone "~" and keeps owner 0 and 0 units. Any other cell is an owner letter or a dot,
// then one digit: "b6" gives owner 2 with 6 units, ".4" neutral land with 4. A text board can
// therefore hold at most 9 units in a cell.
Cell ParseCell(const std::string& token) {
    Cell cell;
    if (token == "~") {
        cell.terrain = tWater;
        return cell;
    }
    // The size is tested first, so token[1] is read only when it exists.
    if (token.size() != 2 || token[1] < '0' || token[1] > '9') {
        throw std::invalid_argument("bad cell: " + token);
    }
    if (token[0] >= 'a' && token[0] <= 'd') {
        cell.owner = token[0] - 'a' + 1;
    } else if (token[0] != '.') {
        throw std::invalid_argument("bad owner: " + token);
    }
    cell.units = token[1] - '0';
    return cell;
}

}  // namespace

std::unique_ptr<Units> BoardFromText(const std::string& text, int players) {
    std::vector<std::vector<Cell>> rows(1);
    std::string token;
    auto endToken = [&] {
        // Runs of blanks end a token that is already empty, which adds no cell.
        if (!token.empty()) {
            rows.back().push_back(ParseCell(token));
            token.clear();
        }
    };
    for (const char c : text) {
        if (c == '|' || c == '\n') {
            // The pending cell must be stored before the new row is added, or it would land in the
            // next row.
            endToken();
            rows.emplace_back();
        } else if (c == ' ') {
            endToken();
        } else {
            token += c;
        }
    }
    // The last cell has no separator after it, so it is still pending here.
    endToken();
    // A "|" followed by a line break, or one at the end of the text, leaves an empty row that must
    // not count towards the height.
    std::erase_if(rows, [](const auto& row) { return row.empty(); });
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != width) {
            throw std::invalid_argument("ragged board: " + text);
        }
    }

    // The board has no setter for its totals: it is loaded from its own stream form.
    QVMap owners(width, height);
    QVMap units(width, height);
    QVMap terrain(width, height);
    int landCells = 0;
    int playerUnits[Units::MaxPlayers] = {};
    int playerLand[Units::MaxPlayers] = {};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = rows[y][x];
            owners.Set(x, y, cell.owner);
            units.Set(x, y, cell.units);
            terrain.Set(x, y, cell.terrain);
            landCells += cell.terrain == tLand;
            // Neutral units count towards no seat's total. Owners start at 1 and the arrays at 0.
            if (cell.owner > 0) {
                playerUnits[cell.owner - 1] += cell.units;
                ++playerLand[cell.owner - 1];
            }
        }
    }
    // The order of these writes is the stream form that Load reads: three maps, the land count,
    // then units and land for all MaxPlayers seats, zeros included.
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
    if (!stream || !board->CheckInvariants()) {
        throw std::invalid_argument("not a board a game can hold: " + text);
    }
    return board;
}

// Unlike the parser's single digit, a count here may have several, so a cell can read "a12".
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
            if (board.GetTerrain(x, y) == tWater) {
                text += '~';
                continue;
            }
            const int owner = board.GetOwner(x, y);
            text += owner == 0 ? '.' : static_cast<char>('a' + owner - 1);
            text += std::to_string(board.GetUnits(x, y));
        }
    }
    return text;
}

int ScriptedComputer::TakeTurn(Units*) {
    ++Goes;
    return gsComputerFrom;
}
