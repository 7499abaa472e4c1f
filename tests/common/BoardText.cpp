// Drawn boards for tests: the board's notation read and written, and the saved bytes of a board.
#include "BoardText.h"

#include <stdexcept>
#include <utility>

// Carries test boards between four forms: drawn text, Position, GameBoard and saved bytes. Text is
// read into a Position and built into a board, and a failure at either stage throws
// std::invalid_argument, so a mistyped board stops the test instead of handing it a null pointer.
// The other way, a board is written as text, totals or bytes for comparison. The last helpers
// encode, read and overwrite single 32-bit fields in such bytes.
Position PositionFromText(const std::string& text, int players) {
    std::optional<Position> pos = ReadPosition(text, players);
    if (!pos) {
        throw std::invalid_argument("not a drawn board: " + text);
    }
    return std::move(*pos);
}

// Turns a null result from BuildBoard into an exception, so callers can use the pointer without
// testing it.
std::unique_ptr<GameBoard> MakeBoard(const Position& pos) {
    std::unique_ptr<GameBoard> board = BuildBoard(pos);
    if (!board) {
        throw std::invalid_argument("not a board a game can hold with " +
                                    std::to_string(pos.Players) + " seats, " +
                                    std::to_string(pos.Width) + " x " + std::to_string(pos.Height));
    }
    return board;
}

std::unique_ptr<GameBoard> BoardFromText(const std::string& text, int players) {
    return MakeBoard(PositionFromText(text, players));
}

// Writes faulty boards too, so that a failing test can show them. Rows go outside here, whereas
// the saved layers run column by column.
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
                // Only plain water is a bare '~'. Anything odd is spelled out after it: water with
                // owner 1 and 4 units gives "~a4", and an empty cell of unknown terrain gives
                // "~.0".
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

// Reports the totals the board keeps, without recounting its cells, and only for the seats in
// play.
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

// Adds a '1' or '0' per cell for the forts, which the saved bytes leave out.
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
        // Unsigned bits make the shifts well defined for negative values: -1 gives four 0xFF
        // bytes, and 0x101 gives 01 01 00 00.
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
        // Starts from the highest byte, so 01 02 00 00 reads as 0x201 = 513. Without the cast to
        // unsigned char, a byte of 0x80 or more could be sign-extended and spoil the upper bits.
        bits = bits << 8 | static_cast<unsigned char>(bytes.at(offset + k));
    }
    return static_cast<std::int32_t>(bits);
}

// The offset counts bytes, not fields, and the string keeps its length. A field running past the
// end throws std::out_of_range, after the bytes that fit have been written.
void PutField(std::string& bytes, std::size_t offset, std::int32_t value) {
    const std::string field = LittleEndian({value});
    for (std::size_t k = 0; k < field.size(); ++k) {
        bytes.at(offset + k) = field[k];
    }
}
