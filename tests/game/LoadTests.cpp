// Going on with a saved game: what it restores, what it drops, and the go that begins.
#include <limits>
#include <string>

#include "GameFixture.h"
#include "board/Random.h"
#include "common/SavedGames.h"
#include "game/SavedGame.h"

namespace {

// Expects rather than asserts, since a function that returns a value cannot use ASSERT. When
// decoding fails the caller gets an empty SavedGame and the test is already marked as failed.
SavedGame Decoded(const std::string& bytes) {
    std::optional<SavedGame> saved = DecodeSavedGame(bytes);
    EXPECT_TRUE(saved);
    return saved ? std::move(*saved) : SavedGame{};
}

// The same game is loaded twice, from the whole file and from its layout alone. What differs
// between the two, the names and the fort, is what the tail carries.
TEST_F(GameTest, ALoadedGameGoesOnAsSavedWithItsNamesAndFortsWhereItsFileHasATail) {
    GamePosition position =
        GameOnBoard("a9 .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0", 2, GameState::ChooseTo, 0, 7, {0, 1});
    position.Seats[0]->SetName("Ann");
    position.Seats[1]->SetColour(4);
    position.Seats[1]->SetName("Bob");
    position.Board.BuildFort(0, 1);  // a8 -> a0 with a fort
    Start(std::move(position));
    const std::string whole = EncodeSavedGame(G);

    struct Case {
        const char* What;
        std::string Bytes;
        const char* Board;
        std::string Names[2];
    };
    const Case cases[] = {
        {"with the tail", whole, "a9 .3 ~ b4 | a0* .0 ~ b9 | a1 .5 .2 b0", {"Ann", "Bob"}},
        // A file of the layout alone, as earlier versions wrote them.
        {"without the tail",
         Layout(whole),
         "a9 .3 ~ b4 | a0 .0 ~ b9 | a1 .5 .2 b0",
         {"Player 1", "Player 2"}},
    };
    for (const Case& c : cases) {
        // A different game is running when the file is loaded.
        Start("a1 b1 c1 .0 | .0 .0 .0 .0 | .0 .0 .0 .0", 3, GameState::ChooseFrom, 2, 2, {3, 3});
        // The game being replaced has another number of seats, another board size, seat, round and
        // selection, so anything left over from it would show in the checks below.
        G.Load(Decoded(c.Bytes));
        EXPECT_EQ(Board(), c.Board) << c.What;
        // Seat 0 had 9 + 8 + 1 = 18 units and the fort took 8. The 10 hold even without the tail:
        // the fort is lost then, but its cell stays a0.
        EXPECT_EQ(G.Board().GetPlayerUnits(0), 10) << c.What << ": the fort's price stays spent";
        EXPECT_EQ(G.SeatCount(), 2);
        EXPECT_EQ(G.Board().GetNumPlayers(), 2);
        EXPECT_EQ(G.Round(), 7);
        EXPECT_EQ(G.CurrentSeat(), 0);
        EXPECT_EQ(G.Selection(), (Cell{0, 1}));
        // The selection made before saving is dropped: the person chooses a source again.
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_EQ(G.Seat(0)->GetName(), c.Names[0]) << c.What;
        EXPECT_EQ(G.Seat(1)->GetName(), c.Names[1]) << c.What;
        // The colour comes back in both cases, unlike the name, so it belongs to the layout.
        EXPECT_EQ(G.Seat(1)->GetColour(), 4);
        EXPECT_EQ(G.Seat(1)->GetStartX(), 2);
        EXPECT_EQ(G.Seat(1)->GetStartY(), 3);
        // The whole load reaches the watchers as a single change, not as one for each part
        // restored.
        ASSERT_EQ(Changes.size(), 1u);
        EXPECT_TRUE(Changes[0].AllCells);
        EXPECT_TRUE(Changes[0].Seats[0] && Changes[0].Seats[1]);
    }
    // Saved again, the game gives the file it came from.
    G.Load(Decoded(whole));
    // The game was saved in ChooseTo and goes on in ChooseFrom, so the four bytes at offset 12 are
    // replaced before comparing. Every other byte of the layout must match.
    EXPECT_EQ(Layout(EncodeSavedGame(G)), Layout(whole).replace(12, 4, LittleEndian({2})));
}

TEST_F(GameTest, ALoadedComputerSeatDrawsItsTemperAndPlansItsMoveAtOnce) {
    GamePosition position =
        GameOnBoard("a9 .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0", 2, GameState::ChooseFrom, 1, 1);
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 1);
    Start(std::move(position));
    const SavedGame saved = Decoded(EncodeSavedGame(G));

