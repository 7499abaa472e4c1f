// Games for the saved game tests: valid files, and damaged files made of them.
#include "SavedGames.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

// Builds saved games as byte strings. EncodeGame joins a header, seats from MakeSeats and a drawn
// board through the game's own encoder; Layout cuts the tail off such a file, and WithTail writes
// one by hand so that single fields can be set wrong. DamagedFiles patches copies of one small
// game at offsets from FileLayout, while HostileFiles and AcceptedFiles give games that must load.
// SavedBack works out the bytes expected after a load and a save. Nothing is kept between calls.
SeatArray MakeSeats(const std::vector<PlayerType>& types) {
    SeatArray seats;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string name = "Seat" + std::to_string(i);
        if (types[i] == PlayerType::Computer) {
            seats[i] = std::make_unique<ComputerPlayer>(index, index, name);
        } else {
            seats[i] = std::make_unique<HumanPlayer>(index, index, name);
        }
        seats[i]->SetStart(index, index + 1);
    }
    return seats;
}

// The seat count for the board comes from types, while the header goes to the encoder as given.
// Nothing here compares the two, so the caller keeps the header's rows, columns and seats in step
// with the drawing.
std::string EncodeGame(const SavedHeader& header, const std::vector<PlayerType>& types,
                       const std::string& board) {
    return EncodeSavedGame(header, MakeSeats(types),
                           *BoardFromText(board, static_cast<int>(types.size())));
}

// The header reads 12 rounds, 3 rows, 4 columns, and near its end 3 seats with seat 2 current. The
// drawing has 9 land cells; seat 0 holds 14 units, seat 1 has 1 and seat 2 has 16, each on 2
// cells. DamagedFiles patches cells and totals by these numbers, so a change to the drawing must
// be carried over there.
std::string ThreeSeatGame() {
    return EncodeGame({12, 3, 4, GameState::ComputerFrom, 1, 2, 3, 2},
                      {PlayerType::Human, PlayerType::Human, PlayerType::Computer},
                      "a5 a9 .3 ~ |"
                      " ~  b1 .0 c7 |"
                      " .9 b0 ~  c9");
}

std::string Layout(const std::string& file) {
    // The length follows from the seats, columns and rows in the file's own header, so those three
    // fields must be right. ThreeSeatGame's layout takes 296 bytes: 32 of header, 60 of seats,
    // three layers of 56 and 36 of totals.
    const auto size = SavedGameSize(FieldAt(file, 24), FieldAt(file, 8), FieldAt(file, 4));
    return file.substr(0, static_cast<std::size_t>(size));
}

TailFields Tail(std::vector<std::string> names, std::vector<std::pair<int, int>> forts) {
    TailFields tail;
    tail.Names = std::move(names);
    tail.Forts = std::move(forts);
    return tail;
}

std::string WithTail(const std::string& layout, const TailFields& f) {
    std::string bytes = layout + f.Tag + LittleEndian({f.Version});
    for (const std::string& name : f.Names) {
        bytes += LittleEndian({static_cast<std::int32_t>(name.size())}) + name;
        // Fills each name up to a multiple of four: "Ann" gets 1 byte and "Bo" gets 2. The outer
        // remainder turns 4 into 0 for a name that already fits.
        bytes += f.Padding.substr(0, (4 - name.size() % 4) % 4);
    }
    bytes += LittleEndian({f.Count.value_or(static_cast<std::int32_t>(f.Forts.size()))});
    for (const auto& [x, y] : f.Forts) {
        bytes += LittleEndian({x, y});
    }
    // The sum covers the layout as well as the tail, all that stands before the checksum itself.
    return bytes + LittleEndian({static_cast<std::int32_t>(f.Checksum.value_or(Crc32(bytes)))});
}

void Reseal(std::string& file) {
    // The last four bytes are left out of the sum, as they hold the old checksum.
    PutField(file, file.size() - 4,
             static_cast<std::int32_t>(Crc32(std::string_view(file).substr(0, file.size() - 4))));
}

