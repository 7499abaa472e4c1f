// BoardLayer: one layer of the board, 32-bit cells, with its stream form.
#pragma once

#include <cstdint>

#include "board/Fields.h"
#include "board/Grid.h"

class BoardLayer : public GridLayer<std::int32_t> {
public:
    using GridLayer::GridLayer;

    // Stream form: Height, Width, then the cells column by column, each a field.
    static constexpr std::int64_t StreamFields(std::int64_t width, std::int64_t height) {
        return 2 + width * height;
    }
    void Save(FieldWriter& out) const;
    // Dimensions outside 0..MaxSide, or fields that end early, fail the reader, and the layer
    // keeps what it held.
    void Load(FieldReader& in);
};
