// Undo, redo and replay: taking moves back restores the whole game, making them again, by redo
// or by the same clicks, gives the game that was never undone, and the history played again
// stands after each entry as the game stood.
#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/Random.h"
#include "game/Replay.h"
#include "game/SavedGame.h"

namespace {

// What the person at the mouse did: kept, so that it can be done again after an undo.
struct Action {
    enum Kind { Place, Choose, Play, Rename } What = Play;
    ::Move Given;
    std::string Name;

    static Action At(Kind what, Cell cell) { return {what, {cell, cell, 0, MoveType::Units}, {}}; }
    static Action Of(::Move move) { return {Play, move, {}}; }
    static Action Named(std::string name) { return {Rename, {}, std::move(name)}; }
};

void Do(Game& game, const Action& action) {
    switch (action.What) {
        case Action::Place:
            game.Place(action.Given.From);
            break;
        case Action::Choose:
            game.ChooseSource(action.Given.From);
            break;
        case Action::Play:
            game.Play(action.Given);
            break;
        case Action::Rename:
            game.RenameSeat(game.CurrentSeat(), action.Name);
            break;
    }
}

// Computer seats play until the mouse is awaited or the game is over.
void LetComputersPlay(Game& game) {
    for (int step = 0; step < 100000; ++step) {
        if (game.State() != GameState::ComputerFrom && game.State() != GameState::ComputerTo) {
            return;
        }
        game.Idle();
    }
    FAIL() << "the computer seats never gave the go back";
}

// A person who mostly makes sensible moves, sometimes builds a fort, tries a move the rules
// refuse or renames the seat.
Action Choose(const Game& game, std::mt19937& rng) {
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const GameBoard& board = game.Board();
    const int w = board.GetWidth();
    const int h = board.GetHeight();
    std::vector<Cell> cells;
    auto any = [&] { return cells[static_cast<std::size_t>(pick(0, int(cells.size()) - 1))]; };
    auto neighbour = [&](Cell c) {
        for (;;) {
            const Cell n = NeighbourCells(c)[static_cast<std::size_t>(pick(0, 3))];
            if (board.Contains(n.X, n.Y)) {
                return n;
            }
        }
    };
    if (game.State() == GameState::Placing) {
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if (game.ValidStart({x, y})) {
                    cells.push_back({x, y});
                }
            }
        }
        return cells.empty() ? Action::Named("stuck") : Action::At(Action::Place, any());
    }
    const Cell selection = game.Selection();
    if (game.State() == GameState::ChooseTo) {
        if (pick(0, 1) == 0) {
            return Action::Of(::Move::FortAt(selection));
        }
        const int units = board.GetUnits(selection.X, selection.Y);
        return Action::Of({selection, neighbour(selection), pick(1, std::max(units, 1))});
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (board.GetOwner(x, y) == game.CurrentSeat() + 1 && board.GetUnits(x, y) > 0) {
                cells.push_back({x, y});
            }
        }
    }
    const int kind = pick(0, 19);
    if (cells.empty() || kind == 0) {
        return Action::Named("Seat " + std::to_string(pick(0, 99)));
    }
    const Cell from = any();
    const int units = board.GetUnits(from.X, from.Y);
    switch (kind) {
        case 1:
            return Action::Of({from, neighbour(from), units + 1});  // refused: too few
        case 2:
        case 3:
        case 4:  // the largest stack, for a fort perhaps
            return Action::At(Action::Choose,
                              *std::max_element(cells.begin(), cells.end(), [&](Cell a, Cell b) {
                                  return board.GetUnits(a.X, a.Y) < board.GetUnits(b.X, b.Y);
                              }));  // a fort perhaps, on the next go
        default:
            return Action::Of({from, neighbour(from), pick(0, 3) ? units : pick(1, units)});
    }
}

// The game as undo and redo must give it back.
struct Picture {
    std::uint64_t Digest = 0;
    std::vector<HistoryEntry> History;
    std::string File;
    bool operator==(const Picture&) const = default;
};
Picture PictureOf(const Game& game) {
    return {game.Digest(), game.History().Entries(), EncodeSavedGame(game)};
}

