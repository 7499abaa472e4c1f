// The seat interface: human seats, names, and the seat record in saved games.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "board/GameBoard.h"
#include "board/Random.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

// Checks seats through their public interface, as a human or a computer builds them, and through
// the bytes they save. The record tests turn a seat into bytes with Saved or spell a record out
// with Bytes, then load it through a FieldReader and compare numbers, name and reader state. The
// temper tests depend on the one random source the program shares: they compare its state with a
// copy or an earlier reading, so a stray draw in between would break them.
std::string Bytes(std::initializer_list<std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Saved(const Player& player) {
    std::string bytes;
    FieldWriter out(bytes);
    player.Save(out);
    return bytes;
}

TEST(HumanPlayer, PlansNothingAndWaitsForTheMouse) {
    GameBoard board(5, 5, 2);
    std::unique_ptr<Player> player = std::make_unique<HumanPlayer>(1, 3, "Ann");
    EXPECT_EQ(player->GetType(), PlayerType::Human);
    board.PlaceStart(2, 2, 1);
    EXPECT_EQ(player->TakeTurn(board), std::nullopt);
}

// The caller's string changes after construction, so a seat that only referred to it would report
// "changed".
TEST(Player, ConstructorKeepsItsOwnCopyOfTheName) {
    std::string name = "Barbara";
    HumanPlayer player(2, 4, name);
    name = "changed";
    EXPECT_EQ(player.GetName(), "Barbara");
    EXPECT_EQ(player.GetIndex(), 2);
    EXPECT_EQ(player.GetColour(), 4);
    player.SetColour(1);
    EXPECT_EQ(player.GetColour(), 1);
}

// The name goes from 5000 characters to two and then to none, so a cut-off long name or a tail
// left over from a longer one would show.
TEST(Player, SetNameKeepsTheWholeTextLongerOrShorter) {
    HumanPlayer player(0, 0, "Al");
    const std::string longName(5000, 'x');
    player.SetName(longName);
    EXPECT_EQ(player.GetName(), longName);
    player.SetName("Bo");
    EXPECT_EQ(player.GetName(), "Bo");
    player.SetName("");
    EXPECT_EQ(player.GetName(), "");
}

TEST(Player, SwitchingSeatKindKeepsIndexColourAndName) {
    std::unique_ptr<Player> old = std::make_unique<HumanPlayer>(3, 2, "Carla");
    std::unique_ptr<Player> replacement =
        std::make_unique<ComputerPlayer>(old->GetIndex(), old->GetColour(), old->GetName());
    // The old seat goes before the checks, so the replacement must own its name; a view into the
    // old seat's text would dangle here.
    old.reset();
    EXPECT_EQ(replacement->GetType(), PlayerType::Computer);
    EXPECT_EQ(replacement->GetIndex(), 3);
    EXPECT_EQ(replacement->GetColour(), 2);
    EXPECT_EQ(replacement->GetName(), "Carla");
}

TEST(SeatRecord, SaveWritesIndexColourAndStartLittleEndian) {
    ComputerPlayer player(2, 4, "Dora");
    player.SetStart(7, 300);
    // Each number takes four bytes, lowest first: 300 is 0x2C + 1 * 256, hence 0x2C, 1, 0, 0. The
    // name is not in the record.
    EXPECT_EQ(Saved(player), Bytes({2, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0, 0x2C, 1, 0, 0}));
    HumanPlayer unplaced(1, 0, "Eve");
    unplaced.SetStart(-1, 59);
    // A start of -1 is stored as four 0xFF bytes, its two's complement form.
    EXPECT_EQ(Saved(unplaced),
              Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 59, 0, 0, 0}));
}

TEST(SeatRecord, LoadRestoresTheNumbersAndNamesTheSeatByIndex) {
    HumanPlayer original(2, 3, "Frieda");
    original.SetStart(11, 5);
    const std::string record = Saved(original);

    std::unique_ptr<Player> loaded[] = {std::make_unique<HumanPlayer>(),
                                        std::make_unique<ComputerPlayer>()};
    for (auto& player : loaded) {
        // Each seat gets a reader of its own, so the second one also reads from the first byte.
        FieldReader in(record);
        player->Load(in);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(player->GetIndex(), 2);
        EXPECT_EQ(player->GetColour(), 3);
        EXPECT_EQ(player->GetStartX(), 11);
        EXPECT_EQ(player->GetStartY(), 5);
        // The record holds no name, so "Frieda" is lost and the seat is named by its index plus
        // one: 2 gives "Player 3".
        EXPECT_EQ(player->GetName(), "Player 3");
        EXPECT_EQ(Saved(*player), record);
    }
}

