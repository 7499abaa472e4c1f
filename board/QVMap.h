// QVMap: one layer of the board, 32-bit cells, with its stream form.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "board/Grid.h"

class QVMap : public GridLayer<std::int32_t> {
public:
    using GridLayer::GridLayer;

    // Stream form: Height, Width, then the cells column by column, all little-endian int32.
    void Save(std::ostream& out) const;
    // A stream whose dimensions lie outside 0..MaxSide, or that ends early, is marked failed and
    // the layer keeps what it held.
    void Load(std::istream& in);
};
