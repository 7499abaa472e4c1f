// ComputerPlayer: the seat the program plays: its temper, its planned move, and its cell scoring
// read from the board cell by cell.
#include "players/ComputerPlayer.h"

#include "board/GameBoard.h"
#include "board/Random.h"
#include "players/CellValues.h"
#include "players/MoveSearch.h"

namespace {

// The orthogonal neighbours that lie on the board, in the order left, right, up, down. The
// scores depend on this order only through their factors; the target choice's tie-break on it.
struct Neighbours {
    int Count = 0;
    int X[4] = {};
    int Y[4] = {};
};

Neighbours NeighboursOf(const GameBoard& board, int x, int y) {
    Neighbours n;
    auto add = [&n](int nx, int ny) {
        n.X[n.Count] = nx;
        n.Y[n.Count] = ny;
        ++n.Count;
    };
    if (x > 0) {
        add(x - 1, y);
    }
    if (x < board.GetWidth() - 1) {
        add(x + 1, y);
    }
    if (y > 0) {
        add(x, y - 1);
    }
    if (y < board.GetHeight() - 1) {
        add(x, y + 1);
    }
    return n;
}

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

std::optional<Move> ComputerPlayer::TakeTurn(const GameBoard& board) {
    if (!SearchMove(board, Index + 1, Temper, Planned)) {
        return std::nullopt;
    }
    return Move{{Planned.FromX, Planned.FromY}, {Planned.ToX, Planned.ToY}, Planned.Count};
}

ComputerPlayer::Score ComputerPlayer::CellScore(const GameBoard& board, int x, int y) const {
    const Score s =
        NeighbourProduct(board, x, y) * StackFactor(board, x, y) * MoveProduct(board, x, y);
    return s < 1 ? 1 : s;
}

ComputerPlayer::Score ComputerPlayer::NeighbourProduct(const GameBoard& board, int x, int y) const {
    const int u = board.GetUnits(x, y);
    const Neighbours n = NeighboursOf(board, x, y);
    Score product = 1;
    for (int i = 0; i < n.Count; ++i) {
        product *= NeighbourValue(board, n.X[i], n.Y[i], u);
    }
    return product;
}

int ComputerPlayer::NeighbourValue(const GameBoard& board, int nx, int ny, int u) const {
    return NeighbourValueOf(ViewOf(board, nx, ny, Index + 1), u);
}

int ComputerPlayer::StackFactor(const GameBoard& board, int x, int y) const {
    return StackFactorOf(board.GetUnits(x, y));
}

ComputerPlayer::Score ComputerPlayer::MoveProduct(const GameBoard& board, int x, int y) const {
    const int u = board.GetUnits(x, y);
    const Neighbours n = NeighboursOf(board, x, y);
    Score product = 1;
    for (int i = 0; i < n.Count; ++i) {
        product *= MoveValue(board, n.X[i], n.Y[i], u, 0);
    }
    return product < 1 ? 1 : product;
}

int ComputerPlayer::MoveValue(const GameBoard& board, int nx, int ny, int u, int emptyOwn) const {
    return MoveValueOf(ViewOf(board, nx, ny, Index + 1), u, emptyOwn, Temper);
}
