// Drawn boards: reading and writing the notation, and the saved bytes of a board.
#include "BoardText.h"

#include <stdexcept>

namespace {

CellContent CellFromText(const std::string& token) {
    CellContent cell;
    if (token == "~") {
        cell.Water = true;
        return cell;
    }
    const bool fort = token.size() == 3 && token[2] == '*';
    if ((token.size() != 2 && !fort) || token[1] < '0' || token[1] > '9') {
        throw std::invalid_argument("bad cell: " + token);
    }
    const char mark = token[0];
    if (mark >= 'a' && mark <= 'd') {
        cell.Owner = mark - 'a' + 1;
    } else if (mark != '.') {
        throw std::invalid_argument("bad owner: " + token);
    }
    cell.Count = token[1] - '0';
    cell.Fort = fort;
    return cell;
}

}  // namespace

Position PositionFromText(const std::string& text, int players) {
    std::vector<std::vector<CellContent>> rows(1);
    std::string token;
    auto endToken = [&] {
        if (!token.empty()) {
            rows.back().push_back(CellFromText(token));
            token.clear();
        }
    };
    for (const char c : text) {
        if (c == '|' || c == '\n') {
            endToken();
            rows.emplace_back();
        } else if (c == ' ') {
            endToken();
        } else {
            token += c;
        }
    }
    endToken();
    std::erase_if(rows, [](const auto& row) { return row.empty(); });

    Position pos;
    pos.Height = static_cast<int>(rows.size());
    pos.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(pos.Width * pos.Height));
    for (int y = 0; y < pos.Height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != pos.Width) {
            throw std::invalid_argument("ragged board: " + text);
        }
        for (int x = 0; x < pos.Width; ++x) {
            pos.At(x, y) = row[static_cast<std::size_t>(x)];
        }
    }
    return pos;
}

std::unique_ptr<GameBoard> MakeBoard(const Position& pos) {
    // The board offers no setter for its totals, so it is loaded from its own stream form.
    std::string bytes;
    FieldWriter out(bytes);
    auto layer = [&](auto value) {
        out.Int32(pos.Height);
        out.Int32(pos.Width);
        for (const CellContent& c : pos.Cells) {
            out.Int32(value(c));
        }
    };
    layer([](const CellContent& c) { return c.Owner; });
    layer([](const CellContent& c) { return c.Count; });
    layer([](const CellContent& c) {
        return static_cast<int>(c.Water ? Terrain::Water : Terrain::Land);
    });
    int landCells = 0;
    int playerUnits[GameBoard::MaxPlayers] = {};
    int playerLand[GameBoard::MaxPlayers] = {};
    for (const CellContent& c : pos.Cells) {
        landCells += c.Water ? 0 : 1;
        if (c.Owner > 0 && c.Owner <= GameBoard::MaxPlayers) {
            playerUnits[c.Owner - 1] += c.Count;
            ++playerLand[c.Owner - 1];
        }
    }
    out.Int32(landCells);
    for (const int total : playerUnits) {
        out.Int32(total);
    }
    for (const int total : playerLand) {
        out.Int32(total);
    }

    auto board = std::make_unique<GameBoard>(pos.Width, pos.Height, pos.Players);
    FieldReader in(bytes);
    board->Load(in);
    if (in.Failed() || board->GetWidth() != pos.Width || board->GetHeight() != pos.Height) {
        throw std::invalid_argument("the board did not load a drawn board of " +
                                    std::to_string(pos.Width) + " x " + std::to_string(pos.Height));
    }
    // Forts are not part of the stream form.
    for (int x = 0; x < pos.Width; ++x) {
        for (int y = 0; y < pos.Height; ++y) {
            if (pos.At(x, y).Fort) {
                board->SetFort(x, y, 1);
            }
        }
    }
    if (!board->CheckInvariants()) {
        throw std::invalid_argument("not a board a game can hold with " +
                                    std::to_string(pos.Players) + " seats: " + BoardToText(*board));
    }
    return board;
}

std::unique_ptr<GameBoard> BoardFromText(const std::string& text, int players) {
    return MakeBoard(PositionFromText(text, players));
}

std::string BoardToText(const GameBoard& board) {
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
            const bool fort = board.IsFort(x, y);
            if (board.GetTerrain(x, y) != Terrain::Land) {
                text += '~';
                if (board.GetTerrain(x, y) == Terrain::Water && owner == 0 && units == 0 && !fort) {
                    continue;
                }
            }
            if (owner == 0) {
                text += '.';
            } else if (owner >= 1 && owner <= GameBoard::MaxPlayers) {
                text += static_cast<char>('a' + owner - 1);
            } else {
                text += '?';
            }
            text += std::to_string(units);
            if (fort) {
                text += '*';
            }
        }
    }
    return text;
}

std::string TotalsText(const GameBoard& board) {
    std::string units = "units";
    std::string land = "land";
    for (int i = 0; i < board.GetNumPlayers(); ++i) {
        units += ' ' + std::to_string(board.GetPlayerUnits(i));
        land += ' ' + std::to_string(board.GetPlayerLand(i));
    }
    return units + ' ' + land + " cells " + std::to_string(board.GetLandCells());
}

std::string SavedBytes(const GameBoard& board) {
    return FieldsOf(board);
}

std::string Snapshot(const GameBoard& board) {
    std::string bytes = SavedBytes(board);
    for (int x = 0; x < board.GetWidth(); ++x) {
        for (int y = 0; y < board.GetHeight(); ++y) {
            bytes += board.IsFort(x, y) ? '1' : '0';
        }
    }
    return bytes;
}

std::string LittleEndian(const std::vector<std::int32_t>& values) {
    std::string bytes;
    for (const std::int32_t value : values) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((bits >> shift) & 0xFFu);
        }
    }
    return bytes;
}

std::int32_t FieldAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int k = 3; k >= 0; --k) {
        bits = bits << 8 | static_cast<unsigned char>(bytes.at(offset + k));
    }
    return static_cast<std::int32_t>(bits);
}

void PutField(std::string& bytes, std::size_t offset, std::int32_t value) {
    const std::string field = LittleEndian({value});
    for (std::size_t k = 0; k < field.size(); ++k) {
        bytes.at(offset + k) = field[k];
    }
}
