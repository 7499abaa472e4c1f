// ComputerPlayer: the seat the program plays: its temper and its planned move.
#include "players/ComputerPlayer.h"

#include "board/GameBoard.h"
#include "board/Random.h"
#include "players/MoveSearch.h"

namespace {

int DrawTemper() {
    const int r = Random() % 1000;
    if (r < 200) {
        return 0;
    }
    return r < 800 ? 1 : 2;
}

}  // namespace

ComputerPlayer::ComputerPlayer() : Temper(static_cast<std::uint8_t>(DrawTemper())) {}

ComputerPlayer::ComputerPlayer(int index, int colour, const std::string& name)
    : Player(index, colour, name), Temper(static_cast<std::uint8_t>(DrawTemper())) {}

std::unique_ptr<ComputerPlayer> ComputerPlayer::WithTemper(int index, int colour,
                                                           const std::string& name, int temper) {
    auto seat = std::make_unique<ComputerPlayer>(index, colour, name);
    seat->SetTemper(temper);
    return seat;
}

std::optional<Move> ComputerPlayer::TakeTurn(const GameBoard& board) {
    if (!SearchMove(board, Index + 1, Temper, Planned)) {
        return std::nullopt;
    }
    return Move{{Planned.FromX, Planned.FromY}, {Planned.ToX, Planned.ToY}, Planned.Count};
}