std::string SavedBack(const std::string& file, std::optional<GameState> state) {
    std::string layout = Layout(file);
    const int seats = FieldAt(layout, 24);
    for (int i = 0; i < seats; ++i) {
        const std::size_t at = 32 + 20 * static_cast<std::size_t>(i);
        // A seat's 20-byte record begins with its type code, and the records follow the 32-byte
        // header, so seat 2's code stands at 72.
        if (FieldAt(layout, at) != static_cast<int>(PlayerType::Computer)) {
            PutField(layout, at, static_cast<int>(PlayerType::Human));
        }
    }
    if (state) {
        PutField(layout, 12, static_cast<std::int32_t>(*state));
    }
    // Equal lengths mean that the file ended with its layout, so the default names are written and
    // no forts.
    if (file.size() == layout.size()) {
        std::vector<std::string> names;
        for (int i = 0; i < seats; ++i) {
            names.push_back("Player " + std::to_string(i + 1));
        }
        return WithTail(layout, Tail(names));
    }
    // The file's own tail is kept byte for byte, but its checksum also covers the type codes and
    // state that may just have changed.
    std::string whole = layout + file.substr(layout.size());
    Reseal(whole);
    return whole;
}

std::vector<DamagedFile> DamagedFiles() {
    // Faults of the layout are shown on a file without a tail, so that no checksum hides them.
    const std::string good = Layout(ThreeSeatGame());
    // Three seats on 4 columns and 3 rows, as in ThreeSeatGame; every offset below depends on it.
    const FileLayout at{3, 4, 3};
    std::vector<DamagedFile> files;
    const auto with = [&](const std::string& fault, auto change) {
        // Each fault starts from a new copy, so faults never add up.
        std::string bytes = good;
        change(bytes);
        files.push_back({fault, bytes});
    };
    const auto field = [&](const std::string& fault, std::size_t offset, std::int32_t value) {
        with(fault, [&](std::string& b) { PutField(b, offset, value); });
    };

    files.push_back({"empty", ""});
    with("ends within the header", [](std::string& b) { b.resize(20); });
    with("ends within a seat record", [&](std::string& b) { b.resize(at.Seat(2) + 8); });
    with("ends one byte early", [](std::string& b) { b.pop_back(); });
    with("runs on by one byte", [](std::string& b) { b.push_back('\0'); });
    with("runs on by a whole field", [](std::string& b) { b.append(4, '\0'); });
    with("runs on to the largest length",
         [](std::string& b) { b.resize(MaxSavedGameBytes, '\0'); });
    with("far too long", [](std::string& b) { b.resize(MaxSavedGameBytes + 100, '\0'); });

    // Seat counts out of range, with the length made to fit the count.
    with("one seat", [&](std::string& b) {
        // Seat 2 was to move, so the current seat goes to 0 to stay in range. The 40 bytes erased
        // are the records of seats 1 and 2.
        PutField(b, 24, 1);
        PutField(b, 28, 0);
        b.erase(at.Seat(1), 40);
    });
    with("five seats", [&](std::string& b) {
        PutField(b, 24, 5);
        // Copies of the first two records go in after the last seat, just where the owner layer
        // began.
        b.insert(at.Seat(3), b.substr(at.Seat(0), 40));
    });
    field("seat count -1", 24, -1);
    field("current seat is the seat count", 28, 3);
    field("current seat -1", 28, -1);
    field("rounds -1", 0, -1);

    // Grid sizes: out of range, and in range but not the layers' own.
    field("width 0", 8, 0);
    field("height 0", 4, 0);
    field("width 61", 8, 61);
    field("height -3", 4, -3);
    // 12 * 65536 * 65536 is 0 in 32 bits: only a 64-bit size tells this header from a short file.
    with("65536 x 65536 grid", [&](std::string& b) {
        PutField(b, 4, 65536);
        PutField(b, 8, 65536);
        // This is the length a layout of three seats would have with no cells at all: 32 of
        // header, 60 of seats, 24 of layer sizes and 36 of totals make 152.
        b.resize(92 + 20 * 3);
    });
    with("header with rows and columns swapped", [&](std::string& b) {
        // 4 by 3 has the same 12 cells as 3 by 4, so the length still fits and only the layers'
        // own sizes disagree.
        PutField(b, 4, 4);
        PutField(b, 8, 3);
    });
    with("owner layer with rows and columns swapped", [&](std::string& b) {
        PutField(b, at.Layer(0), 4);
        PutField(b, at.Layer(0) + 4, 3);
    });
    field("unit layer one row short", at.Layer(1), 2);
    field("terrain layer 61 columns", at.Layer(2) + 4, 61);

    for (const int state : {0, 1, 4, 5, 6, 9, -1}) {
        field("game state " + std::to_string(state), 12, state);
    }
    field("seat 1 stored as index 2", at.Seat(1) + 4, 2);
    field("seat 0 stored as index -1", at.Seat(0) + 4, -1);
    field("colour 5", at.Seat(2) + 8, 5);
    field("colour -1", at.Seat(0) + 8, -1);

    // Cells: an owner code above the seat count (the totals cannot follow it), codes, units and
    // terrain outside their ranges, and water that is owned or holds units with totals to match.
    field("owner code 4 of three seats", at.Cell(0, 2, 1), 4);
    field("owner code -1", at.Cell(0, 2, 1), -1);
    with("units 10 with the total to match", [&](std::string& b) {
        // The cell goes from 9 to 10 and seat 0's total from 14 to 15, so the range of the units
        // is the only fault.
        PutField(b, at.Cell(1, 1, 0), 10);
        PutField(b, at.PlayerUnits(0), 15);
    });
    field("units -1", at.Cell(1, 2, 1), -1);
    field("terrain 1", at.Cell(2, 2, 0), 1);
    field("terrain -2", at.Cell(2, 3, 0), -2);
    with("water owned, totals to match", [&](std::string& b) {
        // Owner code 1 is seat 0, whose land goes from 2 cells to 3 along with the water cell.
        PutField(b, at.Cell(0, 3, 0), 1);
        PutField(b, at.PlayerLand(0), 3);
    });
    field("water holding units", at.Cell(1, 2, 2), 4);

    // Totals that differ from the layers.
    field("LandCells one more", at.LandCells(), 10);
    field("seat 0's units one less", at.PlayerUnits(0), 13);
    field("seat 2's land one more", at.PlayerLand(2), 3);
    // The totals have room for four seats whatever the seat count, so slot 3 is there but belongs
    // to nobody in this game.
    field("units of an unused seat", at.PlayerUnits(3), 9);
    field("land of an unused seat", at.PlayerLand(3), 1);
    with("longer than any file", [](std::string& b) { b.resize(MaxSavedFileBytes + 1, '\0'); });

    // Games that cannot go on: no go of a seat that is out can begin, and where no seat holds
    // land there is no winner to show either.
    files.push_back({"the current seat holds no land",
                     Layout(EncodeGame({4, 2, 2, GameState::ChooseFrom, 0, 0, 3, 1},
                                       {PlayerType::Human, PlayerType::Human, PlayerType::Human},
                                       "a3 .0 | ~ c2"))});
    files.push_back({"no seat holds land",
                     Layout(EncodeGame({4, 2, 2, GameState::ChooseFrom, 0, 0, 2, 0},
                                       {PlayerType::Human, PlayerType::Human}, ".3 .0 | ~ .2"))});
    files.push_back(
        {"one cell, nobody's", Layout(EncodeGame({0, 1, 1, GameState::ChooseFrom, 0, 0, 2, 1},
                                                 {PlayerType::Human, PlayerType::Human}, ".9"))});

    // The tail: on (1, 0) seat 0 may have a fort, on (1, 2) seat 1; (3, 0) is water and (2, 0)
    // nobody's. Each fault keeps the checksum right, unless the checksum is the fault.
    const TailFields tail = Tail({"Ann", "Bo", "Cy"}, {{1, 0}, {1, 2}});
    const auto withTail = [&](const std::string& fault, auto change) {
        TailFields f = tail;
        change(f);
        files.push_back({"tail: " + fault, WithTail(good, f)});
    };
    withTail("tag QVTX", [](TailFields& f) { f.Tag = "QVTX"; });
    withTail("version 2", [](TailFields& f) { f.Version = 2; });
    withTail("version 0", [](TailFields& f) { f.Version = 0; });
    withTail("two names for three seats", [](TailFields& f) {
        // Without forts the count written next is 0, and it stands where the length of a third
        // name belongs.
        f.Names.pop_back();
        f.Forts.clear();
    });
    withTail("a name of 256 bytes", [](TailFields& f) { f.Names[1] = std::string(256, 'n'); });
    withTail("a fort on water", [](TailFields& f) { f.Forts[1] = {3, 0}; });
    // (2, 0) still comes after (1, 0), so the order of the forts is right and only the owner is
    // wrong.
    withTail("a fort on a cell of no seat", [](TailFields& f) { f.Forts[1] = {2, 0}; });
    withTail("a fort off the board", [](TailFields& f) { f.Forts[1] = {4, 0}; });
    // Forts run by column, then by row: (1, 0) must come before (1, 2).
    withTail("forts out of order", [](TailFields& f) { std::swap(f.Forts[0], f.Forts[1]); });
    withTail("checksum wrong", [](TailFields& f) { f.Checksum = 0x12345678; });
    const std::string sealed = WithTail(good, tail);
    files.push_back({"tail: one byte short", sealed.substr(0, sealed.size() - 1)});
    files.push_back({"tail: one byte over", sealed + '\0'});
    std::string changed = sealed;
    changed[at.Cell(1, 0, 0)] ^= 0x01;  // 5 units become 4 with the totals left as they were
    // Seat 0's total falls from 14 to 13 with the cell, so the layout agrees with itself and only
    // the old checksum tells of the change.
    PutField(changed, at.PlayerUnits(0), FieldAt(changed, at.PlayerUnits(0)) - 1);
    files.push_back({"tail: checksum of a file whose layout changed after it", changed});
    return files;
}