struct Case {
    std::vector<PlayerType> Seats;
    int Width, Height;
    unsigned Seed;
    int Actions;  // how many the person does
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.Seats.size() << " seats on " << c.Width << " x " << c.Height << ", seed " << c.Seed;
}

class UndoOnRandomGames : public ::testing::TestWithParam<Case> {};

TEST_P(UndoOnRandomGames, UndoThenRedoOrTheSameMovesAgainGiveTheGameNeverUndone) {
    const Case& c = GetParam();
    // The same games whatever ran before.
    ProgramRandom().Restore(c.Seed);
    std::mt19937 rng(c.Seed);
    NewGameSettings settings;
    settings.SeatCount = static_cast<int>(c.Seats.size());
    for (std::size_t i = 0; i < c.Seats.size(); ++i) {
        settings.Seats[i] = {"S" + std::to_string(i), static_cast<int>(i), c.Seats[i]};
    }
    settings.Width = c.Width;
    settings.Height = c.Height;
    Game game;
    ASSERT_TRUE(game.NewGame(settings));
    EXPECT_FALSE(game.CanUndo());

    // The person's actions, and before each the game and the history's length.
    // How the game stood after each entry of its history.
    struct Stood {
        std::string Board;
        int Round, Seat;
        GameState State;
        bool operator==(const Stood&) const = default;
    };
    auto stood = [](const Game& g) {
        return Stood{BoardToText(g.Board()), g.Round(), g.CurrentSeat(), g.State()};
    };
    std::vector<Stood> after;
    const int watching = game.Watch([&](const GameChange& change) {
        if (change.Entry) {
            ASSERT_EQ(after.size() + 1, game.History().Size());
            after.push_back(stood(game));
        }
    });
    std::vector<Action> actions;
    std::vector<std::uint64_t> digestBefore;
    std::vector<std::size_t> historyBefore;
    while (static_cast<int>(actions.size()) < c.Actions && game.State() != GameState::GameOver) {
        digestBefore.push_back(game.Digest());
        historyBefore.push_back(game.History().Size());
        actions.push_back(Choose(game, rng));
        Do(game, actions.back());
        LetComputersPlay(game);
    }
    game.Unwatch(watching);
    const Picture never = PictureOf(game);
    const int rounds = game.Round();

    // Played again from the history, entry by entry, the game stands as it stood then.
    HistoryReplay replay(game.History());
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(replay.Step()) << "entry " << i;
        ASSERT_EQ(stood(replay.Now()), after[i]) << "after entry " << i;
    }
    EXPECT_FALSE(replay.Step());
    EXPECT_EQ(PictureOf(game), never) << "the replay changed the game";

    ASSERT_GT(rounds, 5) << "the game should run across a reinforcement";

    EXPECT_TRUE(std::any_of(never.History.begin(), never.History.end(), [](const HistoryEntry& e) {
        return e.Outcome.Result == MoveResult::FortBuilt;
    })) << "the game should hold a fort";
    for (int k = 1; k <= 6; ++k) {
        int undone = 0;
        while (undone < k && game.Undo()) {
            ++undone;
        }
        ASSERT_EQ(undone, k) << "undo " << k;
        EXPECT_TRUE(game.CanRedo());
        // The game stands at the beginning of a go of the mouse's, as it stood then.
        const std::size_t length = game.History().Size();
        const auto first = std::find(historyBefore.begin(), historyBefore.end(), length);
        ASSERT_NE(first, historyBefore.end()) << "undo " << k << " left the history between goes";
        const std::size_t resume = static_cast<std::size_t>(first - historyBefore.begin());
        ASSERT_EQ(game.Digest(), digestBefore[resume]) << "undo " << k;
        ASSERT_TRUE(game.State() == GameState::Placing || game.State() == GameState::ChooseFrom);
        const Picture undonePicture = PictureOf(game);

        for (int i = 0; i < k; ++i) {
            ASSERT_TRUE(game.Redo()) << "redo " << i + 1 << " of " << k;
        }
        EXPECT_FALSE(game.CanRedo());
        ASSERT_EQ(PictureOf(game), never) << "undo " << k << " then redo " << k;

        for (int i = 0; i < k; ++i) {
            ASSERT_TRUE(game.Undo());
        }
        ASSERT_EQ(PictureOf(game), undonePicture) << "undo after redo, " << k;
        for (std::size_t i = resume; i < actions.size(); ++i) {
            Do(game, actions[i]);
            LetComputersPlay(game);
        }
        EXPECT_FALSE(game.CanRedo()) << "a move made forgets what could be redone";
        ASSERT_EQ(PictureOf(game), never) << "undo " << k << " then the same moves again";
    }

    // All the way back: to the game's beginning, placement and all, and no further.
    int undone = 0;
    while (game.Undo()) {
        ++undone;
    }
    EXPECT_GT(undone, 6);
    EXPECT_EQ(game.State(), GameState::Placing);
    EXPECT_TRUE(game.History().Empty());
    const Picture beginning = PictureOf(game);
    while (game.Redo()) {
    }
    EXPECT_EQ(PictureOf(game), never);
    while (game.Undo()) {
    }
    ASSERT_EQ(PictureOf(game), beginning);
    for (const Action& action : actions) {
        Do(game, action);
        LetComputersPlay(game);
    }
    EXPECT_EQ(PictureOf(game), never) << "all undone, then the same moves again";
}

