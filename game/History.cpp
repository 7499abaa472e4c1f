// GameHistory: the entries and the names of renames.
#include "game/History.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Clamps before narrowing, so a cell far off the grid does not wrap: 200 becomes 127, where the
// bare cast would give -56.
std::int8_t Coordinate(int v) {
    return static_cast<std::int8_t>(std::clamp<int>(v, std::numeric_limits<std::int8_t>::min(),
                                                    std::numeric_limits<std::int8_t>::max()));
}

}  // namespace

void GameHistory::Begin(Beginning beginning) {
    Start_ = std::move(beginning);
    Entries_.clear();
    Names_.clear();
}

const std::string& GameHistory::NameOf(const HistoryEntry& entry) const {
    // A reference is returned, so the empty answer has to outlive the call.
    static const std::string none;
    // Value is an index only in a rename. A move's count could happen to fall within Names_, so
    // the kind is tested first.
    if (entry.Kind != HistoryKind::Rename || entry.Value < 0 ||
        static_cast<std::size_t>(entry.Value) >= Names_.size()) {
        return none;
    }
    return Names_[static_cast<std::size_t>(entry.Value)];
}

// With the entries move, rename, move, rename, a cut at 2 keeps one name and hands back the second
// with the last two entries, whose indexes stay as they were.
GameHistory::Part GameHistory::Cut(std::size_t size) {
    Part part;
    if (size >= Entries_.size()) {
        return part;
    }
    const auto first = Entries_.begin() + static_cast<std::ptrdiff_t>(size);
    // Renames number their names in order, so the names kept are those of the renames kept.
    const auto kept =
        static_cast<std::size_t>(std::count_if(Entries_.begin(), first, [](const HistoryEntry& e) {
            return e.Kind == HistoryKind::Rename;
        }));
    // Copied out first, as the erase makes the iterator invalid.
    part.Entries.assign(first, Entries_.end());
    Entries_.erase(first, Entries_.end());
    if (kept < Names_.size()) {
        part.Names.assign(Names_.begin() + static_cast<std::ptrdiff_t>(kept), Names_.end());
        Names_.resize(kept);
    }
    return part;
}

// The renames given back still carry their old indexes, so Names_ must have the length Cut left it
// at.
void GameHistory::Append(Part part) {
    Entries_.insert(Entries_.end(), part.Entries.begin(), part.Entries.end());
    Names_.insert(Names_.end(), std::make_move_iterator(part.Names.begin()),
                  std::make_move_iterator(part.Names.end()));
}

// The reference points into Entries_ and holds only until the vector next grows, so callers fill
// the entry at once. Fields they leave alone keep the defaults of HistoryEntry.
HistoryEntry& GameHistory::Add(HistoryKind kind, int seat, int round) {
    HistoryEntry& entry = Entries_.emplace_back();
    entry.Kind = kind;
    entry.Seat = static_cast<std::uint8_t>(seat);
    entry.Round = round;
    return entry;
}

void GameHistory::AddStart(int seat, Cell cell) {
    HistoryEntry& entry = Add(HistoryKind::Start, seat, 0);
    entry.FromX = entry.ToX = Coordinate(cell.X);
    entry.FromY = entry.ToY = Coordinate(cell.Y);
}

void GameHistory::AddMove(int seat, int round, const Move& move, const MoveOutcome& outcome) {
    HistoryEntry& entry = Add(HistoryKind::Move, seat, round);
    entry.Type = move.Type;
    entry.FromX = Coordinate(move.From.X);
    entry.FromY = Coordinate(move.From.Y);
    entry.ToX = Coordinate(move.To.X);
    entry.ToY = Coordinate(move.To.Y);
    entry.Value = move.Count;
    entry.Outcome = outcome;
}

void GameHistory::AddRename(int seat, int round, const std::string& name) {
    HistoryEntry& entry = Add(HistoryKind::Rename, seat, round);
    // Taken before the push, so it is the new name's own index: 2 when two names are already held.
    entry.Value = static_cast<std::int32_t>(Names_.size());
    Names_.push_back(name);
}

void GameHistory::AddRecolour(int seat, int round, int colour) {
    Add(HistoryKind::Recolour, seat, round).Value = colour;
}

void GameHistory::AddSeatType(int seat, int round, int type, int temper) {
    HistoryEntry& entry = Add(HistoryKind::SeatType, seat, round);
    entry.Value = type;
    entry.Temper = static_cast<std::uint8_t>(temper);
}