std::vector<HostileFile> HostileFiles() {
    // Rows and columns are taken from the drawing itself, so the header always fits the board.
    const auto game = [](int round, int seats, int current, const std::string& board) {
        return EncodeGame(
            {round, PositionFromText(board).Height, PositionFromText(board).Width,
             GameState::ChooseFrom, 0, 0, seats, current},
            std::vector<PlayerType>(static_cast<std::size_t>(seats), PlayerType::Human), board);
    };
    // A game is won when one seat holds all the land that any seat holds: neither the empty b0 nor
    // the neutral .4 beside c3 prevents it.
    return {
        // At the top of the round count no fifth round could come again if the count stood
        // still; the seats would be passed over for ever.
        {"rounds 2147483645, land but no units anywhere", game(2147483645, 2, 0, "a0 ~ b0"), false},
        {"rounds 2147483647, land but no units anywhere", game(2147483647, 3, 1, "a0 b0 | ~ c0"),
         false},
        {"rounds 2147483646, the current seat without units",
         game(2147483646, 2, 0, "a0 ~ | b5 .2"), false},
        {"one cell, one seat's", game(7, 2, 0, "a9"), true},
        {"one cell, an empty one of the second seat", Layout(game(0, 3, 1, "b0")), true},
        {"the current seat holds all the land there is", game(40, 4, 2, "c3 .4 | ~ c0"), true},
    };
}

