// The history of a game, and Play against Check: what a check foretells, the move does.
#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/Random.h"
#include "common/RandomBoards.h"

namespace {

// Seat 0 (a) on the left, seat 1 (b) on the right.
const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

// Every kept command adds one entry, refused counts among them, so this size sets how fast the
// history of a long game grows. A member that takes an entry past 24 bytes stops the build here.
static_assert(sizeof(HistoryEntry) <= 24, "a history entry is a few bytes");

// The steps run in turn on one game, so each expected seat and round depends on the steps before
// it: a refused move leaves seat 1 to go, and the round reaches 1 once seat 1 has walked in at
// step 5. Moving or adding a step shifts the rows after it and the indices used below the loop.
TEST_F(GameTest, TheHistoryKeepsEveryMoveFortAndSeatCommandInOrder) {
    Start(Field, 2);
    EXPECT_TRUE(G.History().Empty());
    EXPECT_EQ(BoardToText(G.History().Start().Board), Board());

    struct Step {
        std::function<void()> Do;
        HistoryKind Kind;
        int Seat, Round;
        ::Move Made;
        // A rename, recolour or change of seat type makes no move, so its entry carries Refused
        // with no reason. Kind has to be read before the outcome means anything.
        MoveResult Result;
        Refusal Why;
    };
    using R = MoveResult;
    const ::Move none{};
    // Commands that are not moves borrow the move's fields: a recolour keeps the colour in Count,
    // here 4, and a seat type keeps the new PlayerType there.
    const Step steps[] = {
        {[&] {
             G.Play({{1, 0}, {2, 0}, 9});
         },
         HistoryKind::Move,
         0,
         0,
         {{1, 0}, {2, 0}, 9},
         R::Captured,
         Refusal::None},
        {[&] {
             G.Play({{4, 0}, {3, 0}, 4});
         },
         HistoryKind::Move,
         1,
         0,
         {{4, 0}, {3, 0}, 4},
         R::Refused,
         Refusal::TooFewForWater},
        {[&] {
             G.Play({{3, 1}, {2, 1}, 0});
         },
         HistoryKind::Move,
         1,
         0,
         {{3, 1}, {2, 1}, 0},
         R::Refused,
         Refusal::CountBelowOne},
        {[&] { G.RenameSeat(1, "Blue team"); }, HistoryKind::Rename, 1, 0, none, R::Refused,
         Refusal::None},
        {[&] { G.RecolourSeat(1, 4); },
         HistoryKind::Recolour,
         1,
         0,
         {{0, 0}, {0, 0}, 4},
         R::Refused,
         Refusal::None},
        {[&] {
             G.Play({{3, 1}, {3, 2}, 2});
         },
         HistoryKind::Move,
         1,
         0,
         {{3, 1}, {3, 2}, 2},
         R::WalkedIn,
         Refusal::None},
        {[&] {
             // Choosing the source adds no entry of its own. The step makes two calls, yet the
             // history may grow by just one.
             G.ChooseSource({2, 0});
             G.Play(::Move::FortAt({2, 0}));
         },
         HistoryKind::Move, 0, 1, ::Move::FortAt({2, 0}), R::FortBuilt, Refusal::None},
        {[&] { G.SwitchSeatType(); },
         HistoryKind::SeatType,
         1,
         1,
         {{0, 0}, {0, 0}, static_cast<int>(PlayerType::Computer)},
         R::Refused,
         Refusal::None},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(i);
        Changes.clear();
        step.Do();
        // An assertion that stops the test, since entry i is read next and would not exist if the
        // step had not been kept.
        ASSERT_EQ(G.History().Size(), i + 1);
        const HistoryEntry& entry = G.History()[i];
        EXPECT_EQ(entry.Kind, step.Kind);
        EXPECT_EQ(entry.Seat, step.Seat);
        EXPECT_EQ(entry.Round, step.Round);
        EXPECT_EQ(entry.GetMove(), step.Made);
        EXPECT_EQ(entry.Outcome.Result, step.Result);
        EXPECT_EQ(entry.Outcome.Why, step.Why);
        // Whoever watches the game hears of the entry with the change it made.
        ASSERT_FALSE(Changes.empty());
        EXPECT_EQ(Changes.back().Entry, entry);
    }
    // The entry itself is not asked for the new name: the history looks it up for the entry given.
    EXPECT_EQ(G.History().NameOf(G.History()[3]), "Blue team");
    EXPECT_EQ(G.History().NameOf(G.History()[4]), "");
    // The accepted moves alone show here. The 9 units left (1, 0) at a0 and took (2, 0), which now
    // has the fort; b6 sent 2 down, leaving b4 above b2. The b4 at the top right is whole, as its
    // move into water was refused.
    EXPECT_EQ(Board(), "a5 a0 a1* ~ b4 | ~ .0 .1 b4 b2 | a0 .4 .0 b2 b1");

    // What changes nothing is not kept: a refused fort, a move while none is awaited.
    G.Play(::Move::FortAt({2, 0}));
    // Putting a position in place drops the eight entries. The game is over, so the move that
    // follows must add none.
    Start(Field, 2, GameState::GameOver);
    G.Play({{1, 0}, {2, 0}, 9});
    EXPECT_TRUE(G.History().Empty()) << "a new position begins a new history";
}

TEST_F(GameTest, StartsAreKeptAndANewGameBeginsTheHistoryWithItsBoardAndRandomState) {
    Start(".0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0", 2,
          GameState::Placing);
    G.Place({1, 1});
    G.Place({4, 2});
    ASSERT_EQ(G.History().Size(), 2u);
    EXPECT_EQ(G.History()[1].Kind, HistoryKind::Start);
    EXPECT_EQ(G.History()[1].Seat, 1);
    // A start has one cell, and its entry holds it in the move's From.
    EXPECT_EQ(G.History()[1].GetMove().From, (Cell{4, 2}));

    NewGameSettings settings;
    settings.Width = 9;
    settings.Height = 7;
    ASSERT_TRUE(G.NewGame(settings));
    EXPECT_TRUE(G.History().Empty());
    EXPECT_EQ(G.History().Start().State, GameState::Placing);
    // The two states agree if the history took its copy after the new game's last draw. A copy
    // taken earlier would not match the generator as it stands now.
    EXPECT_EQ(G.History().Start().Random, ProgramRandom().State());
    EXPECT_EQ(BoardToText(G.History().Start().Board), Board());
}

// Any move, sensible or not, of a random game: Check says what Play then does, and changes
// nothing, not even the digest; what Play keeps is the move and that outcome.
TEST(PlayAndCheck, AgreeOnRandomGames) {
    // The fixed seed makes a failure come back on the next run with the same standard library.
    std::mt19937 rng(25);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // Both tallies are indexed by the enum's value and sized by FortBuilt and FortPrice. A value
    // added above either would be counted outside its array, so the size must follow the last one.
    int results[static_cast<int>(MoveResult::FortBuilt) + 1] = {};
    int refusals[static_cast<int>(Refusal::FortPrice) + 1] = {};
    for (int round = 0; round < 40; ++round) {
        const int seats = pick(2, 4);
        GameBoard board(pick(6, 12), pick(6, 12), seats);
        if (!SetUpRandomGame(board, rng)) {
            continue;
        }
        // The small board only supplies the seats and the state of a game under way; the random
        // board, made for the same number of seats, then takes its place.
        GamePosition position = GameOnBoard("a1 b1", seats);
        position.Board = board;
        Game game;
        game.SetPosition(std::move(position));
        const int w = board.GetWidth();
        const int h = board.GetHeight();
        for (int step = 0; step < 1000 && game.InProgress(); ++step) {
            std::vector<Cell> own;
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y) {
                    // The board numbers owners from 1 and the game numbers seats from 0, hence the
                    // 1 added.
                    if (game.Board().GetOwner(x, y) == game.CurrentSeat() + 1) {
                        own.push_back({x, y});
                    }
                }
            }
            // Half the picks range one cell past each edge, to reach moves off the board. The test
            // for no own cells comes first, because a pick from 0 to -1 would break the
            // distribution's precondition.
            const Cell any = own.empty() || pick(0, 1)
                                 ? Cell{pick(-1, w), pick(-1, h)}
                                 : own[static_cast<std::size_t>(pick(0, int(own.size()) - 1))];
            ::Move move{game.Selection(), any, pick(-1, 10)};
            // Of ten draws, two only choose a source and go on to the next step, one tries a fort,
            // one moves from any cell to a neighbour, and six move from the selection. Those six
            // aim at a neighbour seven times in eight, as most random targets would be refused for
            // distance alone.
            switch (pick(0, 9)) {
                case 0:
                case 1:
                    game.ChooseSource(any);
                    continue;
                case 2:
                    move = ::Move::FortAt(pick(0, 3) ? game.Selection() : any);
                    break;
                case 3:
                    move.From = any;
                    move.To = NeighbourCells(any)[static_cast<std::size_t>(pick(0, 3))];
                    break;
                default:
                    if (pick(0, 7) > 0) {
                        move.To =
                            NeighbourCells(game.Selection())[static_cast<std::size_t>(pick(0, 3))];
                    }
                    break;
            }
            // Taken before Play, which may pass the go and raise the round; the entry has to name
            // the seat and round that made the move.
            const std::uint64_t digest = game.Digest();
            const std::size_t kept = game.History().Size();
            const int seat = game.CurrentSeat();
            const int rounds = game.Round();
            const MoveOutcome checked = game.Check(move);
            ASSERT_EQ(game.Digest(), digest) << "a check changed the game";
            const MoveOutcome played = game.Play(move);
            ASSERT_EQ(played, checked) << "step " << step;
            ASSERT_TRUE(game.Board().CheckInvariants());
            ++results[static_cast<int>(played.Result)];
            ++refusals[static_cast<int>(played.Why)];
            if (game.History().Size() == kept) {
                ASSERT_EQ(game.Digest(), digest) << "a move not kept changed the game";
                continue;
            }
            const HistoryEntry& entry = game.History().Entries().back();
            ASSERT_EQ(entry.GetMove(), move);
            ASSERT_EQ(entry.Outcome, played);
            ASSERT_EQ(entry.Seat, seat);
            ASSERT_EQ(entry.Round, rounds);
        }
    }
    // Agreement proves little for an outcome that never occurred, so each result must have come up
    // at least once.
    for (int r = 0; r <= static_cast<int>(MoveResult::FortBuilt); ++r) {
        EXPECT_GT(results[r], 0) << "result " << r << " never came up";
    }
    // These refusals are named one by one because not every reason is demanded: NotYourGo, for
    // one, is left out.
    for (const Refusal why :
         {Refusal::OffBoard, Refusal::SourceWater, Refusal::SourceNeutral, Refusal::SourceEnemy,
          Refusal::NotNeighbour, Refusal::CountBelowOne, Refusal::TooFewUnits, Refusal::Full,
          Refusal::TooFewForWater, Refusal::NoSource, Refusal::FortAlready, Refusal::FortPrice}) {
        EXPECT_GT(refusals[static_cast<int>(why)], 0)
            << "refusal " << static_cast<int>(why) << " never came up";
    }
}

// One game plays the move directly and the other chooses the source first. The digests must part
// after the first game's move and meet again after the second's.
TEST_F(GameTest, TheDigestFollowsTheGameAndNotHowItWasReached) {
    Game other;
    Start(Field, 2);
    other.SetPosition(GameOnBoard(Field, 2));
    EXPECT_EQ(G.Digest(), other.Digest());
    G.Play({{1, 0}, {2, 0}, 9});
    EXPECT_NE(G.Digest(), other.Digest());
    other.ChooseSource({1, 0});
    other.Play({{1, 0}, {2, 0}, 9});
    EXPECT_EQ(G.Digest(), other.Digest());
}

}  // namespace
