// The saved file's tail: its bytes, names and forts read back whole, and every damaged tail
// refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/BoardText.h"
#include "common/SavedGames.h"
#include "game/SavedTail.h"

namespace {

// Seat 0 has a fort on (0, 1), seat 1 on (1, 0); (2, 0) is water, (1, 1) nobody's.
const char* const FortBoard =
    "a5 b9* ~ |"
    "a8* .3 b0";

// Any bytes stand for the layout before the tail: the tail's checksum covers them as well.
std::string Prefix(const GameBoard& board) {
    // The tests append a tail to some layout bytes, compare it with bytes put together by hand,
    // and read it back into a board. ReadSavedTail takes the offset where the tail begins and a
    // board that already has its owners and water, because forts are checked against them; it
    // returns the names and puts the forts on the board. The checksum runs over everything before
    // it, so it has to be made last, and most damage is tested with a checksum that fits, leaving
    // the damaged field itself as the only reason to refuse.
    return LittleEndian({7, board.GetHeight(), board.GetWidth()}) + SavedBytes(board);
}

std::string Written(const GameBoard& board, const std::vector<std::string>& names) {
    std::string bytes = Prefix(board);
    // The prefix must already be in the string, since the checksum starts from its first byte.
    AppendSavedTail(bytes, names, board);
    return bytes;
}

TEST(SavedTail, CrcIsTheOneOfZipAndPng) {
    EXPECT_EQ(Crc32(""), 0u);
    // The customary check input for CRC-32; a wrong polynomial, bit order or final inversion would
    // give another value.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(SavedTail, HoldsTagVersionPaddedNamesFortsColumnByColumnAndTheChecksum) {
    const auto board = BoardFromText(FortBoard);
    const std::string prefix = Prefix(*board);
    const std::string bytes = Written(*board, {"Ann", "Bo"});
    EXPECT_EQ(bytes.substr(0, prefix.size()), prefix) << "the bytes before the tail stay";
    // Version 1 is followed by length 3 and "Ann" with one zero to fill four bytes; "Bo" takes two
    // zeros. Then come the fort count 2 and the pairs (0, 1) and (1, 0). The explicit size 4 makes
    // the strings keep their zero bytes, and the checksum leaves out just its own last four.
    EXPECT_EQ(
        bytes.substr(prefix.size()),
        std::string("QVTL") + LittleEndian({1, 3}) + std::string("Ann\0", 4) + LittleEndian({2}) +
            std::string("Bo\0\0", 4) + LittleEndian({2, 0, 1, 1, 0}) +
            LittleEndian({static_cast<std::int32_t>(Crc32(bytes.substr(0, bytes.size() - 4)))}));
    // This ties the helpers WithTail and Tail, on which later tests rely, to the literal bytes
    // above.
    EXPECT_EQ(bytes, WithTail(prefix, Tail({"Ann", "Bo"}, {{0, 1}, {1, 0}})));
}

TEST(SavedTail, NamesAndFortsComeBackAsTheyWere) {
    struct Case {
        const char* Board;
        int Seats;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {FortBoard, 2, {"Ann", "Bo"}},
        {FortBoard, 2, {"", "Player 2"}},                                // the dialog allows none
        {FortBoard, 2, {"Jérôme", "日本語"}},                            // nine bytes each
        {FortBoard, 2, {std::string("a\0b", 3), "\xff\xfe"}},            // bytes as typed
        {FortBoard, 2, {std::string(255, 'x'), std::string(254, 'y')}},  // the longest
        {"a0* b1* | c2* d9*", 4, {"one", "two", "three", "four"}},
        {"a9 .0 ~ | b1 b2 .5", 3, {"no", "forts", "here"}},
    };
    for (const Case& c : cases) {
        const auto board = BoardFromText(c.Board, c.Seats);
        const std::string bytes = Written(*board, c.Names);
        // The same board with its forts taken off, so any fort found on it afterwards must have
        // come from the tail.
        const auto loaded = BoardFromText(c.Board, c.Seats);
        for (int x = 0; x < loaded->GetWidth(); ++x) {
            for (int y = 0; y < loaded->GetHeight(); ++y) {
                loaded->SetFort(x, y, 0);
            }
        }
        const auto names = ReadSavedTail(bytes, Prefix(*board).size(), *loaded);
        ASSERT_TRUE(names) << c.Board << " " << c.Names[0];
        EXPECT_EQ(*names, c.Names);
        // The whole board is compared, so the reader may restore the forts but change nothing
        // else.
        EXPECT_EQ(Snapshot(*loaded), Snapshot(*board)) << c.Board;
    }
}

TEST(SavedTail, ALongerNameIsSavedAsItsStartCutBetweenCharactersAndReadsBack) {
    struct Case {
        std::string Name;
        std::string Saved;
    };
    const std::string e = "\xc3\xa9";  // é, two bytes
    // At most 255 bytes are kept. With 253 z, é ends exactly at byte 255 and only q is lost. Where
    // the cut would land on continuation bytes it moves back, by three at most: to 253 in front of
    // the last w, and from 255 to 252 for the 300 stray bytes.
    const Case cases[] = {
        {std::string(256, 'x'), std::string(255, 'x')},
        {std::string(254, 'y') + e, std::string(254, 'y')},  // é would end at byte 256
        {std::string(253, 'z') + e + "q", std::string(253, 'z') + e},
        // Stray continuation bytes count with the character before them, at most three.
        {std::string(254, 'w') + "\x80\x80\x80", std::string(253, 'w')},
        {std::string(300, '\x80'), std::string(252, '\x80')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedName(c.Name), c.Saved) << c.Name.size() << " bytes";
        const auto board = BoardFromText(FortBoard);
        const std::string bytes = Written(*board, {c.Name, "b"});
        const auto names = ReadSavedTail(bytes, Prefix(*board).size(), *board);
        ASSERT_TRUE(names) << c.Name.size() << " bytes";
        EXPECT_EQ((*names)[0], c.Saved);
    }
}

TEST(SavedTail, AFortNoGameCanHoldIsLeftOutSoTheFileStillReads) {
    // Play never puts a fort on a cell nobody owns; a board made another way still saves.
    const auto board = BoardFromText("a5* .3* | .0 b2*");
    const std::string bytes = Written(*board, {"a", "b"});
    // The fort on (1, 0) has no owner and is missing from the list. The reader refuses a fort on
    // such a cell, so listing it would make the whole file unreadable.
    EXPECT_EQ(bytes, WithTail(Prefix(*board), Tail({"a", "b"}, {{0, 0}, {1, 1}})));
    EXPECT_TRUE(ReadSavedTail(bytes, Prefix(*board).size(), *board));
}

TEST(SavedTail, RefusesEveryDamagedTailAndLeavesTheBoardAlone) {
    const auto board = BoardFromText(FortBoard);
    const std::string prefix = Prefix(*board);
    const TailFields good = Tail({"Ann", "Bo"}, {{0, 1}, {1, 0}});
    const std::string goodBytes = WithTail(prefix, good);
    struct Case {
        std::string Fault;
        std::string Bytes;
    };
    std::vector<Case> cases;
    // Changes a value before the tail is encoded, so the checksum is made for the damaged tail and
    // cannot be what gives it away.
    const auto fields = [&](const std::string& fault, auto change) {
        TailFields f = good;
        change(f);
        cases.push_back({fault, WithTail(prefix, f)});
    };
    // Changes the finished bytes, so the checksum no longer fits unless the change ends with
    // Reseal.
    const auto bytes = [&](const std::string& fault, auto change) {
        std::string b = goodBytes;
        change(b);
        cases.push_back({fault, b});
    };

    fields("tag QVTX", [](TailFields& f) { f.Tag = "QVTX"; });
    fields("tag in lower case", [](TailFields& f) { f.Tag = "qvtl"; });
    fields("no tag at all", [](TailFields& f) { f.Tag = ""; });
    for (const int version : {0, 2, -1}) {
        fields("version " + std::to_string(version), [&](TailFields& f) { f.Version = version; });
    }
    // Within the tail the tag takes bytes 0 to 3, the version 4 to 7 and the first name's length 8
    // to 11. The name starts at 12, so a cut at 14 leaves two letters of "Ann".
    bytes("part of the tag", [&](std::string& b) { b.resize(prefix.size() + 2); });
    bytes("the tag alone", [&](std::string& b) { b.resize(prefix.size() + 4); });
    bytes("ends within a name", [&](std::string& b) { b.resize(prefix.size() + 14); });
    bytes("ends before the checksum", [](std::string& b) { b.resize(b.size() - 4); });
    bytes("ends within the checksum", [](std::string& b) { b.pop_back(); });
    bytes("runs on by a byte", [](std::string& b) { b.push_back('\0'); });
    bytes("runs on by a field, checksum made to fit", [](std::string& b) {
        b.append(4, '\0');
        Reseal(b);
    });
    fields("one name of two seats", [](TailFields& f) {
        f.Names.pop_back();
        // With no forts the count is 0, which a reader expecting two names takes for the length of
        // an empty second name; only the checksum is left where the count should be.
        f.Forts.clear();
    });
    fields("three names of two seats", [](TailFields& f) { f.Names.push_back("Cy"); });
    fields("a name too long", [](TailFields& f) { f.Names[0] = std::string(256, 'x'); });
    bytes("a name's length -1", [&](std::string& b) {
        // Byte 8 of the tail is the first name's length, after the tag and the version.
        PutField(b, prefix.size() + 8, -1);
        Reseal(b);
    });
    fields("padding that is not zero", [](TailFields& f) { f.Padding = "\0\1\0\0"; });
    fields("fort count -1", [](TailFields& f) { f.Count = -1; });
    // Too high a count reaches into the checksum for a third pair; too low a count leaves a pair
    // unread before it.
    fields("fort count one more than listed", [](TailFields& f) { f.Count = 3; });
    fields("fort count one less than listed", [](TailFields& f) { f.Count = 1; });
    // Seven forts are listed for a board of 3 * 2 = 6 cells.
    fields("more forts than cells", [](TailFields& f) {
        f.Forts = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 1}};
    });
    fields("a fort left of the board", [](TailFields& f) { f.Forts[0] = {-1, 1}; });
    // Columns run from 0 to 2 and rows from 0 to 1, so 3 here and row 2 below are the first values
    // outside.
    fields("a fort right of the board", [](TailFields& f) { f.Forts[1] = {3, 0}; });
    fields("a fort below the board", [](TailFields& f) { f.Forts[1] = {1, 2}; });
    fields("a fort on water", [](TailFields& f) { f.Forts[1] = {2, 0}; });
    fields("a fort on a cell of no seat", [](TailFields& f) { f.Forts[1] = {1, 1}; });
    // Forts must be listed column by column; the swap puts (1, 0) ahead of (0, 1).
    fields("forts out of order", [](TailFields& f) { std::swap(f.Forts[0], f.Forts[1]); });
    fields("a fort twice", [](TailFields& f) { f.Forts[1] = f.Forts[0]; });
    bytes("checksum one bit off", [](std::string& b) { b.back() ^= 0x01; });
    bytes("a byte before the tail changed", [](std::string& b) { b[0] ^= 0x40; });
    // The last four bytes are the checksum and the four before them the last fort's row, so this
    // turns (1, 0) into (1, 1).
    bytes("a fort's byte changed", [&](std::string& b) { b[b.size() - 8] ^= 0x01; });

    for (const Case& c : cases) {
        const auto loaded = BoardFromText(FortBoard);
        // With the forts cleared first, a reader that set even one before finding the fault would
        // alter the snapshot.
        for (const auto& [x, y] : good.Forts) {
            loaded->SetFort(x, y, 0);
        }
        const std::string before = Snapshot(*loaded);
        EXPECT_FALSE(ReadSavedTail(c.Bytes, prefix.size(), *loaded)) << c.Fault;
        EXPECT_EQ(Snapshot(*loaded), before) << c.Fault;
    }
    // Here the bytes are intact and the offset is wrong; it must be refused before anything is
    // read from there.
    EXPECT_FALSE(ReadSavedTail(goodBytes, goodBytes.size() + 1, *board)) << "layout past the end";
}

TEST(SavedTail, TheLongestTailIsTheOneOfFourLongestNamesAndAFortOnEveryCell) {
    std::string rows;
    for (int y = 0; y < 60; ++y) {
        rows += y == 0 ? "" : " | ";
        for (int x = 0; x < 60; ++x) {
            // The sum modulo 4 shares the cells among all four seats. Every cell needs an owner,
            // since a fort on an unowned one would be left out.
            rows += std::string(1, static_cast<char>('a' + (x + y) % 4)) + "9* ";
        }
    }
    const auto board = BoardFromText(rows, 4);
    const std::vector<std::string> names(4, std::string(300, 'n'));
    // Tag, version, count and checksum take 16 bytes. Each name is cut to 255 and padded to 256
    // behind a four-byte length, 4 * 260 = 1040, and 3600 forts of two integers take 28800, which
    // makes 29856.
    EXPECT_EQ(Written(*board, names).size() - Prefix(*board).size(), MaxSavedTailBytes);
}

}  // namespace