std::vector<std::string> AcceptedFiles() {
    std::vector<std::string> files{
        ThreeSeatGame(),
        Layout(ThreeSeatGame()),
        WithTail(Layout(ThreeSeatGame()), Tail({"", "Jérôme", std::string(255, 'x')}, {{1, 0}})),
        WithTail(Layout(EncodeGame({8, 2, 2, GameState::ChooseFrom, 1, 1, 2, 1},
                                   {PlayerType::Human, PlayerType::Computer}, "a0* b9* | b3* a1*")),
                 Tail({"a", "b"}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}})),
        EncodeGame({0, 1, 1, GameState::ChooseFrom, 0, 0, 2, 0},
                   {PlayerType::Human, PlayerType::Human}, "a9"),
        EncodeGame({3, 2, 2, GameState::ChooseTo, 1, 1, 2, 1},
                   {PlayerType::Computer, PlayerType::Computer}, "a1 ~ | b9 .0"),
        EncodeGame(
            {99, 1, 3, GameState::ComputerTo, 59, 59, 4, 3},
            {PlayerType::Human, PlayerType::Computer, PlayerType::Human, PlayerType::Computer},
            "d9 ~ c4"),
    };
    // The largest file: four seats on 60 x 60.
    std::string rows;
    for (int y = 0; y < 60; ++y) {
        rows += y == 0 ? "" : " | ";
        for (int x = 0; x < 60; ++x) {
            static const char* const marks[] = {"a9 ", "b8 ", "c7 ", "d6 ", ".5 ", "~ "};
            // Each row starts two marks further on, so row 1 begins with c7. Every mark comes ten
            // times in a row and 600 times in all, which gives each seat land.
            rows += marks[(x + 2 * y) % 6];
        }
    }
    files.push_back(EncodeGame(
        {5, 60, 60, GameState::ChooseFrom, 7, 8, 4, 0},
        {PlayerType::Computer, PlayerType::Human, PlayerType::Computer, PlayerType::Human}, rows));
    // The fuzzer's seeds must stay files the game takes, or they seed nothing useful.
    const auto seeds = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/seeds";
    // The folder is found from this source file's path, so the sources must be in place when the
    // tests run. A missing folder makes the iterator throw, and the seeds cannot drop out
    // unnoticed.
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}
