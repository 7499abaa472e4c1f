// A new game: the seats it makes, what it keeps, the sizes it refuses, and its draws.
#include <string>

#include "GameFixture.h"
#include "board/Random.h"

namespace {

// The tests pass settings to G.NewGame and compare the seats, board, state and random draws that
// result with what the settings asked for. The helper fills every slot up to MaxSeats with a
// distinct name, its own index as colour and a human player, so a test overrides just the fields
// it is about. Draws are counted by copying the program's random source beforehand and stepping
// the copy, since equal states advance alike.
NewGameSettings Settings(int seats, int width, int height) {
    NewGameSettings settings;
    settings.SeatCount = seats;
    settings.Width = width;
    settings.Height = height;
    for (int i = 0; i < MaxSeats; ++i) {
        settings.Seats[static_cast<std::size_t>(i)] = {"Seat " + std::to_string(i), i,
                                                       PlayerType::Human};
    }
    return settings;
}

TEST_F(GameTest, ANewGameMakesTheChosenSeatsOnAnEmptyBoardOfFreshTerrain) {
    G.StartUp();
    // The pointer is kept for its identity: seat 3 lies outside the three seats asked for, so the
    // very same player must still be there afterwards.
    const Player* oldSeat4 = G.Seat(3);
    NewGameSettings settings = Settings(3, 10, 7);
    settings.Seats[0].Name = "Abcdefghijkl";
    settings.Seats[1].Type = PlayerType::Computer;
    settings.Seats[2].Colour = 4;
    settings.Seats[2].Type = static_cast<PlayerType>(7);  // any type but a person's: a computer
    // A copy, not a reference, so it stays at the state from just before the terrain is drawn.
    const RandomSource before = ProgramRandom();
    ASSERT_TRUE(G.NewGame(settings));

    // The terrain first, then one temper for each computer seat in seat order.
    RandomSource expected = before;
    // One draw for each of the 70 cells and one for each computer, seats 1 and 2, make 72. Seat 0
    // is human and adds none.
    for (int draw = 0; draw < 10 * 7 + 2; ++draw) {
        expected.Next();
    }
    EXPECT_EQ(ProgramRandom().State(), expected.State());
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_EQ(G.SeatCount(), 3);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Round(), 0);
    EXPECT_EQ(G.Seat(0)->GetName(), "Abcdefghi");
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Human);
    EXPECT_EQ(G.Seat(1)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.Seat(1)->GetColour(), 1);
    EXPECT_EQ(G.Seat(2)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.Seat(2)->GetColour(), 4);
    EXPECT_EQ(G.Seat(2)->GetIndex(), 2);
    EXPECT_EQ(G.Seat(3), oldSeat4) << "seats not in play keep their players";
    const GameBoard& board = G.Board();
    EXPECT_EQ(board.GetWidth(), 10);
    EXPECT_EQ(board.GetHeight(), 7);
    EXPECT_EQ(board.GetNumPlayers(), 3);
    EXPECT_TRUE(board.CheckInvariants());
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 7; ++y) {
            // Owner 0 means nobody; a seat's cells carry its index plus one.
            ASSERT_EQ(board.GetOwner(x, y), 0);
            ASSERT_EQ(board.GetUnits(x, y), 0);
        }
    }
}

TEST_F(GameTest, ANewGameDiscardsAPendingComputerMoveAndKeepsTheSelection) {
    GamePosition position =
        GameOnBoard(".0 a9 .0 | .0 .0 .0", 2, GameState::ChooseFrom, 0, 3, {2, 1});
    // The seat must be replaced before Start, which takes the position over by move.
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{1, 0}, {1, 1}, 9});
    Start(std::move(position));
    G.BeginGo();
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    ASSERT_TRUE(G.NewGame(Settings(2, 24, 20)));
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_FALSE(G.PendingMove());
    // The selection (2, 1) lies within the new 24 by 20 grid too, while the round falls from 3
    // back to 0.
    EXPECT_EQ(G.Selection(), (Cell{2, 1}));
    EXPECT_EQ(G.Round(), 0);
}

TEST_F(GameTest, NamesAreCutToNineBytesWithoutSplittingACharacter) {
    struct Case {
        std::string Typed, Kept;
    };
    // In the third case Ö ends at byte 7, so b and e fill bytes 8 and 9 and the cut falls between
    // two whole characters.
    const Case cases[] = {
        {"Abcdefghijkl", "Abcdefghi"},
        {"Nine char", "Nine char"},
        {"Åsa Öberg", "Åsa Öbe"},          // Å and Ö take two bytes each
        {"ÅÅÅÅÅ", "ÅÅÅÅ"},                 // the ninth byte starts the fifth Å
        {"abcdefgh\xC3\xA9", "abcdefgh"},  // é would be bytes 9 and 10
        {"", ""},
    };
    for (const Case& c : cases) {
        NewGameSettings settings = Settings(2, 5, 5);
        settings.Seats[1].Name = c.Typed;
        ASSERT_TRUE(G.NewGame(settings));
        EXPECT_EQ(G.Seat(1)->GetName(), c.Kept) << c.Typed;
    }
}

TEST_F(GameTest, SettingsOutOfRangeAreRefusedAndChangeNothing) {
    Start("a9 b9", 2);
    const RandomSource before = ProgramRandom();
    // Each triple breaks one limit and keeps the other two values in range: 2 to 4 seats, and 1 to
    // 60 for width and for height.
    for (const auto& [seats, width, height] :
         {std::tuple{1, 10, 10}, std::tuple{5, 10, 10}, std::tuple{2, 0, 10}, std::tuple{2, 61, 10},
          std::tuple{2, 10, 0}, std::tuple{2, 10, 61}}) {
        EXPECT_FALSE(G.NewGame(Settings(seats, width, height)))
            << seats << " seats, " << width << " x " << height;
    }
    EXPECT_EQ(ProgramRandom().State(), before.State());
    EXPECT_EQ(Board(), "a9 b9");
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_TRUE(Changes.empty());
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{60, 60}, std::pair{1, 60}}) {
        EXPECT_TRUE(G.NewGame(Settings(4, width, height))) << width << " x " << height;
    }
}

}  // namespace