    Start("a9 b9", 2);
    // A copy of the generator moved on by one draw. The states agree afterwards only if loading
    // drew exactly once, for the temper; a further draw in Load or in the planning would fail
    // here.
    RandomSource oneDraw = ProgramRandom();
    oneDraw.Next();
    G.Load(saved);
    EXPECT_EQ(ProgramRandom().State(), oneDraw.State());
    ASSERT_EQ(G.Seat(1)->GetType(), PlayerType::Computer);
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    ASSERT_TRUE(G.PendingMove());
    // The planned source must belong to seat 1, whose cells the board marks with owner 2.
    EXPECT_EQ(G.Board().GetOwner(G.PendingMove()->From.X, G.PendingMove()->From.Y), 2);
    EXPECT_GT(G.PendingMove()->Count, 0);
}

TEST_F(GameTest, AThreeSeatGameLoadedOverFourSeatsLeavesTheFourthSeatsPlayer) {
    Start("a5 b5 c5 | .1 .1 .1", 3);
    const SavedGame three = Decoded(EncodeSavedGame(G));
    // Seat 3 is to go here, a seat the loaded game does not have, so the load must also bring the
    // current seat back to 0.
    GamePosition four = GameOnBoard("a5 b5 c5 d5", 4, GameState::ChooseFrom, 3);
    four.Seats[3] = std::make_unique<TemperedComputer>(3, 0);
    Start(std::move(four));
    const Player* fourth = G.Seat(3);
    const Player* first = G.Seat(0);
    G.Load(three);
    EXPECT_EQ(G.SeatCount(), 3);
    // The pointers are only compared, never followed. The same address shows that the fourth
    // player was kept, while seat 0 got a new one.
    EXPECT_EQ(G.Seat(3), fourth);
    EXPECT_NE(G.Seat(0), first);
    EXPECT_EQ(G.CurrentSeat(), 0);
}

TEST_F(GameTest, EveryAcceptedFileLoadsAndSavesBackAsAFreshGoLeavesIt) {
    for (const std::string& bytes : AcceptedFiles()) {
        G.Load(Decoded(bytes));
        // Only the state a fresh go gives, and unknown type codes, may differ from the file.
        const std::string expected = SavedBack(bytes, G.State());
        // The whole file is compared, tail included. The state handed to SavedBack comes from the
        // game, as it depends on whether a person or a computer is to go.
        EXPECT_EQ(EncodeSavedGame(G), expected) << bytes.size() << " bytes";
    }
}

TEST_F(GameTest, AHostileFileLoadsAsAGameThatGoesOnOrIsWon) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.What);
        const SavedGame saved = Decoded(file.Bytes);
        G.Load(saved);
        const int seat = saved.Header.CurrentSeat;
        ASSERT_EQ(G.CurrentSeat(), seat);
        if (file.Won) {
            EXPECT_EQ(G.State(), GameState::GameOver);
            EXPECT_FALSE(G.InProgress());
            EXPECT_EQ(Click(0, 0), ClickResult::Ignored);
            continue;
        }
        ASSERT_EQ(G.State(), GameState::ChooseFrom);
        // A move from an own cell that holds nothing is refused; the seats that cannot move are
        // passed over until the next fifth round gives them units.
        Cell own;
        // The scan keeps the last own cell without units. It relies on there being one in each
        // file that is not won.
        for (int x = 0; x < G.Board().GetWidth(); ++x) {
            for (int y = 0; y < G.Board().GetHeight(); ++y) {
                if (G.Board().GetOwner(x, y) == seat + 1 && G.Board().GetUnits(x, y) == 0) {
                    own = {x, y};
                }
            }
        }
        ASSERT_EQ(Click(own.X, own.Y), ClickResult::SourceChosen);
        // The cell to the right, or the one to the left when the source is in the last column, so
        // that the move is refused for its units and not for leaving the board.
        const Cell next =
            own.X + 1 < G.Board().GetWidth() ? Cell{own.X + 1, own.Y} : Cell{own.X - 1, own.Y};
        EXPECT_EQ(Click(next.X, next.Y, 1), ClickResult::MoveRefused);
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        // The refusal may hand the go to another seat, so the seat is read again here and not
        // taken from the file.
        EXPECT_EQ(G.Board().PlayerStatus(G.CurrentSeat()), SeatStatus::CanMove);
        int units = 0;
        for (int i = 0; i < saved.Header.SeatCount; ++i) {
            // Counted on the saved board, because the game's own board may have been given units
            // by now.
            units += saved.Board.GetPlayerUnits(i);
        }
        if (units == 0) {
            EXPECT_EQ(G.Round() % 5, 0) << G.Round() << ": a fifth round has come";
            // Together with the line above this allows one round only: with an int of 32 bits the
            // last five values hold a single multiple of five, 2147483645. Passing over seats must
            // stop there, before the round could overflow.
            EXPECT_GE(G.Round(), std::numeric_limits<int>::max() - 4);
        }
        EXPECT_TRUE(G.Board().CheckInvariants());
    }
}

}  // namespace
