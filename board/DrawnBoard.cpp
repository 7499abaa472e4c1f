// Boards drawn as text: the notation read, and the board built through its own stream form.
#include "board/DrawnBoard.h"

#include <string>

#include "board/Fields.h"

namespace {

// Turns a text drawing into a game board in two stages. ReadPosition splits the text into tokens
// and parses each into a cell of a Position; BuildBoard writes that Position out as the fields
// GameBoard loads, then sets the forts and checks the result. DrawnBoard chains the two. Failure
// at either stage comes back as an empty optional or a null pointer, without saying which token or
// check caused it.
std::optional<CellContent> CellFromText(std::string_view token) {
    CellContent cell;
    if (token == "~") {
        cell.Water = true;
        return cell;
    }
    const bool fort = token.size() == 3 && token[2] == '*';
    if ((token.size() != 2 && !fort) || token[1] < '0' || token[1] > '9') {
        return std::nullopt;
    }
    const char mark = token[0];
    if (mark >= 'a' && mark <= 'd') {
        // Owners count from 1, so "b7*" becomes owner 2 with 7 units and a fort, while '.' leaves
        // Owner as constructed.
        cell.Owner = mark - 'a' + 1;
    } else if (mark != '.') {
        return std::nullopt;
    }
    cell.Count = token[1] - '0';
    cell.Fort = fort;
    return cell;
}

}  // namespace

std::optional<Position> ReadPosition(std::string_view text, int players) {
    std::vector<std::vector<CellContent>> rows(1);
    std::size_t start = 0;
    bool bad = false;
    // The token runs from start up to end; two separators in a row make it empty and add no cell.
    // A bad token only sets the flag, and the scan goes on to the end.
    auto endToken = [&](std::size_t end) {
        if (end > start) {
            const std::optional<CellContent> cell = CellFromText(text.substr(start, end - start));
            bad = bad || !cell;
            if (cell) {
                rows.back().push_back(*cell);
            }
        }
        start = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|' || c == '\n') {
            endToken(i);
            rows.emplace_back();
        } else if (c == ' ' || c == '\t') {
            endToken(i);
        }
    }
    // The last token has no separator after it to end it.
    endToken(text.size());
    if (bad) {
        return std::nullopt;
    }
    // A line break at either end of the text leaves an empty row, which would otherwise fail the
    // width check or set the width to 0.
    std::erase_if(rows, [](const auto& row) { return row.empty(); });

    Position pos;
    pos.Height = static_cast<int>(rows.size());
    // The first row sets the width that the others must match; text without tokens gives a 0 x 0
    // position, not a failure.
    pos.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(pos.Width * pos.Height));
    for (int y = 0; y < pos.Height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != pos.Width) {
            return std::nullopt;
        }
        for (int x = 0; x < pos.Width; ++x) {
            pos.At(x, y) = row[static_cast<std::size_t>(x)];
        }
    }
    return pos;
}

std::unique_ptr<GameBoard> BuildBoard(const Position& pos) {
    // The board would hold a seat count above its maximum to the maximum.
    if (pos.Players < 2 || pos.Players > GameBoard::MaxPlayers) {
        return nullptr;
    }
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
    // The totals must agree with the cells just written: "a3 b2 ~" gives 2 land cells, units 3 and
    // 2, and one land cell for each of the first two seats. Neutral land counts in landCells
    // alone.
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
        return nullptr;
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
        return nullptr;
    }
    return board;
}

// The seat count is merely stored while reading; a count of 1 is turned down later, in BuildBoard.
std::unique_ptr<GameBoard> DrawnBoard(std::string_view text, int players) {
    const std::optional<Position> pos = ReadPosition(text, players);
    return pos ? BuildBoard(*pos) : nullptr;
}