TEST(SeatRecord, LoadReplacesAnEarlierName) {
    HumanPlayer player(0, 0, "Gisela");
    const std::string record = Bytes({0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
    FieldReader in(record);
    player.Load(in);
    EXPECT_EQ(player.GetName(), "Player 1");
}

TEST(SeatRecord, LoadTakesADamagedIndexAsStoredForTheLoaderToJudge) {
    HumanPlayer player;
    // The index bytes make 0x7FFFFFFF, the largest int, and the start column 0x80000000, the
    // smallest. Load must not clamp or reject them.
    const std::string record =
        Bytes({0xFF, 0xFF, 0xFF, 0x7F, 9, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0});
    FieldReader in(record);
    player.Load(in);
    EXPECT_EQ(player.GetIndex(), 2147483647);
    EXPECT_EQ(player.GetColour(), 9);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(player.GetStartX(), -2147483647 - 1);
    EXPECT_EQ(player.GetStartY(), 0);
    // The name is one more than the largest int, so the sum has to be made in a wider type or it
    // would overflow.
    EXPECT_EQ(player.GetName(), "Player 2147483648");
}

TEST(SeatRecord, ShortRecordFailsTheReaderAndChangesNothing) {
    HumanPlayer player(1, 2, "Hanna");
    player.SetStart(3, 4);
    const std::string before = Saved(player);
    // Fourteen bytes of sixteen: three whole numbers and half of the fourth. Load must therefore
    // read everything before it assigns anything, or index 0 and colour 1 would already have
    // replaced 1 and 2.
    const std::string record = Bytes({0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0});
    FieldReader in(record);
    player.Load(in);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(Saved(player), before);
    EXPECT_EQ(player.GetName(), "Hanna");
}

TEST(Temper, DrawnOncePerComputerSeatWithTheSharesOfTheRandomSource) {
    constexpr int Players = 10000;
    // A copy, so drawing from it leaves the program's source where it was and foretells the draws
    // the seats below will make.
    RandomSource copy = ProgramRandom();
    int expected[3] = {};
    for (int i = 0; i < Players; ++i) {
        const int r = copy.Next() % 1000;
        // One draw decides a temper: 0 to 199 gives 0, 200 to 799 gives 1 and 800 to 999 gives 2.
        ++expected[r < 200 ? 0 : r < 800 ? 1 : 2];
    }

    int counts[3] = {};
    for (int i = 0; i < Players; ++i) {
        // Half as a loaded game makes them, half as a new game or the Computer command does.
        std::unique_ptr<ComputerPlayer> player =
            i % 2 == 0 ? std::make_unique<ComputerPlayer>()
                       : std::make_unique<ComputerPlayer>(i % 4, i % 5, "Computer");
        // These must be fatal checks, because the temper indexes counts on the next step.
        ASSERT_GE(player->GetTemper(), 0);
        ASSERT_LE(player->GetTemper(), 2);
        ++counts[player->GetTemper()];
    }
    // Equal states mean the seats drew as often as the copy did, once each, whichever constructor
    // made them.
    EXPECT_EQ(ProgramRandom().State(), copy.State());
    EXPECT_EQ(counts[0], expected[0]);
    EXPECT_EQ(counts[1], expected[1]);
    EXPECT_EQ(counts[2], expected[2]);
    // The shares are 2000, 6000 and 2000 of 10000, each allowed to be off by 200.
    EXPECT_NEAR(counts[0], Players / 5, Players / 50);
    EXPECT_NEAR(counts[1], Players * 3 / 5, Players / 50);
    EXPECT_NEAR(counts[2], Players / 5, Players / 50);
}

TEST(Temper, HumanSeatsDrawNothing) {
    const std::uint32_t before = ProgramRandom().State();
    HumanPlayer a;
    HumanPlayer b(1, 1, "Ida");
    EXPECT_EQ(ProgramRandom().State(), before);
}

// The temper is read before five turns and compared after them, so one drawn anew during a turn
// could not go unnoticed for long.
TEST(Temper, FixedForTheLifeOfTheSeat) {
    ComputerPlayer player(0, 0, "Jo");
    const int temper = player.GetTemper();
    GameBoard board(4, 4, 2);
    for (int i = 0; i < 5; ++i) {
        player.TakeTurn(board);
        Random();
    }
    EXPECT_EQ(player.GetTemper(), temper);
}

}  // namespace
