// HistoryReplay: each entry done again with the operation that made it, the random source's state
// the replay's own.
#include "game/Replay.h"

#include <utility>

#include "board/Random.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

// Swaps the replay's state of the random source in for the length of a scope.
class RandomOfReplay {
public:
    explicit RandomOfReplay(std::uint32_t& state) : State(state), Saved(ProgramRandom().State()) {
        ProgramRandom().Restore(State);
    }
    ~RandomOfReplay() {
        // The state the draws have reached is kept first, so the next scope goes on from there;
        // only then does the program get its own back. Early returns pass through here too.
        State = ProgramRandom().State();
        ProgramRandom().Restore(Saved);
    }
    RandomOfReplay(const RandomOfReplay&) = delete;
    RandomOfReplay& operator=(const RandomOfReplay&) = delete;

private:
    std::uint32_t& State;
    std::uint32_t Saved;
};

}  // namespace

HistoryReplay::HistoryReplay(const GameHistory& history)
    : History_(history), Game_(std::make_unique<Game>()) {
    const GameHistory::Beginning& start = History_.Start();
    // Stands before any player is made, so that the draws for tempers do not move the program's
    // own source.
    RandomOfReplay random(Random_);
    GamePosition position;
    position.Board = start.Board;
    for (std::size_t i = 0; i < start.Seats.size(); ++i) {
        const GameHistory::Beginning::Seat& seat = start.Seats[i];
        if (!seat.Held) {
            continue;
        }
        std::unique_ptr<Player> player;
        if (seat.Type == PlayerType::Computer) {
            player = ComputerPlayer::WithTemper(static_cast<int>(i), seat.Colour, seat.Name,
                                                seat.Temper);
        } else {
            player = std::make_unique<HumanPlayer>(static_cast<int>(i), seat.Colour, seat.Name);
        }
        player->SetStart(seat.Start.X, seat.Start.Y);
        position.Seats[i] = std::move(player);
    }
    position.SeatCount = start.SeatCount;
    position.State = start.State;
    position.CurrentSeat = start.CurrentSeat;
    position.Round = start.Round;
    position.Selection = start.Selection;
    Game_->SetPosition(std::move(position));
    // The seats' tempers were drawn above only to be replaced.
    Random_ = start.Random;
    // When the constructor ends, random copies the program source's state into Random_, over the
    // assignment above. Setting the source as well makes that copy the beginning's state and not
    // the one the temper draws left.
    ProgramRandom().Restore(start.Random);
}

bool HistoryReplay::Step() {
    if (Done_ >= History_.Size()) {
        return false;
    }
    const HistoryEntry& entry = History_[Done_];
    Game& game = *Game_;
    RandomOfReplay random(Random_);
    // The seat commands need a player in the seat; starts and moves are held to the current seat
    // instead.
    if (entry.Kind != HistoryKind::Start && entry.Kind != HistoryKind::Move &&
        !game.Seat(entry.Seat)) {
        return false;
    }
    switch (entry.Kind) {
        case HistoryKind::Start:
            if (entry.Seat != game.CurrentSeat() ||
                game.Place(entry.GetMove().From) != Refusal::None) {
                return false;
            }
            break;
        case HistoryKind::Move: {
            if (entry.Seat != game.CurrentSeat()) {
                return false;
            }
            const Move move =
                entry.Type == MoveType::Fort ? Move::FortAt(entry.GetMove().From) : entry.GetMove();
            // A fort goes on the source the mouse chose just before.
            if (move.Type == MoveType::Fort && game.State() == GameState::ChooseFrom) {
                game.ChooseSource(move.From);
            }
            if (game.Play(move) != entry.Outcome) {
                return false;
            }
            break;
        }
        case HistoryKind::Rename:
            // No result is tested here: a command that adds no entry is caught by the size test
            // after the switch.
            game.RenameSeat(entry.Seat, History_.NameOf(entry));
            break;
        case HistoryKind::Recolour:
            game.RecolourSeat(entry.Seat, entry.Value);
            break;
        case HistoryKind::SeatType:
            // SwitchSeatType takes no seat, so the entry has to be for the seat whose turn it is.
            if (entry.Seat != game.CurrentSeat()) {
                return false;
            }
            game.SwitchSeatType();
            break;
    }
    // The entry must have been kept as it was made.
    if (game.History().Size() != Done_ + 1 || !(game.History().Entries().back() == entry)) {
        return false;
    }
    // Raised only after the match, so Done_ keeps step with the replayed game's own history: with
    // 4 done, the next entry must bring that history to 5.
    ++Done_;
    return true;
}

// Only goes forward: a count at or below Done_ plays nothing and gives true, while one beyond
// Size() plays what is left and gives false.
bool HistoryReplay::StepTo(std::size_t count) {
    while (Done_ < count) {
        if (!Step()) {
            return false;
        }
    }
    return true;
}
