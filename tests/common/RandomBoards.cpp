// Random positions and random new games.
#include "RandomBoards.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// A start cross of five unowned land cells, away from the edge.
bool FreeCross(const GameBoard& board, int x, int y) {
    // The arms reach one cell out, so the centre keeps one cell from each edge and the lookups
    // below stay on the board. On a board 3 wide only column 1 will do; one narrower than 3 has no
    // cross at all.
    if (x < 1 || y < 1 || x > board.GetWidth() - 2 || y > board.GetHeight() - 2) {
        return false;
    }
    const int dx[] = {0, -1, 0, 1, 0};
    const int dy[] = {0, 0, -1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        if (board.GetTerrain(x + dx[i], y + dy[i]) != Terrain::Land ||
            board.GetOwner(x + dx[i], y + dy[i]) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

Position RandomPosition(std::mt19937& rng, int width, int height, int players) {
    Position pos;
    pos.Width = width;
    pos.Height = height;
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(width * height));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> count(0, 9);
    // Both ends are drawn: 0 is nobody's and seat i is code i + 1, so two players give codes 0 to
    // 2.
    std::uniform_int_distribution<int> owner(0, players);
    for (CellContent& c : pos.Cells) {
        if (percent(rng) < 25) {
            c.Water = true;
            continue;
        }
        c.Owner = owner(rng);
        c.Count = count(rng);
        c.Fort = percent(rng) < 10;
    }
    return pos;
}

bool SetUpRandomGame(GameBoard& board, std::mt19937& rng) {
    board.GenerateTerrain();
    board.ClearBoard();
    for (int seat = 0; seat < board.GetNumPlayers(); ++seat) {
        // The list is gathered afresh for each seat, as the crosses already placed take cells that
        // were free before.
        std::vector<std::pair<int, int>> starts;
        for (int x = 0; x < board.GetWidth(); ++x) {
            for (int y = 0; y < board.GetHeight(); ++y) {
                if (FreeCross(board, x, y)) {
                    starts.emplace_back(x, y);
                }
            }
        }
        if (starts.empty()) {
            return false;
        }
        // The remainder needs a list that is not empty, which the return above sees to.
        const auto [x, y] = starts[rng() % starts.size()];
        board.PlaceStart(x, y, seat);
    }
    board.FillNeutral();
    return true;
}
