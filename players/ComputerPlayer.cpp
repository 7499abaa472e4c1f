// ComputerPlayer: the seat the program plays: its temper and its planned move.
#include "players/ComputerPlayer.h"

#include "board/GameBoard.h"
#include "players/MoveSearch.h"

namespace {

int DrawTemper(RandomSource& random) {
    // Remainders 0 to 199 give temper 0, 200 to 799 give 1 and 800 to 999 give 2.
    const int r = random.Next() % 1000;
    if (r < 200) {
        return 0;
    }
    return r < 800 ? 1 : 2;
}

}  // namespace

ComputerPlayer::ComputerPlayer(RandomSource& random)
    : Temper(static_cast<std::uint8_t>(DrawTemper(random))) {}

ComputerPlayer::ComputerPlayer(int index, int colour, const std::string& name, RandomSource& random)
    : Player(index, colour, name), Temper(static_cast<std::uint8_t>(DrawTemper(random))) {}

ComputerPlayer::ComputerPlayer(int index, int colour, const std::string& name, FixedTemper temper)
    : Player(index, colour, name),
      Temper(static_cast<std::uint8_t>(std::clamp(temper.Value, 0, 2))) {}

std::unique_ptr<ComputerPlayer> ComputerPlayer::WithTemper(int index, int colour,
                                                           const std::string& name, int temper) {
    // The constructor draws a temper that the next line replaces; the draw still advances the
    // random source, as creating an ordinary seat does.
    auto seat = std::make_unique<ComputerPlayer>(index, colour, name);
    seat->SetTemper(temper);
    return seat;
}

std::optional<Move> ComputerPlayer::TakeTurn(const GameBoard& board) {
    // Owner code 0 means neutral, so seats count from 1. The search writes into Planned even when
    // it finds nothing, so its fields are a move only after it returns true.
    if (!SearchMove(board, Index + 1, Temper, Planned)) {
        return std::nullopt;
    }
    return Move{{Planned.FromX, Planned.FromY}, {Planned.ToX, Planned.ToY}, Planned.Count};
}
