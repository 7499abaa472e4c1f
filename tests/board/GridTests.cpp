// BoardLayer: sizes, bounds and the column-major cell order.
#include <gtest/gtest.h>

#include "board/BoardLayer.h"
#include "common/BoardText.h"

namespace {

TEST(BoardLayer, SidesAreReducedTo60) {
    const BoardLayer wide(100, 20);
    EXPECT_EQ(wide.GetWidth(), 60);
    EXPECT_EQ(wide.GetHeight(), 20);
    // 61 is the first size above the limit; 60 is kept.
    const BoardLayer tall(20, 61);
    EXPECT_EQ(tall.GetHeight(), 60);
}

TEST(BoardLayer, CellsOutsideReadZeroAndIgnoreWrites) {
    BoardLayer layer(20, 20);
    const std::string before = FieldsOf(layer);
    // One cell past each edge. In column order, (0, 20) would be element 20, the top of the second
    // column, so a write without a bounds check would change another cell; comparing all bytes
    // shows that.
    for (const auto& [x, y] : {std::pair{20, 0}, {0, 20}, {-1, 5}, {5, -1}}) {
        layer.Set(x, y, 7);
        EXPECT_EQ(layer.Get(x, y), 0);
    }
    EXPECT_EQ(FieldsOf(layer), before);

    layer.Set(19, 19, 5);
    layer.Set(0, 0, 6);
    EXPECT_EQ(layer.Get(19, 19), 5);
    EXPECT_EQ(layer.Get(0, 0), 6);
}

TEST(BoardLayer, CellsAreStoredColumnByColumn) {
    BoardLayer layer(3, 4);
    layer.Set(1, 0, 7);  // element Height = 4, the top of the second column
    const std::string bytes = FieldsOf(layer);
    ASSERT_EQ(bytes.size(), 8u + 4u * 12u);
    // Element 4 starts at byte 8 + 16 = 24, its lowest byte first. Stored row by row, the 7 would
    // be element 1, at byte 12, which the next line expects to be zero.
    EXPECT_EQ(bytes[8 + 4 * 4], '\x07');
    EXPECT_EQ(bytes[8 + 4 * 1], '\x00');
}

}  // namespace
