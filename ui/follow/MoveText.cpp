// Cell names and the move list's lines.
#include "ui/follow/MoveText.h"

#include "board/GameBoard.h"

// Writes cells and moves as text for the move list and the board's edges. Coordinates count from 0
// and a negative one becomes "?"; MoveLine builds on CellName, which joins ColumnName and RowName.
std::string ColumnName(int x) {
    if (x < 0) {
        return "?";
    }
    std::string name;
    // Bijective base 26: after Z comes AA, not BA.
    for (int n = x + 1; n > 0; n = (n - 1) / 26) {
        // Letters come out last first, so each goes in at the front: x = 27 starts with n = 28 and
        // gives B, then n = 1 gives A, making "AB".
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

std::string RowName(int y) {
    return y < 0 ? "?" : std::to_string(y + 1);
}

std::string CellName(int x, int y) {
    return ColumnName(x) + RowName(y);
}

namespace {

const char* OutcomeWord(MoveResult outcome) {
    switch (outcome) {
        case MoveResult::Merged:
            return "joined";
        case MoveResult::WalkedIn:
            return "walked in";
        case MoveResult::Captured:
            return "captured";
        case MoveResult::Reclaimed:
            return "reclaimed";
        case MoveResult::Repelled:
        case MoveResult::Tie:
            return "repelled";
        case MoveResult::Refused:
            return "refused";
        // A fort has no word here because MoveLine returns before asking for one.
        case MoveResult::FortBuilt:
            break;
    }
    return "";
}

}  // namespace

std::string MoveLine(const MoveEntry& entry) {
    std::string line = "Turn " + std::to_string(entry.Round) + "  " + entry.SeatName + "  ";
    // A fort has one cell and no units to tell of, so its line ends early.
    if (entry.Made.Type == MoveType::Fort) {
        return line + "fort at " + CellName(entry.Made.From.X, entry.Made.From.Y);
    }
    line += CellName(entry.Made.From.X, entry.Made.From.Y) + " to " +
            CellName(entry.Made.To.X, entry.Made.To.Y) + "  ";
    line += std::to_string(entry.Made.Count) + (entry.Made.Count == 1 ? " unit  " : " units  ");
    return line + OutcomeWord(entry.Outcome);
}