using T = PlayerType;
INSTANTIATE_TEST_SUITE_P(
    PeopleAndComputers, UndoOnRandomGames,
    ::testing::Values(Case{{T::Human, T::Computer}, 14, 10, 1, 100},
                      Case{{T::Human, T::Human}, 12, 12, 2, 120},
                      Case{{T::Human, T::Computer, T::Human}, 12, 10, 3, 120},
                      Case{{T::Computer, T::Human, T::Computer, T::Human}, 14, 14, 4, 120},
                      Case{{T::Computer, T::Computer, T::Human}, 11, 9, 5, 150}));

// Undo takes a person's move back with every computer move after it.
TEST_F(GameTest, UndoTakesBackThePersonsMoveWithTheComputersAfterIt) {
    GamePosition position = GameOnBoard("a5 .0 .0 .0 b5 | a3 .0 .0 .0 b3", 3);
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 1);
    position.Seats[2] = std::make_unique<TemperedComputer>(2, 1);
    position.Board = *BoardFromText("a5 .0 .0 .0 b5 | a3 .0 c2 .0 b3", 3);
    Start(std::move(position));
    const std::uint64_t before = G.Digest();
    const std::string board = Board();
    G.Play({{0, 0}, {1, 0}, 5});
    for (int i = 0; i < 8 && G.State() != GameState::ChooseFrom; ++i) {
        G.Idle();
    }
    ASSERT_EQ(G.CurrentSeat(), 0);
    ASSERT_EQ(G.History().Size(), 3u);
    Changes.clear();
    ASSERT_TRUE(G.Undo());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(G.Digest(), before);
    EXPECT_TRUE(G.History().Empty());
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_TRUE(Changes[0].AllCells);
    EXPECT_TRUE(Changes[0].HistoryRewritten);
    EXPECT_FALSE(G.Undo()) << "nothing before the position put in place";
}

// A rename between undo and redo is a change of its own: redo would lose it, so there is none.
TEST_F(GameTest, ASeatCommandOrAMoveAfterUndoForgetsTheRedo) {
    Start("a5 .0 .0 b5 | a3 .0 .0 b3", 2);
    G.Play({{0, 0}, {1, 0}, 5});
    ASSERT_TRUE(G.Undo());
    G.RenameSeat(1, "Other");
    EXPECT_FALSE(G.CanRedo());
    EXPECT_FALSE(G.Redo());
    EXPECT_EQ(G.Seat(1)->GetName(), "Other");
}

}  // namespace
