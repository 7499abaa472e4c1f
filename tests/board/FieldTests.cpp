// Stream forms: little-endian fields, a layer, the whole board, and refusing bad fields.
#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "board/BoardLayer.h"
#include "board/Fields.h"
#include "board/GameBoard.h"
#include "common/BoardText.h"

namespace {

std::string LayerBytes(const BoardLayer& layer) {
    return FieldsOf(layer);
}

TEST(Fields, WriteLeastSignificantByteFirstAndReadBackUntilTheyRunOut) {
    std::string bytes;
    FieldWriter out(bytes);
    // 0x01020304 has four different bytes, so any wrong byte order shows. The negative values
    // check that the sign bits survive both ways.
    for (const std::int32_t value : {0x01020304, -2, INT_MIN, 0}) {
        out.Int32(value);
    }
    out.Bytes("ab");
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end: four fields of 4 bytes and "ab" make 18. "ab" is a literal of its own because a and b
    // are hex digits and would otherwise be read into the \x00 before them.
    EXPECT_EQ(bytes, std::string("\x04\x03\x02\x01"
                                 "\xFE\xFF\xFF\xFF"
                                 "\x00\x00\x00\x80"
                                 "\x00\x00\x00\x00"
                                 "ab",
                                 18));

    // Three bytes, one short of a field, so the next Int32 has something to read but not enough.
    bytes += "\x01\x02\x03";
    FieldReader in(bytes);
    for (const std::int32_t expected : {0x01020304, -2, INT_MIN, 0}) {
        std::int32_t value = 0;
        ASSERT_TRUE(in.Int32(value));
        EXPECT_EQ(value, expected);
    }
    std::string_view two;
    ASSERT_TRUE(in.Take(2, two));
    EXPECT_EQ(two, "ab");
    EXPECT_EQ(in.Left(), 3u);
    // 77 is a marker: it must still be there after the refused read, which shows that a failure
    // does not touch the output.
    std::int32_t value = 77;
    EXPECT_FALSE(in.Int32(value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(in.Failed());
    // A failed reader stays failed: the three bytes left are not read either.
    EXPECT_FALSE(in.Take(1, two));
    EXPECT_EQ(two, "ab");
}

TEST(BoardLayerStream, SavesHeightWidthThenColumns) {
    BoardLayer layer(3, 2);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            // Gives every cell its own value, so that swapped rows and columns cannot go
            // unnoticed.
            layer.Set(x, y, 10 * x + y);
        }
    }
    layer.Set(2, 1, -2);
    // Height 2 and width 3 come first, then the columns 0 1, 10 11 and 20 -2, the last value
    // having replaced 21. Two sizes and six cells of 4 bytes each make 32.
    EXPECT_EQ(LayerBytes(layer), std::string("\x02\x00\x00\x00"
                                             "\x03\x00\x00\x00"
                                             "\x00\x00\x00\x00"
                                             "\x01\x00\x00\x00"
                                             "\x0A\x00\x00\x00"
                                             "\x0B\x00\x00\x00"
                                             "\x14\x00\x00\x00"
                                             "\xFE\xFF\xFF\xFF",
                                             32));
    // 8 bytes of sizes and 400 cells of 4 bytes.
    EXPECT_EQ(LayerBytes(BoardLayer(20, 20)).size(), 1608u);
}

TEST(BoardLayerStream, LoadTakesTheStoredSize) {
    BoardLayer small(5, 4);
    small.Set(4, 3, 42);
    small.Set(1, 0, -7);
    const std::string smallBytes = LayerBytes(small);
    FieldReader in(smallBytes);
    // Starts larger than the stored layer, so the load has to shrink it to 5 by 4.
    BoardLayer layer(20, 20);
    layer.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(layer.GetWidth(), 5);
    EXPECT_EQ(layer.GetHeight(), 4);
    EXPECT_EQ(LayerBytes(layer), LayerBytes(small));

    // Height 0 and width 60 with no cells behind them: a side of 0 is accepted, and 60 is the
    // largest side allowed. The Get below is then outside the layer and reads 0.
    const std::string emptyBytes = LittleEndian({0, 60});
    FieldReader empty(emptyBytes);
    layer.Load(empty);
    EXPECT_FALSE(empty.Failed());
    EXPECT_EQ(layer.GetWidth(), 60);
    EXPECT_EQ(layer.GetHeight(), 0);
    EXPECT_EQ(layer.Get(0, 0), 0);
}

TEST(BoardLayerStream, LoadRefusesBadSizesAndShortStreams) {
    // Each row lists height, width, then cells. The sizes 61 and -1 lie just outside 0..60, and
    // the product of the "huge" sizes would overflow an int. "cells missing" needs 2 * 3 = 6 cells
    // and has 5; "last cell cut short" has two of the last cell's four bytes.
    const struct {
        const char* name;
        std::string bytes;
    } kStreams[] = {
        {"height 61", LittleEndian({61, 2, 1, 2})},
        {"width 61", LittleEndian({2, 61, 1, 2})},
        {"height -1", LittleEndian({-1, 2})},
        {"width -1", LittleEndian({2, -1})},
        {"huge", LittleEndian({INT_MAX, INT_MAX})},
        {"most negative", LittleEndian({INT_MIN, 1})},
        {"cells missing", LittleEndian({2, 3, 1, 2, 3, 4, 5})},
        {"last cell cut short", LittleEndian({1, 2, 1}) + std::string("\x02\x00", 2)},
        {"width missing", LittleEndian({2})},
        {"nothing", ""},
    };
    for (const auto& s : kStreams) {
        SCOPED_TRACE(s.name);
        BoardLayer layer(3, 2);
        // A layer with a value in its last cell, so that a failed load that cleared or resized it
        // would show in the bytes.
        layer.Set(2, 1, 9);
        const std::string before = LayerBytes(layer);
        FieldReader in(s.bytes);
        layer.Load(in);
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(layer.GetWidth(), 3);
        EXPECT_EQ(layer.GetHeight(), 2);
        EXPECT_EQ(LayerBytes(layer), before);
    }
}

TEST(GameBoardStream, SavesLayersThenAllTotals) {
    auto board = BoardFromText("a5 ~ | b3* .4");
    // The layers run down the columns: a5, b3, then water and .4. The fort on b3 leaves no trace
    // in the bytes, and the neutral 4 is in no seat's total, while its cell is one of the 3 land
    // cells.
    EXPECT_EQ(SavedBytes(*board), LittleEndian({
                                      2, 2, 1, 2, 0,  0,  // owners, column by column
                                      2, 2, 5, 3, 0,  4,  // units
                                      2, 2, 0, 0, -1, 0,  // terrain
                                      3,                  // land cells
                                      5, 3, 0, 0,         // units of the four seats
                                      1, 1, 0, 0,         // land of the four seats
                                  }));
}

TEST(GameBoardStream, LoadRestoresEverythingButForts) {
    auto board = BoardFromText("a5 ~ b9 | b3* .4 c0", 3);
    const std::string saved = SavedBytes(*board);
    FieldReader in(saved);
    // The seat count is not among the saved fields, so the board has to be made with the same 3
    // seats for its totals text to match.
    GameBoard loaded(3, 2, 3);
    loaded.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(BoardToText(loaded), "a5 ~ b9 | b3 .4 c0");
    EXPECT_EQ(TotalsText(loaded), TotalsText(*board));
    EXPECT_TRUE(loaded.CheckInvariants());
}

TEST(GameBoardStream, LoadThatFailsPartWayChangesNothing) {
    const std::string saved = SavedBytes(*BoardFromText("a5 ~ | b3 .4"));
    // Tries every cut short of the full length. A 2 by 2 board takes 3 * 24 bytes of layers and 36
    // of totals, 108 in all, so the later cuts fall in the totals, when all three layers have
    // already been read. Load must not have changed the board even then.
    for (std::size_t length = 0; length < saved.size(); ++length) {
        SCOPED_TRACE(length);
        // A fresh board for each length, with other owners and units than the saved one, so that
        // even one layer taken over would change its bytes.
        auto board = BoardFromText("c1 .2 | d3 a4", 4);
        const std::string before = SavedBytes(*board);
        FieldReader in(std::string_view(saved).substr(0, length));
        board->Load(in);
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(SavedBytes(*board), before);
    }
}

TEST(GameBoardStream, LoadTakesOddSizesAsStoredAndTheCheckRefusesThem) {
    // Layers of 3 x 2 loaded into a 20 x 20 board: accessors stay in bounds, the check says no.
    const std::string saved = SavedBytes(*BoardFromText("a5 ~ b9 | b3 .4 a0"));
    FieldReader in(saved);
    GameBoard board;
    board.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(board.GetWidth(), 3);
    // Inside the board's former size but outside the loaded layers, so the read has to follow the
    // new size.
    EXPECT_EQ(board.GetUnits(19, 19), 0);
    EXPECT_FALSE(board.CheckInvariants());

    // Fields with a bad layer size fail and leave the board as it was.
    std::string bad = saved;
    // The owners layer before it has 2 sizes and 6 cells, 8 fields of 4 bytes, so the units layer
    // starts at byte 32. The owners have been read without fault by then, and the comparison below
    // shows that they were not kept.
    bad.replace(4 * 8, 4, LittleEndian({1000}));  // height of the units layer
    FieldReader badIn(bad);
    GameBoard other(3, 2, 2);
    other.Load(badIn);
    EXPECT_TRUE(badIn.Failed());
    EXPECT_EQ(SavedBytes(other), SavedBytes(GameBoard(3, 2, 2)));
}

}  // namespace
